/*
 * Shows the answer to a plate pickup query: the progress text from "Node" at the top and, when
 * "Total" is nonzero, a materials page in HTML and a table of service sites below it. LoadView
 * builds the views at provisional fixed positions, and viewDidLoad fills them from FDictionary,
 * which must be set before the push. While the HTML loads, a white cover hides the main view. When
 * the page finishes, webViewDidFinishLoad stacks the views by their real heights, sizes the scroll
 * content and removes the cover. When Total is zero, the cover is dropped at once and only the
 * result label stays. Tapping a site fetches that station by id and pushes its map screen.
 */
#include "vehicle/LicensePlateReceiveResultViewController.h"

#include "platform/core/Values.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/HtmlView.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/ScreenDirectory.h"
#include "vehicle/FormParts.h"
#include "shell/ScreenFeedback.h"

namespace {

// DequeueReusableCell in CellForRow and NewSiteCell both use this identifier, so a dequeued cell
// always has the tagged labels that CellForRow looks up.
const char* const kSiteCellIdentifier = "LicensePlateReceiveServiceSiteIdentifier";

// "LicensePlateReceiveServiceSiteCell": name, hours and address of one site.
platform::TableViewCell* NewSiteCell(int width) {
  auto* cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, QString::fromLatin1(kSiteCellIdentifier));
  cell->setObjectName(QStringLiteral("LicensePlateReceiveServiceSiteCell"));
  cell->resize(width, LicensePlateReceiveResultViewController::kSiteRowHeight);
  platform::SetBackgroundColor(cell, Qt::transparent);
  cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  // The white card is inset 15 on each side and 8 from the top, and it is 136 tall. That leaves 8
  // below it in the 152-pixel row (8 + 136 = 144). The labels are children of ContentView rather
  // than of the card, so their frames are in cell coordinates.
  auto* card = new platform::View(QRect(15, 8, width - 30, 136), cell->ContentView());
  platform::SetBackgroundColor(card, Qt::white);
  platform::SetBorder(card, 1, QColor(0xe0, 0xe0, 0xe0));
  platform::SetCornerRadius(card, 4);
  // The labels start at x 27 (the card's 15 plus 12 of padding) and are width - 54 wide, keeping
  // 27 clear on each side. Title spans 16..42, hours 46..86 and address 88..136, all inside the
  // card's 8..144.
  auto* title = FormParts::Caption(QString(), QRect(27, 16, width - 54, 26), cell->ContentView(), 16);
  title->SetFont(platform::BoldSystemFont(16));
  platform::SetTag(title, LicensePlateReceiveResultViewController::kSiteTitleTag);
  auto* hours = FormParts::Caption(QString(), QRect(27, 46, width - 54, 40), cell->ContentView(), 14);
  hours->SetNumberOfLines(2);
  platform::SetTag(hours, LicensePlateReceiveResultViewController::kSiteHoursTag);
  auto* address = FormParts::Caption(QString(), QRect(27, 88, width - 54, 48), cell->ContentView(), 14);
  address->SetNumberOfLines(2);
  platform::SetTag(address, LicensePlateReceiveResultViewController::kSiteAddressTag);
  return cell;
}

// Keeps x and width and replaces only y and height. The layout code below uses it to restack views
// vertically.
void MoveTo(QWidget* view, int y, int height) { view->setGeometry(view->x(), y, view->width(), height); }
// Gives y + height, the first row below the view. Each next view starts there, unlike
// QRect::bottom(), which is one less.
int Bottom(const QWidget* view) { return view->y() + view->height(); }

}  // namespace

LicensePlateReceiveResultViewController::LicensePlateReceiveResultViewController(const QString& nibName)
    : ViewController(nibName) {}

LicensePlateReceiveResultViewController::~LicensePlateReceiveResultViewController() {
  // The web view's delegate pointer is cleared so the web view no longer refers to this controller
  // once it is gone.
  if (FContenWebView) FContenWebView->SetDelegate(nullptr);
}

void LicensePlateReceiveResultViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  // When the main controller exists, its content view's size is used instead of the full screen
  // size.
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  FScrollView = new platform::ScrollView(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(FScrollView, QColor(0xef, 0xef, 0xf4));
  const int width = size.width();
  // The main view is not yet inside the scroll view; viewDidLoad adds it last. The y values below
  // (57, 79, 199, 221) and the table's height of 0 are placeholders until webViewDidFinishLoad
  // restacks them.
  FMainView = new platform::View(QRect(0, 0, width, size.height()));
  FResultLabel = FormParts::Caption(QString(), QRect(15, 15, width - 30, 22), FMainView, 16);
  FMaterialsLabel = FormParts::Caption(QStringLiteral("所需材料"), QRect(15, 57, width - 30, 22), FMainView, 16);
  FMaterialsLabel->SetFont(platform::BoldSystemFont(16));
  FContenWebView = new platform::HtmlView(FMainView);
  FContenWebView->setGeometry(15, 79, width - 30, 100);
  FServiceSiteLabel = FormParts::Caption(QStringLiteral("领取网点"), QRect(15, 199, width - 30, 22), FMainView, 16);
  FServiceSiteLabel->SetFont(platform::BoldSystemFont(16));
  FTableView = new platform::TableView(QRect(0, 221, width, 0), platform::TableViewStyle::Plain, FMainView);
  platform::SetBackgroundColor(FTableView, Qt::transparent);
  SetView(FScrollView);
}

void LicensePlateReceiveResultViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(QStringLiteral("查询结果"));
  FTableView->SetSeparatorStyle(platform::TableViewSeparatorStyle::None);
  FTableView->SetScrollEnabled(false);
  FTableView->SetDataSource(this);
  FTableView->SetDelegate(this);
  FContenWebView->SetScrollEnabled(false);
  FContenWebView->SetBackgroundColor(Qt::transparent);
  FContenWebView->SetDelegate(this);

  // The cover is created after every other child of FMainView, so it lies on top of them all.
  // FShadowLayerView is a QPointer, so it reads null if the cover is deleted elsewhere.
  auto* cover = new platform::View(QRect(QPoint(0, 0), FMainView->size()), FMainView);
  platform::SetBackgroundColor(cover, Qt::white);
  FShadowLayerView = cover;

  // Missing or null parts of the reply read as "" and an empty list.
  const QString node = ScreenFeedback::Text(FDictionary, QStringLiteral("Node"));
  FDataArray = FDictionary.value(QStringLiteral("List")).toList();
  FResultLabel->SetText(node);
  FResultLabel->SetNumberOfLines(0);
  // With a nonzero Total, the result turns the ready colour and the cover stays until the HTML
  // load completes. With a zero Total, no load is started here, so the cover is removed at once
  // and everything below the result label is hidden.
  if (platform::IntValue(FDictionary.value(QStringLiteral("Total"))) != 0) {
    FResultLabel->SetTextColor(platform::ColorWithString(QString::fromLatin1(kReadyColor)));
    FContenWebView->LoadHTMLString(ScreenFeedback::Text(FDictionary, QStringLiteral("NeedNote")));
  } else {
    platform::RemoveFromSuperview(cover);
    FResultLabel->SetTextColor(platform::ColorWithString(QString::fromLatin1(kPendingColor)));
    FMaterialsLabel->hide();
    FContenWebView->hide();
    FServiceSiteLabel->hide();
    FTableView->hide();
  }
  // This runs in both branches. A missing "List" gives an empty FDataArray and zero rows.
  FTableView->ReloadData();
  // The label wraps without a line limit (0 lines), so its height becomes the fitted text height
  // at its fixed width. The stacking in webViewDidFinishLoad starts from this label's bottom.
  MoveTo(FResultLabel, FResultLabel->y(), FResultLabel->SizeThatFits(FResultLabel->width()).height());
  platform::AddSubview(FScrollView, FMainView);
}

// Worked example: the result label is at y 15 and 44 tall, so its bottom is 59. Materials go at 79
// (bottom 101) and the page at 101; with a content height of 300 it ends at 401. The site label
// goes at 421 (bottom 443). The table at 443 with 3 sites is 3 x 152 = 456 tall, ending at 899,
// which becomes the main view's height and the scroll content height. The table cannot scroll, so
// its height must hold every row.
void LicensePlateReceiveResultViewController::webViewDidFinishLoad(platform::WebView*) {
  MoveTo(FMaterialsLabel, Bottom(FResultLabel) + 20, FMaterialsLabel->height());
  MoveTo(FContenWebView, Bottom(FMaterialsLabel), FContenWebView->ContentSize().height());
  MoveTo(FServiceSiteLabel, Bottom(FContenWebView) + 20, FServiceSiteLabel->height());
  MoveTo(FTableView, Bottom(FServiceSiteLabel), kSiteRowHeight * static_cast<int>(FDataArray.size()));
  FMainView->setGeometry(0, 0, FMainView->width(), Bottom(FTableView));
  FScrollView->SetContentSize(FMainView->size());
  // Nulling the pointer makes IsCovered read false and keeps a later finish from removing the
  // cover a second time.
  if (FShadowLayerView) platform::RemoveFromSuperview(FShadowLayerView);
  FShadowLayerView = nullptr;
}

int LicensePlateReceiveResultViewController::NumberOfRowsInSection(platform::TableView*, int) {
  return static_cast<int>(FDataArray.size());
}

platform::TableViewCell* LicensePlateReceiveResultViewController::CellForRow(platform::TableView* table,
                                                                             platform::IndexPath indexPath) {
  platform::TableViewCell* cell = table->DequeueReusableCell(QString::fromLatin1(kSiteCellIdentifier));
  if (!cell) cell = NewSiteCell(table->width());
  // QList::value gives an invalid QVariant for a row outside the list, which converts to an empty
  // map.
  const QVariantMap site = FDataArray.value(indexPath.row).toMap();
  platform::ViewWithTag<platform::Label>(cell, kSiteTitleTag)->SetText(ScreenFeedback::Text(site, QStringLiteral("Title")));
  platform::ViewWithTag<platform::Label>(cell, kSiteHoursTag)
      ->SetText(QStringLiteral("办理时间：") + ScreenFeedback::Text(site, QStringLiteral("BusinessHours")));
  platform::ViewWithTag<platform::Label>(cell, kSiteAddressTag)
      ->SetText(QStringLiteral("地点：") + ScreenFeedback::Text(site, QStringLiteral("Addr")));
  return cell;
}

// Must stay equal to kSiteRowHeight, which the cell layout and the table height in
// webViewDidFinishLoad also use.
int LicensePlateReceiveResultViewController::HeightForRow(platform::TableView*, platform::IndexPath) { return kSiteRowHeight; }

// The site's "Id" is sent as text under "ID". The loading indicator started here is ended in
// GetStationByIdFinish or GetStationByIdError. The request gets a shared pointer to this
// controller through shared_from_this().
void LicensePlateReceiveResultViewController::DidSelectRow(platform::TableView*, platform::IndexPath indexPath) {
  const QVariantMap site = FDataArray.value(indexPath.row).toMap();
  ScreenFeedback::StartLoading(QStringLiteral("正在请求数据..."));
  GetStationById::Send(QVariantMap{{QStringLiteral("ID"), platform::TextOf(site.value(QStringLiteral("Id")))}},
                       std::static_pointer_cast<LicensePlateReceiveResultViewController>(shared_from_this()));
}

// On failure, the reply's "Message" is shown and nothing is pushed. On success, ScreenDirectory
// builds the map screen by name from the reply's "Data".
void LicensePlateReceiveResultViewController::GetStationByIdFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(platform::TextOf(reply.value(QStringLiteral("Message"))));
    return;
  }
  ScreenFeedback::Push(ScreenDirectory::Shared().Make(QStringLiteral("ServiceStationMapViewController"),
                                                      reply.value(QStringLiteral("Data"))));
}

void LicensePlateReceiveResultViewController::GetStationByIdError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}
