/*
 * Tests the view-controller layer: the root view is built lazily, and the controller owns it;
 * ClearView detaches the views; Window swaps its root controller and drives the appear and
 * disappear calls; Device settings parse the system version; NavigationController presents over a
 * virtual clock; and an alert must not reach a delegate controller that is gone.
 * RecordingController appends each life-cycle call to a vector that the fixture owns, so each test
 * compares the exact order of calls. TearDown resets Device after every test, so a screen size or
 * version set by one test never reaches the next.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <memory>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using testing_support::VirtualClock;

namespace {

// Records the order of its life-cycle calls.
class RecordingController : public ViewController {
 public:
  // The log pointer is borrowed, not owned; the fixture's vector outlives every controller made
  // within a test body.
  explicit RecordingController(std::vector<std::string>* log, const QString& nib = QString())
      : ViewController(nib), log_(log) {}
  // Builds a 320x568 root holding a label tagged 7, the tag the tests later find with ViewWithTag;
  // SetView installs the root as this controller's view.
  void LoadView() override {
    log_->push_back("LoadView");
    auto* view = new platform::View(QRect(0, 0, 320, 568));
    auto* label = new Label(QRect(10, 10, 200, 20), view);
    SetTag(label, 7);
    SetView(view);
  }
  void viewDidLoad() override { log_->push_back("viewDidLoad"); }
  void viewWillAppear(bool) override { log_->push_back("viewWillAppear"); }
  void viewDidAppear(bool) override { log_->push_back("viewDidAppear"); }
  void viewWillDisappear(bool) override { log_->push_back("viewWillDisappear"); }
  void viewDidDisappear(bool) override { log_->push_back("viewDidDisappear"); }

 private:
  std::vector<std::string>* log_;
};

class ViewControllerTest : public testing::Test {
 protected:
  // Restores the defaults that the version test checks at its end: 320x568 and "8.0".
  void TearDown() override { Device::Reset(); }
  std::vector<std::string> log_;
};

TEST_F(ViewControllerTest, RootViewIsBuiltOnFirstUseAndLoadedOnce) {
  auto controller = std::make_shared<RecordingController>(&log_, "StartPageViewController_iPhone");
  EXPECT_EQ(controller->NibName(), "StartPageViewController_iPhone");
  EXPECT_FALSE(controller->IsViewLoaded());
  EXPECT_TRUE(log_.empty());

  // The first call runs LoadView and then viewDidLoad; the second returns the same widget and logs
  // nothing, so the log holds exactly two entries.
  QWidget* view = controller->View();
  QWidget* again = controller->View();

  EXPECT_EQ(view, again);
  EXPECT_EQ(log_, (std::vector<std::string>{"LoadView", "viewDidLoad"}));
  EXPECT_NE(ViewWithTag(view, 7), nullptr);
}

TEST_F(ViewControllerTest, ControllerDeletesItsViewWithItself) {
  auto controller = std::make_shared<RecordingController>(&log_);
  QPointer<QWidget> view = controller->View();
  QWidget parent;
  // The controller's view is parented to a stack widget; deleting the controller must delete the
  // view and leave the parent with no subviews, which the QPointer reports as null.
  AddSubview(&parent, view);

  controller.reset();

  EXPECT_TRUE(view.isNull());
  EXPECT_TRUE(Subviews(&parent).isEmpty());
}

// A screen cleared as its container leaves it may still be answered: its views live while it
// does, out of its root view, and go with it. Another screen's root view inside is that one's.
TEST_F(ViewControllerTest, ClearedViewsLiveWithTheControllerOutOfItsView) {
  auto controller = std::make_shared<RecordingController>(&log_);
  QWidget* root = controller->View();
  QPointer<QWidget> label = ViewWithTag(root, 7);
  auto deeper = std::make_shared<RecordingController>(&log_);
  QPointer<QWidget> deeperRoot = deeper->View();
  AddSubview(root, deeperRoot);

  // Pending events are processed before the checks, so they run only after any work ClearView left
  // queued.
  controller->ClearView();
  testing_support::ProcessEvents();

  EXPECT_TRUE(Subviews(root).isEmpty());
  ASSERT_FALSE(label.isNull());
  EXPECT_FALSE(label->isVisible());
  EXPECT_FALSE(IsDescendant(label, root));
  ASSERT_FALSE(deeperRoot.isNull());
  EXPECT_EQ(deeperRoot->parentWidget(), nullptr);

  // Deleting the controller takes the label with it, but deeperRoot belongs to deeper and survives
  // until deeper is reset.
  controller.reset();
  EXPECT_TRUE(label.isNull());
  EXPECT_FALSE(deeperRoot.isNull());
  deeper.reset();
  EXPECT_TRUE(deeperRoot.isNull());
}

TEST_F(ViewControllerTest, WindowIsScreenSizedAndSwapsItsRootController) {
  Window window;
  // A new Window takes the current Device screen size, here the default.
  EXPECT_EQ(window.size(), QSize(320, 568));
  auto first = std::make_shared<RecordingController>(&log_);
  std::vector<std::string> secondLog;
  auto second = std::make_shared<RecordingController>(&secondLog);

  window.SetRootViewController(first);
  window.MakeKeyAndVisible();
  EXPECT_EQ(Window::KeyWindow(), &window);
  EXPECT_EQ(first->View()->parentWidget(), &window);
  EXPECT_EQ(first->View()->geometry(), QRect(0, 0, 320, 568));

  // The swap logs viewWillDisappear and viewDidDisappear for the first controller; the second one
  // logs to secondLog, so log_ holds the first controller's six calls only.
  window.SetRootViewController(second);

  EXPECT_EQ(log_, (std::vector<std::string>{"LoadView", "viewDidLoad", "viewWillAppear", "viewDidAppear",
                                            "viewWillDisappear", "viewDidDisappear"}));
  EXPECT_EQ(window.RootViewController(), second);
  EXPECT_EQ(second->View()->parentWidget(), &window);
  // The old root keeps its view for later use.
  EXPECT_TRUE(first->IsViewLoaded());
  EXPECT_EQ(first->View()->parentWidget(), nullptr);
}

TEST_F(ViewControllerTest, ScreenSizeAndSystemVersionAreSettable) {
  Device::SetScreenSize(QSize(320, 480));
  Device::SetSystemVersion("6.1");
  Window window;
  EXPECT_EQ(window.size(), QSize(320, 480));
  EXPECT_DOUBLE_EQ(Device::SystemVersionNumber(), 6.1);
  // The leading "major" or "major.minor"; anything else before it gives 0.
  const struct {
    const char* version;
    double number;
  } cases[] = {{"8.3.1", 8.3}, {" 10.2 beta", 10.2}, {"7", 7.0}, {"9.", 9.0}, {"11.x", 11.0},
               {"", 0.0},      {"v8.0", 0.0},       {".5", 0.0}, {"12.04", 12.04}};
  for (const auto& c : cases) {
    Device::SetSystemVersion(c.version);
    EXPECT_DOUBLE_EQ(Device::SystemVersionNumber(), c.number) << c.version;
  }
  // Called here so the defaults can be checked inside the test; TearDown resets again afterwards.
  Device::Reset();
  EXPECT_EQ(Device::ScreenSize(), QSize(320, 568));
  EXPECT_EQ(Device::SystemVersion(), "8.0");
}

TEST_F(ViewControllerTest, NavigationControllerHostsRootAndPresentsOverEverything) {
  Window window;
  auto main = std::make_shared<RecordingController>(&log_);
  auto navigation = std::make_shared<NavigationController>(main);
  window.SetRootViewController(navigation);
  window.MakeKeyAndVisible();
  EXPECT_TRUE(IsDescendant(main->View(), navigation->View()));
  EXPECT_EQ(main->View()->geometry(), window.rect());

  std::vector<std::string> pickerLog;
  auto picker = std::make_shared<RecordingController>(&pickerLog);
  bool presented = false;
  // Animated, so the completion runs only after the virtual clock advances the 0.3 seconds of the
  // slide-up.
  navigation->PresentViewController(picker, true, [&] { presented = true; });

  EXPECT_EQ(picker->View()->window(), &window);
  EXPECT_FALSE(presented);  // the slide-up runs on the clock
  VirtualClock().Advance(0.3);
  EXPECT_TRUE(presented);
  EXPECT_EQ(picker->View()->geometry(), window.rect());
  EXPECT_EQ(navigation->PresentedViewController(), picker);
  EXPECT_EQ(picker->PresentingViewController(), navigation);

  bool dismissed = false;
  // Not animated, so the completion has already run when the call returns, and pickerLog shows one
  // full appear and disappear cycle.
  picker->DismissViewController(false, [&] { dismissed = true; });
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(navigation->PresentedViewController(), nullptr);
  EXPECT_EQ(pickerLog, (std::vector<std::string>{"LoadView", "viewDidLoad", "viewWillAppear", "viewDidAppear",
                                                 "viewWillDisappear", "viewDidDisappear"}));
}

// A screen that is its alert's delegate and goes away before the alert is answered.
class AlertingController : public ViewController, public AlertViewDelegate {
 public:
  // The counter belongs to the test, which expects it to stay 0.
  explicit AlertingController(int* calls) : calls_(calls) {}
  void ClickedButtonAtIndex(AlertView*, int) override { ++*calls_; }

 private:
  int* calls_;
};

TEST_F(ViewControllerTest, DelegateThatIsAGoneControllerIsNotCalled) {
  int calls = 0;
  auto controller = std::make_shared<AlertingController>(&calls);
  // The alert takes the controller's raw pointer as its delegate; after the reset below,
  // TapButton(0) must not reach it, and the alert must leave VisibleAlerts.
  auto* alert = new AlertView("提示", "text", controller.get(), {"确定"});
  alert->Show();
  controller.reset();

  alert->TapButton(0);

  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
}

}  // namespace
