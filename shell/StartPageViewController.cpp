/*
 * Runs the start sequence as a chain of asynchronous requests, each answer starting the next step:
 * the service configuration (or the stored copy if it fails), the version check with an optional
 * update panel, the advertising picture, then the first-run guide or a timed pause, and finally
 * the hand-over to the main view controller. Requests get Self() as their delegate, so the page
 * must be owned by a shared_ptr and viewDidLoad must have run before the chain starts. Every
 * answer handler first drops the answer once the application the page started for has ended. The
 * flags advertisingStarted_ and handedOver_ let the advertising step and the hand-over run once,
 * whichever of the several paths reaches them.
 */
#include "shell/StartPageViewController.h"

#include <QUrl>

#include "api/BaseURLObject.h"
#include "api/DownFileFormServer.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Values.h"
#include "platform/net/UrlConnection.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/System.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/ShadedPanel.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AdvertisingPageViewController.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "store/ServiceConfigTableEdit.h"

using platform::Device;

namespace {

// Checked in this order, and the first missing, null, empty or refused key fails the whole
// configuration. Each value must also parse as a strict URL with a host and a transport
// UrlConnection allows.
const char* const kRequiredKeys[] = {"base", "vovu", "fenxiang", "zhifubao"};

// The left panel button shows the ignore image while the tick box is selected and the remind image
// otherwise; the checked image is the tick box's Selected look.
const char* const kIgnoreImage = "版本更新_忽略.png";
const char* const kRemindImage = "版本更新_下次提醒.png";
const char* const kCheckedImage = "Quenmara_个人中心_勾选框2.png";

// The update panel is laid out in this fixed box and centred by LoadUpdateView. On a 320-wide
// screen it sits (320 - 280) / 2 = 20 units from each side.
constexpr int kPanelWidth = 280;
constexpr int kPanelHeight = 300;

// Pads and 480-high screens take the shorter background pictures; every other screen size takes
// the 568-high ones.
bool IsShortScreen() { return Device::IsPad() || Device::ScreenSize().height() == 480; }

// A Library file is addressed as the library folder, a slash, then the given name.
QString LibraryFile(const char* name) { return platform::LibraryFolder() + QLatin1Char('/') + QLatin1String(name); }

// Image names are UTF-8 literals, so they must be decoded as UTF-8 rather than Latin-1.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The versions the citizen chose to ignore: a list that cannot be read is set aside, so ticking
// the box again does not write over his earlier choices.
QVariantList IgnoredVersionList() {
  // Any read that yields no value gives an empty list, so a first run starts with nothing ignored.
  const QString path = LibraryFile(StartPageViewController::kIgnoredVersionsFile);
  return platform::ReadKeptPlist(path, QMetaType::QVariantList).value.value_or(QVariant()).toList();
}

// A character is written in at most 5 bytes ("&amp;"): a kept version reads back in any number.
static_assert(5 * StartPageViewController::kIgnoredVersionLength <= platform::kPlistTextBytesReadInAnyNumber);

// Both the saved entry and the lookup in CheckTheVersion go through this cut, so a server text
// longer than the limit still matches its own kept form.
QString KeptVersion(const QString& version) {
  return platform::LeftWhole(version, StartPageViewController::kIgnoredVersionLength);
}

}  // namespace

StartPageViewController::StartPageViewController(const QString& nibName) : ViewController(nibName) {}

// Cancelling stops a pending pause from calling EnterButtonDown after the page is gone.
StartPageViewController::~StartPageViewController() { pause_.Cancel(); }

// shared_from_this needs the page to be owned by a shared_ptr already; without one it throws
// std::bad_weak_ptr.
std::shared_ptr<StartPageViewController> StartPageViewController::Self() {
  return std::static_pointer_cast<StartPageViewController>(shared_from_this());
}

// What the nib held: the background picture, the version label and the update panel.
void StartPageViewController::LoadView() {
  // The root view fills the screen in black; every outlet below is a child of it or of the update
  // panel.
  const QSize screen = Device::ScreenSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), screen));
  platform::SetBackgroundColor(root, Qt::black);
  SetView(root);

  FBackImageView = new platform::ImageView(QRect(QPoint(0, 0), screen), root);
  FBackImageView->setObjectName(QStringLiteral("FBackImageView"));

  FTheVersionNumberLabel = new platform::Label(QRect(0, screen.height() - 40, screen.width(), 20), root);
  FTheVersionNumberLabel->setObjectName(QStringLiteral("FTheVersionNumberLabel"));
  FTheVersionNumberLabel->SetTextAlignment(Qt::AlignHCenter);
  FTheVersionNumberLabel->SetTextColor(QColor(255, 255, 255, 200));
  FTheVersionNumberLabel->SetFont(platform::SystemFont(12));

  // The panel is created at the origin; LoadUpdateView later moves it over its shade to the screen
  // centre.
  FUpdateView = new platform::View(QRect(0, 0, kPanelWidth, kPanelHeight), root);
  FUpdateView->setObjectName(QStringLiteral("FUpdateView"));
  platform::SetBackgroundColor(FUpdateView, Qt::white);
  platform::SetCornerRadius(FUpdateView, 8);

  auto* title = new platform::Label(QRect(0, 14, kPanelWidth, 24), FUpdateView);
  title->SetText(QStringLiteral("发现新版本"));
  title->SetFont(platform::BoldSystemFont(18));
  title->SetTextAlignment(Qt::AlignHCenter);
  title->SetTextColor(platform::ColorWithRGB(47, 59, 77));

  // The notes area is read-only and stays empty until GetUpdates answers with a description.
  FupdateTextView = new platform::TextView(QRect(20, 50, kPanelWidth - 40, 148), FUpdateView);
  FupdateTextView->setObjectName(QStringLiteral("FupdateTextView"));
  FupdateTextView->SetEditable(false);
  FupdateTextView->SetFont(platform::SystemFont(14));
  FupdateTextView->SetTextColor(platform::ColorWithRGB(80, 80, 80));

  // This small square is the tick box: FokButton flips its selected state, and LoadUpdateView
  // binds the checked image to that state.
  FOkButton = new platform::Button(QRect(20, 212, 20, 20), FUpdateView);
  FOkButton->setObjectName(QStringLiteral("FOkButton"));
  platform::SetBorder(FOkButton, 1, platform::ColorWithRGB(160, 160, 160));
  FOkButton->AddAction([this] { FokButton(); });

  auto* checkLabel = new platform::Label(QRect(48, 210, kPanelWidth - 68, 24), FUpdateView);
  checkLabel->SetText(QStringLiteral("忽略此版本"));
  checkLabel->SetFont(platform::SystemFont(13));
  checkLabel->SetTextColor(platform::ColorWithRGB(110, 110, 110));

  FNextPromptButton = new platform::Button(QRect(20, 248, 115, 36), FUpdateView);
  FNextPromptButton->setObjectName(QStringLiteral("FNextPromptButton"));
  FNextPromptButton->SetImage(platform::Image::Named(Text(kRemindImage)));
  FNextPromptButton->AddAction([this] { FNextPrompt(); });

  // Mirrors the left button: it starts at 280 - 135 = 145 and, being 115 wide, ends 20 units from
  // the right edge.
  FImmediatelyUpdateButton = new platform::Button(QRect(kPanelWidth - 135, 248, 115, 36), FUpdateView);
  FImmediatelyUpdateButton->setObjectName(QStringLiteral("FImmediatelyUpdateButton"));
  FImmediatelyUpdateButton->SetTitle(QStringLiteral("立即更新"));
  FImmediatelyUpdateButton->SetTitleFont(platform::BoldSystemFont(15));
  platform::SetBackgroundColor(FImmediatelyUpdateButton, platform::ColorWithRGB(214, 48, 49));
  platform::SetCornerRadius(FImmediatelyUpdateButton, 4);
  FImmediatelyUpdateButton->AddAction([this] { FImmediatelyUpdate(); });
  // Over its shade it waits for an answer, holding the keys; a Return never updates unasked.
  // The notes are a page of its own: Tab reaches them to scroll by keys.
  platform::ModalKeys::Hold(FUpdateView, {FOkButton, FNextPromptButton, FImmediatelyUpdateButton}, FNextPromptButton)
      ->SetStops({FupdateTextView});
}

// False until viewDidLoad has recorded an application. If none existed then, startedForApp_ stays
// false and no answer is ever dropped.
bool StartPageViewController::AppEnded() const { return startedForApp_ && app_.expired(); }

void StartPageViewController::viewDidLoad() {
  // The page belongs to the application that shows it; requests may answer after that has ended.
  app_ = AppDelegate::Shared();
  // Whether an application existed at load decides both AppEnded and where EnterButtonDown takes
  // its application from.
  startedForApp_ = !app_.expired();
  FShowViewControllerArray.clear();
  FTheVersionNumberLabel->SetText(QString::fromLatin1(kAppVersion));
  // The panel is put under its shade first and hidden right after; only a server version that
  // differs and is not ignored shows it.
  LoadUpdateView();
  SetPanelHidden(true);
  FBackImageView->SetImage(platform::Image::Named(IsShortScreen() ? QStringLiteral("Default.png")
                                                                  : QStringLiteral("Default-568h@2x.png")));
  // The whole start chain begins here; every later step is started by an answer.
  GetServiceConfig();
}

void StartPageViewController::LoadUpdateView() {
  const QSize screen = Device::ScreenSize();
  // Puts the panel over a dark shade on the root view, centred. On a 320 by 480 screen its
  // top-left corner is ((320 - 280) / 2, (480 - 300) / 2) = (20, 90).
  FShadowLayerView = platform::ShowOverShade(
      View(), FUpdateView, Qt::darkGray,
      QPoint((screen.width() - FUpdateView->width()) / 2, (screen.height() - FUpdateView->height()) / 2));
  FShadowLayerView->setObjectName(QStringLiteral("FShadowLayerView"));
  // Binding the ticked image to the Selected state means toggling the selection alone switches the
  // box's look.
  FOkButton->SetImage(platform::Image::Named(Text(kCheckedImage)), platform::ControlState::Selected);
}

void StartPageViewController::SetPanelHidden(bool hidden) {
  FShadowLayerView->setVisible(!hidden);
  FUpdateView->setVisible(!hidden);
}

// Configuration.

void StartPageViewController::GetServiceConfig() { GetServiceConfigByType::Send(Self()); }

// Returns false at the first key that is missing, null or empty text, or whose address is not a
// valid strict URL, has no host, or uses a transport UrlConnection disallows; only address
// refusals are logged, by key name.
bool StartPageViewController::CheckServiceConfigIntegrity(const QVariantMap& config) {
  for (const char* key : kRequiredKeys) {
    const QString name = QString::fromLatin1(key);
    if (!config.contains(name) || platform::IsNull(config.value(name)) || platform::TextOf(config.value(name)).isEmpty())
      return false;
    // Whoever answers the configuration must not be able to move later traffic to cleartext.
    const QUrl address(platform::TextOf(config.value(name)), QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty() || !platform::UrlConnection::IsTransportAllowed(address)) {
      platform::Log(QStringLiteral("configuration address refused: ") + name);
      return false;
    }
  }
  return true;
}

// A failed reply or an incomplete map falls back to the stored copy; a complete map is saved, made
// current, and the version check follows.
void StartPageViewController::GetServiceConfigByTypeFinish(const QVariantMap& reply) {
  if (AppEnded()) return;
  if (!platform::BoolValue(reply.value(QStringLiteral("IsSuccess")))) {
    GetServiceConfigError();
    return;
  }
  QVariantMap config;
  // Data rows become a map from Key to Url. Rows without a Key are skipped, and a later row with
  // the same Key replaces an earlier one.
  for (const QVariant& entry : reply.value(QStringLiteral("Data")).toList()) {
    const QVariantMap row = entry.toMap();
    if (!row.contains(QStringLiteral("Key"))) continue;
    config.insert(platform::TextOf(row.value(QStringLiteral("Key"))), row.value(QStringLiteral("Url")));
  }
  if (!CheckServiceConfigIntegrity(config)) {
    GetServiceConfigError();
    return;
  }
  // Saved before use, so a later start whose request fails has this copy to fall back on.
  ServiceConfigTableEdit::SaveServiceConfigToTable(config);
  BaseURLObject::Current()->SetURLData(config);
  CreateData();
  GetVersionNumber();
}

void StartPageViewController::GetServiceConfigByTypeError(const platform::Error&) {
  if (!AppEnded()) GetServiceConfigError();
}

// The stored copy is used only if the table's own check and the same key check a fresh reply gets
// both pass. Otherwise a fatal alert is shown, and its button exits the app.
void StartPageViewController::GetServiceConfigError() {
  if (ServiceConfigTableEdit::CheckServiceConfigIntegrity() &&
      CheckServiceConfigIntegrity(ServiceConfigTableEdit::ReadServiceConfigForTable())) {
    BaseURLObject::Current()->SetURLData(ServiceConfigTableEdit::ReadServiceConfigForTable());
    CreateData();
    GetVersionNumber();
    return;
  }
  auto* alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("网络数据初始化错误，系统将要退出。"), this,
                                        {QStringLiteral("确定")});
  // The tag lets ClickedButtonAtIndex tell this alert apart; any button on it exits with status 0.
  platform::SetTag(alert, kFatalAlertTag);
  alert->Show();
}

void StartPageViewController::ClickedButtonAtIndex(platform::AlertView* alert, int) {
  if (platform::Tag(alert) == kFatalAlertTag) platform::System::Instance().Exit(0);
}

// Version.

void StartPageViewController::GetVersionNumber() { ::GetVersionNumber::Send(Self()); }

// Any failure lets the start go on. Only one specific error text is also shown to the user, in an
// alert with no delegate.
void StartPageViewController::GetVersionNumberError(const platform::Error& error) {
  if (AppEnded()) return;
  if (error.Text() == QStringLiteral("无可用网络")) {
    (new platform::AlertView(QStringLiteral("提示"), error.Text(), nullptr, {QStringLiteral("确定")}))->Show();
  }
  ContinueToAdvertising();
}

void StartPageViewController::GetVersionNumberFinish(const QVariantMap& reply) {
  if (AppEnded()) return;
  // The whole reply is logged as JSON after MaskPersonal has run over it.
  platform::Log(platform::MaskPersonal(QString::fromUtf8(platform::ToJson(reply))));
  // A JSON object carries no version text to compare; the start goes on as after a failed check.
  if (!reply.contains(QStringLiteral("BackString"))) {
    ContinueToAdvertising();
    return;
  }
  FVersionString = platform::TextOf(reply.value(QStringLiteral("BackString")));
  CheckTheVersion();
}

// Reads the file afresh on each call and turns every kept entry into text.
QStringList StartPageViewController::IgnoredVersions() {
  QStringList versions;
  for (const QVariant& entry : IgnoredVersionList()) versions.append(platform::TextOf(entry));
  return versions;
}

void StartPageViewController::CheckTheVersion() {
  // The server's plain-text answer arrives with its JSON quotes.
  const QString own = QLatin1Char('"') + QString::fromLatin1(kAppVersion) + QLatin1Char('"');
  // With kAppVersion 2.2.0, the start goes straight on only when the server sends the seven
  // characters "2.2.0" including the quotes. An unquoted 2.2.0 counts as different and shows the
  // panel, unless that exact text was ignored.
  if (FVersionString == own || IgnoredVersions().contains(KeptVersion(FVersionString))) {
    ContinueToAdvertising();
    return;
  }
  // The panel appears before its notes. GetUpdates fills them when it answers, and the start then
  // waits for a panel button.
  SetPanelHidden(false);
  GetUpdates::Send(Self());
}

void StartPageViewController::GetUpdatesFinish(const QVariantMap& reply) {
  if (AppEnded()) return;
  FupdateTextView->SetText(platform::TextOf(reply.value(QStringLiteral("Description"))));
}

// The panel stays up, empty, while the start goes on behind it.
void StartPageViewController::GetUpdatesError(const platform::Error&) {
  if (!AppEnded()) ContinueToAdvertising();
}

// Duplicates are not checked: ignoring the same text twice stores it twice.
void StartPageViewController::SaveVersionNumberData() {
  QVariantList list = IgnoredVersionList();
  list.append(KeptVersion(FVersionString));
  platform::WritePlist(LibraryFile(kIgnoredVersionsFile), list);
}

// Flips the tick box and swaps the left button's picture to match it: the ignore image when
// ticked, the remind image otherwise.
void StartPageViewController::FokButton() {
  FOkButton->SetSelected(!FOkButton->IsSelected());
  FNextPromptButton->SetImage(
      platform::Image::Named(Text(FOkButton->IsSelected() ? kIgnoreImage : kRemindImage)));
}

// The left button records the ignore choice only when the box is ticked. It always continues the
// start, and ContinueToAdvertising lets that happen once.
void StartPageViewController::FNextPrompt() {
  if (FOkButton->IsSelected()) SaveVersionNumberData();
  SetPanelHidden(true);
  ContinueToAdvertising();
}

// Opens the download page under the current base URL and exits at once, so the start chain is
// never continued.
void StartPageViewController::FImmediatelyUpdate() {
  platform::System::Instance().OpenURL(
      QUrl(BaseURLObject::Current()->FBaseURLString() + QStringLiteral("/StaticContent/Download")));
  platform::System::Instance().Exit(0);
}

// Advertising.

void StartPageViewController::ContinueToAdvertising() {
  // A failed update description lets the start go on with the panel up; its later button must
  // not start the advertising step, the guide decision and the hand-over a second time.
  if (advertisingStarted_) return;
  advertisingStarted_ = true;
  GetLastAdvertising();
}

void StartPageViewController::GetLastAdvertising() { ::GetLastAdvertising::Send(Self()); }

// A null image when ServerFilePath finds no path for the name in the advertising folder; callers
// then fall back to the plain background.
platform::Image StartPageViewController::FindFileWithFileName(const QString& fileName) {
  const std::optional<QString> path =
      platform::ServerFilePath(QString::fromLatin1(platform::kAdvertisingFolder), fileName);
  if (!path) return platform::Image();
  return platform::Image::WithFile(*path);
}

void StartPageViewController::GetLastAdvertisingFinish(const QVariantMap& reply) {
  if (AppEnded()) return;
  // The picture is shown only when the reply succeeds and AppIsPlay is true. In every other case,
  // and when the file is not stored yet, the start background shows instead.
  const QVariantMap data = reply.value(QStringLiteral("Data")).toMap();
  if (platform::BoolValue(reply.value(QStringLiteral("IsSuccess"))) &&
      platform::BoolValue(data.value(QStringLiteral("AppIsPlay")))) {
    const QString fileName = platform::TextOf(data.value(QStringLiteral("FileName")));
    const platform::Image image = FindFileWithFileName(fileName);
    if (!image.IsNull()) {
      LoadAdverstsingPageViewWithImage(image);
    } else {
      LoadStartPageViewBack();
      // Only a plain file name, stored in the advertising folder, is ever fetched.
      if (platform::IsPlainFileName(fileName)) {
        // The start does not wait for this download: it keeps the plain background and goes on to
        // the guide decision.
        std::make_shared<DownFileFormServer>()->DownFileWithURL(platform::TextOf(data.value(QStringLiteral("Url"))),
                                                                fileName);
      } else {
        platform::Log(QStringLiteral("advertising file name refused: ") + fileName);
      }
    }
  } else {
    LoadStartPageViewBack();
  }
  // Every answer that is not dropped reaches the guide decision, whichever picture was chosen.
  JudgeIsLoadGuidePage();
}

void StartPageViewController::GetLastAdvertisingError(const platform::Error&) {
  if (AppEnded()) return;
  LoadStartPageViewBack();
  JudgeIsLoadGuidePage();
}

void StartPageViewController::LoadStartPageViewBack() {
  FBackImageView->SetImage(platform::Image::Named(IsShortScreen() ? QStringLiteral("Start@2x.png")
                                                                  : QStringLiteral("Start-568h@2x.png")));
}

void StartPageViewController::LoadAdverstsingPageViewWithImage(const platform::Image& image) {
  // The advertising page is laid over the whole root view and kept in FShowViewControllerArray, so
  // it lives until the hand-over.
  auto page = std::make_shared<AdvertisingPageViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("AdvertisingPageViewController")));
  QWidget* pageView = page->View();
  pageView->setGeometry(View()->rect());
  platform::AddSubview(View(), pageView);
  FShowViewControllerArray.push_back(page);
  page->SetAdvertisingPageImage(image);
}

// Guide or pause.

void StartPageViewController::JudgeIsLoadGuidePage() {
  const QString path = LibraryFile(kStartFlagsFile);
  const QVariantMap started{{QStringLiteral("IsLoadStartInterface"), true},
                            {QStringLiteral("IsClearLocalNotification"), true}};
  // Only a start writes the flags, both set: a file there that cannot be read was such a write,
  // and taking it for the first start would cancel every reminder the citizen keeps.
  const platform::KeptPlist stored = platform::ReadKeptPlist(path, QMetaType::QVariantMap);
  // A readable file gives its map, and an unreadable one counts as both flags set. With no file at
  // all the map is empty, both flags read false, and this counts as the first start.
  const QVariantMap flags = stored.value ? stored.value->toMap() : stored.unreadable ? started : QVariantMap();
  FIsLoadStartInterfaceBool = platform::BoolValue(flags.value(QStringLiteral("IsLoadStartInterface")));
  const bool cleared = platform::BoolValue(flags.value(QStringLiteral("IsClearLocalNotification")));
  // Written before acting, so every later start reads both flags true and takes the pause instead
  // of the guide.
  platform::WritePlist(path, started);
  // Only a start whose cleared flag is absent or false cancels pending local notifications and
  // resets the badge to 0.
  if (!cleared) {
    platform::LocalNotifications::Instance().CancelAll();
    platform::LocalNotifications::Instance().SetIconBadgeNumber(0);
  }
  if (FIsLoadStartInterfaceBool) {
    // On later starts EnterButtonDown runs after kPauseSeconds (5); the guard holds only a weak
    // reference, so a destroyed page is never called.
    pause_ = platform::RunLoop::After(kPauseSeconds, platform::Guard(weak_from_this()), [this] { EnterButtonDown(); });
    return;
  }
  // On the first start the guide covers the root view and calls EnterButtonDown back through
  // GuidePageDelegate.
  auto guide = std::make_shared<GuidePageViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("GuidePageViewController")));
  QWidget* guideView = guide->View();
  guideView->setGeometry(View()->rect());
  guide->setDelegate(std::static_pointer_cast<GuidePageDelegate>(Self()));
  platform::AddSubview(View(), guideView);
  FShowViewControllerArray.push_back(guide);
  // The guide covers the whole page until the main screen takes over: the background under it
  // is not drawn (nor its picture decoded).
  FBackImageView->hide();
}

// Hand-over.

void StartPageViewController::EnterButtonDown() {
  // Whatever path leads here (the pause, the guide's button, a repeated tap), the main screen is
  // built once.
  if (handedOver_) return;
  // An application that existed at load must still be alive; otherwise the current one is taken.
  // With none, nothing changes and a later call can still hand over.
  std::shared_ptr<AppDelegate> app = startedForApp_ ? app_.lock() : AppDelegate::Shared();
  if (!app) return;
  handedOver_ = true;
  // Once handed over, no pending pause fires.
  pause_.Cancel();
  // Held here and in the posted task, so the page survives the application letting go of it a few
  // lines below.
  auto self = Self();
  app->FMainViewController =
      std::make_shared<MainViewController>(AppDelegate::GetxibFileNameWithName(QStringLiteral("MainViewController")));
  app->LoadMainController();
  // The application drops its start page only if it still holds this very one.
  if (app->FStartPageViewController == self) app->FStartPageViewController.reset();
  // The guide's enter button is still delivering its tap: the pages (and this page's view, which
  // holds them) go on the next turn of the loop.
  auto pages = std::move(FShowViewControllerArray);
  // A moved-from vector is valid but unspecified, so it is cleared before any further use.
  FShowViewControllerArray.clear();
  platform::RunLoop::Post(platform::Guard(), [self, pages]() mutable {
    pages.clear();
    // Removing the page's view from its parent also takes the guide and advertising views, which
    // are its children.
    if (self->IsViewLoaded()) platform::RemoveFromSuperview(self->View());
  });
}
