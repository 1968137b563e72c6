/*
 * Builds the personal centre as a grouped table with three sections: a carousel row, the binding
 * rows (information, vehicle, licence, business, reservation) and a message-centre row, where some
 * rows carry count badges. On load it asks for driver and message status, reads the unread message
 * count from the local push-message table and requests the business and reservation counts from
 * the server, then redraws the table when the answers arrive. Submission notifications for the
 * logged-in account mark licence or personal data stale, and the next viewWillAppear fetches that
 * data again. Taps on binding rows pass through the real-name examination gate before screens are
 * pushed by class name.
 */
#include "menus/PersonalViewController.h"

#include <QColor>
#include <utility>

#include "account/binding/BindingProcessing.h"
#include "account/licence/DriverDataModel.h"
#include "account/licence/DriverDataProcessingObject.h"
#include "account/personal/MyMessageDataProcessingObject.h"
#include "account/login/UserInformationObject.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Values.h"
#include "platform/services/Analytics.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/FoundationCommon.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenDirectory.h"
#include "shell/SetCenterViewController.h"
#include "menus/BindingGateRouting.h"
#include "store/NewPushMessageTableObject.h"

namespace {

const char kMessageCountNotification[] = "kNotificationCenterMessageCount";
const char kHeaderIdentifier[] = "MyHeader";
const char kRowIdentifier[] = "MyNews";

// Section numbers are indices into dataSource_, in the order getProfileConfigureArray builds it.
enum Section { CarouselSection = 0, BindingSection = 1, MessageSection = 2 };
// Row numbers within BindingSection, in the same order as the second list in dataSource_ and as
// kBindingRowReports.
enum BindingRow { InformationRow = 0, VehicleRow = 1, LicenceRow = 2, BusinessRow = 3, ReservationRow = 4 };

// Builds the title and image map that CellForRow reads for a row or that the carousel cell
// receives.
QVariantMap Entry(const char* title, const char* image) {
  return {{QStringLiteral("title"), QString::fromUtf8(title)}, {QStringLiteral("image"), QString::fromUtf8(image)}};
}

// The personal-information row by the user's examination state (1 shows the gate's prompt).
const char* InformationScreen(int realNameExamine) {
  // Any state not listed yields nullptr, and SelectBindingRow then pushes nothing. An example is
  // the -1 it passes when nobody is logged in.
  switch (realNameExamine) {
    case 0: return "PersonalInformationNoticeViewController";
    case 2: return "PersonalInfoCheckMessageViewController";
    case BindingGateRouting::kApproved: return "ShowPersonalInformationViewController";
    default: return nullptr;
  }
}

// Usage events and console lines of the binding section's rows.
struct RowReport {
  const char* event;
  const char* consoleLine;
};
// Indexed by BindingRow, so the entries must keep the row order. SelectBindingRow ignores rows
// past the end of this table.
const RowReport kBindingRowReports[] = {
    {"IndividualCenterMyInformationID", nullptr},
    {"IndividualCenterMyVehicleID", nullptr},
    {"IndividualCenterDrivingLicenceID", nullptr},
    {nullptr, "我的业务"},
    {nullptr, "我的预约"},
};

// Can be null, so every caller checks it before use.
std::shared_ptr<MainViewController> Main() { return AppDelegate::SharedMainViewController(); }

// Empty when nobody is logged in or the user has no account number. The result is the key for the
// count request, the unread lookup and the notification filter.
QString Account() {
  auto user = UserInformationObject::LoggedInUser();
  return user && user->AccountNumber ? *user->AccountNumber : QString();
}

}  // namespace

// Both observers are keyed by lifetime_, and the destructor removes them by that key, so neither
// callback can reach a destroyed controller.
PersonalViewController::PersonalViewController(const QString& nibName) : platform::ViewController(nibName) {
  auto& centre = platform::NotificationCenter::Default();
  centre.AddObserver(platform::Guard(&lifetime_), QString::fromLatin1(kMessageCountNotification),
                     [this](const platform::Notification&) { reloadMessageCount(); });
  centre.AddObserver(platform::Guard(&lifetime_), BindingProcessing::kSubmittedNotification,
                     [this](const platform::Notification& notification) {
                       const QVariantMap& info = notification.userInfo;
                       // Submissions for another account are ignored.
                       if (platform::TextOf(info.value(QStringLiteral("account"))) != Account()) return;
                       const QString binding = platform::TextOf(info.value(QStringLiteral("binding")));
                       // These flags are only read, and then cleared, by viewWillAppear.
                       if (binding == BindingProcessing::kPersonal) personalStale_ = true;
                       if (binding == BindingProcessing::kDriver) licenceStale_ = true;
                     });
}

PersonalViewController::~PersonalViewController() { platform::NotificationCenter::Default().RemoveObserver(&lifetime_); }

void PersonalViewController::viewDidLoad() {
  auto main = Main();
  if (main) {
    main->SetMiddleLabelText(QStringLiteral("个人中心"));
    // Registering as ShowDelegate lets the main controller call
    // ViewControllerWillShowViewController, which puts the settings button in place.
    main->ShowDelegate = std::dynamic_pointer_cast<ViewControllerWillShowDeleagte>(shared_from_this());
  }
  // Must run before the table is created, because the section and row counts are read from
  // dataSource_.
  getProfileConfigureArray();

  const QSize screen = platform::Device::ScreenSize();
  table_ = new platform::TableView(
      QRect(0, -1, screen.width(), screen.height() - static_cast<int>(FoundationCommon::getNavBarHeight())),
      platform::TableViewStyle::Grouped, View());
  table_->setObjectName(QStringLiteral("PersonalTableView"));
  table_->SetDataSource(this);
  table_->SetDelegate(this);
  platform::SetBackgroundColor(table_, PublicFunction::GetColorWithString(QStringLiteral("#eeeeef")));
  table_->SetSeparatorInset(0);
  // The tab bar lies over the foot of the content area: the last row scrolls clear of it.
  if (main && main->FBottonmenuView()) table_->SetTableFooterView(new platform::View(QRect(0, 0, screen.width(), main->FBottonmenuView()->height())));
  table_->show();

  // shared_from_this needs this controller to be owned by a shared_ptr by the time viewDidLoad
  // runs.
  auto self = std::dynamic_pointer_cast<PersonalViewController>(shared_from_this());
  DriverDataProcessingObject::GetDriverDataProcessingObject()->GetDriverStatus(self);
  MyMessageDataProcessingObject::GetMyMessageDataProcessingObject()->GetMyMessageStatus(self);

  // Counts start at zero, and GetNewChangeCountFinish replaces them only on a successful reply.
  myBusinessCount_ = 0;
  myReservationCount_ = 0;
  reloadMessageCount();
  GetNewChangeCount();
}

void PersonalViewController::viewWillAppear(bool) {
  auto self = std::dynamic_pointer_cast<PersonalViewController>(shared_from_this());
  // std::exchange clears each flag and returns its old value, so one submission causes exactly one
  // refetch.
  if (std::exchange(licenceStale_, false)) DriverDataProcessingObject::GetDriverDataProcessingObject()->GetDriverStatus(self);
  if (std::exchange(personalStale_, false)) MyMessageDataProcessingObject::GetMyMessageDataProcessingObject()->GetMyMessageStatus(self);
}

void PersonalViewController::getProfileConfigureArray() {
  // Three groups matching Section. The first group feeds the carousel cell's pages, not separate
  // rows.
  dataSource_ = {
      {Entry("Quenmara，足不出户，轻松业务", "QuenmaraAD.jpg"), Entry("vu保险服务在身边", "vu保险新广告.jpg")},
      {Entry("我的个人信息", "my-info"), Entry("我的机动车", "my-vhiecle"), Entry("我的驾驶证", "my-lisence"),
       Entry("我的业务", "my-cases"), Entry("我的预约", "my-appointment")},
      {Entry("消息中心", "info")},
  };
}

void PersonalViewController::GetNewChangeCount() {
  // Both GetNewChangeCountFinish and GetNewChangeCountError end this animation.
  if (auto main = Main()) main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在请求数据..."));
  GetNewChangeCount::Send({{QStringLiteral("userName"), Account()}},
                          std::dynamic_pointer_cast<PersonalViewController>(shared_from_this()));
}

void PersonalViewController::GetNewChangeCountFinish(const QVariantMap& reply) {
  if (auto main = Main()) main->EndLoadingAnimation();
  const QVariant business = reply.value(QStringLiteral("BusinessCount"));
  // On failure, or when BusinessCount is missing or null, the counts keep their earlier values and
  // the table is not redrawn.
  if (!platform::BoolValue(reply.value(QStringLiteral("IsSuccess"))) || !business.isValid() || platform::IsNull(business)) return;
  myBusinessCount_ = platform::IntValue(business);
  myReservationCount_ = platform::IntValue(reply.value(QStringLiteral("BookCount")));
  if (table_) table_->ReloadData();
}

void PersonalViewController::GetNewChangeCountError(const platform::Error&) {
  if (auto main = Main()) main->EndLoadingAnimation();
}

void PersonalViewController::reloadMessageCount() {
  // A full reload lets CellForRow rebuild the message badge with the new count.
  messageCount_ = NewPushMessageTableObject::CountUnreadFromNewPushMessageTable(Account());
  if (table_) table_->ReloadData();
}

// The driver rows are handed to the gate routing, which later picks the licence screen from them.
void PersonalViewController::GetDriverStatusOver(const QList<QVariantMap>& rows) { BindingGateRouting::TakeDriverRows(rows); }

void PersonalViewController::GetMyMessageStatusOver() {}

int PersonalViewController::NumberOfSections(platform::TableView*) { return static_cast<int>(dataSource_.size()); }

int PersonalViewController::NumberOfRowsInSection(platform::TableView*, int section) {
  // The carousel is a single row however many entries it has, because its cell shows all of them
  // in its own scroll view.
  return section == CarouselSection ? 1 : static_cast<int>(dataSource_.value(section).size());
}

int PersonalViewController::HeightForRow(platform::TableView*, platform::IndexPath indexPath) {
  return indexPath.section == CarouselSection ? kCarouselRowHeight : kRowHeight;
}

int PersonalViewController::HeightForHeaderInSection(platform::TableView*, int section) {
  return section == CarouselSection ? 1 : 10;
}

platform::TableViewCell* PersonalViewController::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  if (indexPath.section == CarouselSection) {
    // A reused carousel cell is returned as it is: its pages are loaded only when the cell is
    // first created.
    if (auto* cell = table->DequeueReusableCell(QString::fromLatin1(kHeaderIdentifier))) return cell;
    auto* cell = new PersonalNewsCell(QString::fromLatin1(kHeaderIdentifier), table->width());
    cell->setSelectDelegate(this);
    cell->loadScrollViewWithArray(dataSource_.value(CarouselSection));
    return cell;
  }
  platform::TableViewCell* cell = table->DequeueReusableCell(QString::fromLatin1(kRowIdentifier));
  if (!cell) {
    cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, QString::fromLatin1(kRowIdentifier));
    cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  }
  // value() gives an empty map for an out-of-range section or row, so the row then shows no title
  // and no image.
  const QVariantMap entry = dataSource_.value(indexPath.section).value(indexPath.row).toMap();
  cell->TextLabel()->SetText(platform::TextOf(entry.value(QStringLiteral("title"))));
  cell->TextLabel()->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#838a91")));
  cell->TextLabel()->SetFont(platform::SystemFont(14));
  platform::ImageView* image = cell->GetImageView();
  platform::SetBackgroundColor(image, Qt::transparent);
  image->SetImage(platform::Image::Named(platform::TextOf(entry.value(QStringLiteral("image")))));
  image->resize(30, 30);

  // Drawing a row again replaces its badge.
  if (QWidget* old = platform::ViewWithTag(cell->ContentView(), kBadgeTag)) delete old;
  // Rows that leave count empty (information, vehicle, licence and the carousel) get no badge.
  // Business and reservation badges hide at zero; the message badge stays visible. For example, a
  // business count of 0 adds a hidden badge reading 0, while a message count of 0 shows 0.
  std::optional<int> count;
  bool hideAtZero = true;
  if (indexPath.section == BindingSection && indexPath.row == BusinessRow) count = myBusinessCount_;
  if (indexPath.section == BindingSection && indexPath.row == ReservationRow) count = myReservationCount_;
  if (indexPath.section == MessageSection) {
    count = messageCount_;
    hideAtZero = false;
  }
  if (count) {
    auto* badge = new platform::BadgeView(cell->ContentView(), platform::BadgeAlignment::Center);
    platform::SetTag(badge, kBadgeTag);
    badge->SetPositionAdjustment(QPoint(kBadgeOffset, 0));
    badge->SetText(QString::number(*count));
    badge->setVisible(!(hideAtZero && *count == 0));
  }
  return cell;
}

// Returns null when there is no table, no cell for the row, or no tagged badge in that cell.
platform::BadgeView* PersonalViewController::BadgeOfRow(platform::IndexPath indexPath) const {
  platform::TableViewCell* cell = table_ ? table_->CellForRow(indexPath) : nullptr;
  return cell ? dynamic_cast<platform::BadgeView*>(platform::ViewWithTag(cell->ContentView(), kBadgeTag)) : nullptr;
}

void PersonalViewController::DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) {
  table->DeselectRow(indexPath, true);
  // Any row outside the binding section opens the message screen.
  if (indexPath.section != BindingSection) {
    Push(QStringLiteral("MessageViewController"));
    return;
  }
  SelectBindingRow(indexPath.row);
}

void PersonalViewController::SelectBindingRow(int row) {
  // Rows outside kBindingRowReports are ignored before any event is logged.
  if (row < 0 || row >= static_cast<int>(std::size(kBindingRowReports))) return;
  const RowReport& report = kBindingRowReports[row];
  if (report.event) platform::Analytics::Instance().Event(QString::fromLatin1(report.event));
  if (report.consoleLine) platform::Log(QString::fromUtf8(report.consoleLine));

  const auto user = UserInformationObject::LoggedInUser();
  // -1 stands for no logged-in user. For the information row it leads to nothing; for the vehicle
  // and licence rows it runs the gate, because -1 is not kApproved.
  const int realNameExamine = user ? user->RealNameExamine : -1;
  switch (row) {
    case InformationRow:
      if (realNameExamine == BindingGateRouting::kUnderExamination) {
        BindingGateRouting::ShowPrompt(QString::fromUtf8(BindingGateRouting::kPersonalInformationUnderExaminationMessage));
      } else if (const char* screen = InformationScreen(realNameExamine)) {
        Push(QString::fromLatin1(screen));
      }
      break;
    case VehicleRow:
    case LicenceRow:
      // The vehicle and licence rows open only for an approved real name; any other state runs the
      // binding gate.
      if (realNameExamine != BindingGateRouting::kApproved) {
        BindingGateRouting::RunGate(true);
      } else if (row == VehicleRow) {
        Push(QStringLiteral("MineVehicleViewController"));
      } else if (const int state = DriverDataModel::ShareDriverDataModel()->Isbound; state == BindingGateRouting::kUnderExamination) {
        BindingGateRouting::ShowPrompt(QString::fromUtf8(BindingGateRouting::kLicenceUnderExaminationMessage));
      } else if (auto screen = BindingGateRouting::LicenceScreen(state); screen && Main()) {
        Main()->PushViewController(screen);
      }
      break;
    case BusinessRow:
      Push(QStringLiteral("MyBusinessViewController"));
      break;
    case ReservationRow:
      Push(QStringLiteral("MyReservationViewController"));
      break;
  }
}

void PersonalViewController::SelectHeaderNewIndex(int index) {
  // Only odd carousel indices act. For example, index 1 logs the event and opens the insurance
  // page, while index 0 does nothing.
  if (index % 2 == 0) return;
  platform::Analytics::Instance().Event(QStringLiteral("IndividualCenterAdvertisingColumnID"));
  Push(QStringLiteral("OnlineInsuranceHomePageViewController"));
  platform::Log(QStringLiteral("广告===%1").arg(index));
}

// Runs whenever the main controller is about to show a screen. The right button area is always
// emptied, and the settings button is added only when the screen being shown is a personal centre.
void PersonalViewController::ViewControllerWillShowViewController(const std::shared_ptr<platform::ViewController>& shown) {
  auto main = Main();
  if (!main) return;
  QWidget* right = main->FRightButtonView();
  platform::RemoveAllSubviews(right);
  if (!std::dynamic_pointer_cast<PersonalViewController>(shown)) return;
  auto* button = new platform::Button(QRect(0, 0, kSettingsButtonSide, kSettingsButtonSide), right);
  button->setObjectName(QStringLiteral("SetingButton"));
  // A weak pointer, so the button's action does not keep the controller alive; once the controller
  // is gone, the tap does nothing.
  std::weak_ptr<platform::ViewController> weak = shown;
  button->AddAction([weak] {
    if (auto centre = std::dynamic_pointer_cast<PersonalViewController>(weak.lock())) centre->SetingButtonAction();
  });
  // The picture is read by path and shown at half its pixel size.
  const platform::Image picture = platform::Image::Named(QStringLiteral("set.png"));
  const QSize half = picture.Pixels().size() / 2;
  // Centred in the right button area, then moved 5 pixels to the left.
  auto* image = new platform::ImageView(QRect(QPoint((right->width() - half.width()) / 2 - 5, (right->height() - half.height()) / 2), half),
                                        button);
  image->SetContentMode(platform::ContentMode::ScaleToFill);
  image->SetImage(picture);
  // Lets taps on the picture pass through to the button underneath.
  platform::SetUserInteractionEnabled(image, false);
  button->show();
}

void PersonalViewController::SetingButtonAction() {
  if (auto main = Main())
    main->PushViewController(
        std::make_shared<SetCenterViewController>(AppDelegate::GetxibFileNameWithName(QStringLiteral("SetCenterViewController"))));
}

// These setters change only the stored count and the badge on a visible row; they do not reload
// the table. Like CellForRow, business and reservation badges hide at zero.
void PersonalViewController::setMyBusinessCount(int count) {
  myBusinessCount_ = count;
  if (auto* badge = BadgeOfRow({BindingSection, BusinessRow})) {
    badge->SetText(QString::number(count));
    badge->setVisible(count != 0);
  }
}

void PersonalViewController::setMyReservationCount(int count) {
  myReservationCount_ = count;
  if (auto* badge = BadgeOfRow({BindingSection, ReservationRow})) {
    badge->SetText(QString::number(count));
    badge->setVisible(count != 0);
  }
}

void PersonalViewController::setMessageCount(int count) {
  messageCount_ = count;
  // Only the text changes; the message badge stays visible at zero, as CellForRow draws it.
  if (auto* badge = BadgeOfRow({MessageSection, 0})) badge->SetText(QString::number(count));
}

// Does nothing when there is no main controller or the directory cannot make the named screen.
void PersonalViewController::Push(const QString& className, const QVariant& argument) {
  auto main = Main();
  auto screen = main ? ScreenDirectory::Shared().Make(className, argument) : nullptr;
  if (screen) main->PushViewController(screen);
}
