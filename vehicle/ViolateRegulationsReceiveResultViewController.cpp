/*
 * Builds the violation result screen: a strip of two tabs over a table of fixed sample rows.
 * LoadView creates the tab images, labels and tap areas and stores them in member pointers.
 * viewDidLoad and ShowTab then use those pointers, so LoadView must run first. Each cell has four
 * centred labels tagged 1 to 4, and CellForRow fills them from the row map using the keys in
 * kColumns. Switching tabs only recolours the labels and swaps the tab images, and the table's
 * rows stay the same.
 */
#include "vehicle/ViolateRegulationsReceiveResultViewController.h"

#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "vehicle/FormParts.h"
#include "vehicle/StripedRows.h"

namespace {

constexpr int kTabHeight = 40;
const char* const kCellIdentifier = "ViolateRegulationsReceiveResultCell";
// The key order gives the column order: key i goes to the label tagged i+1, from left to right.
// These keys must match the keys that SampleRows writes.
const char* const kColumns[] = {"Num", "Date", "Fine", "Deduction"};

platform::TableViewCell* NewCell(int width) {
  auto* cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, QString::fromLatin1(kCellIdentifier));
  cell->resize(width, ViolateRegulationsReceiveResultViewController::kRowHeight);
  cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  // Integer division: at width 375 each column is 93 wide and the last 3 pixels stay empty.
  const int column = width / 4;
  for (int i = 0; i < 4; ++i) {
    auto* label = FormParts::Caption(QString(), QRect(i * column, 0, column, ViolateRegulationsReceiveResultViewController::kRowHeight),
                                     cell->ContentView(), 14);
    label->SetTextAlignment(Qt::AlignCenter);
    // CellForRow finds each label through this tag, i+1, so the tags and the kColumns order must
    // stay in step.
    platform::SetTag(label, i + 1);
  }
  return cell;
}

}  // namespace

ViolateRegulationsReceiveResultViewController::ViolateRegulationsReceiveResultViewController(const QString& nibName)
    : ViewController(nibName) {}

ViolateRegulationsReceiveResultViewController::~ViolateRegulationsReceiveResultViewController() = default;

QVariantList ViolateRegulationsReceiveResultViewController::SampleRows() {
  QVariantList rows;
  // For example, row 3 gives Num "3", Date "2015-10-03", Fine "203" and Deduction "3".
  for (int i = 0; i < kSampleRows; ++i) {
    rows.append(QVariantMap{{QStringLiteral("Num"), QString::number(i)},
                            {QStringLiteral("Date"), QStringLiteral("2015-10-0%1").arg(i)},
                            {QStringLiteral("Fine"), QStringLiteral("20%1").arg(i)},
                            {QStringLiteral("Deduction"), QString::number(i)}});
  }
  return rows;
}

void ViolateRegulationsReceiveResultViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, Qt::white);
  // At an odd width the two halves leave the rightmost pixel uncovered.
  const int half = size.width() / 2;
  // Each entry holds pointers to the member fields and the member function, so one loop can build
  // both tabs and store their views in the right fields.
  struct Tab {
    const char* title;
    int tag;
    platform::ImageView** image;
    platform::Label** label;
    void (ViolateRegulationsReceiveResultViewController::*action)();
  };
  const Tab tabs[] = {
      {"未处理", kUntreatedTag, &FUntreatedImageView, &FUntreatedLabel, &ViolateRegulationsReceiveResultViewController::UntreatedButton},
      {"已处理", kProcessedTag, &FProcessedImageView, &FProcessedLabel, &ViolateRegulationsReceiveResultViewController::ProcessedButton},
  };
  int x = 0;
  // The first tab starts at x 0 and the second at x = half.
  for (const Tab& tab : tabs) {
    *tab.image = new platform::ImageView(QRect(x, 0, half, kTabHeight), root);
    (*tab.image)->SetContentMode(platform::ContentMode::ScaleToFill);
    *tab.label = FormParts::Caption(QString::fromUtf8(tab.title), QRect(x, 0, half, kTabHeight), root, 15);
    (*tab.label)->SetTextAlignment(Qt::AlignCenter);
    // The member-function pointer is copied so the lambda captures it by value rather than through
    // the loop variable.
    const auto action = tab.action;
    // The tap area is created after the image and label, so it lies on top of both and takes the
    // touch for the whole tab.
    platform::SetTag(FormParts::TapArea(QRect(x, 0, half, kTabHeight), root, [this, action] { (this->*action)(); }), tab.tag);
    x += half;
  }
  // The table starts just below the 40-pixel tab strip and fills the rest of the height.
  FTableView = new platform::TableView(QRect(0, kTabHeight, size.width(), size.height() - kTabHeight),
                                       platform::TableViewStyle::Plain, root);
  SetView(root);
}

void ViolateRegulationsReceiveResultViewController::viewDidLoad() {
  FArray = SampleRows();
  FTableView->SetSeparatorInset(0);
  FTableView->SetDataSource(this);
  FTableView->SetDelegate(this);
  FTableView->ReloadData();
  // Called last so the screen opens with the untreated tab looking selected. Without it, neither
  // tab would have an image or a set label colour.
  UntreatedButton();
}

void ViolateRegulationsReceiveResultViewController::ShowTab(bool untreated) {
  // The selected tab gets white text over the "on" image, and the other tab gets blue text over
  // the "off" image.
  const QColor blue = platform::ColorWithString(QStringLiteral("#3ca3f7"));
  FUntreatedLabel->SetTextColor(untreated ? QColor(Qt::white) : blue);
  FProcessedLabel->SetTextColor(untreated ? blue : QColor(Qt::white));
  const platform::Image on = platform::Image::Named(QStringLiteral("violation_search_list_tab_on"));
  const platform::Image off = platform::Image::Named(QStringLiteral("violation_search_list_tab_off"));
  FUntreatedImageView->SetImage(untreated ? on : off);
  FProcessedImageView->SetImage(untreated ? off : on);
}

void ViolateRegulationsReceiveResultViewController::UntreatedButton() { ShowTab(true); }

void ViolateRegulationsReceiveResultViewController::ProcessedButton() { ShowTab(false); }

int ViolateRegulationsReceiveResultViewController::NumberOfRowsInSection(platform::TableView*, int) {
  return static_cast<int>(FArray.size());
}

platform::TableViewCell* ViolateRegulationsReceiveResultViewController::CellForRow(platform::TableView* table,
                                                                                   platform::IndexPath indexPath) {
  // A reused cell already has its four tagged labels, so NewCell runs only when no cell is
  // available for reuse.
  platform::TableViewCell* cell = table->DequeueReusableCell(QString::fromLatin1(kCellIdentifier));
  if (!cell) cell = NewCell(table->width());
  // For a row outside FArray, value() gives an empty QVariant, so the map is empty and every label
  // shows the text of an empty value.
  const QVariantMap row = FArray.value(indexPath.row).toMap();
  for (int i = 0; i < 4; ++i)
    platform::ViewWithTag<platform::Label>(cell, i + 1)->SetText(platform::TextOf(row.value(QLatin1String(kColumns[i]))));
  // Painted on every call, because a dequeued cell may still carry the look of the row it showed
  // before.
  StripedRows::Paint(cell, indexPath.row);
  return cell;
}

int ViolateRegulationsReceiveResultViewController::HeightForRow(platform::TableView*, platform::IndexPath) { return kRowHeight; }
