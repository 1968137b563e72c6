#pragma once

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

#include "business/BusinessControlCenter.h"
#include "shell/BusinessMessageView.h"
#include "business/DataEditorMainViewController.h"
#include "fields/DataEditorItemView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewTools.h"
#include "shell/ScreenDirectory.h"
#include "sim/OfficeService.h"
#include "tests/support/DropDownList.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/WindowTaps.h"

namespace testing_support {

// The application form page on the main screen, opened by the control centre from the
// stand-in's configurations or from items a test writes.
class DataEditorPageTest : public MainScreenTest {
 public:
  template <class T>
  static T* Field(const DataEditorMainViewController& page) {
    for (DataEditorItemView* field : page.Fields())
      if (auto* member = dynamic_cast<T*>(field)) return member;
    return nullptr;
  }

 protected:
  using Page = DataEditorMainViewController;

  void TearDown() override {
    for (BusinessMessageView* box : Notices()) box->Dismiss();
    BusinessControlCenter::BusinessControlCenterdealloc();
    MainScreenTest::TearDown();
  }

  // An item of a new application's page.
  static QVariantMap Item(const QString& key, const QVariantMap& more = {}) {
    QVariantMap item{{"Key", key}, {"NatureId", 1}, {"IsMust", true}};
    for (auto it = more.begin(); it != more.end(); ++it) item.insert(it.key(), it.value());
    return item;
  }

  // Opens a page of these items as the control centre would (step 1).
  std::shared_ptr<Page> Open(const QVariantList& items, bool audit = false, int postWay = 2) {
    BusinessControlCenter::GetBusinessControlCenter();
    auto screen = ScreenDirectory::Shared().Make(QStringLiteral("DataEditorMainViewController"));
    auto page = std::dynamic_pointer_cast<Page>(screen);
    if (!page) return nullptr;
    page->SetPostWay(postWay);
    page->SetTitleString(QStringLiteral("测试业务"));
    page->setFIsAuditBool(audit);
    page->setFStep(1);
    page->SetItemArray(items);
    Main().PushViewController(page);
    Settle();
    return Top<Page>();
  }

  // Starts the stand-in's business of this type through the control centre.
  std::shared_ptr<Page> OpenBusiness(const QString& typeId) {
    auto centre = BusinessControlCenter::GetBusinessControlCenter();
    centre->FBusinessID = typeId;
    centre->StarGetBusinessConfig();
    Loaded();
    return Top<Page>();
  }

  // Waits for the exchange in progress and lets the next screen show.
  void Loaded() {
    Settle();
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Settle();
  }

  // Lets run-loop posts (relayouts, the holder-nature switch) run.
  static void Turn() {
    VirtualClock().Advance(0);
    ProcessEvents();
  }

  static QStringList Keys(const Page& page) {
    QStringList keys;
    for (DataEditorItemView* field : page.Fields()) keys << field->objectName();
    return keys;
  }

  QList<BusinessMessageView*> Notices() {
    QList<BusinessMessageView*> shown;
    for (QWidget* view : Main().View()->findChildren<QWidget*>())
      if (auto* box = dynamic_cast<BusinessMessageView*>(view); box && box->isVisible()) shown << box;
    return shown;
  }
  QString NoticeText() {
    const auto shown = Notices();
    return shown.isEmpty() ? QString() : shown.last()->TextLabel()->Text();
  }
  void CloseNotice() {
    ASSERT_FALSE(Notices().isEmpty());
    platform::UserActions::Tap(Notices().last()->OkButton());
    ProcessEvents();
  }

  void Next(const Page& page) {
    platform::UserActions::Tap(page.FNextButton());
    ProcessEvents();
  }

  void Choose(const Page& page, platform::Button* selectButton, const QString& row) {
    // As a citizen would: the field brought into sight and its list opened, which the page
    // brings into sight itself.
    page.FMainScrollView()->ScrollViewToVisible(selectButton, false);
    TapInWindow(selectButton);
    Settle();
    ChooseListRow(page.FSelectPlateTypesTableView(), row);
  }

  const platform::SimRequest* LastRequest(const QString& path) {
    const auto& log = StandIn().RequestLog();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->path.compare(path, Qt::CaseInsensitive) == 0) return &*it;
    return nullptr;
  }

  // The request dictionary the page handed to the control centre for page 1.
  static QVariantMap HandedPage() {
    auto centre = BusinessControlCenter::Current();
    return centre ? centre->SavedPages().value(QStringLiteral("1")).toMap() : QVariantMap();
  }
};

}  // namespace testing_support
