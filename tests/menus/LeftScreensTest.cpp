#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <memory>

#include "account/login/RegisterVerifyViewController.h"
#include "platform/core/Images.h"
#include "platform/net/UrlConnection.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewTools.h"
#include "shell/ScreenDirectory.h"
#include "sim/OfficeService.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/WindowTaps.h"

using testing_support::ProcessEvents;
using testing_support::RunUntil;
using testing_support::VirtualClock;

namespace {

// Held back by the stand-in until the test moves the clock past it.
constexpr double kHeldSeconds = 30;

platform::SimResponse Held(platform::SimResponse response) {
  response.delaySeconds = kHeldSeconds;
  return response;
}

platform::SimResponse StoredPhoto() {
  QImage photo(40, 30, QImage::Format_RGB32);
  photo.fill(Qt::darkCyan);
  return Held(platform::SimResponse::Text(platform::EncodeJpeg(photo, 0.9), 200, "image/jpeg"));
}

// A screen that starts something and waits for it: opened by name at depth 1, it sends to
// `route` as it shows, or when the citizen does what `start` does. `prepare` gives it what it
// reads, with a path of its own per run (a photo once downloaded would come from the cache).
struct Waiting {
  const char* screen;
  QString route;
  std::function<platform::SimResponse()> answer;
  std::function<QVariant(const QString& route)> prepare;
  std::function<void(platform::ViewController&)> start;
};

// What the stack does with the screen it leaves: the screen is released on the run loop, its
// views are deleted once real events are pumped. The answer comes after either.
enum class Order { ScreenReleasedFirst, ViewsDeletedFirst };

using LeftScreensTest = testing_support::MainScreenTest;

QVariant PersonalRecordWithPhoto(const QString& route) {
  AppDelegate::Shared()->FUserInformationObject->Frontphoto = route;
  return {};
}

QVariant LicenceRowWithPhoto(const QString& route) {
  return QVariantMap{{"DriverNumber", "990104198805124315"}, {"ArchivesID", "990100123456"},
                     {"QuasiDriving1", "C1"}, {"LicensingDate", "2018-05-12 00:00:00"}, {"Driverphoto", route}};
}

QVariant PlatePickupQuery(const QString&) { return QStringLiteral("号牌领取查询"); }

QVariant Nothing(const QString&) { return {}; }

// The code typed and sent; the wait for a new code counts down meanwhile.
void SendCode(platform::ViewController& screen) {
  auto& verify = dynamic_cast<RegisterVerifyViewController&>(screen);
  platform::UserActions::TypeText(verify.FIdentifyingTextField, QStringLiteral("123456"));
  testing_support::TapInWindow(verify.FSendButton);
}

const Waiting kWaiting[] = {
    // The stored photos download while the citizen goes home.
    {"ShowPersonalInformationViewController", QStringLiteral("/Upload/test/front-%1.jpg"), StoredPhoto,
     PersonalRecordWithPhoto, {}},
    {"DriverExamineSuccessViewController", QStringLiteral("/Upload/test/licence-%1.jpg"), StoredPhoto,
     LicenceRowWithPhoto, {}},
    // The request holds its screen until it answers; the answer fills the help bubble and starts
    // its countdown.
    {"LicensePlateReceiveViewController", QStringLiteral("/api/HelpApi/GetByCode"),
     [] {
       return Held(platform::SimResponse::Json(QVariantMap{
           {"IsSuccess", true},
           {"Data", QVariantMap{{"Prompt", QStringLiteral("业务办理时间即您在车管所受理业务的日期")}, {"PromptTime", 3}}}}));
     },
     PlatePickupQuery, {}},
    // The activation holds its screen, whose countdown for a new code goes on meanwhile.
    {"RegisterVerifyViewController", QStringLiteral("/api/AccountApi/ActivationAccount"),
     [] {
       return Held(platform::SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"Message", QStringLiteral("验证码错误")}}));
     },
     Nothing, SendCode},
};

// The registration's verification screen is pushed by the registration, not opened by name.
std::shared_ptr<platform::ViewController> Make(const char* screen, const QVariant& argument) {
  if (QLatin1String(screen) == QLatin1String("RegisterVerifyViewController"))
    return std::make_shared<RegisterVerifyViewController>(AppDelegate::GetxibFileNameWithName(QString::fromLatin1(screen)));
  return ScreenDirectory::Shared().Make(QString::fromLatin1(screen), argument);
}

TEST_F(LeftScreensTest, WhatAScreenWaitsForComesLateToNothingFreedWhenTheCitizenGoesHome) {
  int run = 0;
  for (const Order order : {Order::ScreenReleasedFirst, Order::ViewsDeletedFirst}) {
    for (const Waiting& waiting : kWaiting) {
      SCOPED_TRACE(std::string(waiting.screen) + (order == Order::ScreenReleasedFirst ? ", screen first" : ", views first"));
      const QString route = waiting.route.contains(QLatin1String("%1")) ? waiting.route.arg(++run) : waiting.route;
      StandIn().ClearLog();
      StandIn().Override(route, waiting.answer());
      const QVariant argument = waiting.prepare(route);
      Main().PushViewController(Make(waiting.screen, argument));
      Settle();
      ASSERT_EQ(Main().Depth(), 1);
      std::weak_ptr<platform::ViewController> left = Main().TopViewController();
      if (waiting.start) waiting.start(*left.lock());
      ASSERT_TRUE(RunUntil([&] { return StandIn().RequestsTo(route).size() == 1; }));
      QList<QPointer<QWidget>> views{left.lock()->View()};
      for (QWidget* view : left.lock()->View()->findChildren<QWidget*>()) views.append(view);
      auto viewsLeft = [&views] {
        return std::count_if(views.begin(), views.end(), [](const QPointer<QWidget>& view) { return !view.isNull(); });
      };

      Main().BackRootView(false);
      if (order == Order::ViewsDeletedFirst) ProcessEvents();
      VirtualClock().Advance(kHeldSeconds);
      // A screen nothing holds is gone with its views before any of them can be reached.
      if (left.expired()) {
        EXPECT_EQ(viewsLeft(), 0);
      }
      ASSERT_TRUE(RunUntil([] { return platform::UrlConnection::InFlightCount() == 0; }));
      Settle();

      EXPECT_TRUE(left.expired());
      EXPECT_EQ(viewsLeft(), 0);
      EXPECT_EQ(Main().Depth(), 0);
      EXPECT_TRUE(platform::IsUserInteractionEnabled(Main().FLeftButtonView()));
      StandIn().ClearOverride(route);
    }
  }
}

}  // namespace
