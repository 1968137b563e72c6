/*
 * Drives every request class of the client against the loopback service, checking what goes on the
 * wire (method, path, raw query, content type, body keys) and which delegate callbacks answer. It
 * then follows single actions through multi-step flows and checks that personal values never reach
 * the console. Per-action Recorder specializations, made by macro, append each callback's name and
 * payload to a shared Journal. Call wraps an action's static Send and arguments into an Entry
 * whose sender builds a Recorder, sends, and returns it. CatalogueTest::Exchange runs one Entry
 * until a callback arrives, and Finished also requires that callback to be a finish.
 */
#include <QDate>
#include <QImage>
#include <functional>
#include <set>
#include <type_traits>

#include "api/MultipartFormat.h"
#include "api/RequestCatalogue.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "tests/api/ApiTestFixture.h"

using platform::BoolValue;
using platform::IntValue;
using platform::SimResponse;
using platform::TextOf;
using testing_support::RunUntil;

namespace {

// Texts and lists as standard strings, so that a failure reads as text.
std::string S(const QString& text) { return text.toStdString(); }
// The bytes overload lets methods, paths, raw queries and headers from a recorded request be
// compared with expected byte literals as text.
std::string S(const QByteArray& bytes) { return bytes.toStdString(); }
// Lists compare as comma-joined text. A journal that heard one callback therefore equals the
// single expected name, two callbacks read "A,B", and an empty list becomes "".
std::string S(const QStringList& list) { return list.join(QLatin1Char(',')).toStdString(); }

using Map = QVariantMap;
using List = QVariantList;

// These three values appear literally in the expected raw queries below, such as
// "userName=13800138000" and "deviceToken=0a1b2c3d", so changing one means updating those rows
// too.
const QString kUser = QStringLiteral("13800138000");
const QString kPassword = QStringLiteral("123456");
const QString kToken = QStringLiteral("0a1b2c3d");
// The exact Content-Type expected on JSON requests, charset included. It is compared as a whole
// string, so "application/json" alone would not match.
const QByteArray kJson = "application/json; charset=utf-8";
// Compared exactly both in BodyKeys and in the expectations. It is the type the path-posted
// article comment uses.
const QByteArray kForm = "application/x-www-form-urlencoded";
// Taken from MultipartFormat itself, so the expected header follows whatever boundary that class
// puts into its content type.
const QByteArray kMultipart = MultipartFormat::ContentType();

// What the callers of one test heard, in order.
struct Journal {
  // Callback names in the order they arrived. A correct exchange leaves exactly one, which
  // Finished and the catalogue test check.
  QStringList callbacks;
  // Only the latest finish payload is kept. It stays an empty map when an error answered instead.
  QVariantMap reply;
  // Default-constructed until an error callback stores one. Finished prints its Text() when an
  // unexpected error arrives.
  platform::Error error;
};

// A caller for one action: speaks its delegate protocol, by the protocol's own callback names.
template <class Action>
class Recorder;

// Specializes Recorder for one action class. The static_assert ties the named delegate to the
// class's own Delegate type, so a wrong pairing fails to compile. Each override appends its own
// stringified method name and then stores the payload, so the journal shows exactly which protocol
// method was called.
#define VO_RECORDER(Class_, Delegate_, Finish_, Error_)                                                \
  template <>                                                                                          \
  class Recorder<Class_> final : public Delegate_ {                                                    \
    static_assert(std::is_same_v<Class_::Delegate, Delegate_>, #Class_ " answers " #Delegate_);        \
                                                                                                       \
   public:                                                                                             \
    explicit Recorder(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}              \
    void Finish_(const QVariantMap& reply) override {                                                  \
      journal_->callbacks << QStringLiteral(#Finish_);                                                 \
      journal_->reply = reply;                                                                         \
    }                                                                                                  \
    void Error_(const platform::Error& error) override {                                               \
      journal_->callbacks << QStringLiteral(#Error_);                                                  \
      journal_->error = error;                                                                         \
    }                                                                                                  \
                                                                                                       \
   private:                                                                                            \
    std::shared_ptr<Journal> journal_;                                                                 \
  };
// Derives the delegate and both callback names by token pasting. For example, Login becomes
// LoginDelegate with LoginFinish and LoginError. The explicit VO_RECORDER lines below cover the
// delegates whose names do not follow this pattern, spelled as those delegates declare them.
#define VO_RECORDER_BY_RULE(Class_) VO_RECORDER(Class_, Class_##Delegate, Class_##Finish, Class_##Error)

// The names that break the rule.
VO_RECORDER(LoginInfo, LoginInfoInfoDelegate, LoginInfoInfoFinish, LoginInfoInfoError)
VO_RECORDER(VehicleApiInfo, VehicleApiDelegate, VehicleApiFinish, VehicleApiError)
VO_RECORDER(GetServiceguideCategory, GetServiceguideCategoryDelegate, getServiceguideCategoryFinish,
            getServiceguideCategoryError)
VO_RECORDER(ArticleComment, ArticleCommentDelegate, articleCommentFinish, articleCommentError)
VO_RECORDER(GetArticleList, GetArticleListDelegate, getArticleListFinish, getArtcleListError)
VO_RECORDER(GetArticleDetail, GetArticleDetailDelegate, getArticleDetailFinish, getArticleDetailError)
VO_RECORDER(GetStationCategory, GetStationsCategoryDelegate, getStationCategoryFinish, getStationCategoryError)
VO_RECORDER(SysMessageList, SysMessageListDelegate, SysMessagelIstFinish, SysMessageListError)

// Everything else is named after its class.
VO_RECORDER_BY_RULE(GetServiceConfigByType)
VO_RECORDER_BY_RULE(GetVersionNumber)
VO_RECORDER_BY_RULE(GetUpdates)
VO_RECORDER_BY_RULE(GetLastAdvertising)
VO_RECORDER_BY_RULE(GetHomepageNews)
VO_RECORDER_BY_RULE(Login)
VO_RECORDER_BY_RULE(RegisterUser)
VO_RECORDER_BY_RULE(GetValidateCode)
VO_RECORDER_BY_RULE(ActivationAccount)
VO_RECORDER_BY_RULE(UpdatePassword)
VO_RECORDER_BY_RULE(GetNewChangeCount)
VO_RECORDER_BY_RULE(GetAgreementByKey)
VO_RECORDER_BY_RULE(RegistrationInterface)
VO_RECORDER_BY_RULE(PostRegisterData)
VO_RECORDER_BY_RULE(CheckForUniqueUser)
VO_RECORDER_BY_RULE(DeepFetchUser)
VO_RECORDER_BY_RULE(GetType)
VO_RECORDER_BY_RULE(GetAgreement)
VO_RECORDER_BY_RULE(GetConfig)
VO_RECORDER_BY_RULE(GetAuditData)
VO_RECORDER_BY_RULE(BusinessApi)
VO_RECORDER_BY_RULE(PostUpdateBusiness)
VO_RECORDER_BY_RULE(GetBusiness)
VO_RECORDER_BY_RULE(GetBusinessInfo)
VO_RECORDER_BY_RULE(PostBackBusiness)
VO_RECORDER_BY_RULE(GetBusinessOrderDetails)
VO_RECORDER_BY_RULE(GetBackBusinessOrderDetails)
VO_RECORDER_BY_RULE(PostRefundOrder)
VO_RECORDER_BY_RULE(GetExpressList)
VO_RECORDER_BY_RULE(PostExpressNumber)
VO_RECORDER_BY_RULE(GetUserBusiness)
VO_RECORDER_BY_RULE(GetAdressByUserName)
VO_RECORDER_BY_RULE(GetParents)
VO_RECORDER_BY_RULE(GetParent)
VO_RECORDER_BY_RULE(GetIsEnableBooking)
VO_RECORDER_BY_RULE(GetDetailByServiceId)
VO_RECORDER_BY_RULE(NewGetAgreement)
VO_RECORDER_BY_RULE(GetUserBookingInfo)
VO_RECORDER_BY_RULE(GetBookingCaps)
VO_RECORDER_BY_RULE(GetBookingCount)
VO_RECORDER_BY_RULE(PostBookingData)
VO_RECORDER_BY_RULE(GetCapsWithserviceTypeId)
VO_RECORDER_BY_RULE(GetBookingOfficesTimes)
VO_RECORDER_BY_RULE(SubmitReservationInformation)
VO_RECORDER_BY_RULE(GetBooking)
VO_RECORDER_BY_RULE(CancelBooking)
VO_RECORDER_BY_RULE(GetDates)
VO_RECORDER_BY_RULE(GetStations)
VO_RECORDER_BY_RULE(GetServiceWithBuessID)
VO_RECORDER_BY_RULE(GetArticleCategory)
VO_RECORDER_BY_RULE(GetMessages)
VO_RECORDER_BY_RULE(GetFeedBackTypes)
VO_RECORDER_BY_RULE(AddFeedBack)
VO_RECORDER_BY_RULE(GetFunctionConfig)
VO_RECORDER_BY_RULE(HelpApi)
VO_RECORDER_BY_RULE(GetQueryResult)
VO_RECORDER_BY_RULE(GetStationById)
VO_RECORDER_BY_RULE(CheckInsuranceInfo)
VO_RECORDER_BY_RULE(PostVehicleInspection)
VO_RECORDER_BY_RULE(PostEnvironmental)
VO_RECORDER_BY_RULE(GetPerUserFiles)
VO_RECORDER_BY_RULE(PostUser)
VO_RECORDER_BY_RULE(GetUser)
VO_RECORDER_BY_RULE(GetUserResultAudit)
VO_RECORDER_BY_RULE(PostUserUpdate)
VO_RECORDER_BY_RULE(PostDriver)
VO_RECORDER_BY_RULE(GetDriver)
VO_RECORDER_BY_RULE(GetDriverResultAudit)
VO_RECORDER_BY_RULE(PostDriverUpdate)
VO_RECORDER_BY_RULE(GetVehicles)
VO_RECORDER_BY_RULE(GetResultAudit)
VO_RECORDER_BY_RULE(PostUpdate)
VO_RECORDER_BY_RULE(GetVehicleCount)
VO_RECORDER_BY_RULE(GetBandingStatus)
VO_RECORDER_BY_RULE(GetPerUserApproval)
VO_RECORDER_BY_RULE(GetDriverLicenceApproval)
VO_RECORDER_BY_RULE(GetVehicleApproval)
VO_RECORDER_BY_RULE(GetExamineeApproval)
VO_RECORDER_BY_RULE(GetVehicleInfo)
VO_RECORDER_BY_RULE(GetDriverLicenceInfo)
VO_RECORDER_BY_RULE(PostBandingPersonalData)
VO_RECORDER_BY_RULE(PostUpdatePersonalData)
VO_RECORDER_BY_RULE(PostBandingDriverLicenceData)
VO_RECORDER_BY_RULE(PostUpdateDriverLicenceData)
VO_RECORDER_BY_RULE(PostBandingVahicleData)
VO_RECORDER_BY_RULE(PostUpdateVehicleData)
VO_RECORDER_BY_RULE(PostBandingExamineeData)
VO_RECORDER_BY_RULE(PostUpdateExamineeData)
#undef VO_RECORDER_BY_RULE
#undef VO_RECORDER

// One entry call: the action's name and a sender that makes a caller writing into a journal,
// calls the entry and hands the caller back, so a test can keep a watched caller alive.
struct Entry {
  // Taken from the action's kRow. It labels traces, is matched against the watched list and is
  // counted as a distinct class in the catalogue test.
  QString name;
  // Copied from the action's kRow. The catalogue test expects Holding::Weak on exactly the watched
  // names.
  Holding holding;
  // Returns the caller type-erased as shared_ptr<void>, so a test that keeps the result keeps the
  // recorder alive; Exchange holds it in a local for the whole wait.
  std::function<std::shared_ptr<void>(const std::shared_ptr<Journal>&)> send;
};

template <class Action, class... Args>
Entry Call(Args... args) {
  // The arguments are captured by value, so the same Entry can be sent more than once with
  // identical arguments. The catalogue test sends every row twice, offline and then online.
  return {QString::fromLatin1(Action::kRow.name), Action::kRow.holding, [=](const std::shared_ptr<Journal>& journal) {
            auto caller = std::make_shared<Recorder<Action>>(journal);
            Action::Send(args..., caller);
            return std::shared_ptr<void>(caller);
          }};
}

// An 8×8 solid image gives the multipart forms a picture value; only part names are checked, never
// the image bytes.
QImage Photo() {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  return image;
}

// The keys of a body as the server reads it: JSON members, multipart part names or form keys.
QStringList BodyKeys(const platform::SimRequest& request) {
  QStringList keys;
  // The body is read by its Content-Type. A form needs an exact match with kForm, and any other
  // type, including none, is read as JSON, whose keys come back empty for an empty body.
  const QByteArray type = request.Header("Content-Type");
  if (type.startsWith("multipart/")) {
    for (const platform::MultipartPart& part : request.parts) keys << QString::fromUtf8(part.name);
  } else if (type == kForm) {
    for (const auto& pair : request.FormPairs()) keys << pair.first;
  } else {
    keys = request.JsonBody().keys();
  }
  // Sorted so the comparison does not depend on the order of parts, pairs or JSON members.
  // WireCase rows therefore list their bodyKeys sorted.
  keys.sort();
  return keys;
}

}  // namespace

class CatalogueTest : public ApiTest {
 protected:
  // Sends one entry and waits for its one callback.
  std::shared_ptr<Journal> Exchange(const Entry& entry) {
    // The journal is shared with the recorder. The returned caller stays in a local until RunUntil
    // ends, so the recorder outlives the wait even when the action does not hold it.
    auto journal = std::make_shared<Journal>();
    std::shared_ptr<void> caller = entry.send(journal);
    // Fails with the entry's name when RunUntil returns false, that is, when no callback of any
    // kind arrived.
    EXPECT_TRUE(RunUntil([&] { return !journal->callbacks.isEmpty(); })) << entry.name.toStdString();
    return journal;
  }
  // The reply of one exchange that must finish.
  QVariantMap Finished(const Entry& entry) {
    const auto journal = Exchange(entry);
    // Exactly one callback, and it must not be an error; otherwise the error's text is printed
    // next to the entry name.
    EXPECT_EQ(journal->callbacks.size(), 1);
    EXPECT_FALSE(journal->callbacks.value(0).endsWith(QLatin1String("Error")))
        << entry.name.toStdString() << ": " << journal->error.Text().toStdString();
    return journal->reply;
  }
  // The requests the stand-in saw for one path.
  std::vector<platform::SimRequest> To(const QString& path) const { return service->RequestsTo(path); }
};

// One row per entry call: what goes on the wire and which callbacks answer.
struct WireCase {
  // The call under test, which may be a hand-built Entry such as perUserFiles.
  Entry entry;
  QByteArray method;
  // The path as received, with doubled slashes kept. For example, "/api//article/7" records how
  // the base address and method text are joined.
  QByteArray path;
  // The query compared byte for byte as sent, so parameter order, "&&" separators and escaping all
  // count; "" means no query at all.
  QByteArray query;
  QStringList bodyKeys;  // sorted
  // An empty value means the request carries no Content-Type header, as in the GET article comment
  // row.
  QByteArray contentType;
  // The exact callback names the action's delegate answers with, including the irregular spellings
  // registered above.
  QString finish;
  QString error;
};

// For every row the same entry is sent twice: offline it must fail synchronously with its error
// callback, and online it must reach the service once with the expected wire shape and then
// finish.
TEST_F(CatalogueTest, EveryRequestClassSendsItsActionAndAnswersByItsOwnNames) {
  const QString plate = QStringLiteral("A12345");
  // A text value and an image value, so the multipart rows have one part of each kind.
  const Map multipartForm{{"NameOnId", "x"}, {"PapersFrontImgUrl", Photo()}};
  const Map machine{{"UserName", kUser}, {"MachineId", kToken}};
  // Takes the base map by value and adds the extra pairs, so each row gets its own copy of
  // machine; a duplicate key would be overwritten by the extra.
  auto with = [](Map map, const Map& more) {
    map.insert(more);
    return map;
  };
  const QStringList machineKeys{"MachineId", "UserName"};
  // Sorts the combined list the same way BodyKeys sorts its result, so the expected and recorded
  // keys compare in the same order.
  auto keys = [](QStringList list) {
    list.sort();
    return list;
  };
  // Nothing stands between the base address and the method text of the multipart-answer kind.
  service->Override("/AccountApi/GetPerUserFiles", SimResponse::Json(Map{{"IsSuccess", true}}));
  // Built by hand so that the base address can end in "/" just while Send runs. The expected path
  // "/AccountApi/GetPerUserFiles" with no "/api/" and a single slash shows that this action joins
  // base and method text directly. Restoring the base right after Send works because the recorded
  // path already carries the trailing-slash base.
  const Entry perUserFiles{"GetPerUserFiles", GetPerUserFiles::kRow.holding, [this](const std::shared_ptr<Journal>& journal) {
                             auto caller = std::make_shared<Recorder<GetPerUserFiles>>(journal);
                             BaseURLObject::Current()->setFBaseURLString(service->BaseUrl() + "/");
                             GetPerUserFiles::Send({{"userName", kUser}}, caller);
                             BaseURLObject::Current()->setFBaseURLString(service->BaseUrl());
                             return std::shared_ptr<void>(caller);
                           }};

  // clang-format off
  const std::vector<WireCase> cases = {
      // Start-up and account.
      {Call<GetServiceConfigByType>(), "GET", "/api/ServiceConfigApi/GetServiceConfigByType", "type=prod", {}, kJson, "GetServiceConfigByTypeFinish", "GetServiceConfigByTypeError"},
      {Call<GetVersionNumber>(), "GET", "/api/VersionApi/GetVersionNumberApple", "", {}, kJson, "GetVersionNumberFinish", "GetVersionNumberError"},
      {Call<GetUpdates>(), "GET", "/api/VersionApi/GetUpdateInfoApple", "", {}, kJson, "GetUpdatesFinish", "GetUpdatesError"},
      {Call<GetLastAdvertising>(), "GET", "/api/AdvertisingApi/GetLastAdvertising", "", {}, kJson, "GetLastAdvertisingFinish", "GetLastAdvertisingError"},
      {Call<GetHomepageNews>(Map{}), "GET", "/api//article/homepageNews", "", {}, kJson, "GetHomepageNewsFinish", "GetHomepageNewsError"},
      {Call<Login>(Map{{"userName", kUser}, {"password", kPassword}, {"DeviceToken", kToken}}), "POST", "/api/AccountApi/Login", "", {"DeviceToken", "password", "userName"}, kJson, "LoginFinish", "LoginError"},
      {Call<RegisterUser>(Map{{"UserName", "13700137000"}, {"Password", "abcdef"}, {"Email", "a@b.cn"}, {"DeviceToken", kToken}}), "POST", "/api/AccountApi/RegisterUser", "", {"DeviceToken", "Email", "Password", "UserName"}, kJson, "RegisterUserFinish", "RegisterUserError"},
      {Call<GetValidateCode>(Map{{"UserName", "13700137000"}, {"DeviceToken", kToken}}), "GET", "/api/AccountApi/GetValidateCode", "DeviceToken=0a1b2c3d&UserName=13700137000", {}, kJson, "GetValidateCodeFinish", "GetValidateCodeError"},
      {Call<ActivationAccount>(Map{{"UserName", "13700137000"}, {"validateCode", "1"}}), "GET", "/api/AccountApi/ActivationAccount", "UserName=13700137000&validateCode=1", {}, kJson, "ActivationAccountFinish", "ActivationAccountError"},
      {Call<UpdatePassword>(Map{{"Username", kUser}, {"oldPassword", "x"}, {"newPassword", "y"}}), "GET", "/api/AccountApi/UpdatePassword", "Username=13800138000&newPassword=y&oldPassword=x", {}, kJson, "UpdatePasswordFinish", "UpdatePasswordError"},
      {Call<GetNewChangeCount>(Map{{"userName", kUser}}), "GET", "/api/UserBusinessApi/GetNewChangeCount", "userName=13800138000", {}, kJson, "GetNewChangeCountFinish", "GetNewChangeCountError"},
      {Call<GetAgreementByKey>(QString("shimingrenzhengtiaokuan")), "GET", "/api/AgreementApi/GetAgreementByKey", "key=shimingrenzhengtiaokuan", {}, kJson, "GetAgreementByKeyFinish", "GetAgreementByKeyError"},
      {Call<RegistrationInterface>(Map{{"UserName", kUser}}), "POST", "/api/AccountApi/PostRegisterData", "", {"UserName"}, kJson, "RegistrationInterfaceFinish", "RegistrationInterfaceError"},
      {Call<PostRegisterData>(multipartForm, kUser), "POST", "/api/AccountApi/PostRegisterData", "userName=13800138000", {"NameOnId", "PapersFrontImgUrl"}, kMultipart, "PostRegisterDataFinish", "PostRegisterDataError"},
      {Call<CheckForUniqueUser>(Map{{"userName", kUser}}), "GET", "/api/AccountApi/CheckForUniqueUser", "userName=13800138000", {}, kJson, "CheckForUniqueUserFinish", "CheckForUniqueUserError"},
      {Call<DeepFetchUser>(Map{{"userName", kUser}}), "GET", "/api/AccountApi/DeepFetchUser", "userName=13800138000", {}, kJson, "DeepFetchUserFinish", "DeepFetchUserError"},
      {Call<LoginInfo>(Map{{"userName", kUser}, {"password", kPassword}}), "GET", "/api/AccountApi/Login", "password=123456&userName=13800138000", {}, kJson, "LoginInfoInfoFinish", "LoginInfoInfoError"},

      // Business, payment and express.
      {Call<GetType>(Map{{"Code", "0"}}), "GET", "/api/BusinessApi/GetType", "Code=0", {}, kJson, "GetTypeFinish", "GetTypeError"},
      {Call<GetAgreement>(Map{{"agreementId", "11"}}), "GET", "/api/BusinessApi/GetAgreement", "agreementId=11", {}, kJson, "GetAgreementFinish", "GetAgreementError"},
      {Call<GetConfig>(Map{{"typeId", "101"}, {"userName", kUser}}), "GET", "/api/BusinessApi/GetConfig", "typeId=101&userName=13800138000", {}, kJson, "GetConfigFinish", "GetConfigError"},
      {Call<GetAuditData>(Map{{"Id", "902"}}), "GET", "/api/BusinessApi/GetAuditData", "Id=902", {}, kJson, "GetAuditDataFinish", "GetAuditDataError"},
      {Call<BusinessApi>(Map{{"PlateNumber", plate}, {"HolderNatureId", 1}}, kUser, plate, QString("101")), "POST", "/api/BusinessApi/PostBusiness", "userName=13800138000&&typeId=101&&plateNumber=A12345", {"HolderNatureId", "PlateNumber"}, kMultipart, "BusinessApiFinish", "BusinessApiError"},
      {Call<PostUpdateBusiness>(Map{{"Name", "x"}}, kUser, QString("902")), "POST", "/api/BusinessApi/PostUpdateBusiness", "userName=13800138000&id=902", {"Name"}, kMultipart, "PostUpdateBusinessFinish", "PostUpdateBusinessError"},
      {Call<GetBusiness>(Map{{"username", kUser}, {"pageIndex", 1}, {"type", "true"}, {"pageSize", 5}}), "GET", "/api/UserBusinessApi/GetBusiness", "pageIndex=1&pageSize=5&type=true&username=13800138000", {}, kJson, "GetBusinessFinish", "GetBusinessError"},
      {Call<GetBusinessInfo>(Map{{"Id", "901"}}), "GET", "/api/UserBusinessApi/GetBusinessInfo", "Id=901", {}, kJson, "GetBusinessInfoFinish", "GetBusinessInfoError"},
      {Call<PostBackBusiness>(Map{{"id", "901"}, {"userName", kUser}}), "POST", "/api/BusinessApi/PostBackBusiness", "id=901&userName=13800138000", {}, kJson, "PostBackBusinessFinish", "PostBackBusinessError"},
      {Call<GetBusinessOrderDetails>(Map{{"orderNumber", "X1"}, {"userName", kUser}}), "GET", "/api/UserBusinessApi/GetBusinessOrderDetails", "orderNumber=X1&userName=13800138000", {}, kJson, "GetBusinessOrderDetailsFinish", "GetBusinessOrderDetailsError"},
      {Call<GetBackBusinessOrderDetails>(Map{{"orderNumber", "X1"}, {"userName", kUser}}), "GET", "/api/UserBusinessApi/GetBackBusinessOrderDetails", "orderNumber=X1&userName=13800138000", {}, kJson, "GetBackBusinessOrderDetailsFinish", "GetBackBusinessOrderDetailsError"},
      {Call<PostRefundOrder>(Map{{"id", "903"}, {"userName", kUser}}), "POST", "/api/UserBusinessApi/PostRefundOrder", "id=903&userName=13800138000", {}, kJson, "PostRefundOrderFinish", "PostRefundOrderError"},
      {Call<GetExpressList>(), "GET", "/api/ExpressApi/GetExpressList", "", {}, kJson, "GetExpressListFinish", "GetExpressListError"},
      {Call<PostExpressNumber>(Map{{"Id", "903"}, {"UserName", kUser}, {"ExpressName", "EMS"}, {"ExpressNumber", "1234567890"}}), "POST", "/api/BusinessApi/PostExpressNumber", "", {"ExpressName", "ExpressNumber", "Id", "UserName"}, kJson, "PostExpressNumberFinish", "PostExpressNumberError"},
      {Call<GetUserBusiness>(Map{{"userName", kUser}}), "GET", "/api/UserBusinessApi/GetUserBusiness", "userName=13800138000", {}, kJson, "GetUserBusinessFinish", "GetUserBusinessError"},
      {Call<GetAdressByUserName>(Map{{"userName", kUser}}), "GET", "/api/UserAddressApi/GetAdressByUserName", "userName=13800138000", {}, kJson, "GetAdressByUserNameFinish", "GetAdressByUserNameError"},

      // Bookings, weekend stations and outlets.
      {Call<GetParents>(Map{}), "POST", "/api/bookingapi/GetParents", "", {}, kJson, "GetParentsFinish", "GetParentsError"},
      {Call<GetParent>(with(machine, {{"ParentId", "53"}})), "POST", "/api/bookingapi/GetListByParentId", "", keys(machineKeys + QStringList{"ParentId"}), kJson, "GetParentFinish", "GetParentError"},
      {Call<GetIsEnableBooking>(with(machine, {{"ServiceId", "54"}})), "POST", "/api/bookingapi/GetIsEnableBooking", "", keys(machineKeys + QStringList{"ServiceId"}), kJson, "GetIsEnableBookingFinish", "GetIsEnableBookingError"},
      {Call<GetDetailByServiceId>(with(machine, {{"serviceId", "54"}})), "POST", "/api/bookingapi/GetDetailByServiceId", "", keys(machineKeys + QStringList{"serviceId"}), kJson, "GetDetailByServiceIdFinish", "GetDetailByServiceIdError"},
      {Call<NewGetAgreement>(with(machine, {{"Id", "31"}})), "POST", "/api/agreementapi/GetAgreement", "", keys(machineKeys + QStringList{"Id"}), kJson, "NewGetAgreementFinish", "NewGetAgreementError"},
      {Call<GetUserBookingInfo>(with(machine, {{"ServiceId", "54"}})), "POST", "/api/bookingapi/GetUserBookingInfo", "", keys(machineKeys + QStringList{"ServiceId"}), kJson, "GetUserBookingInfoFinish", "GetUserBookingInfoError"},
      {Call<GetBookingCaps>(with(machine, {{"serviceTypeId", "54"}})), "POST", "/api/bookingapi/GetBookingCaps", "", keys(machineKeys + QStringList{"serviceTypeId"}), kJson, "GetBookingCapsFinish", "GetBookingCapsError"},
      {Call<GetBookingCount>(with(machine, {{"ServiceId", "54"}, {"CentreId", "1"}})), "POST", "/api/bookingapi/GetBookingCount", "", keys(machineKeys + QStringList{"CentreId", "ServiceId"}), kJson, "GetBookingCountFinish", "GetBookingCountError"},
      {Call<PostBookingData>(with(machine, {{"CustomerName", "x"}, {"PapersTypeId", "1"}, {"NationalId", "1"}, {"TelNo", "1"}, {"IdPlaces", "0"}, {"ResidenceNumber", ""}, {"LicensingCentreId", "1"}, {"ServiceTypeId", "54"}, {"DateBooked", "2014-05-03"}, {"TimeSlot", "1"}})), "POST", "/api/bookingapi/PostBookingData", "",
       keys(machineKeys + QStringList{"CustomerName", "PapersTypeId", "NationalId", "TelNo", "IdPlaces", "ResidenceNumber", "LicensingCentreId", "ServiceTypeId", "DateBooked", "TimeSlot"}), kJson, "PostBookingDataFinish", "PostBookingDataError"},
      {Call<GetCapsWithserviceTypeId>(Map{{"serviceTypeId", "23"}, {"noPlateTypeId", "0"}}), "GET", "/api/BookingApi", "noPlateTypeId=0&serviceTypeId=23", {}, kJson, "GetCapsWithserviceTypeIdFinish", "GetCapsWithserviceTypeIdError"},
      {Call<GetBookingOfficesTimes>(Map{{"centreId", "1"}, {"serviceTypeId", "23"}}), "GET", "/api/BookingApi", "centreId=1&serviceTypeId=23", {}, kJson, "GetBookingOfficesTimesFinish", "GetBookingOfficesTimesError"},
      {Call<SubmitReservationInformation>(Map{{"VersionType", "2"}, {"UserName", kUser}, {"Machineld", kToken}}), "POST", "/api/BookingApi/PostBooking", "", {"Machineld", "UserName", "VersionType"}, kJson, "SubmitReservationInformationFinish", "SubmitReservationInformationError"},
      {Call<GetBooking>(Map{{"username", kUser}, {"pageIndex", 3}, {"pageSize", 5}, {"type", true}}), "GET", "/api/UserBusinessApi/GetBooking", "pageIndex=3&pageSize=5&type=1&username=13800138000", {}, kJson, "GetBookingFinish", "GetBookingError"},
      {Call<CancelBooking>(with(machine, {{"BookingId", 42}})), "POST", "/api/bookingapi/CancelBooking", "", keys(machineKeys + QStringList{"BookingId"}), kJson, "CancelBookingFinish", "CancelBookingError"},
      {Call<GetDates>(), "GET", "/api/QueryWeekendWorkApi/GetDates", "", {}, kJson, "GetDatesFinish", "GetDatesError"},
      {Call<GetStations>(Map{{"date", QDate(2014, 5, 3)}}), "GET", "/api/QueryWeekendWorkApi/GetStations", "date=2014-5-3", {}, kJson, "GetStationsFinish", "GetStationsError"},
      {Call<GetStationCategory>(Map{{"param", List{"category"}}}), "GET", "/api//serviceguide/station/category", "", {}, kJson, "getStationCategoryFinish", "getStationCategoryError"},
      {Call<GetServiceWithBuessID>(QString("3")), "GET", "/api/serviceGuide/3/station", "", {}, kJson, "GetServiceWithBuessIDFinish", "GetServiceWithBuessIDError"},

      // News, guide, messages, feedback, enquiries, insurer, vehicle applications.
      {Call<GetArticleCategory>(Map{{"param", List{"1"}}}), "GET", "/api//article/category/1", "", {}, kJson, "GetArticleCategoryFinish", "GetArticleCategoryError"},
      {Call<GetArticleList>(Map{{"param", List{5, 2, 20}}}), "GET", "/api//article/list/5/2/20", "", {}, kJson, "getArticleListFinish", "getArtcleListError"},
      {Call<GetArticleDetail>(Map{{"param", List{"7"}}}), "GET", "/api//article/7", "", {}, kJson, "getArticleDetailFinish", "getArticleDetailError"},
      {Call<ArticleComment>(Map{{"param", List{"7", "Comment", "1", "20"}}}), "GET", "/api//article/7/Comment/1/20", "", {}, "", "articleCommentFinish", "articleCommentError"},
      {Call<ArticleComment>(Map{{"param", List{"7", "comment"}}, {"Content", "ok"}, {"UserName", kUser}}), "POST", "/api//article/7/comment", "", {"Content", "UserName"}, kForm, "articleCommentFinish", "articleCommentError"},
      {Call<GetServiceguideCategory>(Map{{"param", List{"0"}}}), "GET", "/api//serviceguide/list/0", "", {}, kJson, "getServiceguideCategoryFinish", "getServiceguideCategoryError"},
      {Call<SysMessageList>(Map{{"param", List{"1"}}}), "GET", "/api//SysMessage/1", "", {}, kJson, "SysMessagelIstFinish", "SysMessageListError"},
      {Call<GetMessages>(Map{{"username", kUser}, {"deviceToken", kToken}}), "GET", "/api/MessageOfUserApi/GetMessages", "deviceToken=0a1b2c3d&username=13800138000", {}, kJson, "GetMessagesFinish", "GetMessagesError"},
      {Call<GetFeedBackTypes>(), "GET", "/api/FeedBackApi/GetFeedBackTypes", "", {}, kJson, "GetFeedBackTypesFinish", "GetFeedBackTypesError"},
      {Call<AddFeedBack>(Map{{"UserName", kUser}, {"Content", "x"}, {"FeedBackTypeId", "3"}}), "POST", "/api/FeedBackApi/AddFeedBack", "", {"Content", "FeedBackTypeId", "UserName"}, kJson, "AddFeedBackFinish", "AddFeedBackError"},
      {Call<GetFunctionConfig>(Map{{"categoryKey", "xinxichaxun"}}), "GET", "/api/FunctionConfigApi/GetConfigByCategory", "categoryKey=xinxichaxun", {}, kJson, "GetFunctionConfigFinish", "GetFunctionConfigError"},
      {Call<HelpApi>(Map{{"Code", "haopaichaxun_yewubanlishijian"}}), "GET", "/api/HelpApi/GetByCode", "Code=haopaichaxun_yewubanlishijian", {}, kJson, "HelpApiFinish", "HelpApiError"},
      {Call<GetQueryResult>(Map{{"Type", "1"}, {"Date", "2014-05-03"}}), "GET", "/api/QueryLicensePlateApi/GetQueryResult", "Date=2014-05-03&Type=1", {}, kJson, "GetQueryResultFinish", "GetQueryResultError"},
      {Call<GetStationById>(Map{{"ID", "1"}}), "GET", "/api/QueryLicensePlateApi/GetStationById", "ID=1", {}, kJson, "GetStationByIdFinish", "GetStationByIdError"},
      {Call<CheckInsuranceInfo>(Map{{"vehicleFrameNo", "F1"}, {"engineNo", "E1"}}, plate), "GET", "/vovu/Api/InsuranceApi/CheckInsuranceInfo", "licenseNo=A12345&engineNo=E1&vehicleFrameNo=F1", {}, kJson, "CheckInsuranceInfoFinish", "CheckInsuranceInfoError"},
      {Call<PostVehicleInspection>(Map{{"CheckTypeId", "1"}, {"IdCardFrontImg", Photo()}}, plate, kUser), "POST", "/api/InspectionApi/PostVehicleInspection", "userName=13800138000&plateNumber=A12345", {"CheckTypeId", "IdCardFrontImg"}, kMultipart, "PostVehicleInspectionFinish", "PostVehicleInspectionError"},
      {Call<PostEnvironmental>(Map{{"CheckTypeId", "1"}, {"OrganizationImg", ""}}, plate, kUser), "POST", "/api/EnvironmentalApi/PostEnvironmental", "userName=13800138000&plateNumber=A12345", {"CheckTypeId", "OrganizationImg"}, kMultipart, "PostEnvironmentalFinish", "PostEnvironmentalError"},
      {perUserFiles, "GET", "/AccountApi/GetPerUserFiles", "userName=13800138000", {}, kJson, "GetPerUserFilesFinish", "GetPerUserFilesError"},

      // Bindings.
      {Call<PostUser>(multipartForm, kUser), "POST", "/api/AccountApi/PostUser", "userName=13800138000", {"NameOnId", "PapersFrontImgUrl"}, kMultipart, "PostUserFinish", "PostUserError"},
      {Call<GetUser>(Map{{"userName", kUser}, {"version", "0"}}), "GET", "/api/AccountApi/GetUser", "userName=13800138000&version=0", {}, kJson, "GetUserFinish", "GetUserError"},
      {Call<GetUserResultAudit>(Map{{"userName", kUser}}), "GET", "/api/AccountApi/GetAudit", "userName=13800138000", {}, kJson, "GetUserResultAuditFinish", "GetUserResultAuditError"},
      {Call<PostUserUpdate>(Map{{"NameOnId", "x"}}, kUser), "POST", "/api/AccountApi/PostUpdate", "userName=13800138000", {"NameOnId"}, kMultipart, "PostUserUpdateFinish", "PostUserUpdateError"},
      {Call<PostDriver>(Map{{"Number", "1"}, {"DriverImgUrl", Photo()}}, kUser), "POST", "/api/DriverApi/PostDriver", "userName=13800138000", {"DriverImgUrl", "Number"}, kMultipart, "PostDriverFinish", "PostDriverError"},
      {Call<GetDriver>(Map{{"userName", kUser}, {"version", 3}}), "GET", "/api/DriverApi/GetDriver", "userName=13800138000&version=3", {}, kJson, "GetDriverFinish", "GetDriverError"},
      {Call<GetDriverResultAudit>(Map{{"userName", kUser}}), "GET", "/api/DriverApi/GetResultAudit", "userName=13800138000", {}, kJson, "GetDriverResultAuditFinish", "GetDriverResultAuditError"},
      {Call<PostDriverUpdate>(Map{{"DocId", "1"}}, kUser), "POST", "/api/DriverApi/PostUpdate", "userName=13800138000", {"DocId"}, kMultipart, "PostDriverUpdateFinish", "PostDriverUpdateError"},
      {Call<VehicleApiInfo>(Map{{"Vin", "V1"}, {"VehicleLicenseImgUrl", Photo()}}, kUser, plate), "POST", "/api/VehicleApi/PostVehicle", "userName=13800138000&plateNumber=A12345", {"VehicleLicenseImgUrl", "Vin"}, kMultipart, "VehicleApiFinish", "VehicleApiError"},
      {Call<GetVehicles>(Map{{"VersionDatas", List{}}}, kUser), "POST", "/api/VehicleApi/GetVehicles", "userName=13800138000", {"VersionDatas"}, kJson, "GetVehiclesFinish", "GetVehiclesError"},
      {Call<GetResultAudit>(Map{{"userName", kUser}, {"plateNumber", plate}}), "GET", "/api/VehicleApi/GetResultAudit", "plateNumber=A12345&userName=13800138000", {}, kJson, "GetResultAuditFinish", "GetResultAuditError"},
      {Call<PostUpdate>(Map{{"Vin", "V2"}}, kUser, plate), "POST", "/api/VehicleApi/PostUpdate", "userName=13800138000&plateNumber=A12345", {"Vin"}, kMultipart, "PostUpdateFinish", "PostUpdateError"},
      {Call<GetVehicleCount>(Map{{"userName", kUser}}), "GET", "/api/VehicleApi/GetVehicleCount", "userName=13800138000", {}, kJson, "GetVehicleCountFinish", "GetVehicleCountError"},
      {Call<GetBandingStatus>(Map{{"userName", kUser}}), "GET", "/api/AccountApi/GetBandingStatus", "userName=13800138000", {}, kJson, "GetBandingStatusFinish", "GetBandingStatusError"},
      {Call<GetPerUserApproval>(Map{{"userName", kUser}}), "GET", "/api/AccountApi/GetPerUserApproval", "userName=13800138000", {}, kJson, "GetPerUserApprovalFinish", "GetPerUserApprovalError"},
      {Call<GetDriverLicenceApproval>(Map{{"userName", kUser}}), "GET", "/api/AccountApi/GetDriverLicenceApproval", "userName=13800138000", {}, kJson, "GetDriverLicenceApprovalFinish", "GetDriverLicenceApprovalError"},
      {Call<GetVehicleApproval>(Map{{"userName", kUser}}), "GET", "/api/AccountApi/GetVehicleApproval", "userName=13800138000", {}, kJson, "GetVehicleApprovalFinish", "GetVehicleApprovalError"},
      {Call<GetExamineeApproval>(Map{{"userName", kUser}}), "GET", "/api/AccountApi/GetExamineeApproval", "userName=13800138000", {}, kJson, "GetExamineeApprovalFinish", "GetExamineeApprovalError"},
      {Call<GetVehicleInfo>(Map{{"plateNumber", plate}}), "GET", "/api/PublicSecurityInfoApi/GetVehicleInfo", "plateNumber=A12345", {}, kJson, "GetVehicleInfoFinish", "GetVehicleInfoError"},
      {Call<GetDriverLicenceInfo>(Map{{"number", "1"}}), "GET", "/api/PublicSecurityInfoApi/GetDriverLicenceInfo", "number=1", {}, kJson, "GetDriverLicenceInfoFinish", "GetDriverLicenceInfoError"},
      {Call<PostBandingPersonalData>(Map{{"NameOnId", "x"}}, kUser), "POST", "/api/AccountApi/PostBandingPersonalData", "userName=13800138000", {"NameOnId"}, kMultipart, "PostBandingPersonalDataFinish", "PostBandingPersonalDataError"},
      {Call<PostUpdatePersonalData>(Map{{"NameOnId", "x"}}, kUser), "POST", "/api/AccountApi/PostUpdatePersonalData", "userName=13800138000", {"NameOnId"}, kMultipart, "PostUpdatePersonalDataFinish", "PostUpdatePersonalDataError"},
      {Call<PostBandingDriverLicenceData>(Map{{"Number", "1"}}, kUser), "POST", "/api/AccountApi/PostBandingDriverLicenceData", "userName=13800138000", {"Number"}, kMultipart, "PostBandingDriverLicenceDataFinish", "PostBandingDriverLicenceDataError"},
      {Call<PostUpdateDriverLicenceData>(Map{{"Number", "1"}}, kUser), "POST", "/api/AccountApi/PostUpdateDriverLicenceData", "userName=13800138000", {"Number"}, kMultipart, "PostUpdateDriverLicenceDataFinish", "PostUpdateDriverLicenceDataError"},
      {Call<PostBandingVahicleData>(Map{{"PlateNumber", plate}}, kUser), "POST", "/api/AccountApi/PostBandingVehicleData", "userName=13800138000&plateNumber=A12345", {"PlateNumber"}, kMultipart, "PostBandingVahicleDataFinish", "PostBandingVahicleDataError"},
      {Call<PostUpdateVehicleData>(Map{{"Vin", "V3"}}, kUser, plate), "POST", "/api/AccountApi/PostUpdateVehicleData", "userName=13800138000&plateNumber=A12345", {"Vin"}, kMultipart, "PostUpdateVehicleDataFinish", "PostUpdateVehicleDataError"},
      {Call<PostBandingExamineeData>(Map{{"Name", "x"}}, kUser), "POST", "/api/AccountApi/PostBandingExamineeData", "userName=13800138000", {"Name"}, kMultipart, "PostBandingExamineeDataFinish", "PostBandingExamineeDataError"},
      {Call<PostUpdateExamineeData>(Map{{"Name", "x"}}, kUser), "POST", "/api/AccountApi/PostUpdateExamineeData", "userName=13800138000", {"Name"}, kMultipart, "PostUpdateExamineeDataFinish", "PostUpdateExamineeDataError"},
  };
  // clang-format on

  // Only these callers are watched rather than held: they outlive their requests by themselves.
  const QStringList watched{"ArticleComment", "GetArticleList", "GetArticleCategory", "GetArticleDetail", "GetAuditData",
                            "GetType",        "GetAgreement",   "GetConfig",          "GetAdressByUserName"};
  // Distinct action names. An action with two rows, such as ArticleComment, counts once toward the
  // total below.
  std::set<QString> classes;
  for (const WireCase& c : cases) {
    SCOPED_TRACE(c.entry.name.toStdString() + " " + c.path.toStdString());
    classes.insert(c.entry.name);
    // Only the actions in the watched list are expected to carry Holding::Weak; every other row
    // must not.
    EXPECT_EQ(c.entry.holding == Holding::Weak, watched.contains(c.entry.name));
    // Each row starts with an empty log, so OnlyRequest sees only this row's online request; the
    // offline attempt must add none.
    service->ClearLog();

    // Without network the error comes by its own name before the entry returns.
    platform::Reachability::SetOverride(-1);
    auto offline = std::make_shared<Journal>();
    c.entry.send(offline);
    EXPECT_EQ(S(offline->callbacks), S(c.error));
    EXPECT_EQ(offline->error.code, -1009);
    // Status 2 counts as reachable, since it passes through unchanged according to the
    // reachability mapping test above.
    platform::Reachability::SetOverride(2);

    // With network the stand-in's own answer comes back through the finish callback.
    const auto journal = Exchange(c.entry);
    EXPECT_EQ(S(journal->callbacks), S(c.finish)) << S(journal->error.Text());
    const platform::SimRequest& request = OnlyRequest();
    EXPECT_EQ(S(request.method), S(c.method));
    EXPECT_EQ(S(request.rawPath), S(c.path));
    EXPECT_EQ(S(request.rawQuery), S(c.query));
    EXPECT_EQ(S(request.Header("Content-Type")), S(c.contentType));
    EXPECT_EQ(S(BodyKeys(request)), S(c.bodyKeys));
    // With no expected keys the body must also be empty, since a JSON "{}" body would yield no
    // keys from BodyKeys yet still not be empty.
    if (c.bodyKeys.isEmpty()) {
      EXPECT_TRUE(request.body.isEmpty());
    }
  }
  // Every request class of the app was sent.
  EXPECT_EQ(classes.size(), 96u);
}

// Doubled "&&" separators stay as they are in the PostBusiness query. The plate's non-ASCII
// character, space and "&" are percent-encoded, so Query decodes it back whole; an empty plate
// drops both the plateNumber parameter and the PlateNumber part.
TEST_F(CatalogueTest, BusinessApiDoublesItsAmpersandsAndLeavesOutAMissingPlate) {
  const Entry allBusinesses =
      Call<GetBusiness>(Map{{"username", kUser}, {"pageIndex", 1}, {"type", "true"}, {"pageSize", 5}});
  // The count is read before posting, so the final check can expect exactly two more businesses.
  const int before = IntValue(Finished(allBusinesses).value("Total"));

  const QString plate = QStringLiteral("陕A 1&2");
  const Map form{{"HolderNatureId", 1}, {"PlateNumber", plate}};
  EXPECT_TRUE(BoolValue(Finished(Call<BusinessApi>(form, kUser, plate, QString("101"))).value("IsSuccess")));
  // A null plate and a form without PlateNumber: the query then ends after typeId, with no
  // trailing separator.
  EXPECT_TRUE(BoolValue(Finished(Call<BusinessApi>(Map{{"HolderNatureId", 1}}, kUser, QString(), QString("203")))
                            .value("IsSuccess")));

  const auto posts = To("/api/BusinessApi/PostBusiness");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(S(posts[0].rawQuery), "userName=13800138000&&typeId=101&&plateNumber=%E9%99%95A%201%262");
  // Decoding gives back the whole plate, which proves that its "&" was escaped rather than read as
  // a separator.
  EXPECT_EQ(S(posts[0].Query("plateNumber")), S(plate));
  ASSERT_NE(posts[0].Part("PlateNumber"), nullptr);
  EXPECT_EQ(S(posts[1].rawQuery), "userName=13800138000&&typeId=203");
  EXPECT_FALSE(posts[1].HasQuery("plateNumber"));
  EXPECT_EQ(posts[1].Part("PlateNumber"), nullptr);

  // Both are in the user's business list now.
  EXPECT_EQ(IntValue(Finished(allBusinesses).value("Total")), before + 2);
}

// The GetBusiness filter goes out as the text given, "true" or "false". The booking list's boolean
// true goes out as "1", so both sides of the conversion are pinned.
TEST_F(CatalogueTest, GetBusinessSendsItsFilterAsText) {
  auto page = [](const QString& type) {
    return Call<GetBusiness>(Map{{"username", kUser}, {"pageIndex", 1}, {"type", type}, {"pageSize", 5}});
  };
  const int all = IntValue(Finished(page("true")).value("Total"));
  const int open = IntValue(Finished(page("false")).value("Total"));
  const auto sent = To("/api/UserBusinessApi/GetBusiness");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(S(sent[0].Query("type")), "true");
  EXPECT_EQ(S(sent[1].Query("type")), "false");
  // The sample account has done businesses, so the two filters really differ.
  EXPECT_GT(all, open);
  // Both counts must be positive and different, so a filter that the server ignored would fail
  // here.
  EXPECT_GT(open, 0);

  // The reservation list's "type" is a boolean, and a boolean goes out as "1".
  Finished(Call<GetBooking>(Map{{"username", kUser}, {"pageIndex", 1}, {"pageSize", 5}, {"type", true}}));
  EXPECT_EQ(S(To("/api/UserBusinessApi/GetBooking").at(0).Query("type")), "1");
}

// The pairs are joined into the query of a POST with an empty body and "Content-Length: 0". An
// empty map gives no query at all rather than a bare "?".
TEST_F(CatalogueTest, RefundOrderJoinsItsPairsIntoTheAddressAndPostsNothing) {
  Finished(Call<PostRefundOrder>(Map{{"id", "903"}, {"userName", kUser}}));
  Finished(Call<PostRefundOrder>(Map{}));
  const auto posts = To("/api/UserBusinessApi/PostRefundOrder");
  ASSERT_EQ(posts.size(), 2u);
  for (const platform::SimRequest& post : posts) {
    EXPECT_EQ(S(post.method), "POST");
    EXPECT_TRUE(post.body.isEmpty());
    EXPECT_EQ(S(post.Header("Content-Length")), "0");
  }
  EXPECT_EQ(S(posts[0].rawQuery), "id=903&userName=13800138000");
  EXPECT_TRUE(posts[1].rawQuery.isEmpty());
}

// Flow: bind a vehicle under the old plate, have the service mark its plate rejected, confirm this
// in the audit, then update. The update's query names the old plate, its single form part carries
// the new one, and the vehicle list afterwards holds only the new plate.
TEST_F(CatalogueTest, PostUpdateNamesTheOldPlateInTheAddressAndCarriesTheNewOne) {
  const QString oldPlate = QStringLiteral("陕A66666");
  const QString newPlate = QStringLiteral("陕A77777");
  const Map vehicle{{"NoPlateTypeId", "2"},    {"VehicleUsageTypeId", "1"},         {"VehicleModel", "M"},
                    {"Vin", "LFV2A21K5G3099999"}, {"EngineId", "E1"},                  {"RegoDate", "2016-03-18"},
                    {"VehicleLicenseImgUrl", Photo()}, {"VehicleLicenseBackupImgUrl", Photo()}};
  ASSERT_TRUE(BoolValue(Finished(Call<VehicleApiInfo>(vehicle, kUser, oldPlate)).value("IsSuccess")));
  // The office rejects the plate itself.
  bool examined = false;
  platform::UrlRequest examine;
  // The service's examine endpoint marks the binding with the rejection. The plate is
  // percent-encoded because it holds a non-ASCII character.
  examine.url = QUrl(service->BaseUrl() + "/sim/examine?binding=vehicle&userName=" + kUser + "&plateNumber=" +
                     QUrl::toPercentEncoding(oldPlate) + "&reject=IsPlateNumber");
  // Only one callback slot is filled, and it sets examined; RunUntil waits for it. connection
  // stays in scope until the wait is over.
  auto connection = platform::UrlConnection::Start(examine, {nullptr, nullptr, [&] { examined = true; }, nullptr});
  ASSERT_TRUE(RunUntil([&] { return examined; }));
  const QVariantMap audit =
      Finished(Call<GetResultAudit>(Map{{"userName", kUser}, {"plateNumber", oldPlate}})).value("Data").toMap();
  ASSERT_FALSE(BoolValue(audit.value("IsPlateNumber")));

  const QVariantMap reply = Finished(Call<PostUpdate>(Map{{"PlateNumber", newPlate}}, kUser, oldPlate));
  EXPECT_TRUE(BoolValue(reply.value("IsSuccess"))) << TextOf(reply.value("Message")).toStdString();
  const platform::SimRequest update = To("/api/VehicleApi/PostUpdate").at(0);
  EXPECT_EQ(S(update.Query("plateNumber")), S(oldPlate));
  ASSERT_NE(update.Part("PlateNumber"), nullptr);
  EXPECT_EQ(S(update.Part("PlateNumber")->body), S(newPlate));
  // One part only: the update sends just the fields it is given and adds no others.
  EXPECT_EQ(update.parts.size(), 1u);

  // The vehicle goes by its new plate from now on.
  const QVariantMap vehicles = Finished(Call<GetVehicles>(Map{{"VersionDatas", List{}}}, kUser));
  QStringList plates;
  // Plates are gathered from both the InfoData and StateData lists, so the old plate must be gone
  // from each.
  for (const QVariant& row : vehicles.value("InfoData").toList()) plates << TextOf(row.toMap().value("PlateNumber"));
  for (const QVariant& row : vehicles.value("StateData").toList()) plates << TextOf(row.toMap().value("PlateNumber"));
  EXPECT_TRUE(plates.contains(newPlate));
  EXPECT_FALSE(plates.contains(oldPlate));
}

// Both actions use the bare path "/api/BookingApi" and differ only by their query. Each reply
// carries its own list, AllCaps or TimeCodes, and not the other's.
TEST_F(CatalogueTest, OfficeCapsAndTimesShareOneAddressAndDifferByParameters) {
  const QVariantMap caps = Finished(Call<GetCapsWithserviceTypeId>(Map{{"serviceTypeId", "23"}, {"noPlateTypeId", "0"}}));
  const QVariantMap times = Finished(Call<GetBookingOfficesTimes>(Map{{"centreId", "2"}, {"serviceTypeId", "23"}}));

  const auto sent = To("/api/BookingApi");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(S(sent[0].rawQuery), "noPlateTypeId=0&serviceTypeId=23");
  EXPECT_EQ(S(sent[1].rawQuery), "centreId=2&serviceTypeId=23");
  EXPECT_FALSE(caps.value("AllCaps").toList().isEmpty());
  EXPECT_FALSE(caps.contains("TimeCodes"));
  EXPECT_FALSE(times.value("TimeCodes").toList().isEmpty());
  EXPECT_FALSE(times.contains("AllCaps"));
}

TEST_F(CatalogueTest, OfficeBookingIsListedAndCancelledByItsNumericId) {
  const QVariantList codes = Finished(Call<GetBookingOfficesTimes>(Map{{"centreId", "1"}, {"serviceTypeId", "23"}}))
                                 .value("TimeCodes")
                                 .toList();
  ASSERT_FALSE(codes.isEmpty());
  const QVariantMap slot = codes.last().toMap();
  // A BookDay of 1 books tomorrow, and any other value books two days ahead. For example, a last
  // slot with BookDay 1 read on a Monday books Tuesday.
  const QDate day = platform::Clock::Now().date().addDays(IntValue(slot.value("BookDay")) == 1 ? 1 : 2);
  const Map booking{{"VersionType", "2"},
                    {"CustomerName", QStringLiteral("张伟")},
                    {"NationalId", "990104198805124315"},
                    {"TelNo", kUser},
                    {"PlateNo", ""},
                    {"NoPlateTypeId", ""},
                    {"Email", "office@example.com"},
                    {"LicensingCentreId", "1"},
                    {"LicensingCentre", ""},
                    {"DateBooked", QStringLiteral("%1T00:00:00").arg(day.toString("yyyy-MM-dd"))},
                    {"TimeSlot", slot.value("BookTime")},
                    {"Machineld", kToken},
                    {"ServiceTypeId", "23"},
                    {"UserName", kUser}};
  const QVariantMap booked = Finished(Call<SubmitReservationInformation>(booking));
  ASSERT_TRUE(BoolValue(booked.value("IsSuccess"))) << TextOf(booked.value("Message")).toStdString();
  // The JSON body carries the key exactly as it was given in the map, "Machineld".
  EXPECT_TRUE(To("/api/BookingApi/PostBooking").at(0).JsonBody().contains("Machineld"));

  auto reservations = [&] {
    return Finished(Call<GetBooking>(Map{{"username", kUser}, {"pageIndex", 1}, {"pageSize", 5}, {"type", true}}));
  };
  const QVariantList rows = reservations().value("Data").toList();
  ASSERT_FALSE(rows.isEmpty());
  const QVariantMap row = rows.first().toMap();
  // The first listed reservation shows StateId 2 after booking and 3 once cancelled, which is
  // checked at the end of the test.
  EXPECT_EQ(IntValue(row.value("StateId")), 2);
  const int bookingId = IntValue(row.value("BusinessId"));
  ASSERT_GT(bookingId, 0);

  const QVariantMap cancelled =
      Finished(Call<CancelBooking>(Map{{"UserName", kUser}, {"MachineId", kToken}, {"BookingId", bookingId}}));
  EXPECT_TRUE(BoolValue(cancelled.value("IsSuccess"))) << TextOf(cancelled.value("Message")).toStdString();
  // A number on the wire, not a text.
  const QByteArray body = To("/api/bookingapi/CancelBooking").at(0).body;
  // The id must appear as a JSON number, for example "BookingId":42 rather than "BookingId":"42".
  EXPECT_TRUE(body.contains("\"BookingId\":" + QByteArray::number(bookingId))) << body.toStdString();
  EXPECT_EQ(IntValue(reservations().value("Data").toList().first().toMap().value("StateId")), 3);
}

// DateText uses the calendar year and unpadded month and day, as in "2016-1-2". A date passed as
// text goes out unchanged, as in "2016-1-3".
TEST_F(CatalogueTest, WeekendStationsAskForTheCalendarYear) {
  // 29 December 2014 lies in the first week of 2015: the week-based year would say 2015.
  EXPECT_EQ(S(GetStations::DateText(QDate(2014, 12, 29))), "2014-12-29");
  EXPECT_EQ(S(GetStations::DateText(QDate(2016, 1, 2))), "2016-1-2");
  Finished(Call<GetStations>(Map{{"date", QDate(2014, 12, 29)}}));
  Finished(Call<GetStations>(Map{{"date", "2016-1-3"}}));
  const auto sent = To("/api/QueryWeekendWorkApi/GetStations");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(S(sent[0].rawQuery), "date=2014-12-29");
  EXPECT_EQ(S(sent[1].rawQuery), "date=2016-1-3");

  // A weekend day the office offers lists its stations.
  const QVariantList days = Finished(Call<GetDates>()).value("Data").toList();
  ASSERT_FALSE(days.isEmpty());
  // The first offered day is parsed as "yyyy-MM-dd", and the ASSERT stops the test if it does not
  // parse.
  const QDate weekend = QDate::fromString(TextOf(days.first().toMap().value("Date")), "yyyy-MM-dd");
  ASSERT_TRUE(weekend.isValid());
  EXPECT_FALSE(Finished(Call<GetStations>(Map{{"date", weekend}})).value("Data").toList().isEmpty());
}

TEST_F(CatalogueTest, ARegisteredAccountIsActivatedWithTheCodeAndLogsIn) {
  const QString mobile = QStringLiteral("13700137000");
  const QString password = QStringLiteral("s3cret!&=");
  // The activation code comes from the service's own accounts data, so the test never has to guess
  // it.
  const QString code = TextOf(service->LoadData("accounts.json").toMap().value("ValidateCode"));
  ASSERT_FALSE(code.isEmpty());
  auto login = [&] {
    return Call<Login>(Map{{"userName", mobile}, {"password", password}, {"DeviceToken", kToken}});
  };

  const QVariantMap registered = Finished(
      Call<RegisterUser>(Map{{"UserName", mobile}, {"Password", password}, {"Email", "new@example.com"}, {"DeviceToken", kToken}}));
  ASSERT_TRUE(BoolValue(registered.value("IsSuccess"))) << TextOf(registered.value("Message")).toStdString();
  // Not yet activated: refused by the reply, not by an error.
  EXPECT_EQ(IntValue(Finished(login()).value("IsSuccess")), 0);

  EXPECT_TRUE(BoolValue(Finished(Call<GetValidateCode>(Map{{"UserName", mobile}, {"DeviceToken", kToken}})).value("IsSuccess")));
  // A wrong code is also refused by the reply rather than by an error, and it carries a message.
  const QVariantMap wrong = Finished(Call<ActivationAccount>(Map{{"UserName", mobile}, {"validateCode", "000000"}}));
  EXPECT_FALSE(BoolValue(wrong.value("IsSuccess")));
  EXPECT_FALSE(TextOf(wrong.value("Message")).isEmpty());
  const QVariantMap activated = Finished(Call<ActivationAccount>(Map{{"UserName", mobile}, {"validateCode", code}}));
  ASSERT_TRUE(BoolValue(activated.value("IsSuccess"))) << TextOf(activated.value("Message")).toStdString();

  const QVariantMap loggedIn = Finished(login());
  EXPECT_EQ(IntValue(loggedIn.value("IsSuccess")), 1);
  const QVariantMap user = loggedIn.value("Data").toMap();
  EXPECT_EQ(S(TextOf(user.value("UserName"))), S(mobile));
  EXPECT_EQ(S(TextOf(user.value("Email"))), "new@example.com");
  // Personal information not yet given: present, and null.
  EXPECT_TRUE(user.contains("NameOnId"));
  // The key exists but holds null, so contains() alone would not catch a missing field.
  EXPECT_TRUE(platform::IsNull(user.value("NameOnId")));

  // The password went as typed, "&" and "=" included, in the JSON body.
  EXPECT_EQ(S(To("/api/AccountApi/Login").back().JsonBody().value("password").toString()), S(password));
}

// An unknown account answers through LoginError, with the HTTP status 500 as the error code,
// unlike the unactivated account above.
TEST_F(CatalogueTest, LoginOfAnUnknownAccountIsAServerError) {
  const auto journal = Exchange(Call<Login>(Map{{"userName", "13500000000"}, {"password", "x"}, {"DeviceToken", ""}}));
  EXPECT_EQ(S(journal->callbacks), "LoginError");
  EXPECT_EQ(journal->error.code, 500);
}

// GetParents posts an empty map as an empty body with "Content-Length: 0" rather than "{}", and it
// still gets data back.
TEST_F(CatalogueTest, ParentsAreAskedWithAnEmptyBody) {
  const QVariantMap reply = Finished(Call<GetParents>(Map{}));
  const platform::SimRequest& post = OnlyRequest();
  EXPECT_EQ(S(post.method), "POST");
  EXPECT_TRUE(post.body.isEmpty());
  EXPECT_EQ(S(post.Header("Content-Length")), "0");
  EXPECT_FALSE(reply.value("Data").toList().isEmpty());
}

// The console of every request shape that carries a personal value, in the keys the app sends
// them under: the account, names, identity, phone and address, plate, frame (VIN) and engine
// numbers reach the server as typed and none of them the console, neither as typed nor as the
// address escapes them; the requests that are printed show where each value was.
TEST_F(CatalogueTest, NoPersonalValueReachesTheConsole) {
  const QString name = QStringLiteral("林晓 明");
  const QString id = QStringLiteral("990301199001011231");
  const QString phone = QStringLiteral("13987654321");
  const QString address = QStringLiteral("Veskor 5, Tirranel");
  const QString plate = QStringLiteral("A7Q 58K");
  const QString frame = QStringLiteral("LVSHF AMB2KE012345");
  const QString engine = QStringLiteral("E7731Q 9");
  const QString file = QStringLiteral("FN 240117");
  // Every value is checked both as typed and in the form EscapeComponent gives it, because values
  // with spaces or non-ASCII characters would show up escaped in a printed address.
  const QStringList personal{kUser, name, id, phone, address, plate, frame, engine, file};
  const Map person{{"NameOnId", name}, {"PapersNumber", id}, {"TelephoneNumber", phone}, {"Address", address}};
  const Map vehicle{{"PlateNumber", plate}, {"FrameNumber", frame}, {"EngineNumber", engine}};
  Map business = vehicle;
  business.insert(person);
  // The user's files come as a multipart answer whose parts are printed one by one.
  QByteArray files;
  // Three parts with boundary "AbCdE", each carrying one personal value. The closing boundary is
  // appended when the override is set.
  for (const auto& [key, value] : {std::pair{"NameOnId", name}, {"PlateNo", plate}, {"DriverFileNo", file}}) {
    files += QByteArray("--AbCdE\r\nContent-Type: text/plain\r\nContent-Disposition: form-data; name=\"") + key +
             "\"\r\n\r\n" + value.toUtf8() + "\r\n";
  }
  service->Override("/AccountApi/GetPerUserFiles", SimResponse::Text(files + "--AbCdE--\r\n", 200, "multipart/form-data"));
  // Sent with the base ending in "/" while Send runs and then restored, like the catalogue entry
  // of the same name. The printed line must show DriverFileNo with its value masked.
  const Entry perUserFiles{"GetPerUserFiles", GetPerUserFiles::kRow.holding, [this](const std::shared_ptr<Journal>& journal) {
                             auto caller = std::make_shared<Recorder<GetPerUserFiles>>(journal);
                             BaseURLObject::Current()->setFBaseURLString(service->BaseUrl() + "/");
                             GetPerUserFiles::Send({{"userName", kUser}}, caller);
                             BaseURLObject::Current()->setFBaseURLString(service->BaseUrl());
                             return std::shared_ptr<void>(caller);
                           }};

  struct Case {
    Entry entry;
    // The masked form shows where each value was, as "***", while values that are not personal,
    // such as typeId=101 and Content=ok, stay readable.
    QString printed;  // a printed line holds this, masked; empty where the request is not printed
  };
  // clang-format off
  const std::vector<Case> cases = {
      // Query: a dictionary, with the user in the address or without.
      {Call<GetResultAudit>(Map{{"userName", kUser}, {"plateNumber", plate}}), "GetResultAudit?plateNumber=***&userName=***"},
      {Call<GetVehicleInfo>(Map{{"plateNumber", plate}}), "GetVehicleInfo?plateNumber=***"},
      {Call<GetDriverLicenceInfo>(Map{{"number", file}}), "GetDriverLicenceInfo?number=***"},
      {Call<GetMessages>(Map{{"username", kUser}, {"deviceToken", kToken}}), "GetMessages?deviceToken=***&username=***"},
      {Call<GetConfig>(Map{{"typeId", "101"}, {"userName", kUser}}), "GetConfig?typeId=101&userName=***"},
      // The insurer's query: the plate in the method text, frame and engine as parameters.
      {Call<CheckInsuranceInfo>(Map{{"vehicleFrameNo", frame}, {"engineNo", engine}}, plate), "CheckInsuranceInfo?licenseNo=***&engineNo=***&vehicleFrameNo=***"},
      // A form posted to a path.
      {Call<ArticleComment>(Map{{"param", List{"7", "comment"}}, {"Content", "ok"}, {"UserName", kUser}}), "ahttpstr---Content=ok&UserName=***"},
      // Pairs joined into the address.
      {Call<PostBackBusiness>(Map{{"id", "901"}, {"userName", kUser}}), ""},
      {Call<PostRefundOrder>(Map{{"id", "903"}, {"userName", kUser}}), ""},
      // JSON bodies.
      {Call<Login>(Map{{"userName", kUser}, {"password", kPassword}, {"DeviceToken", kToken}}), ""},
      {Call<PostBookingData>(Map{{"UserName", kUser}, {"CustomerName", name}, {"NationalId", id}, {"TelNo", phone}, {"PlateNo", plate}}), ""},
      {Call<GetVehicles>(Map{{"VersionDatas", List{}}}, kUser), ""},
      // Multipart forms, with user, plate, business or type in the address.
      {Call<PostUser>(person, kUser), ""},
      {Call<PostUpdate>(vehicle, kUser, plate), ""},
      {Call<PostVehicleInspection>(vehicle, plate, kUser), ""},
      {Call<BusinessApi>(business, kUser, plate, QString("101")), ""},
      {Call<PostBandingVahicleData>(vehicle, kUser), ""},
      {Call<PostUpdateBusiness>(person, kUser, QString("902")), ""},
      // A multipart answer.
      {perUserFiles, "\"DriverFileNo\"=\"***\""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.name.toStdString());
    // Console lines and the request log are cleared for each case, so the checks see only this
    // case's output and request.
    lines.clear();
    service->ClearLog();
    Exchange(c.entry);
    // Exactly one request per case, so the console being checked belongs to a single send.
    ASSERT_EQ(service->RequestLog().size(), 1u);
    const QString console = lines.join(QLatin1Char('\n'));
    for (const QString& value : personal) {
      EXPECT_FALSE(console.contains(value)) << value.toStdString() << "\n" << console.toStdString();
      EXPECT_FALSE(console.contains(QString::fromLatin1(MethodText::EscapeComponent(value))))
          << value.toStdString() << "\n" << console.toStdString();
    }
    // Cases with an empty printed text only require that no personal value appears; whether
    // anything is printed for them is not checked.
    if (!c.printed.isEmpty()) {
      EXPECT_TRUE(console.contains(c.printed)) << console.toStdString();
    }
  }
}
