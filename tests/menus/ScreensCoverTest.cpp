#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <map>

#include "news/NewsModel.h"
#include "platform/ui/LoadingOverlay.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/WindowTaps.h"

using testing_support::RunUntil;

namespace {

// A colour no screen of the app paints.
const QColor kUnderColour(255, 0, 255);

// A page of that colour over the whole content area: whatever a screen pushed over it leaves
// uncovered shows it.
class UnderPage : public platform::ViewController {
 public:
  void LoadView() override {
    auto* view = new platform::View(QRect(0, 0, 320, 568));
    platform::SetBackgroundColor(view, kUnderColour);
    SetView(view);
  }
};

const QVariantMap kLicenceRow{{"DriverNumber", "990104198805124315"}, {"ArchivesID", "990100123456"},
                              {"QuasiDriving1", "C1"}, {"LicensingDate", "2018-05-12 00:00:00"}};
const QVariantMap kVehicleRow{{"LicenseNumber", "A12345"},   {"VehicleType", 2},       {"UseNature", 2},
                              {"BrandModel", "大众牌FV7152"}, {"VehicleCode", "012345"}, {"EngineId", "123456"},
                              {"RegistrationDate", "2016-03-18 00:00:00"}};

// What a screen opened by name is given, as its opener gives it; screens opened without one get
// nothing.
QVariant ArgumentFor(const QString& name, const QVariantMap& station) {
  const QVariantMap booking{{"BusinessID", "53"}, {"Business", "54"}};
  const QVariantMap steps{{"values", QVariantMap()}, {"examination", QVariantMap()}};
  NewsModel article;
  article.Id = 1;
  article.Title = QStringLiteral("车管所推出网上预约服务");
  const std::map<QString, QVariant> arguments{
      {"LicensePlateReceiveViewController", QStringLiteral("号牌领取查询")},
      {"NoticeInformReceiveViewController", QStringLiteral("公告查询")},
      {"WeekendLimitedViewController", QStringLiteral("周末年审网点")},
      {"InspectionNotesViewController", QStringLiteral("yewubanli_jianyan")},
      {"TermsOfAppointmentViewController", QVariantMap{{"BusinessID", "53"}, {"Business", "54"}, {"AgreementId", "31"}}},
      {"ReservationInformationViewController", booking},
      {"ReseEditViewController", booking},
      {"ServiceOutletsListViewController", QVariantMap{{"FStationType", 1}, {"FStationName", QStringLiteral("车管所")}}},
      {"ServiceStationMapViewController", station},
      {"ServiceOutletsMapListViewController", QVariantList{station}},
      {"NewsDetailViewController", QVariant::fromValue(article)},
      {"ShowWebContentViewController", 1},
      {"DriverExamineMessageViewController", kLicenceRow},
      {"DriverExamineSuccessViewController", kLicenceRow},
      {"VehicleExamineMessageViewController", kVehicleRow},
      {"VehicleExamineSuccessViewController", kVehicleRow},
      {"PersonalInformationInputViewController", steps},
      {"PersonalInformationPhotoViewController", steps},
      {"DriverInfoExamineViewController", QVariantMap{{"values", kLicenceRow}, {"examination", QVariantMap()}}},
      {"DriverPhotoExamineViewController", QVariantMap{{"values", kLicenceRow}, {"examination", QVariantMap()}}},
      {"VehicleInfoExamineViewController", QVariantMap{{"values", kVehicleRow}, {"examination", QVariantMap()}}},
      {"VehiclePhotoExamineViewController", QVariantMap{{"values", kVehicleRow}, {"examination", QVariantMap()}}},
  };
  const auto it = arguments.find(name);
  return it == arguments.end() ? QVariant() : it->second;
}

class ScreensCoverTest : public testing_support::MainScreenTest {
 protected:
  // The pixels of the under page's colour inside the content area; when there are any, a picture
  // of the window goes under the given name (none without one).
  QString Uncovered(const QString& picture) {
    QWidget* window = platform::Window::KeyWindow();
    const QImage shot = window->grab().toImage();
    const double scale = shot.devicePixelRatio();
    const QRect area(Main().FMainView()->mapTo(window, QPoint(0, 0)), Main().FMainView()->size());
    const QRect pixels(QPoint(static_cast<int>(area.left() * scale), static_cast<int>(area.top() * scale)),
                       QSize(static_cast<int>(area.width() * scale), static_cast<int>(area.height() * scale)));
    int count = 0;
    QRect box;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
      for (int x = pixels.left(); x <= pixels.right(); ++x) {
        if (shot.pixelColor(x, y) != kUnderColour) continue;
        ++count;
        box |= QRect(x, y, 1, 1);
      }
    }
    if (count == 0) return {};
    if (!picture.isEmpty()) testing_support::WriteScreenshot(QStringLiteral("uncovered-%1").arg(picture));
    return QStringLiteral("%1 pixels in x %2..%3, y %4..%5 of the window's picture")
        .arg(count)
        .arg(box.left())
        .arg(box.right())
        .arg(box.top())
        .arg(box.bottom());
  }

  // The first text field a citizen can see and type into, or nullptr.
  static platform::TextField* FirstField(QWidget* root) {
    QWidget* window = root->window();
    for (platform::TextField* field : testing_support::FindViews<platform::TextField>(root)) {
      if (!field->isVisibleTo(window) || !field->isEnabled() || field->isReadOnly()) continue;
      const QRect frame(field->mapTo(window, QPoint(0, 0)), field->size());
      if (!window->rect().contains(frame)) continue;
      // Nothing lies over it.
      QWidget* top = window->childAt(frame.center());
      if (top == field || field->isAncestorOf(top)) return field;
    }
    return nullptr;
  }
};

TEST_F(ScreensCoverTest, EveryScreenCoversTheWholeContentArea) {
  ASSERT_TRUE(LogIn());
  // Outlet 1 of the stand-in, as the server hands it out.
  const QVariantMap station =
      StandIn().LoadData(QStringLiteral("stations.json")).toMap().value(QStringLiteral("Stations")).toList().value(0).toMap();
  ASSERT_FALSE(station.isEmpty());
  // Alone, the under page shows all over the content area: the check sees it.
  Main().PushViewController(std::make_shared<UnderPage>());
  Settle();
  ASSERT_NE(Uncovered(QString()), QString());

  const QStringList names = ScreenDirectory::Shared().Names();
  ASSERT_FALSE(names.isEmpty());
  for (const QString& name : names) {
    // The home menu lies under every child: it is the home state, never pushed.
    if (name == QLatin1String("MainMenuViewController")) continue;
    SCOPED_TRACE(name.toStdString());
    Main().BackRootView(false);
    Settle();
    Main().PushViewController(std::make_shared<UnderPage>());
    Settle();
    auto screen = ScreenDirectory::Shared().Make(name, ArgumentFor(name, station));
    ASSERT_TRUE(screen);
    Main().PushViewController(screen);
    Settle();
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); }, 30);
    Settle();
    DismissAlerts();
    Settle();
    ASSERT_EQ(Main().TopViewController(), screen);
    EXPECT_EQ(Uncovered(name).toStdString(), "");

    // A screen that slides its content for a field still covers the area.
    if (platform::TextField* field = FirstField(screen->View())) {
      testing_support::TapInWindow(field);
      Settle();
      EXPECT_EQ(Uncovered(name + QStringLiteral("-editing")).toStdString(), "");
      platform::EndEditing(screen->View());
      Settle();
    }
  }
}

}  // namespace
