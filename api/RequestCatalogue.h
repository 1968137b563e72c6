#pragma once

// The server actions, one row each. A row makes the request class (entry Send(...) after its
// shape), its delegate protocol "<Class>Delegate" with "<Class>Finish" and "<Class>Error", and
// the catalogue data the family reads: method text, kind and whether the caller is held.
// Actions whose delegate or callbacks are named otherwise use VO_REQUEST_ACTION_NAMED.
//
// Entries are always Send(...). A few actions were long known by an entry named after something
// else; that name is noted beside the row so a search for it lands here:
// GetNewChangeCountWithDelegate (GetExpressList), SubmitReservationInformation (also the entry
// of RegistrationInterface), GetResultAudit (also GetDriverResultAudit), LoginInfoInfo
// (LoginInfo), VehicleApi (VehicleApiInfo), getServiceguide (GetServiceguideCategory).
//
// Weak rows (the caller is only watched) are the nine whose callers stay alive by themselves:
// the business control centre and the news views.

#include "api/RequestFamily.h"
#include "api/RequestShapes.h"

// clang-format off
//                class                          method text                                                            kind                holding  shape

// Start-up and account.
VO_REQUEST_ACTION(GetServiceConfigByType,        "ServiceConfigApi/GetServiceConfigByType",                              ConfigurationGet,   Holds,   NoParameters)
VO_REQUEST_ACTION(GetVersionNumber,              "VersionApi/GetVersionNumberApple",                                     QueryGet,           Holds,   NoParameters)
VO_REQUEST_ACTION(GetUpdates,                    "VersionApi/GetUpdateInfoApple",                                        QueryGet,           Holds,   NoParameters)
VO_REQUEST_ACTION(GetLastAdvertising,            "AdvertisingApi/GetLastAdvertising",                                    QueryGet,           Holds,   NoParameters)
VO_REQUEST_ACTION(GetHomepageNews,               "/article/homepageNews",                                                PathGet,            Holds,   Dictionary)
VO_REQUEST_ACTION(Login,                         "AccountApi/Login",                                                     JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(RegisterUser,                  "AccountApi/RegisterUser",                                              JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetValidateCode,               "AccountApi/GetValidateCode",                                           QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(ActivationAccount,             "AccountApi/ActivationAccount",                                         QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(UpdatePassword,                "AccountApi/UpdatePassword",                                            QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetNewChangeCount,             "UserBusinessApi/GetNewChangeCount",                                    QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetAgreementByKey,             "AgreementApi/GetAgreementByKey?key=%@",                                QueryGet,           Holds,   Text)
VO_REQUEST_ACTION(RegistrationInterface,         "AccountApi/PostRegisterData",                                          JsonPost,           Holds,   Dictionary)  // entry SubmitReservationInformation
VO_REQUEST_ACTION(PostRegisterData,              "AccountApi/PostRegisterData?userName=%@",                              MultipartPost,      Holds,   UserName)
VO_REQUEST_ACTION(CheckForUniqueUser,            "AccountApi/CheckForUniqueUser",                                        QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(DeepFetchUser,                 "AccountApi/DeepFetchUser",                                             QueryGet,           Holds,   Dictionary)

// Business, payment and express.
VO_REQUEST_ACTION(GetType,                       "BusinessApi/GetType",                                                  QueryGet,           Weak,    Dictionary)
VO_REQUEST_ACTION(GetAgreement,                  "BusinessApi/GetAgreement",                                             QueryGet,           Weak,    Dictionary)
VO_REQUEST_ACTION(GetConfig,                     "BusinessApi/GetConfig",                                                QueryGet,           Weak,    Dictionary)
VO_REQUEST_ACTION(GetAuditData,                  "BusinessApi/GetAuditData",                                             QueryGet,           Weak,    Dictionary)
VO_REQUEST_ACTION(BusinessApi,                   "BusinessApi/PostBusiness?userName=%@&&typeId=%@&&plateNumber=%@",      MultipartPost,      Holds,   UserNamePlateTypeId)
VO_REQUEST_ACTION(PostUpdateBusiness,            "BusinessApi/PostUpdateBusiness?userName=%@&id=%@",                     MultipartPost,      Holds,   UserNameBusinessId)
VO_REQUEST_ACTION(GetBusiness,                   "UserBusinessApi/GetBusiness",                                          QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetBusinessInfo,               "UserBusinessApi/GetBusinessInfo",                                      QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(PostBackBusiness,              "BusinessApi/PostBackBusiness?%@",                                      PathQueryPost,      Holds,   JoinedIntoPath)
VO_REQUEST_ACTION(GetBusinessOrderDetails,       "UserBusinessApi/GetBusinessOrderDetails",                              QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetBackBusinessOrderDetails,   "UserBusinessApi/GetBackBusinessOrderDetails",                          QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(PostRefundOrder,               "UserBusinessApi/PostRefundOrder?%@",                                   PathQueryPost,      Holds,   JoinedIntoPath)
VO_REQUEST_ACTION(GetExpressList,                "ExpressApi/GetExpressList",                                            QueryGet,           Holds,   NoParameters)  // entry GetNewChangeCountWithDelegate
VO_REQUEST_ACTION(PostExpressNumber,             "BusinessApi/PostExpressNumber",                                        JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetUserBusiness,               "UserBusinessApi/GetUserBusiness",                                      QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetAdressByUserName,           "UserAddressApi/GetAdressByUserName",                                   QueryGet,           Weak,    Dictionary)

// Calendar reservation, office booking, the user's reservations, weekend stations, outlets.
VO_REQUEST_ACTION(GetParents,                    "bookingapi/GetParents",                                                JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetParent,                     "bookingapi/GetListByParentId",                                         JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetIsEnableBooking,            "bookingapi/GetIsEnableBooking",                                        JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetDetailByServiceId,          "bookingapi/GetDetailByServiceId",                                      JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(NewGetAgreement,               "agreementapi/GetAgreement",                                            JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetUserBookingInfo,            "bookingapi/GetUserBookingInfo",                                        JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetBookingCaps,                "bookingapi/GetBookingCaps",                                            JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetBookingCount,               "bookingapi/GetBookingCount",                                           JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(PostBookingData,               "bookingapi/PostBookingData",                                           JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetCapsWithserviceTypeId,      "BookingApi",                                                           QueryGet,           Holds,   Dictionary)  // same address as the next row,
VO_REQUEST_ACTION(GetBookingOfficesTimes,        "BookingApi",                                                           QueryGet,           Holds,   Dictionary)  // told apart by the parameters
VO_REQUEST_ACTION(SubmitReservationInformation,  "BookingApi/PostBooking",                                               JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetBooking,                    "UserBusinessApi/GetBooking",                                           QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(CancelBooking,                 "bookingapi/CancelBooking",                                             JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetDates,                      "QueryWeekendWorkApi/GetDates",                                         QueryGet,           Holds,   NoParameters)
VO_REQUEST_ACTION(GetStations,                   "QueryWeekendWorkApi/GetStations",                                      QueryGet,           Holds,   DictionaryWithDate)
VO_REQUEST_ACTION(GetServiceWithBuessID,         "serviceGuide/%@/station",                                              QueryGet,           Holds,   Text)

// News (more below, with the irregular names), messages, feedback, enquiries, insurer and
// vehicle applications.
VO_REQUEST_ACTION(GetArticleCategory,            "/article/category",                                                    PathGet,            Weak,    Dictionary)
VO_REQUEST_ACTION(GetMessages,                   "MessageOfUserApi/GetMessages",                                         QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetFeedBackTypes,              "FeedBackApi/GetFeedBackTypes",                                         QueryGet,           Holds,   NoParameters)
VO_REQUEST_ACTION(AddFeedBack,                   "FeedBackApi/AddFeedBack",                                              JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetFunctionConfig,             "FunctionConfigApi/GetConfigByCategory",                                QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(HelpApi,                       "HelpApi/GetByCode",                                                    QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetQueryResult,                "QueryLicensePlateApi/GetQueryResult",                                  QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetStationById,                "QueryLicensePlateApi/GetStationById",                                  QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(CheckInsuranceInfo,            "Api/InsuranceApi/CheckInsuranceInfo?licenseNo=%@",                     InsurerGet,         Holds,   DictionaryPlate)
VO_REQUEST_ACTION(PostVehicleInspection,         "InspectionApi/PostVehicleInspection?userName=%@&plateNumber=%@",       MultipartPost,      Holds,   PlateAccount)
VO_REQUEST_ACTION(PostEnvironmental,             "EnvironmentalApi/PostEnvironmental?userName=%@&plateNumber=%@",        MultipartPost,      Holds,   PlateAccount)
VO_REQUEST_ACTION(GetPerUserFiles,               "AccountApi/GetPerUserFiles",                                           MultipartAnswerGet, Holds,   Dictionary)

// Bindings: personal information, driver licence, vehicles, and the older binding actions.
VO_REQUEST_ACTION(PostUser,                      "AccountApi/PostUser?userName=%@",                                      MultipartPost,      Holds,   UserName)
VO_REQUEST_ACTION(GetUser,                       "AccountApi/GetUser",                                                   QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetUserResultAudit,            "AccountApi/GetAudit",                                                  QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(PostUserUpdate,                "AccountApi/PostUpdate?userName=%@",                                    MultipartPost,      Holds,   UserName)
VO_REQUEST_ACTION(PostDriver,                    "DriverApi/PostDriver?userName=%@",                                     MultipartPost,      Holds,   UserName)
VO_REQUEST_ACTION(GetDriver,                     "DriverApi/GetDriver",                                                  QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetDriverResultAudit,          "DriverApi/GetResultAudit",                                             QueryGet,           Holds,   Dictionary)  // entry GetResultAudit
VO_REQUEST_ACTION(PostDriverUpdate,              "DriverApi/PostUpdate?userName=%@",                                     MultipartPost,      Holds,   UserName)
VO_REQUEST_ACTION(GetVehicles,                   "VehicleApi/GetVehicles?userName=%@",                                   JsonPost,           Holds,   UserName)
VO_REQUEST_ACTION(GetResultAudit,                "VehicleApi/GetResultAudit",                                            QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(PostUpdate,                    "VehicleApi/PostUpdate?userName=%@&plateNumber=%@",                     MultipartPost,      Holds,   UserNamePlate)
VO_REQUEST_ACTION(GetVehicleCount,               "VehicleApi/GetVehicleCount",                                           QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetBandingStatus,              "AccountApi/GetBandingStatus",                                          QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetPerUserApproval,            "AccountApi/GetPerUserApproval",                                        QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetDriverLicenceApproval,      "AccountApi/GetDriverLicenceApproval",                                  QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetVehicleApproval,            "AccountApi/GetVehicleApproval",                                        QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetExamineeApproval,           "AccountApi/GetExamineeApproval",                                       QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetVehicleInfo,                "PublicSecurityInfoApi/GetVehicleInfo",                                 QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetDriverLicenceInfo,          "PublicSecurityInfoApi/GetDriverLicenceInfo",                           QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(PostBandingPersonalData,       "AccountApi/PostBandingPersonalData?userName=%@",                       MultipartPost,      Holds,   UserName)
VO_REQUEST_ACTION(PostUpdatePersonalData,        "AccountApi/PostUpdatePersonalData?userName=%@",                        MultipartPost,      Holds,   UserName)
VO_REQUEST_ACTION(PostBandingDriverLicenceData,  "AccountApi/PostBandingDriverLicenceData?userName=%@",                  MultipartPost,      Holds,   UserName)
VO_REQUEST_ACTION(PostUpdateDriverLicenceData,   "AccountApi/PostUpdateDriverLicenceData?userName=%@",                   MultipartPost,      Holds,   UserName)
VO_REQUEST_ACTION(PostBandingVahicleData,        "AccountApi/PostBandingVehicleData?userName=%@&plateNumber=%@",         MultipartPost,      Holds,   UserNamePlateFromDictionary)
VO_REQUEST_ACTION(PostUpdateVehicleData,         "AccountApi/PostUpdateVehicleData?userName=%@&plateNumber=%@",          MultipartPost,      Holds,   UserNamePlate)
VO_REQUEST_ACTION(PostBandingExamineeData,       "AccountApi/PostBandingExamineeData?userName=%@",                       MultipartPost,      Holds,   UserName)
VO_REQUEST_ACTION(PostUpdateExamineeData,        "AccountApi/PostUpdateExamineeData?userName=%@",                        MultipartPost,      Holds,   UserName)

//                      class                    delegate                          finish                          error                           method text              kind          holding  shape
VO_REQUEST_ACTION_NAMED(LoginInfo,               LoginInfoInfoDelegate,            LoginInfoInfoFinish,            LoginInfoInfoError,             "AccountApi/Login",      QueryGet,     Holds,   Dictionary)  // entry LoginInfoInfo
VO_REQUEST_ACTION_NAMED(GetStationCategory,      GetStationsCategoryDelegate,      getStationCategoryFinish,       getStationCategoryError,        "/serviceguide/station", PathGet,      Holds,   Dictionary)
VO_REQUEST_ACTION_NAMED(GetArticleList,          GetArticleListDelegate,           getArticleListFinish,           getArtcleListError,             "/article/list",         PathGet,      Weak,    Dictionary)
VO_REQUEST_ACTION_NAMED(GetArticleDetail,        GetArticleDetailDelegate,         getArticleDetailFinish,         getArticleDetailError,          "/article",              PathGet,      Weak,    Dictionary)
VO_REQUEST_ACTION_NAMED(ArticleComment,          ArticleCommentDelegate,           articleCommentFinish,           articleCommentError,            "/article",              PathFormPost, Weak,    Dictionary)
VO_REQUEST_ACTION_NAMED(GetServiceguideCategory, GetServiceguideCategoryDelegate,  getServiceguideCategoryFinish,  getServiceguideCategoryError,   "/serviceguide/list",    PathGet,      Holds,   Dictionary)  // entry getServiceguide
VO_REQUEST_ACTION_NAMED(SysMessageList,          SysMessageListDelegate,           SysMessagelIstFinish,           SysMessageListError,            "/SysMessage",           PathGet,      Holds,   Dictionary)
VO_REQUEST_ACTION_NAMED(VehicleApiInfo,          VehicleApiDelegate,               VehicleApiFinish,               VehicleApiError,                "VehicleApi/PostVehicle?userName=%@&plateNumber=%@", MultipartPost, Holds, UserNamePlate)  // entry VehicleApi
// clang-format on
