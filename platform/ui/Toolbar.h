#pragma once

#include <functional>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

class Button;

// A bar of buttons laid out from the left; flexible spaces share what is left over.
class Toolbar : public View {
 public:
  explicit Toolbar(const QRect& frame = QRect(0, 0, 320, 44), QWidget* parent = nullptr);

  void AddFlexibleSpace();
  void AddFixedSpace(int width);
  Button* AddButton(const QString& title, std::function<void()> action);
  // Buttons in the order added.
  std::vector<Button*> Buttons() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Item {
    enum Kind { Flexible, Fixed, ButtonItem } kind;
    int width = 0;
    Button* button = nullptr;
  };
  void Layout();

  std::vector<Item> items_;
};

}  // namespace platform
