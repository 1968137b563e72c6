#pragma once

#include <QList>
#include <QPair>
#include <QRect>
#include <QString>
#include <cstddef>
#include <functional>

class QWidget;

namespace platform {
class Button;
class ImageView;
class Label;
class TextField;
}  // namespace platform

// The pieces the enquiry forms are laid out from, in the house look.
class FormParts {
 public:
  FormParts() = delete;

  static platform::Label* Caption(const QString& text, const QRect& frame, QWidget* parent, int fontSize = 15);
  // The orange action button.
  static platform::Button* ActionButton(const QString& title, const QRect& frame, QWidget* parent, std::function<void()> action);
  // A transparent button over an area, running the action on a tap.
  static platform::Button* TapArea(const QRect& frame, QWidget* parent, std::function<void()> action);
  // A radio mark (20 points) with its caption beside it; the whole row is the button.
  static platform::ImageView* RadioRow(const QString& caption, const QRect& frame, QWidget* parent, std::function<void()> action);
  // Marks the first mark chosen and the second not ("业务办理-单选-选中" / "-未选中").
  static void ChooseRadio(platform::ImageView* chosen, platform::ImageView* other);
  // A bordered text field.
  static platform::TextField* Field(const QString& placeholder, const QRect& frame, QWidget* parent);
  // Rows of "caption  value" from `top` down, `rowHeight` apart, over the parent's width; answers
  // the value labels in row order.
  static QList<platform::Label*> DetailRows(const QList<QPair<QString, QString>>& rows, QWidget* parent, int top,
                                            int rowHeight = 36);
  // The label takes the height its text needs at its width (x, y and width kept).
  static void FitHeight(platform::Label* label);
  // A round "?" help button.
  static platform::Button* HelpButton(const QRect& frame, QWidget* parent, std::function<void()> action);
};

// One row of a page of sample details: caption, value and the page's outlet for the value label.
template <class Page>
struct DetailRow {
  const char* caption;
  const char* value;
  platform::Label* Page::*label;
};

// Lays the rows out with FormParts::DetailRows and fills the page's outlets; answers the y under
// the last row.
template <class Page, std::size_t N>
int PlaceDetailRows(Page* page, const DetailRow<Page> (&rows)[N], QWidget* parent, int top, int rowHeight = 36) {
  QList<QPair<QString, QString>> texts;
  for (const DetailRow<Page>& row : rows) texts.append({QString::fromUtf8(row.caption), QString::fromUtf8(row.value)});
  const QList<platform::Label*> labels = FormParts::DetailRows(texts, parent, top, rowHeight);
  for (std::size_t i = 0; i < N; ++i) page->*(rows[i].label) = labels.at(static_cast<qsizetype>(i));
  return top + static_cast<int>(N) * rowHeight;
}
