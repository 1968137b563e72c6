/*
 * Builds the form widgets in one look. Each function creates its widget as a child of the given
 * parent, styles it with the fixed colours and fonts here, and returns it, so callers keep only
 * what they still need to change. RadioRow composes Caption and TapArea, and DetailRows composes
 * Caption with separator views.
 */
#include "vehicle/FormParts.h"

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"

namespace {

// These colour strings are parsed by platform::ColorWithString each time a widget is styled.
const char* const kTextColor = "#4b5866";
const char* const kActionColor = "#FE5000";
const char* const kHelpColor = "#3ca3f7";

}  // namespace

platform::Label* FormParts::Caption(const QString& text, const QRect& frame, QWidget* parent, int fontSize) {
  auto* label = new platform::Label(frame, parent);
  label->SetFont(platform::SystemFont(fontSize));
  label->SetTextColor(platform::ColorWithString(QString::fromLatin1(kTextColor)));
  label->SetText(text);
  return label;
}

platform::Button* FormParts::ActionButton(const QString& title, const QRect& frame, QWidget* parent,
                                          std::function<void()> action) {
  auto* button = new platform::Button(frame, parent);
  button->SetTitle(title);
  button->SetTitleColor(Qt::white);
  button->SetTitleFont(platform::SystemFont(17));
  platform::SetBackgroundColor(button, platform::ColorWithString(QString::fromLatin1(kActionColor)));
  platform::SetCornerRadius(button, 4);
  button->AddAction(std::move(action));
  return button;
}

platform::Button* FormParts::TapArea(const QRect& frame, QWidget* parent, std::function<void()> action) {
  auto* button = new platform::Button(frame, parent);
  button->AddAction(std::move(action));
  return button;
}

platform::ImageView* FormParts::RadioRow(const QString& caption, const QRect& frame, QWidget* parent,
                                         std::function<void()> action) {
  // The 20-point mark is centred vertically; for a 44-high row it sits 12 points below the row's
  // top.
  auto* mark = new platform::ImageView(QRect(frame.x(), frame.y() + (frame.height() - 20) / 2, 20, 20), parent);
  // The caption starts 28 points in: the mark's 20 points plus an 8-point gap.
  Caption(caption, QRect(frame.x() + 28, frame.y(), frame.width() - 28, frame.height()), parent);
  // The tap area is created last, so as the newest sibling it lies above the mark and the caption
  // and takes taps anywhere on the row.
  TapArea(frame, parent, std::move(action));
  return mark;
}

void FormParts::ChooseRadio(platform::ImageView* chosen, platform::ImageView* other) {
  chosen->SetImage(platform::Image::Named(QStringLiteral("业务办理-单选-选中")));
  other->SetImage(platform::Image::Named(QStringLiteral("业务办理-单选-未选中")));
}

platform::TextField* FormParts::Field(const QString& placeholder, const QRect& frame, QWidget* parent) {
  auto* field = new platform::TextField(frame, parent);
  field->SetPlaceholder(placeholder);
  field->SetFont(platform::SystemFont(15));
  field->setFrame(false);
  // 10 points of margin on each side keep the text off the rounded border.
  field->setTextMargins(10, 0, 10, 0);
  platform::SetBackgroundColor(field, Qt::white);
  platform::SetBorder(field, 1, QColor(0xd2, 0xd2, 0xd2));
  platform::SetCornerRadius(field, 4);
  return field;
}

platform::Button* FormParts::HelpButton(const QRect& frame, QWidget* parent, std::function<void()> action) {
  auto* button = new platform::Button(frame, parent);
  button->SetTitle(QStringLiteral("?"));
  button->SetTitleColor(Qt::white);
  button->SetTitleFont(platform::BoldSystemFont(15));
  platform::SetBackgroundColor(button, platform::ColorWithString(QString::fromLatin1(kHelpColor)));
  // Using half the height as the radius makes a square frame a circle, for example a radius of 11
  // for a 22-point button.
  platform::SetCornerRadius(button, frame.height() / 2.0);
  button->AddAction(std::move(action));
  return button;
}

QList<platform::Label*> FormParts::DetailRows(const QList<QPair<QString, QString>>& rows, QWidget* parent, int top,
                                              int rowHeight) {
  QList<platform::Label*> values;
  const int width = parent->width();
  int y = top;
  // Each row puts its caption in a 110-wide column from x 15 and its value from x 125 to 15 points
  // short of the right edge, with a 1-point line on the row's last pixel row. With top 10 and
  // height 36, the rows start at 10, 46, 82.
  for (const auto& [caption, value] : rows) {
    Caption(caption, QRect(15, y, 110, rowHeight), parent, 14);
    auto* label = Caption(value, QRect(125, y, width - 140, rowHeight), parent, 14);
    label->SetTextColor(Qt::black);
    auto* line = new platform::View(QRect(15, y + rowHeight - 1, width - 30, 1), parent);
    platform::SetBackgroundColor(line, QColor(0xe6, 0xe6, 0xe6));
    values.append(label);
    y += rowHeight;
  }
  return values;
}

void FormParts::FitHeight(platform::Label* label) {
  label->resize(label->width(), label->SizeThatFits(label->width()).height());
}
