#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <cstdio>
#include <memory>

#include "platform/core/Images.h"
#include "platform/core/RunLoop.h"
#include "platform/net/UrlConnection.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "app/AppAssembly.h"
#include "shell/AppDelegate.h"
#include "shell/GuidePageViewController.h"
#include "shell/StartPageViewController.h"

namespace {

// VEHICLE_OFFICE_SCREENSHOT=<file>: drive the start to the main screen without a person (the
// guide's enter button is tapped when the guide shows), write a picture of the window once the
// main screen has settled, and quit. Exits 1, with a picture of what is showing, when the main
// screen does not come up. VEHICLE_OFFICE_SCREENSHOT_SETTLE=0 (the benchmarks) writes the picture
// as soon as the main screen is up and no request is on the wire, looking every 5 ms. The
// picture's format follows the file's suffix (PNG when it names none).
class ScreenshotRun {
 public:
  explicit ScreenshotRun(QString path)
      : path_(std::move(path)), settle_(qEnvironmentVariable("VEHICLE_OFFICE_SCREENSHOT_SETTLE") != QLatin1String("0")) {
    total_.start();
  }

  void Start() {
    // Without settling, often enough to end within a few milliseconds of the main screen, and
    // seldom enough that the looking does not weigh on the start it measures.
    timer_ = platform::RunLoop::Every(settle_ ? 0.25 : 0.005, platform::Guard(), [this] { Poll(); });
  }

 private:
  static constexpr qint64 kGiveUpMs = 90000;
  static constexpr qint64 kSettleMs = 2000;
  static constexpr qint64 kSettleCapMs = 15000;

  void Poll() {
    auto app = AppDelegate::Shared();
    if (!app || !app->window) return;
    if (!app->HasLoadedMainController()) {
      TapGuideEnterButton(*app);
      if (!platform::AlertView::VisibleAlerts().isEmpty() && total_.elapsed() > kSettleMs * 5) {
        Finish(*app, 1, "an alert stopped the start");
      } else if (total_.elapsed() > kGiveUpMs) {
        Finish(*app, 1, "the main screen did not come up");
      }
      return;
    }
    if (!handedOver_.isValid()) handedOver_.start();
    // The main screen fills in from the network (weather, pictures); wait until that is quiet.
    const bool quiet = platform::UrlConnection::InFlightCount() == 0;
    quietPolls_ = quiet ? quietPolls_ + 1 : 0;
    if (!settle_ && quiet) return Finish(*app, 0, nullptr);
    if ((handedOver_.elapsed() > kSettleMs && quietPolls_ >= 4) || handedOver_.elapsed() > kSettleCapMs)
      Finish(*app, 0, nullptr);
  }

  void TapGuideEnterButton(AppDelegate& app) {
    if (tappedGuide_ || !app.FStartPageViewController) return;
    for (const auto& page : app.FStartPageViewController->FShowViewControllerArray) {
      auto guide = std::dynamic_pointer_cast<GuidePageViewController>(page);
      if (!guide || !guide->FEnterButton) continue;
      tappedGuide_ = true;
      std::printf("vehicle-office: first start, tapping the guide's enter button\n");
      std::fflush(stdout);
      guide->EnterButtonDown();
      return;
    }
  }

  void Finish(AppDelegate& app, int code, const char* why) {
    timer_.Cancel();
    const bool saved = platform::SaveSnapshot(app.window.get(), path_);
    if (why) std::fprintf(stderr, "vehicle-office: %s\n", why);
    std::printf("vehicle-office: screenshot %s %s\n", saved ? "written to" : "could not be written to",
                qPrintable(QFileInfo(path_).absoluteFilePath()));
    std::fflush(stdout);
    QApplication::exit(saved ? code : 1);
  }

  QString path_;
  bool settle_;
  platform::Timer timer_;
  QElapsedTimer total_;
  QElapsedTimer handedOver_;
  int quietPolls_ = 0;
  bool tappedGuide_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  // A browser view may be opened later: its engine, loaded after the application, starts only
  // where the application made the shared GL context.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vehicle-office"));
  QApplication::setApplicationDisplayName(QStringLiteral("车管所"));
  platform::LimitPictureAllocations();
  // The window's icon, and the one the desktop shows beside the app's notifications.
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/resources/AppIcon.png")));
  // One font with CJK glyphs everywhere, where the machine has it.
  const QString family = QStringLiteral("WenQuanYi Micro Hei");
  if (QFontDatabase::families().contains(family)) {
    QFont font(family);
    font.setPixelSize(14);
    QApplication::setFont(font);
  }

  AssembleApp();
  auto delegate = std::make_shared<AppDelegate>();
  AppDelegate::SetShared(delegate);
  delegate->didFinishLaunchingWithOptions({});

  std::unique_ptr<ScreenshotRun> screenshot;
  if (const QString path = qEnvironmentVariable("VEHICLE_OFFICE_SCREENSHOT"); !path.isEmpty()) {
    screenshot = std::make_unique<ScreenshotRun>(path);
    screenshot->Start();
  }

  const int status = QApplication::exec();
  screenshot.reset();
  AppDelegate::SetShared(nullptr);
  delegate.reset();
  return status;
}
