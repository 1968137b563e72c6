/*
 * Keeps an ordered list of buttons, fixed gaps and flexible gaps and lays them out left to right
 * after every addition and every resize. The margins and fixed widths come off the bar's width,
 * and flexible gaps split the rest evenly.
 */
#include "platform/ui/Toolbar.h"

#include <QFontMetrics>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {
constexpr int kMargin = 12;
}  // namespace

Toolbar::Toolbar(const QRect& frame, QWidget* parent) : View(frame, parent) {
  SetBackgroundColor(this, QColor(247, 247, 247));
}

void Toolbar::AddFlexibleSpace() {
  items_.push_back(Item{Item::Flexible});
  Layout();
}

void Toolbar::AddFixedSpace(int width) {
  items_.push_back(Item{Item::Fixed, width});
  Layout();
}

Button* Toolbar::AddButton(const QString& title, std::function<void()> action) {
  auto* button = new Button(this);
  button->SetTitle(title);
  button->SetTitleColor(ColorWithString(QStringLiteral("#007AFF")));
  button->SetTitleFont(SystemFont(17));
  button->AddAction(std::move(action));
  button->show();
  // A button is as wide as its title's advance plus 16 points of padding.
  const int width = QFontMetrics(button->TitleFont()).horizontalAdvance(title) + 16;
  items_.push_back(Item{Item::ButtonItem, width, button});
  Layout();
  return button;
}

std::vector<Button*> Toolbar::Buttons() const {
  std::vector<Button*> buttons;
  for (const Item& item : items_) {
    if (item.button) buttons.push_back(item.button);
  }
  return buttons;
}

void Toolbar::Layout() {
  int fixed = 2 * kMargin;
  int flexible = 0;
  for (const Item& item : items_) {
    if (item.kind == Item::Flexible) ++flexible;
    else fixed += item.width;
  }
  // Example: width 320, margins 24, one 60-wide button and two flexible spaces give (320 - 84) / 2
  // = 118 each. When fixed items exceed the width, flexible ones get 0 and buttons run past the
  // right edge. Any remainder from the division is left at the right end.
  const int share = flexible ? std::max(0, width() - fixed) / flexible : 0;
  int x = kMargin;
  for (const Item& item : items_) {
    const int w = item.kind == Item::Flexible ? share : item.width;
    // Spaces only move x on; buttons fill the bar's full height.
    if (item.button) item.button->setGeometry(x, 0, w, height());
    x += w;
  }
}

void Toolbar::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  Layout();
}

}  // namespace platform
