/*
 * Shows a table of sample plates with a search row at the end, and opens the sample result page
 * for the plate the user picks. LoadView must run first, because viewDidLoad and the table
 * callbacks use the FTableView it stores. viewDidLoad clears the choice, fills FArray and connects
 * the table. Tapping a plate row records its index in FHighlight and reloads the table, so
 * CellForRow repaints every row's colour and mark. The search button calls CheckButton, which
 * needs a chosen row before it pushes the result screen.
 */
#include "vehicle/VehicleInfoReceiveViewController.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "vehicle/FormParts.h"
#include "shell/ScreenFeedback.h"
#include "vehicle/VehicleInfoReceiveResultViewController.h"

namespace {

// Two sample plates, "1111" and a last digit after the letter.
const char* const kSamplePlates[] = {"辽A11110", "吉A11111"};

}  // namespace

VehicleInfoReceiveViewController::VehicleInfoReceiveViewController(const QString& nibName) : ViewController(nibName) {}

VehicleInfoReceiveViewController::~VehicleInfoReceiveViewController() = default;

void VehicleInfoReceiveViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  // Uses the main view's size when a main controller exists, and the screen size otherwise.
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  FTableView = new platform::TableView(QRect(QPoint(0, 0), size), platform::TableViewStyle::Plain);
  platform::SetBackgroundColor(FTableView, Qt::white);
  SetView(FTableView);
}

void VehicleInfoReceiveViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(FTipString);
  // -1 means no plate is chosen, and CheckButton checks for exactly that.
  FHighlight.FLastIndexInteger = -1;
  FArray.clear();
  for (const char* plate : kSamplePlates) FArray << QString::fromUtf8(plate);
  FTableView->SetDataSource(this);
  FTableView->SetDelegate(this);
  // The reload comes after the data source and delegate are set, so the first pass already sees
  // the plates.
  FTableView->ReloadData();
}

int VehicleInfoReceiveViewController::NumberOfRowsInSection(platform::TableView*, int) {
  // The extra row is the search button: with two plates there are three rows, and row 2 holds the
  // button.
  return static_cast<int>(FArray.size()) + 1;
}

platform::TableViewCell* VehicleInfoReceiveViewController::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  // Every row is built anew ("VehicleInfoReceiveViewCell").
  auto* cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, QStringLiteral("VehicleInfoReceiveViewCell"));
  cell->resize(table->width(), kRowHeight);
  cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  // Only the row just past the last plate takes this branch.
  if (indexPath.row == FArray.size()) {
    // The search button in place of the content.
    platform::RemoveFromSuperview(cell->ContentView());
    // Centred in the cell: at width 320 the button sits at x (320-270)/2 = 25 and y (60-40)/2 =
    // 10.
    auto* search = new platform::Button(QRect((cell->width() - 270) / 2, (kRowHeight - 40) / 2, 270, 40), cell);
    platform::SetTag(search, kSearchButtonTag);
    search->SetBackgroundImage(platform::Image::Named(QStringLiteral("carsearch_btn_search")));
    search->AddAction([this] { CheckButton(); });
    return cell;
  }
  // The mark is vertically centred at y (60-20)/2 = 20.
  auto* mark = new platform::ImageView(QRect(15, (kRowHeight - 20) / 2, 20, 20), cell->ContentView());
  platform::SetTag(mark, kMarkTag);
  auto* plate = FormParts::Caption(FArray.at(indexPath.row), QRect(50, 0, table->width() - 65, kRowHeight), cell->ContentView(), 16);
  platform::SetTag(plate, kPlateLabelTag);
  // FHighlight picks the colour for this row from the two colours it was built with in the header.
  plate->SetTextColor(FHighlight.ColorFor(indexPath.row));
  mark->SetImage(platform::Image::Named(FHighlight.IsChosen(indexPath.row) ? QStringLiteral("carsearch_btn_selected")
                                                                          : QStringLiteral("carsearch_btn_default")));
  return cell;
}

int VehicleInfoReceiveViewController::HeightForRow(platform::TableView*, platform::IndexPath) { return kRowHeight; }

void VehicleInfoReceiveViewController::DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) {
  // The search row and any higher index are ignored, so tapping the search row keeps the current
  // choice.
  if (indexPath.row >= FArray.size()) return;
  FHighlight.FLastIndexInteger = indexPath.row;
  // Reloads the whole table, so the row chosen before also loses its selected look.
  table->ReloadData();
}

void VehicleInfoReceiveViewController::CheckButton() {
  if (FHighlight.FLastIndexInteger < 0) {
    ScreenFeedback::Alert(QStringLiteral("请选择您要查询的机动车"));
    return;
  }
  // value() gives an empty string for an index outside FArray instead of failing.
  platform::Log(QStringLiteral("要查询号码为:%1").arg(FArray.value(FHighlight.FLastIndexInteger)));
  // The result screen is built with a literal nib name and is not resolved through AppDelegate.
  ScreenFeedback::Push(std::make_shared<VehicleInfoReceiveResultViewController>(QStringLiteral("VehicleInfoReceiveResultViewController")));
}
