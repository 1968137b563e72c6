#include <gtest/gtest.h>

#include "platform/services/RecordingSystem.h"
#include "platform/ui/AlertView.h"
#include "shell/OutsideAddress.h"
#include "shell/PhoneCall.h"
#include "tests/support/TestSupport.h"

namespace {

QStringList AlertMessages() {
  QStringList messages;
  for (platform::AlertView* alert : platform::AlertView::VisibleAlerts()) messages << alert->Message();
  return messages;
}

struct AddressCase {
  const char* address;
  bool deviceCalls;
  const char* opened;  // what reached the system; "" for nothing
  const char* told;    // the alert the citizen reads; "" for none
};

// Every page's outside address takes one road: numbers to the call, web addresses to the
// browser. A refusal always names a number to dial, and no number is never offered as one.
TEST(OutsideAddressTest, NumbersAreCalledWebAddressesOpenedAndTheCitizenToldWhatFailed) {
  const AddressCase cases[] = {
      {"tel:0990-12345678", true, "tel:0990-12345678", ""},
      {"TEL:0990-12345678", true, "tel:0990-12345678", ""},
      {"tel://0990-12345678", true, "tel:0990-12345678", ""},
      {"tel://0990-12345678/", true, "tel:0990-12345678", ""},
      {"tel://0990-12345678", false, "", "当前设备不能拨打电话，请用手机拨打0990-12345678"},
      {"tel://", true, "", PhoneCall::kNoNumberText},
      {"tel:0990-12345678", false, "", "当前设备不能拨打电话，请用手机拨打0990-12345678"},
      {"tel:", true, "", PhoneCall::kNoNumberText},
      {"tel:%20", false, "", PhoneCall::kNoNumberText},
      {"https://office.example/guide", false, "https://office.example/guide", ""},
      {"file:///etc/passwd", true, "", ""},
      {"sms:10086", true, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.address) + (c.deviceCalls ? "" : " on a device that cannot call"));
    auto& system = platform::RecordingSystem::InstallNew();
    system.SetCanCall(c.deviceCalls);
    OutsideAddress::Open(QUrl(QString::fromUtf8(c.address)));
    testing_support::VirtualClock().Advance(0);
    EXPECT_EQ(system.OpenedUrls(), *c.opened ? QList<QUrl>{QUrl(QString::fromUtf8(c.opened))} : QList<QUrl>{});
    EXPECT_EQ(AlertMessages(), *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{});
    for (platform::AlertView* alert : platform::AlertView::VisibleAlerts()) {
      EXPECT_EQ(alert->Title(), QStringLiteral("提示"));
      alert->DismissWithClickedButtonIndex(0, false);
    }
    testing_support::ProcessEvents();
  }
}

}  // namespace
