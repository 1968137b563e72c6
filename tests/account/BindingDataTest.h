#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <memory>

#include "account/binding/BindingDelegates.h"
#include "account/binding/BindingProcessing.h"
#include "account/licence/DriverDataModel.h"
#include "account/licence/DriverDataProcessingObject.h"
#include "account/licence/DriverInfoDataModel.h"
#include "account/personal/MyMessageDataProcessingObject.h"
#include "account/personal/PersonalInformationDataModel.h"
#include "account/vehicle/VehicleDataProcessingObject.h"
#include "account/vehicle/VehicleInfoDataModel.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "tests/support/SimClient.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UnlaunchedAppTest.h"

// An asker of every binding operation: records which callbacks arrived, with what.
class BindingRecorder : public MyMessageBindingDelegate,
                        public GetMyMessageStatusDelegate,
                        public GetMyMessageBindStatusResultDelegate,
                        public UpdataMyMessageBindDataDelegate,
                        public DriverBindingDelegate,
                        public GetDriverStatusDelegate,
                        public GetDriverBindStatusResultDelegate,
                        public UpdataDriverBindDataDelegate,
                        public VehicleBindingDelegate,
                        public GetVehicleStatusDelegate,
                        public GetVehicleBindStatusResultDelegate,
                        public UpdataVehicleBindDataDelegate {
 public:
  // Each callback records its name in calls: a finish keeps its map in reply, an error keeps it in
  // error, and a status list goes to rows. Only the latest payload of each kind survives, while
  // calls keeps every name in arrival order.
  void SubMyMessageBindingFinish(const QVariantMap& r) override { Reply("SubMyMessageBindingFinish", r); }
  void SubMyMessageBindingError(const platform::Error& e) override { Fail("SubMyMessageBindingError", e); }
  // Carries no payload, so only its name is recorded.
  void GetMyMessageStatusOver() override { calls << "GetMyMessageStatusOver"; }
  void GetMyMessageBindStatusResultFinish(const QVariantMap& r) override { Reply("GetMyMessageBindStatusResultFinish", r); }
  void GetMyMessageBindStatusResultError(const platform::Error& e) override { Fail("GetMyMessageBindStatusResultError", e); }
  void UpdataMyMessageBindDataFinish(const QVariantMap& r) override { Reply("UpdataMyMessageBindDataFinish", r); }
  void UpdataMyMessageBindDataError(const platform::Error& e) override { Fail("UpdataMyMessageBindDataError", e); }
  void SubDriverBindingFinish(const QVariantMap& r) override { Reply("SubDriverBindingFinish", r); }
  void SubDriverBindingError(const platform::Error& e) override { Fail("SubDriverBindingError", e); }
  void GetDriverStatusOver(const QList<QVariantMap>& r) override { Rows("GetDriverStatusOver", r); }
  void GetDriverBindStatusResultFinish(const QVariantMap& r) override { Reply("GetDriverBindStatusResultFinish", r); }
  void GetDriverBindStatusResultError(const platform::Error& e) override { Fail("GetDriverBindStatusResultError", e); }
  void UpdataDriverBindDataFinish(const QVariantMap& r) override { Reply("UpdataDriverBindDataFinish", r); }
  void UpdataDriverBindDataError(const platform::Error& e) override { Fail("UpdataDriverBindDataError", e); }
  void SubVehicleBindingFinish(const QVariantMap& r) override { Reply("SubVehicleBindingFinish", r); }
  void SubVehicleBindingError(const platform::Error& e) override { Fail("SubVehicleBindingError", e); }
  void GetVehicleStatusOver(const QList<QVariantMap>& r) override { Rows("GetVehicleStatusOver", r); }
  void GetVehicleBindStatusResultFinish(const QVariantMap& r) override { Reply("GetVehicleBindStatusResultFinish", r); }
  void GetVehicleBindStatusResultError(const platform::Error& e) override { Fail("GetVehicleBindStatusResultError", e); }
  void UpdataVehicleBindDataFinish(const QVariantMap& r) override { Reply("UpdataVehicleBindDataFinish", r); }
  void UpdataVehicleBindDataError(const platform::Error& e) override { Fail("UpdataVehicleBindDataError", e); }

  QStringList calls;
  QVariantMap reply;
  platform::Error error;
  QList<QVariantMap> rows;

 private:
  void Reply(const char* name, const QVariantMap& r) {
    calls << QString::fromLatin1(name);
    reply = r;
  }
  void Fail(const char* name, const platform::Error& e) {
    calls << QString::fromLatin1(name);
    error = e;
  }
  void Rows(const char* name, const QList<QVariantMap>& r) {
    calls << QString::fromLatin1(name);
    rows = r;
  }
};

// The binding objects against the stand-in, with a logged-in user and no main screen.
class BindingDataTest : public testing_support::UnlaunchedAppTest {
 protected:
  static inline const QString kZhang = QStringLiteral("13800138000");
  static inline const QString kWang = QStringLiteral("13900139000");

  void SetUp() override {
    UnlaunchedAppTest::SetUp();
    // Every log line goes to lines until TearDown resets the sink. The reset must happen before
    // the fixture dies, because the sink captures this.
    platform::SetLogSink([this](const QString& line) { lines << line; });
    // Each submitted notification's userInfo is appended to announced in arrival order. The
    // observer is registered under a guard on announcements_, a member that lives exactly as long
    // as the fixture.
    platform::NotificationCenter::Default().AddObserver(
        platform::Guard(&announcements_), BindingProcessing::kSubmittedNotification,
        [this](const platform::Notification& notification) { announced << notification.userInfo; });
  }
  void TearDown() override {
    // Releases the shared processing objects and data models, so each test begins without objects
    // left over by the previous one.
    MyMessageDataProcessingObject::MyMessageDataProcessingObjectdealloc();
    DriverDataProcessingObject::DriverDataProcessingObjectdealloc();
    VehicleDataProcessingObject::VehicleDataProcessingObjectdealloc();
    PersonalInformationDataModel::PersonalInformationDataModeldealloc();
    DriverInfoDataModel::DeallocDriverInfoDataModel();
    VehicleInfoDataModel::DeallocVehicleInfoDataModel();
    DriverDataModel::DeallocDriverDataModel();
    // Reset only after the releases above, so lines logged while they are released still reach
    // lines.
    platform::SetLogSink(nullptr);
    UnlaunchedAppTest::TearDown();
  }

  // Logs in through the user record and lets the message fetch that follows settle.
  void LogIn(const QString& account) {
    // Any account other than kZhang gets 654321. On failure, ASSERT_TRUE returns from this
    // function only, so the calling test carries on unless it checks for a fatal failure.
    user->SelectUserInfomation(account, account == kZhang ? QStringLiteral("123456") : QStringLiteral("654321"), {});
    ASSERT_TRUE(testing_support::RunUntil([&] { return user->GetIsLogin(); }));
    Settle();
    // The log is cleared after the login's own traffic, so LastRequest sees only what the test
    // itself caused.
    service->ClearLog();
  }
  // The predicate never holds, so this simply runs events until RunUntil's limit of 1 runs out.
  static void Settle() { testing_support::RunUntil([] { return false; }, 1); }

  // Runs until the recorder has been told `count` things.
  static bool Told(const std::shared_ptr<BindingRecorder>& recorder, int count = 1) {
    // True once at least count callbacks have arrived; extra callbacks do not make it fail.
    return testing_support::RunUntil([&] { return recorder->calls.size() >= count; });
  }

  void Examine(const QString& binding, const QStringList& rejected = {}, const QString& plate = {}) {
    const SimClient::Answer answer = SimClient(*service).Examine(Account(), binding, rejected, plate);
    ASSERT_EQ(answer.status, 200);
    ASSERT_TRUE(answer.json.value(QStringLiteral("IsSuccess")).toBool()) << answer.body.toStdString();
  }

  // Empty text when the user record has no account number, as before LogIn.
  QString Account() const { return user->AccountNumber.value_or(QString()); }

  // The last request to the path (the stand-in's log).
  platform::SimRequest LastRequest(const QString& path) const {
    const auto requests = service->RequestsTo(path);
    // A missing request is a non-fatal failure, and a default SimRequest is returned, so the test
    // continues and its later checks still report.
    EXPECT_FALSE(requests.empty()) << path.toStdString();
    return requests.empty() ? platform::SimRequest() : requests.back();
  }
  // Names of a multipart request's text parts and image parts.
  static QStringList TextPartNames(const platform::SimRequest& request);
  static QStringList ImagePartNames(const platform::SimRequest& request);

  static QImage Photo(const QColor& color) {
    // A small 64 by 48 picture of one colour, usable as a photo in multipart uploads.
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(color);
    return image;
  }

  QStringList lines;
  // What the processing objects announced as accepted by the office, in order.
  QList<QVariantMap> announced;

 private:
  QObject announcements_;
};

// Parts with no file name count as text. Sorting makes the result independent of the order in
// which the parts were sent.
inline QStringList BindingDataTest::TextPartNames(const platform::SimRequest& request) {
  QStringList names;
  for (const auto& part : request.parts) {
    if (part.fileName.isEmpty()) names << QString::fromUtf8(part.name);
  }
  names.sort();
  return names;
}

// The counterpart of TextPartNames: only the parts that carry a file name.
inline QStringList BindingDataTest::ImagePartNames(const platform::SimRequest& request) {
  QStringList names;
  for (const auto& part : request.parts) {
    if (!part.fileName.isEmpty()) names << QString::fromUtf8(part.name);
  }
  names.sort();
  return names;
}
