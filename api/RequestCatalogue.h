#pragma once

// The server actions, one row each. A row makes the request class (entry Send(...) after its
// shape), its delegate protocol "<Class>Delegate" with "<Class>Finish" and "<Class>Error", and
// the catalogue data the family reads: method text, kind and whether the caller is held.
// Actions whose delegate or callbacks are named otherwise use VO_REQUEST_ACTION_NAMED.

#include "api/RequestFamily.h"
#include "api/RequestShapes.h"

// clang-format off
//                class                   method text                                                          kind                holding  shape
VO_REQUEST_ACTION(GetServiceConfigByType, "ServiceConfigApi/GetServiceConfigByType",                            ConfigurationGet,   Holds,   NoParameters)
VO_REQUEST_ACTION(GetVersionNumber,       "VersionApi/GetVersionNumberApple",                                   QueryGet,           Holds,   NoParameters)
VO_REQUEST_ACTION(Login,                  "AccountApi/Login",                                                   JsonPost,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetAgreementByKey,      "AgreementApi/GetAgreementByKey?key=%@",                              QueryGet,           Holds,   Text)
VO_REQUEST_ACTION(PostUser,               "AccountApi/PostUser?userName=%@",                                    MultipartPost,      Holds,   UserName)
VO_REQUEST_ACTION(PostUpdate,             "VehicleApi/PostUpdate?userName=%@&plateNumber=%@",                   MultipartPost,      Holds,   UserNamePlate)
VO_REQUEST_ACTION(PostBandingVahicleData, "AccountApi/PostBandingVehicleData?userName=%@&plateNumber=%@",       MultipartPost,      Holds,   UserNamePlateFromDictionary)
VO_REQUEST_ACTION(PostUpdateBusiness,     "BusinessApi/PostUpdateBusiness?userName=%@&id=%@",                   MultipartPost,      Holds,   UserNameBusinessId)
VO_REQUEST_ACTION(BusinessApi,            "BusinessApi/PostBusiness?userName=%@&&typeId=%@&&plateNumber=%@",    MultipartPost,      Holds,   UserNamePlateTypeId)
VO_REQUEST_ACTION(PostEnvironmental,      "EnvironmentalApi/PostEnvironmental?userName=%@&plateNumber=%@",      MultipartPost,      Holds,   PlateAccount)
VO_REQUEST_ACTION(PostRefundOrder,        "UserBusinessApi/PostRefundOrder?%@",                                 PathQueryPost,      Holds,   JoinedIntoPath)
VO_REQUEST_ACTION(GetStations,            "QueryWeekendWorkApi/GetStations",                                    QueryGet,           Holds,   Dictionary)
VO_REQUEST_ACTION(GetServiceWithBuessID,  "serviceGuide/%@/station",                                            QueryGet,           Holds,   Text)
VO_REQUEST_ACTION(CheckInsuranceInfo,     "Api/InsuranceApi/CheckInsuranceInfo?licenseNo=%@",                   InsurerGet,         Holds,   DictionaryPlate)
VO_REQUEST_ACTION(GetPerUserFiles,        "AccountApi/GetPerUserFiles",                                         MultipartAnswerGet, Holds,   Dictionary)

//                      class            delegate                 finish                 error                  method text               kind          holding  shape
VO_REQUEST_ACTION_NAMED(VehicleApiInfo,  VehicleApiDelegate,      VehicleApiFinish,      VehicleApiError,       "VehicleApi/PostVehicle?userName=%@&plateNumber=%@", MultipartPost, Holds, UserNamePlate)
VO_REQUEST_ACTION_NAMED(GetArticleList,  GetArticleListDelegate,  getArticleListFinish,  getArtcleListError,    "/article/list",          PathGet,      Weak,    Dictionary)
VO_REQUEST_ACTION_NAMED(ArticleComment,  ArticleCommentDelegate,  articleCommentFinish,  articleCommentError,   "/article",               PathFormPost, Weak,    Dictionary)
// clang-format on
