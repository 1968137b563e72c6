#include <gtest/gtest.h>

#include <QFile>

#include "reservation/ServiceOutletsListViewController.h"
#include "reservation/ServiceOutletsMapListViewController.h"
#include "reservation/ServiceOutletsSelectViewController.h"
#include "reservation/ServiceOutletsTypeSelectViewController.h"
#include "reservation/ServiceStationMapViewController.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/ScreenDirectory.h"
#include "shell/WebImageLoader.h"
#include "sim/SimRoutes.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/Pictures.h"

namespace {

using testing_support::RunUntil;

// Fixture helpers used by every test here; each returns or acts only after the main screen has
// settled.
class OutletsTest : public testing_support::MainScreenTest {
 protected:
  // Builds the screen registered under name with the given argument and casts it to T. A name that
  // is unknown or of another type fails the check with the name in the message, but the test goes
  // on. The page is pushed and settled before it is returned, so its first layout is done.
  template <class T>
  std::shared_ptr<T> Open(const QString& name, const QVariant& argument = {}) {
    auto page = std::dynamic_pointer_cast<T>(ScreenDirectory::Shared().Make(name, argument));
    EXPECT_TRUE(page) << name.toStdString();
    Main().PushViewController(page);
    Settle();
    return page;
  }
  // Looked up again on each call rather than kept, because the tests read it after every page
  // change in the title bar.
  platform::Button* TitleBarButton() {
    return platform::ViewWithTag<platform::Button>(Main().FRightButtonView(), ServiceOutletsListViewController::kTitleBarButtonTag);
  }
  // Reloads and flushes events first so the cell for row exists and has its final place before the
  // tap lands on it.
  void TapRow(platform::TableView* table, int row) {
    table->ReloadData();
    testing_support::ProcessEvents();
    platform::UserActions::Tap(table->CellForRow({0, row}));
    Settle();
  }
};

TEST_F(OutletsTest, CategoriesLeadToTheirOutletsTheMapOfThemAndAStationMap) {
  auto categories = Open<ServiceOutletsSelectViewController>(QStringLiteral("ServiceOutletsSelectViewController"));
  ASSERT_TRUE(RunUntil([&] { return !categories->FDatasArray.isEmpty(); }));
  EXPECT_EQ(Title(), QStringLiteral("服务网点"));
  platform::TableView* table = categories->FMainTableView;
  table->ReloadData();
  ASSERT_EQ(table->NumberOfRowsInSection(0), 3);
  platform::TableViewCell* third = table->CellForRow({0, 2});
  ASSERT_TRUE(third);
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(third, 1)->Text(), QStringLiteral("交警服务站"));
  EXPECT_EQ(platform::ViewWithTag<platform::ImageView>(third, 2)->ImageName(), QStringLiteral("办事指南默认LOGO"))
      << "a category without an icon shows the default logo";

  // Row 0 opens the outlets of its category; the tapped row's title keeps the highlight colour
  // afterwards.
  TapRow(table, 0);
  auto list = Top<ServiceOutletsListViewController>();
  ASSERT_TRUE(list);
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(table->CellForRow({0, 0}), 1)->TextColor(),
            platform::ColorWithString("#3CA3F7"));
  ASSERT_TRUE(RunUntil([&] { return !list->FBusinessStationArray.isEmpty(); }));
  EXPECT_EQ(Title(), QStringLiteral("车管所"));
  // Exactly one request to the category's station path, double slash included, shows the list
  // asked once.
  EXPECT_EQ(StandIn().RequestsTo(QStringLiteral("/api//serviceguide/station/1")).size(), 1u);
  platform::TableView* outlets = list->FServiceOutletsListTableView;
  outlets->ReloadData();
  // Rows are numbered from 1, and before any choice each row shows the plain mark and hides the
  // chosen one.
  for (int row = 0; row < outlets->NumberOfRowsInSection(0); ++row) {
    platform::TableViewCell* cell = outlets->CellForRow({0, row});
    EXPECT_EQ(platform::ViewWithTag<platform::Label>(cell, ServiceOutletsListViewController::kNumberTag)->Text(),
              QString::number(row + 1));
    EXPECT_TRUE(platform::ViewWithTag(cell, ServiceOutletsListViewController::kPlainMarkTag)->isVisibleTo(cell));
    EXPECT_FALSE(platform::ViewWithTag(cell, ServiceOutletsListViewController::kChosenMarkTag)->isVisibleTo(cell));
  }
  testing_support::WriteScreenshot(QStringLiteral("outlets-list"));

  // The title bar's map button opens the map of these outlets; there the button leads back.
  ASSERT_TRUE(TitleBarButton());
  EXPECT_EQ(TitleBarButton()->BackgroundImage().Name(), QStringLiteral("办事指南-网点导航-标题栏站点地图图标.png"));
  platform::UserActions::Tap(TitleBarButton());
  Settle();
  // The map page shows the very array the list loaded.
  auto map = Top<ServiceOutletsMapListViewController>();
  ASSERT_TRUE(map);
  EXPECT_EQ(map->FServiceOutletsArray, list->FBusinessStationArray);
  ASSERT_TRUE(TitleBarButton());
  EXPECT_EQ(TitleBarButton()->BackgroundImage().Name(), QStringLiteral("办事指南-网点导航-标题栏站点列表图标.png"));
  platform::UserActions::Tap(TitleBarButton());
  Settle();
  // Going back yields the same list instance, not a new one, so its loaded rows and later choices
  // survive.
  ASSERT_EQ(Top<ServiceOutletsListViewController>(), list);
  ASSERT_TRUE(TitleBarButton());
  EXPECT_EQ(TitleBarButton()->BackgroundImage().Name(), QStringLiteral("办事指南-网点导航-标题栏站点地图图标.png"));

  // A row opens its station map, which gets no title-bar button.
  TapRow(outlets, 1);
  auto station = Top<ServiceStationMapViewController>();
  ASSERT_TRUE(station);
  EXPECT_EQ(Title(), list->FBusinessStationArray[1].toMap().value("Title").toString());
  EXPECT_TRUE(platform::Subviews(Main().FRightButtonView()).isEmpty());
  Main().Back();
  Settle();
  // After coming back, the visited row shows the chosen mark and an orange name, while row 0 stays
  // unmarked.
  platform::TableViewCell* chosen = outlets->CellForRow({0, 1});
  EXPECT_TRUE(platform::ViewWithTag(chosen, ServiceOutletsListViewController::kChosenMarkTag)->isVisibleTo(chosen));
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(chosen, ServiceOutletsListViewController::kNameTag)->TextColor(),
            platform::ColorWithString("#FF6633"));
  EXPECT_FALSE(platform::ViewWithTag(outlets->CellForRow({0, 0}), ServiceOutletsListViewController::kChosenMarkTag)
                   ->isVisibleTo(outlets->CellForRow({0, 0})));
}

// Rows are reused as the list scrolls. A row whose icon is still on its way, refilled for a
// category without one, keeps the default logo when that icon comes late; the icon shows on its
// own row once that row is on screen again.
TEST_F(OutletsTest, ARefilledRowKeepsTheDefaultLogoWhenAnEarlierIconComesLate) {
  // Only category 1 has an icon address; the 19 others have an empty IconPath and so should show
  // the default logo.
  const QString iconAddress = StandIn().BaseUrl() + QStringLiteral("/Content/Icons/late.png");
  QVariantList categories{QVariantMap{{"Id", 1}, {"Title", QStringLiteral("车管所")}, {"IconPath", iconAddress}}};
  for (int id = 2; id <= 20; ++id)
    categories << QVariantMap{{"Id", id}, {"Title", QStringLiteral("网点类别%1").arg(id)}, {"IconPath", ""}};
  StandIn().Override(QStringLiteral("/api//serviceguide/station/category"), platform::PathReply(true, categories));
  // The icon is held back until the test lets it go (well within the loader's idle time-out).
  platform::SimResponse icon = platform::SimResponse::Text(testing_support::PngBytes({50, 50}, Qt::red), 200, "image/png");
  // Thirty virtual seconds: the reply is held until the clock is advanced below.
  icon.delaySeconds = 30;
  StandIn().Override(QStringLiteral("/Content/Icons/late.png"), icon);

  auto page = Open<ServiceOutletsSelectViewController>(QStringLiteral("ServiceOutletsSelectViewController"));
  ASSERT_TRUE(RunUntil([&] { return page->FDatasArray.size() == 20; }));
  Settle();
  platform::TableView* table = page->FMainTableView;
  platform::TableViewCell* first = table->CellForRow({0, 0});
  ASSERT_TRUE(first);
  auto* firstIcon = platform::ViewWithTag<platform::ImageView>(first, ServiceOutletsSelectViewController::kIconTag);
  // While the icon loads, the first row shows the placeholder, not the default logo.
  EXPECT_EQ(firstIcon->ImageName(), QStringLiteral("minlmagePlaceholder.png"));
  ASSERT_TRUE(RunUntil([&] { return StandIn().RequestsTo(QStringLiteral("/Content/Icons/late.png")).size() == 1; }));

  // Scrolling to the last row reuses the first row's cell for a later, iconless category. The
  // assertion proves the reuse happened, so the late icon would land on a wrong row if not
  // guarded.
  table->ScrollToRow({0, 19}, platform::TableViewScrollPosition::Bottom, false);
  testing_support::ProcessEvents();
  const auto refilled = table->IndexPathForCell(first);
  ASSERT_TRUE(refilled && refilled->row > 0) << "the first row's cell shows a later row";
  // Releases the held icon. The cache file's appearance marks that the reply arrived and was
  // stored under the ServiceOutletsImage folder.
  testing_support::VirtualClock().Advance(30);
  const QString cached = *WebImageLoader::CacheFilePath(iconAddress, QStringLiteral("ServiceOutletsImage"));
  ASSERT_TRUE(RunUntil([&] { return QFile::exists(cached); }));
  // A wait that never succeeds, bounded to one second, lets the late delivery reach any cell it
  // still targets before the cells are inspected.
  RunUntil([] { return false; }, 1);
  for (platform::TableViewCell* cell : table->VisibleCells()) {
    EXPECT_EQ(platform::ViewWithTag<platform::ImageView>(cell, ServiceOutletsSelectViewController::kIconTag)->ImageName(),
              QStringLiteral("办事指南默认LOGO"))
        << "row " << table->IndexPathForCell(cell)->row;
  }
  testing_support::WriteScreenshot(QStringLiteral("outlets-categories-scrolled"));

  // Back at the top, row 0 gets the icon. An empty image name means a loaded picture rather than a
  // named asset, and its red centre is the generated PNG.
  table->ScrollToRow({0, 0}, platform::TableViewScrollPosition::Top, false);
  testing_support::ProcessEvents();
  auto* icon0 = platform::ViewWithTag<platform::ImageView>(table->CellForRow({0, 0}), ServiceOutletsSelectViewController::kIconTag);
  ASSERT_TRUE(RunUntil([&] { return icon0->HasImage() && icon0->ImageName().isEmpty(); }));
  EXPECT_EQ(icon0->GetImage().Pixels().pixelColor(25, 25), QColor(Qt::red));
  // Still a single request: the icon comes from the cache, not a second download.
  EXPECT_EQ(StandIn().RequestsTo(QStringLiteral("/Content/Icons/late.png")).size(), 1u);
}

// Opened with FBuss, the list runs in its business mode, which the code marks as item type 2, and
// takes its title from FStationName.
TEST_F(OutletsTest, TheGuidesOutletsAskOnlyTheBusinessPath) {
  auto list = Open<ServiceOutletsListViewController>(
      QStringLiteral("ServiceOutletsListViewController"),
      QVariantMap{{"FBuss", QStringLiteral("23")}, {"FStationName", QStringLiteral("机动车转移登记")}});
  ASSERT_TRUE(RunUntil([&] { return !list->FBusinessStationArray.isEmpty(); }));
  EXPECT_EQ(list->ItemTypeIneger, 2);
  EXPECT_EQ(Title(), QStringLiteral("机动车转移登记"));
  EXPECT_EQ(list->FBusinessStationArray.size(), 3);
  EXPECT_EQ(StandIn().RequestsTo(QStringLiteral("/api/serviceGuide/23/station")).size(), 1u);
  // The check is case-sensitive, so the business path "serviceGuide/23/station" does not match
  // while any category-station path "serviceguide/station/..." does.
  for (const platform::SimRequest& request : StandIn().RequestLog())
    EXPECT_FALSE(request.path.contains(QStringLiteral("serviceguide/station"), Qt::CaseSensitive)) << request.path.toStdString();
}

// The row number's mark as drawn: its grey disc as wide as high, the white digit in its middle.
TEST_F(OutletsTest, TheRowNumberSitsCentredInARoundMark) {
  // FStationType 1 opens a category's outlets directly, without going through the category list.
  auto list = Open<ServiceOutletsListViewController>(
      QStringLiteral("ServiceOutletsListViewController"), QVariantMap{{"FStationType", 1}, {"FStationName", QStringLiteral("车管所")}});
  ASSERT_TRUE(RunUntil([&] { return !list->FBusinessStationArray.isEmpty(); }));
  Settle();
  platform::TableViewCell* cell = list->FServiceOutletsListTableView->CellForRow({0, 0});
  ASSERT_TRUE(cell);
  QWidget* window = cell->window();
  const QImage shot = window->grab().toImage();
  // Device pixels per logical point of the grab; for example a 640-pixel-wide grab of a 320-point
  // window gives 2, and every logical size below is multiplied by it.
  const double scale = shot.width() / double(window->width());
  // Left of the name, above the row's bottom line.
  const QRect area(cell->mapTo(window, QPoint(0, 0)) * scale, QSize(60, ServiceOutletsListViewController::kRowHeight - 1) * scale);
  const auto white = [&](int x, int y) {
    const QColor c = shot.pixelColor(x, y);
    // Near-white counts as white, so anti-aliased edges of the white digit and the white
    // background are both treated as white.
    return c.red() > 230 && c.green() > 230 && c.blue() > 230;
  };
  // The disc: every pixel that is not white. The digit: white pixels inside the disc's row span.
  QRect disc;
  QRect digit;
  // For each pixel line, the disc spans from its first to its last non-white pixel. The white
  // pixels inside that span belong to the digit, and both are gathered as bounding rectangles.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
      if (white(x, y)) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    disc |= QRect(first, y, last - first + 1, 1);
    for (int x = first; x <= last; ++x)
      if (white(x, y)) digit |= QRect(x, y, 1, 1);
  }
  ASSERT_FALSE(disc.isEmpty());
  ASSERT_FALSE(digit.isEmpty()) << "the number shows in the mark";
  // Width and height may differ by one point at most, e.g. 2 device pixels at scale 2, for the
  // mark to count as round.
  EXPECT_LE(std::abs(disc.width() - disc.height()), 1.0 * scale) << disc.width() << "x" << disc.height();
  const QPointF off = QRectF(digit).center() - QRectF(disc).center();
  // The digit's centre may sit at most 1.5 points from the disc's centre on each axis.
  EXPECT_LE(std::abs(off.x()), 1.5 * scale) << off.x();
  EXPECT_LE(std::abs(off.y()), 1.5 * scale) << off.y();
  testing_support::WriteScreenshot(QStringLiteral("outlets-list-marks"));
}

TEST_F(OutletsTest, FailedCategoriesSayTheyCouldNotBeRead) {
  // A dropped connection stands in for any failed category request.
  StandIn().Override(QStringLiteral("/api//serviceguide/station/category"), platform::SimResponse::Dropped());
  auto categories = Open<ServiceOutletsSelectViewController>(QStringLiteral("ServiceOutletsSelectViewController"));
  ASSERT_TRUE(RunUntil([] { return LastAlert() != nullptr; }));
  EXPECT_EQ(LastAlert()->Message(), QStringLiteral("获取数据失败"));
  EXPECT_TRUE(categories->FDatasArray.isEmpty());
}

TEST_F(OutletsTest, TheGridPutsSevenTilesTwoARowAndATileOpensItsCategory) {
  QVariantList seven;
  // IconPath is JSON null here rather than an empty string, so the null case is covered too.
  for (int i = 1; i <= 7; ++i) seven << QVariantMap{{"Id", i}, {"Title", QStringLiteral("网点类别%1").arg(i)}, {"IconPath", platform::Null()}};
  StandIn().Override(QStringLiteral("/api//serviceguide/station/category"),
                     platform::SimResponse::Json(QVariantMap{{"success", true}, {"data", seven}, {"message", QString()}}));
  auto grid = Push<ServiceOutletsTypeSelectViewController>(QStringLiteral("ServiceOutletsTypeSelectViewController"));
  ASSERT_TRUE(RunUntil([&] { return !platform::Subviews(grid->scrollview->ContentView()).isEmpty(); }));
  const QList<QWidget*> tiles = platform::Subviews(grid->scrollview->ContentView());
  ASSERT_EQ(tiles.size(), 7);
  // Two columns at x 40 and 175 with 105-point tiles; rows start at y 20 and step 135. The seventh
  // tile starts the fourth row at 20 + 3 × 135 = 425.
  const QPoint expected[] = {{40, 20}, {175, 20}, {40, 155}, {175, 155}, {40, 290}, {175, 290}, {40, 425}};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(tiles[i]->geometry(), QRect(expected[i], QSize(105, 105))) << i;
  // The content is as tall as the last tile's bottom: 425 + 105 = 530.
  EXPECT_EQ(grid->scrollview->ContentSize(), QSize(320, 530));
  EXPECT_FALSE(platform::ViewWithTag<platform::ImageView>(tiles[0], 2)->HasImage()) << "no icon, no picture";

  // Each tile's button carries its position plus one as its tag, so tag 5 is the fifth tile.
  platform::Button* fifth = platform::ViewWithTag<platform::Button>(tiles[4], 5);
  ASSERT_TRUE(fifth);
  // The action is called directly with the button as sender. The list it opens gets station type 5
  // and that category's title, showing the sender's tag selects the category.
  grid->actionBtnClicked(fifth);
  Settle();
  auto list = Top<ServiceOutletsListViewController>();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->FStationTypeInteger, 5);
  EXPECT_EQ(Title(), QStringLiteral("网点类别5"));
}

}  // namespace
