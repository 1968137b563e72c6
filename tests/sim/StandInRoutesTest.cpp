/*
 * Checks the HTTP routes of the simulated office service through SimClient. The kActions table
 * lists each request the app makes, how its body is sent and which reply shape it expects, and the
 * fixture turns each row into the matching SimClient call. Further tests cover case-insensitive
 * paths, 405 and 404 refusals, the reply members a few screens read, and the start-up output of
 * the built program. Service and client are fixture members, so each TEST_F gets fresh ones.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QCoreApplication>
#include <QFileInfo>

#include "platform/core/Values.h"
#include "tests/support/SimClient.h"
#include "tests/support/TestSupport.h"

namespace {

// How Call sends a row: Get as a plain GET; Json, Multipart and Form as POSTs with fixed filler
// fields; Empty as a POST with no body.
enum class Send { Get, Json, Multipart, Form, Empty };
// Which keys the reply must carry. Office needs IsSuccess and Message. Path needs lower-case
// success, data and message. Insurer needs five insurer keys. Version is a bare JSON string, not
// an object. OfficeAndPath needs the Office keys plus data.
enum class Envelope { Office, Path, Insurer, Version, OfficeAndPath };

// One row of kActions. The target is sent exactly as written, so double slashes such as
// "/api//article" and doubled "&&" in queries reach the service unchanged.
struct Action {
  const char* target;  // path and query below the stand-in's address
  Send send;
  Envelope envelope;
};

// Every action the app sends, as the app addresses it, with the reply shape it reads.
const Action kActions[] = {
    // Start-up and account
    {"/api/ServiceConfigApi/GetServiceConfigByType?type=prod", Send::Get, Envelope::Office},
    {"/api/VersionApi/GetVersionNumberApple", Send::Get, Envelope::Version},
    {"/api/VersionApi/GetUpdateInfoApple", Send::Get, Envelope::Office},
    {"/api/AdvertisingApi/GetLastAdvertising", Send::Get, Envelope::Office},
    {"/api//article/homepageNews", Send::Get, Envelope::Path},
    {"/api/AccountApi/Login", Send::Json, Envelope::Office},
    {"/api/AccountApi/Login?userName=13800138000&password=123456", Send::Get, Envelope::Office},
    {"/api/AccountApi/RegisterUser", Send::Json, Envelope::Office},
    {"/api/AccountApi/GetValidateCode?UserName=13800138000&DeviceToken=t", Send::Get, Envelope::Office},
    {"/api/AccountApi/ActivationAccount?UserName=13800138000&validateCode=1", Send::Get, Envelope::Office},
    {"/api/AccountApi/UpdatePassword?Username=13800138000&oldPassword=1&newPassword=2", Send::Get, Envelope::Office},
    {"/api/UserBusinessApi/GetNewChangeCount?userName=13800138000", Send::Get, Envelope::Office},
    {"/api/AgreementApi/GetAgreementByKey?key=shimingrenzhengtiaokuan", Send::Get, Envelope::Office},
    {"/api/AccountApi/PostRegisterData", Send::Json, Envelope::Office},
    {"/api/AccountApi/PostRegisterData?userName=13800138000", Send::Multipart, Envelope::Office},
    {"/api/AccountApi/CheckForUniqueUser?userName=13800138000", Send::Get, Envelope::Office},
    {"/api/AccountApi/DeepFetchUser?userName=13800138000", Send::Get, Envelope::Office},
    // Business, payment and express
    {"/api/BusinessApi/GetType?Code=0", Send::Get, Envelope::Office},
    {"/api/BusinessApi/GetAgreement?agreementId=11", Send::Get, Envelope::Office},
    {"/api/BusinessApi/GetConfig?typeId=101&userName=13800138000", Send::Get, Envelope::Office},
    {"/api/BusinessApi/GetAuditData?Id=902", Send::Get, Envelope::Office},
    {"/api/BusinessApi/PostBusiness?userName=13800138000&&typeId=101&&plateNumber=%E5%B7%9DA12345", Send::Multipart, Envelope::Office},
    {"/api/BusinessApi/PostUpdateBusiness?userName=13800138000&id=902", Send::Multipart, Envelope::Office},
    {"/api/UserBusinessApi/GetBusiness?username=13800138000&pageIndex=1&type=true&pageSize=5", Send::Get, Envelope::Office},
    {"/api/UserBusinessApi/GetBusinessInfo?Id=901", Send::Get, Envelope::Office},
    {"/api/BusinessApi/PostBackBusiness?id=901&userName=13800138000", Send::Empty, Envelope::Office},
    {"/api/UserBusinessApi/GetBusinessOrderDetails?orderNumber=CG20261201000123&userName=13800138000", Send::Get, Envelope::Office},
    {"/api/UserBusinessApi/GetBackBusinessOrderDetails?orderNumber=CG20261120000087&userName=13800138000", Send::Get, Envelope::Office},
    {"/api/UserBusinessApi/PostRefundOrder?id=903&userName=13800138000", Send::Empty, Envelope::Office},
    {"/api/ExpressApi/GetExpressList", Send::Get, Envelope::Office},
    {"/api/BusinessApi/PostExpressNumber", Send::Json, Envelope::Office},
    {"/api/UserBusinessApi/GetUserBusiness?userName=13800138000", Send::Get, Envelope::Office},
    {"/api/UserAddressApi/GetAdressByUserName?userName=13800138000", Send::Get, Envelope::Office},
    // Booking and stations
    {"/api/bookingapi/GetParents", Send::Empty, Envelope::Office},
    {"/api/bookingapi/GetListByParentId", Send::Json, Envelope::Office},
    {"/api/bookingapi/GetIsEnableBooking", Send::Json, Envelope::Office},
    {"/api/bookingapi/GetDetailByServiceId", Send::Json, Envelope::Office},
    {"/api/agreementapi/GetAgreement", Send::Json, Envelope::Office},
    {"/api/bookingapi/GetUserBookingInfo", Send::Json, Envelope::Office},
    {"/api/bookingapi/GetBookingCaps", Send::Json, Envelope::Office},
    {"/api/bookingapi/GetBookingCount", Send::Json, Envelope::Office},
    {"/api/bookingapi/PostBookingData", Send::Json, Envelope::Office},
    {"/api/BookingApi?serviceTypeId=23&noPlateTypeId=0", Send::Get, Envelope::Office},
    {"/api/BookingApi?centreId=1&serviceTypeId=23", Send::Get, Envelope::Office},
    {"/api/BookingApi/PostBooking", Send::Json, Envelope::Office},
    {"/api/UserBusinessApi/GetBooking?username=13800138000&pageIndex=1&pageSize=5&type=1", Send::Get, Envelope::Office},
    {"/api/bookingapi/CancelBooking", Send::Json, Envelope::Office},
    {"/api/QueryWeekendWorkApi/GetDates", Send::Get, Envelope::Office},
    {"/api/QueryWeekendWorkApi/GetStations?date=2026-12-19", Send::Get, Envelope::Office},
    {"/api//serviceguide/station/category", Send::Get, Envelope::Path},
    {"/api//serviceguide/station/1", Send::Get, Envelope::Path},
    {"/api/serviceGuide/23/station", Send::Get, Envelope::OfficeAndPath},
    // News, messages, feedback, queries, insurer, vehicle applications
    {"/api//article/category/1", Send::Get, Envelope::Path},
    {"/api//article/list/1/1/20", Send::Get, Envelope::Path},
    {"/api//article/1", Send::Get, Envelope::Path},
    {"/api//article/1/Comment/1/20", Send::Get, Envelope::Path},
    {"/api//article/1/comment", Send::Form, Envelope::Path},
    {"/api//serviceguide/list/0", Send::Get, Envelope::Path},
    {"/api//serviceguide/list/1", Send::Get, Envelope::Path},
    {"/api//SysMessage/1/20", Send::Get, Envelope::Path},
    {"/api/MessageOfUserApi/GetMessages?username=13800138000&deviceToken=t", Send::Get, Envelope::Office},
    {"/api/FeedBackApi/GetFeedBackTypes", Send::Get, Envelope::Office},
    {"/api/FeedBackApi/AddFeedBack", Send::Json, Envelope::Office},
    {"/api/FunctionConfigApi/GetConfigByCategory?categoryKey=xinxichaxun", Send::Get, Envelope::Office},
    {"/api/HelpApi/GetByCode?Code=haopaichaxun_yewubanlishijian", Send::Get, Envelope::Office},
    {"/api/QueryLicensePlateApi/GetQueryResult?Type=1&Date=2026-11-01", Send::Get, Envelope::Office},
    {"/api/QueryLicensePlateApi/GetStationById?ID=1", Send::Get, Envelope::Office},
    {"/vovu/Api/InsuranceApi/CheckInsuranceInfo?licenseNo=%E5%B7%9DA12345&vehicleFrameNo=F&engineNo=E", Send::Get, Envelope::Insurer},
    {"/api/InspectionApi/PostVehicleInspection?userName=13800138000&plateNumber=%E5%B7%9DA12345", Send::Multipart, Envelope::Office},
    {"/api/EnvironmentalApi/PostEnvironmental?userName=13800138000&plateNumber=%E5%B7%9DA12345", Send::Multipart, Envelope::Office},
    // Bindings
    {"/api/AccountApi/PostUser?userName=13800138000", Send::Multipart, Envelope::Office},
    {"/api/AccountApi/GetUser?userName=13800138000&version=0", Send::Get, Envelope::Office},
    {"/api/AccountApi/GetAudit?userName=13800138000", Send::Get, Envelope::Office},
    {"/api/AccountApi/PostUpdate?userName=13800138000", Send::Multipart, Envelope::Office},
    {"/api/DriverApi/PostDriver?userName=13800138000", Send::Multipart, Envelope::Office},
    {"/api/DriverApi/GetDriver?userName=13800138000&version=0", Send::Get, Envelope::Office},
    {"/api/DriverApi/GetResultAudit?userName=13800138000", Send::Get, Envelope::Office},
    {"/api/DriverApi/PostUpdate?userName=13800138000", Send::Multipart, Envelope::Office},
    {"/api/VehicleApi/PostVehicle?userName=13800138000&plateNumber=%E5%B7%9DA12345", Send::Multipart, Envelope::Office},
    {"/api/VehicleApi/GetVehicles?userName=13800138000", Send::Json, Envelope::Office},
    {"/api/VehicleApi/GetResultAudit?userName=13800138000&plateNumber=%E5%B7%9DA12345", Send::Get, Envelope::Office},
    {"/api/VehicleApi/PostUpdate?userName=13800138000&plateNumber=%E5%B7%9DA12345", Send::Multipart, Envelope::Office},
    {"/api/VehicleApi/GetVehicleCount?userName=13800138000", Send::Get, Envelope::Office},
    {"/api/AccountApi/GetBandingStatus?userName=13800138000", Send::Get, Envelope::Office},
    {"/api/AccountApi/GetPerUserApproval?userName=13800138000", Send::Get, Envelope::Office},
    {"/api/AccountApi/GetDriverLicenceApproval?userName=13800138000", Send::Get, Envelope::Office},
    {"/api/AccountApi/GetVehicleApproval?userName=13800138000", Send::Get, Envelope::Office},
    {"/api/AccountApi/GetExamineeApproval?userName=13800138000", Send::Get, Envelope::Office},
    {"/api/PublicSecurityInfoApi/GetVehicleInfo?plateNumber=1", Send::Get, Envelope::Office},
    {"/api/PublicSecurityInfoApi/GetDriverLicenceInfo?number=1", Send::Get, Envelope::Office},
    {"/api/AccountApi/PostBandingPersonalData?userName=13800138000", Send::Multipart, Envelope::Office},
    {"/api/AccountApi/PostUpdatePersonalData?userName=13800138000", Send::Multipart, Envelope::Office},
    {"/api/AccountApi/PostBandingDriverLicenceData?userName=13800138000", Send::Multipart, Envelope::Office},
    {"/api/AccountApi/PostUpdateDriverLicenceData?userName=13800138000", Send::Multipart, Envelope::Office},
    {"/api/AccountApi/PostBandingVehicleData?userName=13800138000&plateNumber=1", Send::Multipart, Envelope::Office},
    {"/api/AccountApi/PostUpdateVehicleData?userName=13800138000&plateNumber=1", Send::Multipart, Envelope::Office},
    {"/api/AccountApi/PostBandingExamineeData?userName=13800138000", Send::Multipart, Envelope::Office},
    {"/api/AccountApi/PostUpdateExamineeData?userName=13800138000", Send::Multipart, Envelope::Office},
};

// Member order matters here. service is declared before client, so it is started first and client
// can bind to it at construction. Both are rebuilt for every test.
class StandInRoutesTest : public testing::Test {
 protected:
  std::unique_ptr<platform::OfficeService> service = testing_support::StartStandIn();
  SimClient client{*service};

  // Maps the row's Send kind to one SimClient call. The JSON body carries both the UserName and
  // userName spellings plus a password, so a route reading either spelling finds a value.
  SimClient::Answer Call(const Action& action) {
    const QString target = QString::fromUtf8(action.target);
    switch (action.send) {
      case Send::Get: return client.Get(target);
      case Send::Json: return client.PostJson(target, {{"UserName", "13800138000"}, {"userName", "13800138000"}, {"password", "123456"}});
      case Send::Multipart: return client.PostMultipart(target, {{"Name", "x"}});
      case Send::Form: return client.PostForm(target, {{"Content", "x"}, {"UserName", "13800138000"}});
      case Send::Empty: return client.PostEmpty(target);
    }
    // Reached only if send holds a value outside the listed enumerators; it returns a
    // default-constructed Answer.
    return {};
  }
};

// Walks every row in table order. It checks the status first, then only the keys its envelope
// demands.
TEST_F(StandInRoutesTest, EveryActionAnswersWithItsEnvelope) {
  for (const Action& action : kActions) {
    SCOPED_TRACE(action.target);
    const SimClient::Answer answer = Call(action);
    EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
    // Skips the key checks after a bad status, so one failing action reports one failure rather
    // than a string of missing-key failures.
    if (answer.status != 200) continue;
    switch (action.envelope) {
      case Envelope::Office:
      case Envelope::OfficeAndPath:
        EXPECT_TRUE(answer.json.contains("IsSuccess"));
        EXPECT_TRUE(answer.json.contains("Message"));
        // OfficeAndPath reaches here by falling through from the Office case. It adds the data
        // check, for example for "/api/serviceGuide/23/station".
        if (action.envelope == Envelope::OfficeAndPath) {
          EXPECT_TRUE(answer.json.contains("data"));
        }
        break;
      case Envelope::Path:
        EXPECT_TRUE(answer.json.contains("success"));
        EXPECT_TRUE(answer.json.contains("data"));
        EXPECT_TRUE(answer.json.contains("message"));
        break;
      case Envelope::Insurer:
        // Insurer keys are checked one by one, and a failure prints the missing key.
        for (const char* key : {"IsSuccess", "IsInsurance", "VehicleTaxFlag", "Url", "Message"}) EXPECT_TRUE(answer.json.contains(key)) << key;
        break;
      case Envelope::Version:
        // The version action answers with the raw body "\"2.2.0\"", a JSON string literal
        // including its quotes. It is therefore compared as text, not read as an object.
        EXPECT_EQ(answer.body, "\"2.2.0\"");
        break;
    }
  }
}

// Route lookup ignores case. The all-lower "/API/expressapi/getexpresslist" still reaches
// GetExpressList, and "BookingApi" matches the table's "bookingapi".
TEST_F(StandInRoutesTest, PathsMatchWhateverTheirCase) {
  EXPECT_EQ(client.Get("/API/expressapi/getexpresslist").status, 200);
  EXPECT_EQ(client.PostJson("/api/BookingApi/GetParents", {}).status, 200);
}

// Each action accepts one method. A GET to a JSON-posted action and a POST to a GET action both
// give 405, while a path with no action gives 404.
TEST_F(StandInRoutesTest, WrongMethodOrUnknownActionIsRefused) {
  EXPECT_EQ(client.Get("/api/AccountApi/RegisterUser").status, 405);
  EXPECT_EQ(client.PostJson("/api/ExpressApi/GetExpressList", {}).status, 405);
  EXPECT_EQ(client.Get("/api/NoSuchApi/Nothing").status, 404);
}

// Reads replies down to the members the screens use, so a shape change fails here even when the
// envelope check passes.
TEST_F(StandInRoutesTest, ReplyMembersTheScreensRead) {
  // serviceTypeId 54 must return at least one station in Data. The ASSERT stops the test before
  // first() would run on an empty list.
  const auto stations = client.PostJson("/api/bookingapi/GetBookingCaps", {{"serviceTypeId", "54"}}).json.value("Data").toList();
  ASSERT_FALSE(stations.isEmpty());
  for (const char* key : {"Id", "Title", "Longitude", "Latitude", "Addr", "LastCount", "Tel", "BusinessHours", "Traffic"})
    EXPECT_TRUE(stations.first().toMap().contains(key)) << key;

  const auto order = client.Get("/api/UserBusinessApi/GetBusinessOrderDetails?orderNumber=CG20261201000123&userName=13800138000").json;
  for (const char* key : {"OrderNumber", "Name", "TotalAmount"}) EXPECT_TRUE(order.contains(key)) << key;
  // The order's TotalAmount must equal the Amount of the last entry in Data. Both sides go through
  // DoubleValue before they are compared.
  EXPECT_EQ(platform::DoubleValue(order.value("TotalAmount")),
            platform::DoubleValue(order.value("Data").toList().last().toMap().value("Amount")));

  const auto functions = client.Get("/api/FunctionConfigApi/GetConfigByCategory?categoryKey=xinxichaxun").json.value("Data").toList();
  ASSERT_FALSE(functions.isEmpty());
  for (const char* key : {"Key", "Name", "Value", "ImgUrl"}) EXPECT_TRUE(functions.first().toMap().contains(key)) << key;

  // ServiceId 54 and CentreId 2 are sent as numbers. The first TimeData entry of the first day
  // must carry all four slot keys.
  const auto slotDays = client.PostJson("/api/bookingapi/GetBookingCount", {{"ServiceId", 54}, {"CentreId", 2}}).json.value("Data").toList();
  ASSERT_FALSE(slotDays.isEmpty());
  for (const char* key : {"Name", "Value", "Full", "FullName"})
    EXPECT_TRUE(slotDays.first().toMap().value("TimeData").toList().first().toMap().contains(key)) << key;

  // Account 13900139000 has no licence bound. GetDriver then answers with an HTTP 200 reply whose
  // IsSuccess is false and whose ErrorCode is "004", not with an HTTP error status.
  const auto driver = client.Get("/api/DriverApi/GetDriver?userName=13900139000&version=0").json;
  EXPECT_FALSE(platform::BoolValue(driver.value("IsSuccess")));
  EXPECT_EQ(platform::TextOf(driver.value("ErrorCode")), "004") << "no licence bound";
}

// The program prints its address and the registration code when it starts.
TEST(StandInProgramTest, PrintsTheVerificationCodeOnStart) {
  // Expects the program next to the test binary. The test is skipped, not failed, when the program
  // has not been built there.
  const QString program = QCoreApplication::applicationDirPath() + "/vehicle-office-sim";
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "vehicle-office-sim not built";
  QProcess process;
  // The expectations below check only the address prefix and never a port number.
  process.start(program, {"--port", "0"});
  ASSERT_TRUE(process.waitForStarted(10000));
  // Output is gathered until the verification line shows up or 10 seconds pass with no new data.
  // Whatever is still buffered is then read once more.
  QByteArray output;
  while (!output.contains("verification code") && process.waitForReadyRead(10000)) output += process.readAllStandardOutput();
  output += process.readAllStandardOutput();
  // The program is killed once its start-up output has been read. waitForFinished reaps it before
  // the checks run.
  process.kill();
  process.waitForFinished(10000);
  EXPECT_TRUE(output.contains("listening on http://127.0.0.1:")) << output.toStdString();
  EXPECT_TRUE(output.contains("registration verification code: 246810")) << output.toStdString();
}

}  // namespace
