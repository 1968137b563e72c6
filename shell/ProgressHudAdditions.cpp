/*
 * Builds platform::ProgressHud overlays as children of a view. One helper shows a titled overlay
 * on a given view, one shows a text-only hint that hides itself, and one finds the newest overlay
 * still showing on a view and hides it.
 */
#include "shell/ProgressHudAdditions.h"

#include <QWidget>

#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Window.h"

platform::ProgressHud* ProgressHudAdditions::showHUDAddedTo(QWidget* view, bool animated, const QString& title,
                                                            const QString& message) {
  // Parenting to the view ties the overlay's lifetime to that view.
  auto* hud = new platform::ProgressHud(view);
  hud->SetLabelText(title);
  hud->SetDetailsLabelText(message);
  hud->Show(animated);
  return hud;
}

platform::ProgressHud* ProgressHudAdditions::showHintHUD(const QString& title, const QString& message, double seconds) {
  QWidget* host = platform::Window::OverlayHost();
  auto* hud = new platform::ProgressHud(host);
  // With no overlay host the hint has no parent, so it is sized to the whole screen.
  if (!host) hud->resize(platform::Device::ScreenSize());
  hud->SetMode(platform::ProgressHudMode::Text);
  hud->SetMargin(10);
  hud->SetLabelText(title);
  hud->SetLabelFont(platform::BoldSystemFont(14));
  hud->SetDetailsLabelText(message);
  hud->SetDetailsLabelFont(platform::BoldSystemFont(12));
  // Removing on hide means the hint does not linger after its timed hide.
  hud->SetRemoveFromSuperViewOnHide(true);
  hud->Show(true);
  // Show starts it, and the delayed Hide ends it after `seconds`, with no caller action needed.
  hud->Hide(true, seconds);
  return hud;
}

bool ProgressHudAdditions::hideHUDForView(QWidget* view, bool animated) {
  if (!view) return false;
  const QObjectList children = view->children();
  // Scanning from the last child hides the most recently added overlay first, and only one overlay
  // per call.
  for (auto it = children.crbegin(); it != children.crend(); ++it) {
    auto* hud = dynamic_cast<platform::ProgressHud*>(*it);
    if (!hud || !hud->IsShowing()) continue;
    // Once hidden, the overlay leaves the view, so later scans do not meet it.
    hud->SetRemoveFromSuperViewOnHide(true);
    hud->Hide(animated);
    return true;
  }
  return false;
}
