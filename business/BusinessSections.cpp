/*
 * Builds the 280-wide views the business pages stack: a header with a blue bar, a two-label row
 * with a bottom separator, a note label, and the payment and refund frame pieces. Every view
 * carries integer tags so FitRow, HideSeparator, LayOutOrder and callers can find the labels again
 * later. The header label and the row content label both use tag 2, each inside its own parent.
 * LayOutOrder puts these together into the itemised order by moving a y cursor down section by
 * section, and the two colour tables pick a status colour by exact text match.
 */
#include "business/BusinessSections.h"

#include <algorithm>

#include "business/PaymentOrder.h"
#include "platform/core/Values.h"
#include "platform/ui/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"

namespace {

// Shared palette; kOrange also colours every order total.
const QColor kTitleColour(0x4b, 0x58, 0x66);
const QColor kContentColour(0x30, 0x3c, 0x4c);
const QColor kOrange(0xe9, 0x55, 0x13);
const QColor kGreen(0x10, 0xda, 0xc6);
const QColor kGrey(0x9e, 0x9e, 0x9f);

// One colour rule: the content text, the state it holds for (-1: any), the colour.
struct ColourRule {
  const char* text;
  int state;
  QColor colour;
};

// "待支付" is orange only for state 2; state 3 (waiting for payment) shows it grey.
const ColourRule kListColours[] = {
    {"已通过", -1, kGreen}, {"不通过", -1, kOrange}, {"审核不通过，待修改", -1, kOrange},
    {"待支付", 2, kOrange}, {"待支付", -1, kGrey},   {"已支付", -1, kGreen},
};
// This table has no state-specific rule, so 待支付 is always grey here, and 审核不通过，待修改 gets no colour
// at all.
const ColourRule kDetailsColours[] = {
    {"已通过", -1, kGreen}, {"不通过", -1, kOrange}, {"待支付", -1, kGrey}, {"已支付", -1, kGreen},
};

// Returns the first matching rule, so order matters: the state-2 待支付 rule must stay ahead of the
// catch-all grey one. For example, 待支付 with state 2 hits orange; with state 3 it fails the state
// test and falls to grey. Text with no rule gives nullopt.
template <std::size_t N>
std::optional<QColor> Find(const ColourRule (&rules)[N], const QString& content, int stateId) {
  for (const ColourRule& rule : rules) {
    if (content == QString::fromUtf8(rule.text) && (rule.state < 0 || rule.state == stateId)) return rule.colour;
  }
  return std::nullopt;
}

platform::Label* NewLabel(QWidget* parent, const QRect& frame, int tag, const QColor& colour) {
  auto* label = new platform::Label(frame, parent);
  label->SetFont(platform::SystemFont(14));
  label->SetTextColor(colour);
  label->SetNumberOfLines(0);
  platform::SetTag(label, tag);
  return label;
}

}  // namespace

QWidget* BusinessSections::NewHeaderView(QWidget* parent, const QString& header) {
  // Always 30 tall; the 4×14 bar starts 8 points down, which puts its centre at the label's
  // centre, 15.
  auto* view = new platform::View(QRect(0, 0, kRowWidth, 30), parent);
  auto* bar = new platform::View(QRect(0, 8, 4, 14), view);
  platform::SetBackgroundColor(bar, QColor(0x3c, 0xa3, 0xf7));
  auto* label = new platform::Label(QRect(10, 0, kRowWidth - 10, 30), view);
  label->SetFont(platform::BoldSystemFont(15));
  label->SetTextColor(kContentColour);
  label->SetText(header);
  platform::SetTag(label, kHeaderTag);
  view->show();
  return view;
}

QWidget* BusinessSections::NewRow(QWidget* parent, const QString& title, const QString& content) {
  // The title takes 100 points from x 10, and the content takes the rest from x 110 (160 wide at
  // row width 280), right-aligned; FitRow may reflow both.
  auto* row = new platform::View(QRect(0, 0, kRowWidth, kRowHeight), parent);
  NewLabel(row, QRect(10, 0, 100, kRowHeight), kTitleTag, kTitleColour)->SetText(title);
  auto* value = NewLabel(row, QRect(110, 0, kRowWidth - 120, kRowHeight), kContentTag, kContentColour);
  value->SetTextAlignment(Qt::AlignRight);
  value->SetText(content);
  // The bottom 1-point line; its y must follow the row height, which FitRow moves when the row
  // grows.
  auto* separator = new platform::View(QRect(0, kRowHeight - 1, kRowWidth, 1), row);
  platform::SetBackgroundColor(separator, QColor(0xe3, 0xe6, 0xea));
  platform::SetTag(separator, kSeparatorTag);
  row->show();
  return row;
}

// Only an empty, tagged 40-point wrapping label is made; callers find it by kNoteTag to set its
// text.
QWidget* BusinessSections::NewNoteView(QWidget* parent) {
  auto* view = new platform::View(QRect(0, 0, kRowWidth, 40), parent);
  auto* label = NewLabel(view, QRect(0, 0, kRowWidth, 40), kNoteTag, kContentColour);
  Q_UNUSED(label);
  view->show();
  return view;
}

// Worked case at width 280: a title that fits in 60 moves the content to x 70 with width 210. If
// the content then needs 48 but had 30, both labels become 48 and the row becomes 30 + 18 = 48.
// Content that fits keeps its height and right alignment.
int BusinessSections::FitRow(QWidget* row) {
  auto* title = platform::ViewWithTag<platform::Label>(row, kTitleTag);
  auto* content = platform::ViewWithTag<platform::Label>(row, kContentTag);
  // Views without both tagged labels, such as headers, are returned at their current height.
  if (!title || !content) return row->height();
  // The title may take at most half the row less 10, which is 130 at width 280.
  const QSize titleSize = title->SizeThatFits(row->width() / 2 - 10);
  title->setGeometry(title->x(), title->y(), titleSize.width(), title->height());
  content->setGeometry(titleSize.width() + 10, content->y(), row->width() - 10 - titleSize.width(), content->height());
  const int fitted = content->SizeThatFits(content->width()).height();
  const int former = content->height();
  // The second test also grows a row whose title is taller than its content even when the content
  // fits.
  if (fitted > former || former < title->height()) {
    const int h = std::max(fitted, title->height());
    title->setGeometry(title->x(), title->y(), title->width(), h);
    // Only wrapped content switches to left alignment; a row grown for its title keeps its content
    // right-aligned.
    if (fitted > former) content->SetTextAlignment(Qt::AlignLeft);
    content->setGeometry(content->x(), content->y(), content->width(), h);
    // The new height is kRowHeight plus what the labels gained over the content's former height.
    row->resize(row->width(), kRowHeight + (h - former));
    if (QWidget* separator = platform::ViewWithTag<QWidget>(row, kSeparatorTag))
      separator->move(separator->x(), row->height() - 1);
  }
  return row->height();
}

void BusinessSections::HideSeparator(QWidget* row) {
  if (QWidget* separator = platform::ViewWithTag<QWidget>(row, kSeparatorTag)) separator->hide();
}

std::optional<QColor> BusinessSections::ListContentColour(const QString& content, int stateId) {
  return Find(kListColours, content, stateId);
}

// With state -1 only state-free rules can match, and every rule in this table is state-free.
std::optional<QColor> BusinessSections::DetailsContentColour(const QString& content) { return Find(kDetailsColours, content, -1); }

// Example: one section with two 30-point rows, starting at y 110. The header sits at 110, the rows
// at 145 and 175, the total at 205, and the next section starts at 205 + 30 + 15 = 250. Views go
// into `made` in creation order.
int BusinessSections::LayOutOrder(QWidget* content, const QVariantList& sections, int y, QList<QPointer<QWidget>>* made) {
  for (const QVariant& entry : sections) {
    const QVariantMap section = entry.toMap();
    QWidget* header = NewHeaderView(content, platform::TextOf(section.value(QStringLiteral("Header"))));
    header->move(20, y);
    made->append(header);
    int rowY = y + header->height() + 5;
    for (const QVariant& detail : section.value(QStringLiteral("DetailList")).toList()) {
      const QVariantMap item = detail.toMap();
      QWidget* row = NewRow(content, platform::TextOf(item.value(QStringLiteral("Title"))),
                            platform::TextOf(item.value(QStringLiteral("Content"))));
      row->move(20, rowY);
      rowY += FitRow(row);
      made->append(row);
    }
    // An amount that PaymentOrder::Cents cannot read counts as 0 cents.
    const qint64 cents = PaymentOrder::Cents(section.value(QStringLiteral("Amount"))).value_or(0);
    QWidget* total = NewRow(content, QStringLiteral("合计"), PaymentOrder::YuanText(cents));
    total->move(20, rowY);
    // Both labels are sure to exist right after NewRow; the total is never passed through FitRow,
    // so it stays 30 tall.
    auto* title = platform::ViewWithTag<platform::Label>(total, kTitleTag);
    auto* amount = platform::ViewWithTag<platform::Label>(total, kContentTag);
    title->SetFont(platform::SystemFont(16));
    amount->SetFont(platform::SystemFont(16));
    amount->SetTextColor(kOrange);
    // The total closes its section, so it gets no separator line.
    HideSeparator(total);
    made->append(total);
    y = rowY + kRowHeight + 15;
  }
  return y;
}

platform::ScrollView* BusinessSections::NewOrderPage() {
  // Falls back to the screen size when there is no main view controller; the bottom 49 points are
  // left uncovered.
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  auto* page = new platform::ScrollView();
  page->setGeometry(0, 0, size.width(), size.height() - 49);
  platform::SetBackgroundColor(page, Qt::white);
  return page;
}

platform::TextField* BusinessSections::NewMethodRow(QWidget* content, const QString& caption) {
  // Fixed positions: the caption at y 25 and the field from y 59 to 91, both 262 wide, all above
  // kOrderTop (110).
  auto* label = new platform::Label(QRect(21, 25, 262, 30), content);
  label->SetText(caption);
  label->SetFont(platform::BoldSystemFont(15));
  label->SetTextColor(QColor(0x4b, 0x58, 0x66));
  auto* field = new platform::TextField(QRect(21, 59, 262, 32), content);
  field->SetFont(platform::SystemFont(15));
  platform::SetBorder(field, 1, QColor(0xd5, 0xd9, 0xde));
  return field;
}

void BusinessSections::StyleSubmitButton(platform::Button* button, const QString& title) {
  button->SetTitle(title);
  button->SetTitleColor(Qt::white);
  platform::SetBackgroundColor(button, QColor(0x3c, 0xa3, 0xf7));
  platform::SetCornerRadius(button, 4);
}
