#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "account/login/UserInformationObject.h"
#include "api/BaseURLObject.h"
#include "news/MessageHandleObject.h"
#include "shell/AppDelegate.h"
#include "sim/OfficeService.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

// The application delegate as it publishes its objects, without a launch: the stand-in as the
// base address, a user record and a message handler, and no main screen (the objects under test
// must not need one). Fixtures set the device token they want after SetUp.
class UnlaunchedAppTest : public testing::Test {
 protected:
  void SetUp() override {
    service = StartStandIn();
    auto urls = std::make_shared<BaseURLObject>();
    urls->SetURLData({{"base", service->BaseUrl()}});
    BaseURLObject::SetCurrent(urls);
    app = std::make_shared<AppDelegate>();
    app->FUserInformationObject = user = std::make_shared<UserInformationObject>();
    app->FMessageHandleObject = handler = std::make_shared<MessageHandleObject>();
    AppDelegate::SetShared(app);
  }
  void TearDown() override {
    AppDelegate::SetShared(nullptr);
    BaseURLObject::SetCurrent(nullptr);
  }

  std::unique_ptr<platform::OfficeService> service;
  std::shared_ptr<AppDelegate> app;
  std::shared_ptr<UserInformationObject> user;
  std::shared_ptr<MessageHandleObject> handler;
};

}  // namespace testing_support
