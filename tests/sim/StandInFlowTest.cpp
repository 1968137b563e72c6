#include <gtest/gtest.h>

#include "platform/core/Images.h"
#include "platform/core/Values.h"
#include "tests/support/SimClient.h"
#include "tests/support/TestSupport.h"

using platform::BoolValue;
using platform::IntValue;
using platform::TextOf;

namespace {

const QString kUser = QStringLiteral("13800138000");  // sample account with approved bindings

class StandInFlowTest : public testing::Test {
 protected:
  // service is declared before client, and members are initialised in declaration order, so the
  // service already exists when client binds to it.
  std::unique_ptr<platform::OfficeService> service = testing_support::StartStandIn();
  SimClient client{*service};

  // Asks for the first page of five reservations, so tests that expect three rows rely on there
  // being fewer than five. A failed reply only records a non-fatal failure, and the returned Data
  // list is then empty.
  QVariantList Reservations(const QString& user) {
    const auto answer = client.Get("/api/UserBusinessApi/GetBooking?username=" + user + "&pageIndex=1&pageSize=5&type=1");
    EXPECT_TRUE(BoolValue(answer.json.value("IsSuccess")));
    return answer.json.value("Data").toList();
  }
};

TEST_F(StandInFlowTest, ConfigurationPointsEveryAddressBackAtTheStandIn) {
  const auto answer = client.Get("/api/ServiceConfigApi/GetServiceConfigByType?type=prod");
  ASSERT_EQ(answer.status, 200);
  EXPECT_TRUE(BoolValue(answer.json.value("IsSuccess")));
  QVariantMap urls;
  for (const QVariant& entry : answer.json.value("Data").toList())
    urls.insert(TextOf(entry.toMap().value("Key")), entry.toMap().value("Url"));
  EXPECT_EQ(urls.value("base").toString(), service->BaseUrl());
  for (const char* key : {"vovu", "fenxiang", "zhifubao"})
    EXPECT_TRUE(urls.value(key).toString().startsWith(service->BaseUrl() + "/")) << key;

  // The insurer is reached by appending its action straight to the "vovu" address.
  const QString insurer = urls.value("vovu").toString() + "Api/InsuranceApi/CheckInsuranceInfo?licenseNo=" +
                          SimClient::Escape("苏A12345") + "&vehicleFrameNo=F1&engineNo=E1";
  // client takes paths relative to the service. Cutting off the first BaseUrl().size() characters
  // leaves the part that starts with the "/" checked above.
  const auto insured = client.Get(insurer.mid(service->BaseUrl().size()));
  EXPECT_TRUE(BoolValue(insured.json.value("IsSuccess")));
  EXPECT_EQ(IntValue(insured.json.value("IsInsurance")), 1);

  // Only the "prod" configuration type is served; asking for "test" is refused.
  EXPECT_FALSE(BoolValue(client.Get("/api/ServiceConfigApi/GetServiceConfigByType?type=test").json.value("IsSuccess")));
}

// The order of steps matters: register, request a validation code, have the login refused before
// activation, have a wrong code refused with a message, activate with the real code, and only then
// log in.
TEST_F(StandInFlowTest, RegisterActivateThenLogIn) {
  const QString number = "13700001111";
  const QVariantMap registration{{"UserName", number}, {"Password", "secret1"}, {"Email", "new@example.com"}, {"DeviceToken", "ab"}};
  const auto registered = client.PostJson("/api/AccountApi/RegisterUser", registration);
  ASSERT_TRUE(BoolValue(registered.json.value("IsSuccess"))) << registered.body.toStdString();

  EXPECT_TRUE(BoolValue(client.Get("/api/AccountApi/GetValidateCode?UserName=" + number + "&DeviceToken=ab").json.value("IsSuccess")));
  const QVariantMap login{{"userName", number}, {"password", "secret1"}, {"DeviceToken", "ab"}};
  EXPECT_FALSE(BoolValue(client.PostJson("/api/AccountApi/Login", login).json.value("IsSuccess"))) << "not yet activated";

  const auto wrongCode = client.Get("/api/AccountApi/ActivationAccount?UserName=" + number + "&validateCode=000000");
  EXPECT_FALSE(BoolValue(wrongCode.json.value("IsSuccess")));
  EXPECT_FALSE(TextOf(wrongCode.json.value("Message")).isEmpty());

  // The real code is read from the service's stored accounts data, since no reply hands it to the
  // client.
  const QString code = TextOf(service->LoadData("accounts.json").toMap().value("ValidateCode"));
  ASSERT_FALSE(code.isEmpty());
  EXPECT_TRUE(BoolValue(client.Get("/api/AccountApi/ActivationAccount?UserName=" + number + "&validateCode=" + code).json.value("IsSuccess")));

  const auto loggedIn = client.PostJson("/api/AccountApi/Login", login);
  ASSERT_TRUE(BoolValue(loggedIn.json.value("IsSuccess")));
  const QVariantMap record = loggedIn.json.value("Data").toMap();
  EXPECT_EQ(TextOf(record.value("UserName")), number);
  EXPECT_EQ(TextOf(record.value("Email")), "new@example.com");
  // Until personal information has been submitted, the account record carries NameOnId as null.
  EXPECT_TRUE(platform::IsNull(record.value("NameOnId"))) << "no personal information yet";

  // A copy of the working login that differs only in its password, so a refusal can come only from
  // the password.
  QVariantMap wrongPassword = login;
  wrongPassword.insert("password", "secret2");
  EXPECT_FALSE(BoolValue(client.PostJson("/api/AccountApi/Login", wrongPassword).json.value("IsSuccess")));
  // Registering the same number again is refused with the account field's code.
  const auto again = client.PostJson("/api/AccountApi/RegisterUser", registration);
  EXPECT_FALSE(BoolValue(again.json.value("IsSuccess")));
  EXPECT_EQ(IntValue(again.json.value("ErrorCode")), 1001);
}

// An unknown account gets HTTP status 500 rather than a normal reply with IsSuccess false.
TEST_F(StandInFlowTest, UnknownAccountLoginIsAServerError) {
  const auto answer = client.PostJson("/api/AccountApi/Login", {{"userName", "13011112222"}, {"password", "x"}, {"DeviceToken", ""}});
  EXPECT_EQ(answer.status, 500);
}

// The wrong old password is tried first and must leave the password unchanged. After the real
// change, the old password "123456" is refused and the new one is accepted.
TEST_F(StandInFlowTest, PasswordChangeTakesEffectAtTheNextLogin) {
  EXPECT_FALSE(BoolValue(client.Get("/api/AccountApi/UpdatePassword?Username=" + kUser + "&oldPassword=wrong&newPassword=abcdef").json.value("IsSuccess")));
  EXPECT_TRUE(BoolValue(client.Get("/api/AccountApi/UpdatePassword?Username=" + kUser + "&oldPassword=123456&newPassword=abcdef").json.value("IsSuccess")));
  EXPECT_FALSE(BoolValue(client.PostJson("/api/AccountApi/Login", {{"userName", kUser}, {"password", "123456"}}).json.value("IsSuccess")));
  EXPECT_TRUE(BoolValue(client.PostJson("/api/AccountApi/Login", {{"userName", kUser}, {"password", "abcdef"}}).json.value("IsSuccess")));
}

// Asks the calendar service 54 at centre 1 for its offered days. The booking then uses the Date
// and slot Value taken from that reply instead of fixed values, so the test follows whatever days
// the service offers.
TEST_F(StandInFlowTest, CalendarBookingThenMyReservationsThenCancel) {
  const QVariantMap ask{{"UserName", kUser}, {"MachineId", "tok"}, {"ServiceId", 54}, {"CentreId", 1}};
  const auto days = client.PostJson("/api/bookingapi/GetBookingCount", ask).json.value("Data").toList();
  ASSERT_FALSE(days.isEmpty());
  // The first offered day has its first slot taken by the sample data; book the next free one.
  const QVariantMap day = days.first().toMap();
  const QVariantList slotList = day.value("TimeData").toList();
  ASSERT_GE(slotList.size(), 2);
  EXPECT_TRUE(BoolValue(slotList[0].toMap().value("Full")));
  const QVariantMap slot = slotList[1].toMap();
  ASSERT_FALSE(BoolValue(slot.value("Full")));

  // DateBooked and TimeSlot come from the offered day and its second slot. Everything else
  // describes the applicant.
  QVariantMap booking{{"UserName", kUser}, {"MachineId", "tok"}, {"CustomerName", "张伟"}, {"PapersTypeId", "1"},
                      {"NationalId", "990104198805124315"}, {"TelNo", "13800138000"}, {"IdPlaces", "0"},
                      {"ResidenceNumber", ""}, {"LicensingCentreId", 1}, {"ServiceTypeId", "54"},
                      {"DateBooked", day.value("Date")}, {"TimeSlot", slot.value("Value")}};
  // The same booking aimed at the full first slot is refused.
  QVariantMap fullSlot = booking;
  fullSlot.insert("TimeSlot", slotList[0].toMap().value("Value"));
  EXPECT_FALSE(BoolValue(client.PostJson("/api/bookingapi/PostBookingData", fullSlot).json.value("IsSuccess")));

  const auto booked = client.PostJson("/api/bookingapi/PostBookingData", booking);
  ASSERT_TRUE(BoolValue(booked.json.value("IsSuccess"))) << booked.body.toStdString();
  // Once the booking is accepted, repeating it for the same service is refused. GetIsEnableBooking
  // then reports IsEnable false with Code 2.
  EXPECT_FALSE(BoolValue(client.PostJson("/api/bookingapi/PostBookingData", booking).json.value("IsSuccess"))) << "one booking per service";
  const auto enable = client.PostJson("/api/bookingapi/GetIsEnableBooking", {{"UserName", kUser}, {"ServiceId", 54}});
  EXPECT_FALSE(BoolValue(enable.json.value("IsEnable")));
  EXPECT_EQ(IntValue(enable.json.value("Code")), 2);

  // The sample account starts with an office booking and a calendar booking of another service.
  QVariantList rows = Reservations(kUser);
  // Two sample rows plus the new booking make three. The new one comes first, still pending with
  // StateId 2 for service 54.
  ASSERT_EQ(rows.size(), 3);
  const QVariantMap row = rows.first().toMap();
  EXPECT_EQ(IntValue(row.value("StateId")), 2);
  EXPECT_EQ(IntValue(row.value("TypeId")), 54);
  EXPECT_EQ(TextOf(row.value("TypeName")), "科目一考试");

  // The screen sends the id as a number.
  const QVariantMap cancel{{"UserName", kUser}, {"MachineId", "tok"}, {"BookingId", IntValue(row.value("BusinessId"))}};
  // A cancel sent under another user for this BookingId is refused, and the reservation is left as
  // it was.
  EXPECT_FALSE(BoolValue(client.PostJson("/api/bookingapi/CancelBooking", {{"UserName", "13900139000"}, {"BookingId", IntValue(row.value("BusinessId"))}}).json.value("IsSuccess")))
      << "someone else's reservation";
  // Cancelling keeps the row, so there are still three rows, but its StateId becomes 3. A second
  // cancel of the same reservation is refused.
  EXPECT_TRUE(BoolValue(client.PostJson("/api/bookingapi/CancelBooking", cancel).json.value("IsSuccess")));
  rows = Reservations(kUser);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(IntValue(rows.first().toMap().value("StateId")), 3);
  EXPECT_FALSE(BoolValue(client.PostJson("/api/bookingapi/CancelBooking", cancel).json.value("IsSuccess")));
}

// Service type 23 must offer caps and time codes at centre 1. The first time code's BookDay is
// added to the virtual clock's date to get the earliest bookable day, and its BookTime is used as
// the slot.
TEST_F(StandInFlowTest, OfficeBookingForTomorrowUsesTheOfferedSlots) {
  const auto caps = client.Get("/api/BookingApi?serviceTypeId=23&noPlateTypeId=0");
  ASSERT_FALSE(caps.json.value("AllCaps").toList().isEmpty());
  const auto times = client.Get("/api/BookingApi?centreId=1&serviceTypeId=23");
  const QVariantList codes = times.json.value("TimeCodes").toList();
  ASSERT_FALSE(codes.isEmpty());
  const QVariantMap first = codes.first().toMap();
  // Dates are computed from the test clock instead of the real one, so they match the service's
  // notion of today.
  const QDate tomorrow = testing_support::VirtualClock().Now().date().addDays(IntValue(first.value("BookDay")));

  QVariantMap booking{{"VersionType", "2"}, {"CustomerName", "张伟"}, {"NationalId", "990104198805124315"},
                      {"TelNo", "13800138000"}, {"PlateNo", ""}, {"NoPlateTypeId", ""}, {"Email", "office@example.com"},
                      {"LicensingCentreId", 1}, {"LicensingCentre", ""}, {"TimeSlot", first.value("BookTime")},
                      {"Machineld", "tok"}, {"ServiceTypeId", "23"}, {"UserName", kUser},
                      {"DateBooked", tomorrow.addDays(2).toString("yyyy-MM-dd") + "T00:00:00"}};
  // The same request dated two days past the earliest offered day is refused as too far ahead.
  // Changing only DateBooked to that day is then accepted.
  EXPECT_FALSE(BoolValue(client.PostJson("/api/BookingApi/PostBooking", booking).json.value("IsSuccess"))) << "too far ahead";
  booking.insert("DateBooked", tomorrow.toString("yyyy-MM-dd") + "T00:00:00");
  ASSERT_TRUE(BoolValue(client.PostJson("/api/BookingApi/PostBooking", booking).json.value("IsSuccess")));
  const QVariantList rows = Reservations(kUser);
  ASSERT_EQ(rows.size(), 3);
  // Two sample rows plus this office booking make three, with the new one first.
  EXPECT_EQ(IntValue(rows.first().toMap().value("TypeId")), 53);
}

// Comment content made only of spaces is refused. The accepted content mixes "&", "=" and
// non-ASCII text, so it only comes back unchanged if the form encoding and decoding both keep it
// intact.
TEST_F(StandInFlowTest, PostedCommentLeadsTheCommentList) {
  const auto before = client.Get("/api//article/1/Comment/1/20").json.value("data").toMap();
  const int countBefore = before.value("Items").toList().size();

  EXPECT_FALSE(BoolValue(client.PostForm("/api//article/1/comment", {{"Content", "  "}, {"UserName", kUser}}).json.value("success")));
  const auto posted = client.PostForm("/api//article/1/comment", {{"Content", "A & B = 好"}, {"UserName", kUser}});
  ASSERT_TRUE(BoolValue(posted.json.value("success")));
  EXPECT_FALSE(TextOf(posted.json.value("message")).isEmpty());

  const QVariantList items = client.Get("/api//article/1/Comment/1/20").json.value("data").toMap().value("Items").toList();
  // The new comment leads the list, and the article's CommentCount grows by the same one.
  ASSERT_EQ(items.size(), countBefore + 1);
  EXPECT_EQ(TextOf(items.first().toMap().value("Content")), "A & B = 好");
  // The author is shown as the account number with its middle four digits masked: "13800138000"
  // becomes "138****8000".
  EXPECT_EQ(TextOf(items.first().toMap().value("Author")), "138****8000");
  EXPECT_EQ(IntValue(client.Get("/api//article/1").json.value("data").toMap().value("CommentCount")), countBefore + 1);
  // Article 3 is closed for comments.
  EXPECT_FALSE(BoolValue(client.PostForm("/api//article/3/comment", {{"Content", "x"}, {"UserName", kUser}}).json.value("success")));
}

// Category 1 holds 23 items. At 20 per page that makes two pages, holding 20 and 3 items.
TEST_F(StandInFlowTest, NewsListPagesThroughTheCategory) {
  const auto page1 = client.Get("/api//article/list/1/1/20").json.value("data").toMap();
  const auto page2 = client.Get("/api//article/list/1/2/20").json.value("data").toMap();
  EXPECT_EQ(IntValue(page1.value("TotalPageCount")), 2);
  EXPECT_EQ(page1.value("Items").toList().size(), 20);
  EXPECT_EQ(page2.value("Items").toList().size(), 3);
  const QString image = TextOf(page1.value("Items").toList().first().toMap().value("ImageUrl"));
  ASSERT_TRUE(image.startsWith(service->BaseUrl()));
  const auto picture = client.Get(image.mid(service->BaseUrl().size()));
  EXPECT_EQ(picture.status, 200);
  EXPECT_FALSE(platform::DecodeImage(picture.body).isNull());
}

// A new business of type 202 is submitted for the second sample user with one uploaded photo. It
// then appears in that user's type=true list as the only entry, named by its type and parent type.
TEST_F(StandInFlowTest, SubmittedBusinessJoinsMyBusinessListAndCanBeWithdrawn) {
  const QString user = "13900139000";
  const QVariantMap form{{"HolderNatureId", "1"}, {"HolderName", "刘洋"}, {"HolderNumber", "990106199003082624"},
                         {"Telephone", user}, {"DriverFileNo", "990100654321"}, {"PostWay", "2"},
                         {"Isinsurance", "0"}, {"VehicleTaxFlag", "0"}, {"TravelTaxImg", ""}, {"Url", "@"}};
  const auto posted = client.PostMultipart("/api/BusinessApi/PostBusiness?userName=" + user + "&&typeId=202", form,
                                           {{"IdCardFrontImgUrl", QByteArray("\xFF\xD8jpeg\xFF\xD9")}});
  ASSERT_TRUE(BoolValue(posted.json.value("IsSuccess"))) << posted.body.toStdString();

  const auto list = client.Get("/api/UserBusinessApi/GetBusiness?username=" + user + "&pageIndex=1&type=true&pageSize=5");
  ASSERT_EQ(IntValue(list.json.value("Total")), 1);
  const QVariantMap row = list.json.value("Data").toList().first().toMap();
  EXPECT_EQ(TextOf(row.value("TypeName")), "补领驾驶证");
  EXPECT_EQ(TextOf(row.value("ParentTypeName")), "驾驶证业务");
  // The Id is read as text and passed straight back in the info and withdraw requests.
  const QString id = TextOf(row.value("Id"));

  // A freshly submitted business has StateId 1, and its info reply already carries Tips and
  // OrderNumber fields.
  const auto info = client.Get("/api/UserBusinessApi/GetBusinessInfo?Id=" + id);
  EXPECT_EQ(IntValue(info.json.value("StateId")), 1);
  EXPECT_TRUE(info.json.contains("Tips"));
  EXPECT_TRUE(info.json.contains("OrderNumber"));

  // Withdrawing an unpaid business returns an empty OrderNumber. Afterwards the user's type=false
  // list is empty.
  const auto withdrawn = client.PostEmpty("/api/BusinessApi/PostBackBusiness?id=" + id + "&userName=" + user);
  ASSERT_TRUE(BoolValue(withdrawn.json.value("IsSuccess")));
  EXPECT_TRUE(TextOf(withdrawn.json.value("OrderNumber")).isEmpty()) << "nothing was paid";
  const auto open = client.Get("/api/UserBusinessApi/GetBusiness?username=" + user + "&pageIndex=1&type=false&pageSize=5");
  EXPECT_EQ(IntValue(open.json.value("Total")), 0);
}

// Sample business 902 was returned with two rejected items, marked by IsYes 0 and each carrying a
// reason. Audit Data is a list of pages, and each page is a list of items.
TEST_F(StandInFlowTest, ReturnedBusinessIsCorrectedThroughItsAuditData) {
  const auto audit = client.Get("/api/BusinessApi/GetAuditData?Id=902");
  ASSERT_TRUE(BoolValue(audit.json.value("IsSuccess")));
  int rejected = 0;
  for (const QVariant& page : audit.json.value("Data").toList()) {
    for (const QVariant& item : page.toList()) {
      if (IntValue(item.toMap().value("IsYes")) == 0) {
        ++rejected;
        EXPECT_FALSE(TextOf(item.toMap().value("Reason")).isEmpty());
      }
    }
  }
  EXPECT_EQ(rejected, 2);
  // Resubmitting through PostUpdateBusiness puts 902 back to StateId 1. Its audit data is then no
  // longer offered.
  const auto fixed = client.PostMultipart("/api/BusinessApi/PostUpdateBusiness?userName=" + kUser + "&id=902", {{"HolderName", "张伟"}});
  ASSERT_TRUE(BoolValue(fixed.json.value("IsSuccess")));
  EXPECT_EQ(IntValue(client.Get("/api/UserBusinessApi/GetBusinessInfo?Id=902").json.value("StateId")), 1);
  EXPECT_FALSE(BoolValue(client.Get("/api/BusinessApi/GetAuditData?Id=902").json.value("IsSuccess")));
}

// Fields sent as separate parts are shown in the audit data joined with "|". SendProvinces,
// SendCity, SendCitySubdivision and SendAddress appear under SendAddress, and IdPlaces with
// ResidenceNumber appear under IdPlaces.
TEST_F(StandInFlowTest, AuditDataGivesItemsSentInPartsAsThePartsJoined) {
  const auto posted = client.PostMultipart("/api/BusinessApi/PostBusiness?userName=" + kUser + "&typeId=204",
                                           {{"HolderNatureId", "1"}, {"HolderName", "张伟"}, {"PostWay", "1"},
                                            {"SendProvinces", "Tirranel"}, {"SendCity", "Veskor"},
                                            {"SendCitySubdivision", "澜桥区"}, {"SendAddress", "澄星路三段1号"},
                                            {"IdPlaces", "是"}, {"ResidenceNumber", "R20260001"}});
  ASSERT_TRUE(BoolValue(posted.json.value("IsSuccess"))) << posted.body.toStdString();
  const auto list = client.Get("/api/UserBusinessApi/GetBusiness?username=" + kUser + "&pageIndex=1&type=true&pageSize=1");
  // A page size of 1 picks the first listed business, which the test takes to be the one just
  // submitted.
  const int id = IntValue(list.json.value("Data").toList().first().toMap().value("Id"));
  // The business is returned first because audit data is only offered for a returned business.
  ASSERT_TRUE(BoolValue(client.ReturnBusiness(id, {{"HolderName", "姓名与证件不一致"}}).json.value("IsSuccess")));
  QVariantMap values;
  for (const QVariant& page : client.Get("/api/BusinessApi/GetAuditData?Id=" + QString::number(id)).json.value("Data").toList()) {
    for (const QVariant& item : page.toList()) values.insert(TextOf(item.toMap().value("Key")), item.toMap().value("Value"));
  }
  EXPECT_EQ(TextOf(values.value("SendAddress")), QStringLiteral("Tirranel|Veskor|澜桥区|澄星路三段1号"));
  EXPECT_EQ(TextOf(values.value("IdPlaces")), QStringLiteral("是|R20260001"));
  EXPECT_EQ(TextOf(values.value("HolderName")), QStringLiteral("张伟"));
}

// Sample business 903 was already paid, so withdrawing it yields an order number whose refund
// details carry Tips. The refund is accepted once and refused the second time.
TEST_F(StandInFlowTest, PaidBusinessWithdrawalLeadsToRefund) {
  const auto withdrawn = client.PostEmpty("/api/BusinessApi/PostBackBusiness?id=903&userName=" + kUser);
  ASSERT_TRUE(BoolValue(withdrawn.json.value("IsSuccess")));
  const QString order = TextOf(withdrawn.json.value("OrderNumber"));
  ASSERT_FALSE(order.isEmpty());
  const auto refund = client.Get("/api/UserBusinessApi/GetBackBusinessOrderDetails?orderNumber=" + order + "&userName=" + kUser);
  EXPECT_FALSE(TextOf(refund.json.value("Tips")).isEmpty());
  EXPECT_TRUE(BoolValue(client.PostEmpty("/api/UserBusinessApi/PostRefundOrder?id=903&userName=" + kUser).json.value("IsSuccess")));
  EXPECT_FALSE(BoolValue(client.PostEmpty("/api/UserBusinessApi/PostRefundOrder?id=903&userName=" + kUser).json.value("IsSuccess")));
}

TEST_F(StandInFlowTest, TesterReturnsOrChargesASubmittedBusiness) {
  // Each call submits a new type 201 business and returns the Id of the first listed business,
  // which is taken to be that new one.
  auto submit = [this] {
    const auto posted = client.PostMultipart("/api/BusinessApi/PostBusiness?userName=" + kUser + "&typeId=201",
                                             {{"HolderNatureId", "1"}, {"HolderName", "张伟"}, {"PostWay", "2"}});
    EXPECT_TRUE(BoolValue(posted.json.value("IsSuccess"))) << posted.body.toStdString();
    const auto list = client.Get("/api/UserBusinessApi/GetBusiness?username=" + kUser + "&pageIndex=1&type=true&pageSize=1");
    return IntValue(list.json.value("Data").toList().first().toMap().value("Id"));
  };

  const int returned = submit();
  // An empty reason is replaced by a fixed default text, as the reasons checked below show. The
  // return moves the business to StateId 6.
  const auto answer = client.ReturnBusiness(returned, {{"HolderName", "姓名与证件不一致"}, {"IdCardFrontImgUrl", ""}});
  ASSERT_TRUE(BoolValue(answer.json.value("IsSuccess"))) << answer.body.toStdString();
  EXPECT_EQ(IntValue(answer.json.value("StateId")), 6);
  QVariantMap reasons;
  for (const QVariant& page : client.Get("/api/BusinessApi/GetAuditData?Id=" + QString::number(returned)).json.value("Data").toList()) {
    for (const QVariant& item : page.toList()) {
      if (IntValue(item.toMap().value("IsYes")) == 0) reasons.insert(TextOf(item.toMap().value("Key")), item.toMap().value("Reason"));
    }
  }
  EXPECT_EQ(reasons, (QVariantMap{{"HolderName", "姓名与证件不一致"}, {"IdCardFrontImgUrl", "请核对后重新提交"}}));
  // A business that has already been returned can't be returned again.
  EXPECT_FALSE(BoolValue(client.ReturnBusiness(returned, {{"HolderName", "again"}}).json.value("IsSuccess"))) << "no longer under examination";

  const int charged = submit();
  // Making a business payable sets StateId 3 and issues an order number, and the order details
  // show the requested 12.5 as TotalAmount.
  const auto payable = client.MakePayable(charged, 12.5);
  ASSERT_TRUE(BoolValue(payable.json.value("IsSuccess")));
  EXPECT_EQ(IntValue(payable.json.value("StateId")), 3);
  const QString order = TextOf(payable.json.value("OrderNumber"));
  ASSERT_FALSE(order.isEmpty());
  const auto details = client.Get("/api/UserBusinessApi/GetBusinessOrderDetails?orderNumber=" + order + "&userName=" + kUser);
  EXPECT_DOUBLE_EQ(platform::DoubleValue(details.json.value("TotalAmount")), 12.5);

  // An unknown business id is refused, and so is a state 5 request on a freshly submitted
  // business.
  EXPECT_FALSE(BoolValue(client.MakePayable(999999).json.value("IsSuccess")));
  EXPECT_FALSE(BoolValue(client.Get("/sim/business?id=" + QString::number(submit()) + "&state=5").json.value("IsSuccess")));
}

TEST_F(StandInFlowTest, PaymentNotificationMovesOnlyTheRightAmountToPaid) {
  const QString order = "CG20261201000123";  // sample business 901, 120 yuan, waiting for payment
  // Sends a payment notification as a form and returns the raw reply body, which is either "fail"
  // or "success".
  auto notify = [this](const QString& orderNumber, const QString& fee, const QString& status) {
    return client.PostForm("/zhifubao/notify", {{"out_trade_no", orderNumber}, {"total_fee", fee}, {"trade_status", status}}).body;
  };
  auto stateOf901 = [this] { return IntValue(client.Get("/api/UserBusinessApi/GetBusinessInfo?Id=901").json.value("StateId")); };

  struct Case {
    QString order, fee, status;
  };
  // Refused cases: underpaying, 12000, more decimals than the amount has, an empty fee, a status
  // other than TRADE_SUCCESS, an unknown order and an empty order. After each one, business 901
  // must still be in state 3.
  for (const Case& refused : {Case{order, "119.99", "TRADE_SUCCESS"}, Case{order, "12000", "TRADE_SUCCESS"},
                              Case{order, "120.001", "TRADE_SUCCESS"}, Case{order, "", "TRADE_SUCCESS"},
                              Case{order, "120.00", "WAIT_BUYER_PAY"}, Case{"CG-UNKNOWN", "120.00", "TRADE_SUCCESS"},
                              Case{"", "0", "TRADE_SUCCESS"}}) {
    EXPECT_EQ(notify(refused.order, refused.fee, refused.status), "fail") << refused.order.toStdString() << " " << refused.fee.toStdString();
    EXPECT_EQ(stateOf901(), 3);
  }
  // Only the exact 120.00 moves 901 to state 4. A repeat written as "120" is still answered
  // "success" and leaves the state at 4.
  EXPECT_EQ(notify(order, "120.00", "TRADE_SUCCESS"), "success");
  EXPECT_EQ(stateOf901(), 4);
  EXPECT_EQ(notify(order, "120", "TRADE_SUCCESS"), "success") << "a repeat is acknowledged";
  EXPECT_EQ(stateOf901(), 4);
}

TEST_F(StandInFlowTest, PersonalInformationIsExaminedAfterSubmission) {
  const QString user = "13900139000";
  const QVariantMap texts{{"NameOnId", "刘洋"}, {"PapersTypeId", "1"}, {"PapersNumber", "990106199003082624"},
                          {"TelephoneNumber", user}, {"ProvinceName", "Tirranel"}, {"CityName", "Veskor"}, {"Address", "不详"},
                          {"LinkmanName", "刘强"}, {"LinkmanTelephone", "13611112222"}, {"Relation", "父子"}, {"BloodTypeName", "O型"}};
  const QVariantMap photos{{"PapersFrontImgUrl", QByteArray("front")}, {"PapersBackImgUrl", QByteArray("back")},
                           {"HoldPapersImgUrl", QByteArray("hold")}};
  // Without the three photos the submission is refused. With them, the reply gives a path under
  // which the stored front photo is served back byte for byte.
  EXPECT_FALSE(BoolValue(client.PostMultipart("/api/AccountApi/PostUser?userName=" + user, texts).json.value("IsSuccess"))) << "photos missing";
  const auto submitted = client.PostMultipart("/api/AccountApi/PostUser?userName=" + user, texts, photos);
  ASSERT_TRUE(BoolValue(submitted.json.value("IsSuccess"))) << submitted.body.toStdString();
  const QString front = TextOf(submitted.json.value("PapersFrontImgUrl"));
  EXPECT_EQ(client.Get(front).body, "front") << "the stored photo is served under its path";

  // Queries the binding state, passing the version the client already holds. InfoData comes back
  // non-null when the record's version differs from the one sent.
  auto status = [&](const QString& version) { return client.Get("/api/AccountApi/GetUser?userName=" + user + "&version=" + version).json; };
  QVariantMap reply = status("0");
  EXPECT_EQ(IntValue(reply.value("StateData").toMap().value("BindingStateId")), 1);
  ASSERT_TRUE(reply.value("InfoData").toMap().contains("Version"));
  const QString version = TextOf(reply.value("InfoData").toMap().value("Version"));
  // The next query brings the decision: the address "不详" is rejected.
  reply = status(version);
  EXPECT_EQ(IntValue(reply.value("StateData").toMap().value("BindingStateId")), 2);
  EXPECT_FALSE(platform::IsNull(reply.value("InfoData"))) << "the decision changed the version";

  // The audit splits the decision by field group: the address group is rejected with a note, and
  // the name group is accepted with a null note.
  const QVariantMap audit = client.Get("/api/AccountApi/GetAudit?userName=" + user).json.value("Data").toMap();
  EXPECT_FALSE(BoolValue(audit.value("IsAddress")));
  EXPECT_FALSE(TextOf(audit.value("AddressNote")).isEmpty());
  EXPECT_TRUE(BoolValue(audit.value("IsNameOnId")));
  EXPECT_TRUE(platform::IsNull(audit.value("NameOnIdNote")));

  // Only the rejected group is taken from a correction.
  const auto corrected = client.PostMultipart("/api/AccountApi/PostUpdate?userName=" + user,
                                              {{"ProvinceName", "Tirranel"}, {"CityName", "Veskor"}, {"Address", "栖梧路1号"}, {"NameOnId", "别人"}});
  ASSERT_TRUE(BoolValue(corrected.json.value("IsSuccess")));
  // This reply is discarded; the query only brings the decision on the correction. The second
  // query reads the result: state 3, the new address, and the original name, because NameOnId was
  // not in a rejected group.
  status("0");
  const QVariantMap record = status("0").value("InfoData").toMap();
  EXPECT_EQ(IntValue(record.value("BindingStateId")), 3);
  EXPECT_EQ(TextOf(record.value("Address")), "栖梧路1号");
  EXPECT_EQ(TextOf(record.value("NameOnId")), "刘洋");
}

TEST_F(StandInFlowTest, VehicleCorrectionMovesTheBindingToTheNewPlate) {
  const QString user = "13900139000";
  const QVariantMap texts{{"NoPlateTypeId", "2"}, {"VehicleUsageTypeId", "1"}, {"VehicleModel", "长安牌SC7164"},
                          {"Vin", "LS5A3ABE000000001"}, {"EngineId", "E123"}, {"RegoDate", "2019-06-01"}};
  const QVariantMap photos{{"VehicleLicenseImgUrl", QByteArray("a")}, {"VehicleLicenseBackupImgUrl", QByteArray("b")}};
  const QString oldPlate = SimClient::Escape("甘A00001");
  // The vehicle is bound under the plate given in the query string.
  ASSERT_TRUE(BoolValue(client.PostMultipart("/api/VehicleApi/PostVehicle?userName=" + user + "&plateNumber=" + oldPlate, texts, photos).json.value("IsSuccess")));
  auto vehicles = [&] {
    return client.PostJson("/api/VehicleApi/GetVehicles?userName=" + user, {{"VersionDatas", QVariantList()}}).json.value("InfoData").toList();
  };
  // The first listing brings the decision, and the second reads it: the Vin rule rejects the
  // binding, so its BindingStateId is 2.
  vehicles();
  ASSERT_EQ(IntValue(vehicles().first().toMap().value("BindingStateId")), 2) << "the Vin rule rejects it";
  const auto audit = client.Get("/api/VehicleApi/GetResultAudit?userName=" + user + "&plateNumber=" + oldPlate).json.value("Data").toMap();
  EXPECT_FALSE(BoolValue(audit.value("IsVin")));

  // The old plate addresses the record, the new one travels in the body.
  client.Get("/sim/examine?userName=" + user + "&binding=vehicle&plateNumber=" + oldPlate + "&reject=IsPlateNumber");
  const auto updated = client.PostMultipart("/api/VehicleApi/PostUpdate?userName=" + user + "&plateNumber=" + oldPlate,
                                            {{"PlateNumber", "甘A00002"}});
  ASSERT_TRUE(BoolValue(updated.json.value("IsSuccess"))) << updated.body.toStdString();
  // The record moves to the new plate instead of being duplicated, so there is one vehicle, back
  // in state 1. The count shows one binding and three system vehicles.
  const QVariantList list = vehicles();
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(TextOf(list.first().toMap().value("PlateNumber")), "甘A00002");
  EXPECT_EQ(IntValue(list.first().toMap().value("BindingStateId")), 1);
  const auto count = client.Get("/api/VehicleApi/GetVehicleCount?userName=" + user).json;
  EXPECT_EQ(IntValue(count.value("BindingCount")), 1);
  EXPECT_EQ(IntValue(count.value("SystemCount")), 3);
}

// Fetching messages hands them out. Two are returned the first time, and the same request then
// reports none.
TEST_F(StandInFlowTest, MessagesAreHandedOutOnce) {
  const auto first = client.Get("/api/MessageOfUserApi/GetMessages?username=" + kUser + "&deviceToken=tok").json;
  EXPECT_EQ(IntValue(first.value("Total")), 2);
  EXPECT_EQ(first.value("Data").toList().size(), 2);
  EXPECT_EQ(IntValue(client.Get("/api/MessageOfUserApi/GetMessages?username=" + kUser + "&deviceToken=tok").json.value("Total")), 0);
}

TEST_F(StandInFlowTest, PlatePickupIsReadyAWeekAfterHandling) {
  const QDate today = testing_support::VirtualClock().Now().date();
  // A handling date ten days back, more than a week ago, has plates ready. Today's date has none
  // and returns a Node text instead.
  const auto ready = client.Get("/api/QueryLicensePlateApi/GetQueryResult?Type=1&Date=" + today.addDays(-10).toString("yyyy-MM-dd")).json;
  EXPECT_GT(IntValue(ready.value("Data").toMap().value("Total")), 0);
  EXPECT_FALSE(ready.value("Data").toMap().value("List").toList().isEmpty());
  const auto pending = client.Get("/api/QueryLicensePlateApi/GetQueryResult?Type=1&Date=" + today.toString("yyyy-MM-dd")).json;
  EXPECT_EQ(IntValue(pending.value("Data").toMap().value("Total")), 0);
  EXPECT_FALSE(TextOf(pending.value("Data").toMap().value("Node")).isEmpty());
}

// The first offered date falls on a Saturday or Sunday, since Qt numbers Monday 1 to Sunday 7.
// Dates go out as "yyyy-M-d", without zero padding, although they come back as "yyyy-MM-dd".
TEST_F(StandInFlowTest, WeekendStationsAnswerOnlyOfferedDays) {
  const QVariantList dates = client.Get("/api/QueryWeekendWorkApi/GetDates").json.value("Data").toList();
  ASSERT_FALSE(dates.isEmpty());
  const QDate day = QDate::fromString(TextOf(dates.first().toMap().value("Date")), "yyyy-MM-dd");
  EXPECT_GE(day.dayOfWeek(), 6);
  const auto open = client.Get("/api/QueryWeekendWorkApi/GetStations?date=" + day.toString("yyyy-M-d")).json;
  EXPECT_FALSE(open.value("Data").toList().isEmpty());
  // Two days after an offered weekend day is a Monday or Tuesday, and no stations are listed for
  // it.
  const auto closed = client.Get("/api/QueryWeekendWorkApi/GetStations?date=" + day.addDays(2).toString("yyyy-M-d")).json;
  EXPECT_TRUE(closed.value("Data").toList().isEmpty());
}

}  // namespace
