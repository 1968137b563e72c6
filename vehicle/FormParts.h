#pragma once

#include <QRect>
#include <QString>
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
  // A round "?" help button.
  static platform::Button* HelpButton(const QRect& frame, QWidget* parent, std::function<void()> action);
};
