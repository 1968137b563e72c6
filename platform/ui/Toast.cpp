/*
 * Builds a text-only HUD, shows it with a zoom and schedules its own hide at once, tagging it so
 * VisibleMessages can pick the toasts out of every visible HUD.
 */
#include "platform/ui/Toast.h"

#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Window.h"

namespace platform {

ProgressHud* Toast::Show(const QString& text, double seconds, QWidget* view) {
  QWidget* host = view ? view : Window::OverlayHost();
  auto* hud = new ProgressHud(host);
  // With no host the HUD is a top-level widget, so it is given the screen's size itself.
  if (!host) hud->resize(Device::ScreenSize());
  // VisibleMessages keys on this tag; HUDs shown by other code lack it and are skipped.
  hud->setProperty("vo_toast", true);
  hud->SetMode(ProgressHudMode::Text);
  hud->SetDetailsLabelText(text);
  hud->SetDetailsLabelFont(SystemFont(16));
  hud->SetMargin(10);
  hud->SetYOffset(-20);
  hud->SetZoomAnimation(true);
  hud->SetRemoveFromSuperViewOnHide(true);
  hud->Show(true);
  // The hide is scheduled right after the show, so a caller need not keep the returned HUD.
  hud->Hide(true, seconds);
  return hud;
}

QStringList Toast::VisibleMessages() {
  QStringList texts;
  for (ProgressHud* hud : ProgressHud::VisibleHuds()) {
    if (hud->property("vo_toast").toBool()) texts.append(hud->DetailsLabelText());
  }
  return texts;
}

}  // namespace platform
