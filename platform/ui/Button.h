#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QMap>
#include <functional>
#include <vector>

#include "platform/ui/Image.h"

class QPainter;

namespace platform {

enum class ControlState { Normal, Highlighted, Selected, Disabled };

// A button with a title, an image and a background image per state; a state without its own
// value shows the normal one. Actions run on touch-up inside.
class Button : public QAbstractButton {
 public:
  explicit Button(QWidget* parent = nullptr);
  explicit Button(const QRect& frame, QWidget* parent = nullptr);

  void SetTitle(const QString& title, ControlState state = ControlState::Normal);
  void SetTitleColor(const QColor& color, ControlState state = ControlState::Normal);
  void SetImage(const Image& image, ControlState state = ControlState::Normal);
  void SetBackgroundImage(const Image& image, ControlState state = ControlState::Normal);
  QString Title(ControlState state = ControlState::Normal) const;
  QColor TitleColor(ControlState state = ControlState::Normal) const;
  Image GetImage(ControlState state = ControlState::Normal) const;
  Image BackgroundImage(ControlState state = ControlState::Normal) const;
  // What shows now, by the current state.
  ControlState State() const;
  QString CurrentTitle() const { return Title(State()); }
  Image CurrentImage() const { return GetImage(State()); }
  Image CurrentBackgroundImage() const { return BackgroundImage(State()); }

  void SetTitleFont(const QFont& font);
  const QFont& TitleFont() const { return titleFont_; }
  // Where image and title sit (Qt::AlignCenter by default).
  void SetContentAlignment(Qt::Alignment alignment);

  void SetSelected(bool selected);
  bool IsSelected() const { return selected_; }
  void SetEnabled(bool enabled) { setEnabled(enabled); }
  bool IsEnabled() const { return isEnabled(); }
  void SetHidden(bool hidden) { setVisible(!hidden); }
  bool IsHidden() const { return isHidden(); }

  // Runs on touch-up inside, after the actions added before.
  void AddAction(std::function<void()> action);
  void RemoveAllActions() { actions_.clear(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  QSize sizeHint() const override;

 private:
  void Init();
  // Everything but the keys mark: background, pictures and title for the current state.
  void PaintFace(QPainter& painter) const;
  template <class T>
  T ForState(const QMap<ControlState, T>& values, ControlState state) const;

  QMap<ControlState, QString> titles_;
  QMap<ControlState, QColor> titleColors_;
  QMap<ControlState, Image> images_;
  QMap<ControlState, Image> backgrounds_;
  QFont titleFont_;
  Qt::Alignment alignment_ = Qt::AlignCenter;
  bool selected_ = false;
  std::vector<std::function<void()>> actions_;
};

}  // namespace platform
