/*
 * Makes the home menu's view in code: a plain screen-sized view in colour #EEF1F5 with nothing in
 * it.
 */
#include "shell/MainMenuViewController.h"

#include "platform/ui/Device.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/PublicFunction.h"

MainMenuViewController::MainMenuViewController(const QString& nibName) : platform::ViewController(nibName) {}

MainMenuViewController::~MainMenuViewController() = default;

void MainMenuViewController::LoadView() {
  // Starts at screen size; the main screen resizes it to its content area when it adds it.
  auto* view = new platform::View(QRect(QPoint(0, 0), platform::Device::ScreenSize()));
  platform::SetBackgroundColor(view, PublicFunction::GetColorWithString(QStringLiteral("#EEF1F5")));
  SetView(view);
}
