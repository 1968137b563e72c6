#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <cstdio>
#include <malloc.h>
#include <memory>

#include "platform/core/Images.h"
#include "platform/core/RunLoop.h"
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
// start has come to rest there (the hand-over's transition over, the main screen filled in from
// the network: AppDelegate::IsMainScreenSettled), and quit. Exits 1, with a picture of what is
// showing, when the main screen does not come to rest within 90 s or an alert stops the start.
// The picture's format follows the file's suffix (PNG when it names none).
class ScreenshotRun {
 public:
  explicit ScreenshotRun(QString path) : path_(std::move(path)) { total_.start(); }

  // The run looks whenever the event loop has done what it had to and is about to wait: whatever
  // moves the start on (an answer, a picture, a frame of the transition) is an event that wakes
  // the loop, so nothing polls, and a start that waits (the pause of a later start) costs
  // nothing. The limits have wake-ups of their own.
  void Start() {
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &context_,
                     [this] { Look(); });
    alertLimit_ = platform::RunLoop::After(kAlertMs / 1000.0, platform::Guard(&context_), [this] { Look(); });
    giveUp_ = platform::RunLoop::After(kGiveUpMs / 1000.0, platform::Guard(&context_), [this] { Look(); });
  }

 private:
  static constexpr qint64 kGiveUpMs = 90000;
  static constexpr qint64 kAlertMs = 10000;

  enum class Step { None, TapGuide, Done, AlertStopped, GaveUp };

  Step Due() const {
    auto app = AppDelegate::Shared();
    if (finished_ || !app || !app->window) return Step::None;
    if (app->IsMainScreenSettled()) return Step::Done;
    if (total_.elapsed() > kGiveUpMs) return Step::GaveUp;
    if (app->HasLoadedMainController()) return Step::None;
    if (!tappedGuide_ && Guide(*app)) return Step::TapGuide;
    if (total_.elapsed() > kAlertMs && !platform::AlertView::VisibleAlerts().isEmpty()) return Step::AlertStopped;
    return Step::None;
  }

  // Decides in the dispatcher's hook; acts on the next turn of the loop, as any event would.
  void Look() {
    if (acting_ || Due() == Step::None) return;
    acting_ = true;
    platform::RunLoop::Post(platform::Guard(&context_), [this] {
      acting_ = false;
      Act();
    });
  }

  void Act() {
    auto app = AppDelegate::Shared();
    switch (Due()) {
      case Step::None: return;
      case Step::TapGuide: {
        tappedGuide_ = true;
        std::printf("vehicle-office: first start, tapping the guide's enter button\n");
        std::fflush(stdout);
        Guide(*app)->EnterButtonDown();
        return;
      }
      case Step::Done: return Finish(*app, 0, nullptr);
      case Step::AlertStopped: return Finish(*app, 1, "an alert stopped the start");
      case Step::GaveUp:
        return Finish(*app, 1,
                      app->HasLoadedMainController() ? "the main screen did not fill in" : "the main screen did not come up");
    }
  }

  static std::shared_ptr<GuidePageViewController> Guide(const AppDelegate& app) {
    if (!app.FStartPageViewController) return nullptr;
    for (const auto& page : app.FStartPageViewController->FShowViewControllerArray) {
      auto guide = std::dynamic_pointer_cast<GuidePageViewController>(page);
      if (guide && guide->FEnterButton) return guide;
    }
    return nullptr;
  }

  // The picture is what the window shows once it has painted all there was to paint.
  void Finish(AppDelegate& app, int code, const char* why) {
    finished_ = true;
    alertLimit_.Cancel();
    giveUp_.Cancel();
    const bool saved = platform::SaveWindowPicture(app.window.get(), path_);
    if (why) std::fprintf(stderr, "vehicle-office: %s\n", why);
    std::printf("vehicle-office: screenshot %s %s\n", saved ? "written to" : "could not be written to",
                qPrintable(QFileInfo(path_).absoluteFilePath()));
    std::fflush(stdout);
    QApplication::exit(saved ? code : 1);
  }

  QString path_;
  QObject context_;
  platform::Timer alertLimit_;
  platform::Timer giveUp_;
  QElapsedTimer total_;
  bool tappedGuide_ = false;
  bool acting_ = false;
  bool finished_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  // Pictures the size of the window come and go all through the start (each picture decoded,
  // the hand-over's two pictures of the window, the screenshot's): the allocator keeps them and
  // the memory they free on its heap, so the next one takes the pages the last one left instead
  // of fresh ones from the kernel, which it has to fault in and clear one page at a time (that
  // cost more than drawing them). Larger blocks (a photo) still get memory of their own.
  mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
  // A browser view may be opened later: its engine, loaded after the application, starts only
  // where the application made the shared GL context.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vehicle-office"));
  QApplication::setApplicationDisplayName(QStringLiteral("车管所"));
  platform::LimitPictureAllocations();
  // The window's icon, and the one the desktop shows beside the app's notifications.
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/resources/AppIcon.png")));
  // One font with CJK glyphs everywhere, where the machine has it. Its glyphs are drawn unhinted,
  // as the phone draws them: hinting each glyph cost more than the rest of drawing the text.
  const QString family = QStringLiteral("WenQuanYi Micro Hei");
  QFont font = QApplication::font();
  if (QFontDatabase::families().contains(family)) {
    font = QFont(family);
    font.setPixelSize(14);
  }
  font.setHintingPreference(QFont::PreferNoHinting);
  QApplication::setFont(font);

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
