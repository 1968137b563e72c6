#pragma once

#include <QFont>
#include <QList>

#include "platform/core/RunLoop.h"
#include "platform/ui/View.h"

namespace platform {

class ActivityIndicator;
class Label;

enum class ProgressHudMode { Indeterminate, Text };

// A dark rounded box in the middle of a view with a spinner (or text only), a label and a
// details label. It shows and hides with a short fade and zoom on the run loop; once hidden
// it leaves the view (and is deleted) when asked to.
class ProgressHud : public View {
 public:
  explicit ProgressHud(QWidget* view);

  // Makes a HUD for `view`, adds it and shows it.
  static ProgressHud* ShowAddedTo(QWidget* view, bool animated);

  void SetMode(ProgressHudMode mode);
  void SetLabelText(const QString& text);
  void SetDetailsLabelText(const QString& text);
  void SetLabelFont(const QFont& font);
  void SetDetailsLabelFont(const QFont& font);
  void SetMargin(double margin);
  // Moves the box from the centre (negative: up).
  void SetYOffset(double offset);
  // Comes up from 1.5 times its size when shown animated.
  void SetZoomAnimation(bool zoom) { zoom_ = zoom; }
  void SetRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }

  void Show(bool animated);
  void Hide(bool animated);
  void Hide(bool animated, double afterSeconds);

  QString LabelText() const;
  QString DetailsLabelText() const;
  ProgressHudMode Mode() const { return mode_; }
  QRect BoxFrame() const;
  bool IsShowing() const { return showing_; }

  // HUDs shown and not yet hiding, oldest first.
  static QList<ProgressHud*> VisibleHuds();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();
  void Finish();

  ProgressHudMode mode_ = ProgressHudMode::Indeterminate;
  QWidget* box_ = nullptr;
  ActivityIndicator* spinner_ = nullptr;
  Label* label_ = nullptr;
  Label* details_ = nullptr;
  double margin_ = 20;
  double yOffset_ = 0;
  bool zoom_ = false;
  bool removeOnHide_ = false;
  bool showing_ = false;
  Timer hideTimer_;
};

}  // namespace platform
