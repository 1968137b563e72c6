/*
 * Checks that the sync and correction requests put up a loading overlay as soon as they start and
 * take it down once their delegate is told, even when the reply reports failure. The fixture reads
 * each visible overlay as a Title|Message string. After each test it releases the three shared
 * instances the requests use, so every test starts from new ones. StatusAsker serves as the
 * delegate for both requests and counts its callbacks in told.
 */
#include "account/binding/BindingDelegates.h"
#include "account/personal/MyMessageDataProcessingObject.h"
#include "account/personal/PersonalInformationDataModel.h"
#include "account/vehicle/VehicleDataProcessingObject.h"
#include "platform/ui/LoadingOverlay.h"
#include "tests/support/MainScreenTest.h"

namespace {

class BindingOverlayTest : public testing_support::MainScreenTest {
 protected:
  void TearDown() override {
    // The shared instances are released before the base teardown so the next test gets new ones.
    MyMessageDataProcessingObject::MyMessageDataProcessingObjectdealloc();
    VehicleDataProcessingObject::VehicleDataProcessingObjectdealloc();
    PersonalInformationDataModel::PersonalInformationDataModeldealloc();
    MainScreenTest::TearDown();
  }
  static QStringList Overlays() {
    QStringList shown;
    for (platform::LoadingOverlay* overlay : platform::LoadingOverlay::VisibleOverlays())
      shown << overlay->Title() + "|" + overlay->Message();
    return shown;
  }
};

class StatusAsker : public GetMyMessageStatusDelegate, public UpdataVehicleBindDataDelegate {
 public:
  void GetMyMessageStatusOver() override { ++told; }
  void UpdataVehicleBindDataFinish(const QVariantMap&) override { ++told; }
  int told = 0;
};

TEST_F(BindingOverlayTest, RequestsShowTheOverlayUntilTheirAnswer) {
  ASSERT_TRUE(LogIn());
  struct Case {
    const char* name;
    const char* path;
    const char* shown;
    std::function<void(const std::shared_ptr<StatusAsker>&)> start;
  };
  const Case cases[] = {
      {"sync", "/api/AccountApi/GetUser", "提示|正在请求数据...",
       [](const std::shared_ptr<StatusAsker>& asker) {
         MyMessageDataProcessingObject::GetMyMessageDataProcessingObject()->GetMyMessageStatus(asker);
       }},
      {"correction", "/api/VehicleApi/PostUpdate", "提示|正在提交数据...",
       [](const std::shared_ptr<StatusAsker>& asker) {
         VehicleDataProcessingObject::GetVehicleDataProcessingObject()->UpdataVehicleBindData(asker);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 3-second delay holds the reply back long enough for the overlay to be read right after
    // the start. The IsSuccess false body shows that a failed answer also removes it.
    StandIn().Override(c.path, [](const platform::SimRequest&) {
      platform::SimResponse response = platform::SimResponse::Json(QVariantMap{{"IsSuccess", false}});
      response.delaySeconds = 3;
      return response;
    });
    auto asker = std::make_shared<StatusAsker>();
    c.start(asker);
    EXPECT_EQ(Overlays(), QStringList{QString::fromUtf8(c.shown)});
    ASSERT_TRUE(testing_support::RunUntil([&] { return asker->told == 1; }));
    EXPECT_TRUE(Overlays().isEmpty());
  }
}

}  // namespace
