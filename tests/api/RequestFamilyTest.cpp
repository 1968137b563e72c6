/*
 * Sends every entry of the request catalogue through one Caller that implements all the delegate
 * protocols, and checks the request each entry builds, the body its kind carries, and the callback
 * it reaches. Callback names, last reply and last error go into a shared Journal that outlives the
 * Caller, so tests can also show that nothing arrives once a caller is gone. The fixture answers
 * every path with {"IsSuccess": true}. Answered counts every callback since the journal was last
 * cleared, which is why later sends within one test pass 2, 3 or 4.
 */
#include <functional>

#include "api/RequestCatalogue.h"
#include "platform/net/Reachability.h"
#include "tests/api/ApiTestFixture.h"

using platform::SimResponse;
using testing_support::RunUntil;
using testing_support::VirtualClock;

namespace {

// What the callers heard; it outlives the callers, so a test can tell that nothing reached one
// that has gone.
struct Journal {
  // Names of the callbacks that ran, in order of arrival; tests compare the list whole or by
  // index.
  QStringList callbacks;
  // Reply of the most recent finish callback; an error callback leaves it unchanged.
  QVariantMap reply;
  // Error of the most recent error callback; a finish callback leaves it unchanged.
  platform::Error error;
};

// One caller that speaks every protocol of the catalogue and writes down which callback ran.
class Caller : public GetServiceConfigByTypeDelegate,
               public GetVersionNumberDelegate,
               public LoginDelegate,
               public GetAgreementByKeyDelegate,
               public PostUserDelegate,
               public PostUpdateDelegate,
               public PostBandingVahicleDataDelegate,
               public PostUpdateBusinessDelegate,
               public BusinessApiDelegate,
               public PostEnvironmentalDelegate,
               public PostRefundOrderDelegate,
               public GetStationsDelegate,
               public GetServiceWithBuessIDDelegate,
               public CheckInsuranceInfoDelegate,
               public GetPerUserFilesDelegate,
               public VehicleApiDelegate,
               public GetArticleListDelegate,
               public ArticleCommentDelegate {
 public:
  explicit Caller(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

// Expands to the finish and error overrides of one protocol. # turns each method name into the
// recorded string, so the callback names the tests expect are these names exactly as written here.
#define VO_RECORD(FinishName, ErrorName)                                                   \
  void FinishName(const QVariantMap& reply) override { Finished(#FinishName, reply); }    \
  void ErrorName(const platform::Error& error) override { Failed(#ErrorName, error); }
  VO_RECORD(GetServiceConfigByTypeFinish, GetServiceConfigByTypeError)
  VO_RECORD(GetVersionNumberFinish, GetVersionNumberError)
  VO_RECORD(LoginFinish, LoginError)
  VO_RECORD(GetAgreementByKeyFinish, GetAgreementByKeyError)
  VO_RECORD(PostUserFinish, PostUserError)
  VO_RECORD(PostUpdateFinish, PostUpdateError)
  VO_RECORD(PostBandingVahicleDataFinish, PostBandingVahicleDataError)
  VO_RECORD(PostUpdateBusinessFinish, PostUpdateBusinessError)
  VO_RECORD(BusinessApiFinish, BusinessApiError)
  VO_RECORD(PostEnvironmentalFinish, PostEnvironmentalError)
  VO_RECORD(PostRefundOrderFinish, PostRefundOrderError)
  VO_RECORD(GetStationsFinish, GetStationsError)
  VO_RECORD(GetServiceWithBuessIDFinish, GetServiceWithBuessIDError)
  VO_RECORD(CheckInsuranceInfoFinish, CheckInsuranceInfoError)
  VO_RECORD(GetPerUserFilesFinish, GetPerUserFilesError)
  VO_RECORD(VehicleApiFinish, VehicleApiError)
  VO_RECORD(getArticleListFinish, getArtcleListError)
  VO_RECORD(articleCommentFinish, articleCommentError)
#undef VO_RECORD

 private:
  // Appends the name and replaces the stored reply, so after several finishes only the last reply
  // is kept.
  void Finished(const char* name, const QVariantMap& reply) {
    journal_->callbacks << QString::fromLatin1(name);
    journal_->reply = reply;
  }
  void Failed(const char* name, const platform::Error& error) {
    journal_->callbacks << QString::fromLatin1(name);
    journal_->error = error;
  }
  // Shared with the fixture, so the journal stays readable after the test releases the Caller.
  std::shared_ptr<Journal> journal_;
};

}  // namespace

class RequestFamilyTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // Every action answers with a plain success envelope unless a test says otherwise.
    service->Override("/*", SimResponse::Json(QVariantMap{{"IsSuccess", true}}));
  }
  // Waits until at least count callbacks are in the journal, then demands exactly count, so a
  // surplus callback fails the test.
  bool Answered(size_t count = 1) {
    return RunUntil([&] { return static_cast<size_t>(journal->callbacks.size()) >= count; }) &&
           static_cast<size_t>(journal->callbacks.size()) == count;
  }

  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::shared_ptr<Caller> caller = std::make_shared<Caller>(journal);
};

struct EntryCase {
  const char* name;
  std::function<void(const std::shared_ptr<Caller>&)> send;
  QByteArray method;
  QByteArray rawPath;
  QByteArray rawQuery;
  const char* callback;
  bool envelope = true;  // false where the answer is read as multipart, so JSON gives nothing
};

// Each case sends one entry and checks verb, path and query. The plate reaches the query as its
// UTF-8 bytes percent-escaped. Business entries join their pairs with "&&", and an empty plate
// drops the plateNumber pair. PostEnvironmental takes the plate before the account, so "P1", "A1"
// gives userName=A1&plateNumber=P1.
TEST_F(RequestFamilyTest, EntryShapesBuildTheirAddresses) {
  const QString plate = QStringLiteral("粤B12345");
  const QByteArray plateEncoded = "%E7%B2%A4B12345";
  const std::vector<EntryCase> cases = {
      {"no parameters", [](auto& c) { GetVersionNumber::Send(c); }, "GET", "/api/VersionApi/GetVersionNumberApple", "",
       "GetVersionNumberFinish"},
      {"dictionary", [](auto& c) { GetStations::Send({{"date", "2014-5-3"}}, c); }, "GET",
       "/api/QueryWeekendWorkApi/GetStations", "date=2014-5-3", "GetStationsFinish"},
      {"one text in the query", [](auto& c) { GetAgreementByKey::Send("a&b c", c); }, "GET",
       "/api/AgreementApi/GetAgreementByKey", "key=a%26b%20c", "GetAgreementByKeyFinish"},
      {"one text as a path segment", [](auto& c) { GetServiceWithBuessID::Send("12", c); }, "GET",
       "/api/serviceGuide/12/station", "", "GetServiceWithBuessIDFinish"},
      {"dictionary and user name", [](auto& c) { PostUser::Send({{"NameOnId", "x"}}, "13800138000", c); }, "POST",
       "/api/AccountApi/PostUser", "userName=13800138000", "PostUserFinish"},
      {"user name and plate", [&](auto& c) { PostUpdate::Send({}, "138", plate, c); }, "POST",
       "/api/VehicleApi/PostUpdate", "userName=138&plateNumber=" + plateEncoded, "PostUpdateFinish"},
      {"user name and plate, named callbacks", [&](auto& c) { VehicleApiInfo::Send({}, "138", plate, c); }, "POST",
       "/api/VehicleApi/PostVehicle", "userName=138&plateNumber=" + plateEncoded, "VehicleApiFinish"},
      {"plate from the dictionary", [&](auto& c) { PostBandingVahicleData::Send({{"PlateNumber", plate}}, "138", c); },
       "POST", "/api/AccountApi/PostBandingVehicleData", "userName=138&plateNumber=" + plateEncoded,
       "PostBandingVahicleDataFinish"},
      {"plate then account", [](auto& c) { PostEnvironmental::Send({}, "P1", "A1", c); }, "POST",
       "/api/EnvironmentalApi/PostEnvironmental", "userName=A1&plateNumber=P1", "PostEnvironmentalFinish"},
      {"user name and business id", [](auto& c) { PostUpdateBusiness::Send({}, "138", "77", c); }, "POST",
       "/api/BusinessApi/PostUpdateBusiness", "userName=138&id=77", "PostUpdateBusinessFinish"},
      {"business with plate", [](auto& c) { BusinessApi::Send({}, "138", "P1", "5", c); }, "POST",
       "/api/BusinessApi/PostBusiness", "userName=138&&typeId=5&&plateNumber=P1", "BusinessApiFinish"},
      {"business without plate", [](auto& c) { BusinessApi::Send({}, "138", "", "5", c); }, "POST",
       "/api/BusinessApi/PostBusiness", "userName=138&&typeId=5", "BusinessApiFinish"},
      {"dictionary joined into the path", [](auto& c) { PostRefundOrder::Send({{"id", "9"}, {"userName", "1&2"}}, c); },
       "POST", "/api/UserBusinessApi/PostRefundOrder", "id=9&userName=1%262", "PostRefundOrderFinish"},
      {"insurer", [&](auto& c) { CheckInsuranceInfo::Send({{"vehicleFrameNo", "F"}, {"engineNo", "E"}}, plate, c); },
       "GET", "/vovu/Api/InsuranceApi/CheckInsuranceInfo", "licenseNo=" + plateEncoded + "&engineNo=E&vehicleFrameNo=F",
       "CheckInsuranceInfoFinish"},
      {"configuration", [](auto& c) { GetServiceConfigByType::Send(c); }, "GET",
       "/api/ServiceConfigApi/GetServiceConfigByType", "type=prod", "GetServiceConfigByTypeFinish"},
      {"multipart answer",
       [&](auto& c) {
         // Nothing stands between the base address and the method text here.
         BaseURLObject::Current()->setFBaseURLString(service->BaseUrl() + "/");
         GetPerUserFiles::Send({}, c);
         // Restored straight after Send and still giving the expected path, because the address is
         // built during Send; the later cases need the usual base.
         BaseURLObject::Current()->setFBaseURLString(service->BaseUrl());
       }, "GET", "/AccountApi/GetPerUserFiles", "",
       "GetPerUserFilesFinish", false},
      {"path GET", [](auto& c) { GetArticleList::Send({{"param", QVariantList{5, 2, 20}}}, c); }, "GET",
       "/api//article/list/5/2/20", "", "getArticleListFinish"},
      {"path form POST reading", [](auto& c) { ArticleComment::Send({{"param", QVariantList{7, "Comment", 1, 20}}}, c); },
       "GET", "/api//article/7/Comment/1/20", "", "articleCommentFinish"},
  };
  // Log and callbacks are cleared per case so that Answered() with its default of one and
  // OnlyRequest see only this case.
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    service->ClearLog();
    journal->callbacks.clear();
    c.send(caller);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(journal->callbacks.value(0), c.callback);
    // True only when the reply carries the fixture's IsSuccess envelope; the multipart reader
    // turns that JSON into no parts, so its case expects false.
    EXPECT_EQ(journal->reply.value("IsSuccess") == true, c.envelope);
    const platform::SimRequest& request = OnlyRequest();
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.rawPath, c.rawPath);
    EXPECT_EQ(request.rawQuery, c.rawQuery);
  }
}

// Each kind carries its data differently: Login sends the dictionary as a JSON body,
// PostRefundOrder moves it into the query and sends an empty body with Content-Length 0,
// ArticleComment with entries besides "param" becomes a form POST, and PostUser sends one
// multipart part per entry.
TEST_F(RequestFamilyTest, BodiesFollowTheKind) {
  Login::Send({{"userName", "138"}, {"password", "pw"}}, caller);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(OnlyRequest().JsonBody(), (QVariantMap{{"userName", "138"}, {"password", "pw"}}));

  service->ClearLog();
  PostRefundOrder::Send({{"id", "9"}}, caller);
  ASSERT_TRUE(Answered(2));
  EXPECT_TRUE(OnlyRequest().body.isEmpty());
  EXPECT_EQ(OnlyRequest().Header("Content-Length"), "0");

  service->ClearLog();
  ArticleComment::Send({{"param", QVariantList{7, "comment"}}, {"Content", QStringLiteral("好 & 坏")}, {"UserName", "138"}},
                       caller);
  ASSERT_TRUE(Answered(3));
  const platform::SimRequest& post = OnlyRequest();
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.rawPath, "/api//article/7/comment");
  EXPECT_EQ(post.body, "Content=%E5%A5%BD%20%26%20%E5%9D%8F&UserName=138");
  EXPECT_EQ(post.Form("Content"), QStringLiteral("好 & 坏"));
  EXPECT_EQ(post.Header("Content-Length"), QByteArray::number(post.body.size()));
  // The console line keeps Content in its encoded form while UserName is masked.
  EXPECT_TRUE(Logged("ahttpstr---Content=%E5%A5%BD%20%26%20%E5%9D%8F&UserName=***"));
  EXPECT_TRUE(Logged("URL---" + service->BaseUrl() + "/api//article/7/comment"));

  service->ClearLog();
  PostUser::Send({{"NameOnId", QStringLiteral("张三")}, {"PapersTypeId", 1}}, "138", caller);
  ASSERT_TRUE(Answered(4));
  // NameOnId sorts before PapersTypeId, so it is the part with the extra break, and PapersTypeId,
  // the last part, has none.
  ASSERT_NE(OnlyRequest().Part("NameOnId"), nullptr);
  // Every part but the last ends in the extra line break of the upload format.
  EXPECT_EQ(OnlyRequest().Part("NameOnId")->body, QStringLiteral("张三\r\n").toUtf8());
  EXPECT_EQ(OnlyRequest().Part("PapersTypeId")->body, "1");
}

// The error is checked right after Send without running the event loop, so it must be delivered
// synchronously; afterwards no timer is pending and no request ever reaches the service.
TEST_F(RequestFamilyTest, WithoutNetworkTheErrorComesBeforeTheEntryReturns) {
  platform::Reachability::SetOverride(-1);
  GetStations::Send({{"date", "2014-5-3"}}, caller);
  ASSERT_EQ(journal->callbacks, QStringList{"GetStationsError"});
  EXPECT_EQ(journal->error.domain, QStringLiteral("系统出错"));
  EXPECT_EQ(journal->error.code, -1009);
  EXPECT_EQ(journal->error.Text(), QStringLiteral("无可用网络"));
  GetArticleList::Send({{"param", QVariantList{1, 1, 20}}}, caller);
  EXPECT_EQ(journal->callbacks.value(1), "getArtcleListError");
  EXPECT_EQ(VirtualClock().PendingCount(), 0);
  EXPECT_FALSE(RunUntil([&] { return !service->RequestLog().empty(); }));

  // Mobile data is usable.
  platform::Reachability::SetOverride(1);
  GetVersionNumber::Send(caller);
  ASSERT_TRUE(Answered(3));
  EXPECT_EQ(journal->callbacks.value(2), "GetVersionNumberFinish");
}

// An empty 200 reaches GetVersionNumberFinish as an empty map, not as an error.
TEST_F(RequestFamilyTest, EmptyAnswersReachCallersAsEmptyValues) {
  service->Override("/api/VersionApi/GetVersionNumberApple", SimResponse::Text(""));
  GetVersionNumber::Send(caller);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(journal->callbacks.value(0), "GetVersionNumberFinish");
  EXPECT_TRUE(journal->reply.isEmpty());

  // A connection that cannot be opened gives an error without code or text.
  BaseURLObject::Current()->setFBaseURLString(QString());
  GetStations::Send({}, caller);
  ASSERT_TRUE(Answered(2));
  EXPECT_EQ(journal->callbacks.value(1), "GetStationsError");
  EXPECT_EQ(journal->error.code, 0);
  EXPECT_TRUE(journal->error.Text().isEmpty());

  // The path-style reader's own error has no "error" text.
  service->Override("/api//article/list/*", SimResponse::Text(""));
  // Restores the base address so the third request reaches the service.
  BaseURLObject::Current()->setFBaseURLString(service->BaseUrl());
  GetArticleList::Send({{"param", QVariantList{1}}}, caller);
  ASSERT_TRUE(Answered(3));
  EXPECT_EQ(journal->callbacks.value(2), "getArtcleListError");
  EXPECT_FALSE(journal->error.userInfo.contains("error"));
}

// The caller is reset right after Send, yet the weak pointer shows it stays alive through the
// five-second answer; the request holds it until the finish callback has returned, then lets it
// go.
TEST_F(RequestFamilyTest, HoldingRequestKeepsItsCallerUntilTheAnswer) {
  SimResponse slow = SimResponse::Json(QVariantMap{{"IsSuccess", true}});
  slow.delaySeconds = 5;
  service->Override("/api/QueryWeekendWorkApi/GetStations", slow);
  std::weak_ptr<Caller> watched = caller;
  GetStations::Send({}, caller);
  caller.reset();  // the screen left its stack
  ASSERT_FALSE(watched.expired());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(journal->callbacks.value(0), "GetStationsFinish");
  // Released once the callback has returned.
  EXPECT_TRUE(watched.expired());
}

// The article entries hold no strong reference, so the caller expires as soon as the test releases
// it. Both requests still reach the service, and the wait also requires no connection in flight
// and no pending timer, so any late delivery would have happened before the empty journal is
// checked.
TEST_F(RequestFamilyTest, NonHoldingRequestDropsTheAnswerOfAGoneCaller) {
  SimResponse slow = SimResponse::Json(QVariantMap{{"success", true}});
  slow.delaySeconds = 5;
  service->Override("/api//article/list/*", slow);
  service->Override("/api//article/*", slow);
  std::weak_ptr<Caller> watched = caller;
  GetArticleList::Send({{"param", QVariantList{1, 1, 20}}}, caller);
  ArticleComment::Send({{"param", QVariantList{7, "comment"}}, {"Content", "hi"}}, caller);
  caller.reset();
  EXPECT_TRUE(watched.expired());
  ASSERT_TRUE(RunUntil([&] {
    return service->RequestLog().size() == 2 && platform::UrlConnection::InFlightCount() == 0 &&
           VirtualClock().PendingCount() == 0;
  }));
  EXPECT_TRUE(journal->callbacks.isEmpty());

  // A caller that is still there hears the answer.
  auto present = std::make_shared<Caller>(journal);
  GetArticleList::Send({{"param", QVariantList{1, 1, 20}}}, present);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(journal->callbacks.value(0), "getArticleListFinish");
}

// Two sends with the same entry and caller give two callbacks and two logged requests; the second
// neither replaces nor joins the first.
TEST_F(RequestFamilyTest, TwoCallsAreTwoIndependentRequests) {
  GetStations::Send({{"date", "2014-5-3"}}, caller);
  GetStations::Send({{"date", "2014-5-4"}}, caller);
  ASSERT_TRUE(Answered(2));
  EXPECT_EQ(service->RequestLog().size(), 2u);
}
