#include "shell/ShadeSheet.h"

#include "platform/ui/Device.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

ShadeSheet::~ShadeSheet() { Close(); }

void ShadeSheet::Show(QWidget* sheet) {
  Close();
  auto main = AppDelegate::SharedMainViewController();
  QWidget* host = main ? main->View() : nullptr;
  if (!host) {
    delete sheet;
    return;
  }
  auto* shade = new platform::View(QRect(QPoint(0, 0), host->size()));
  platform::SetBackgroundColor(shade, Qt::darkGray);
  platform::SetAlpha(shade, 0.6);
  platform::AddSubview(host, shade);
  shade->show();
  sheet->move((host->width() - sheet->width()) / 2, (host->height() - sheet->height()) / 2);
  // It waits for an answer: it holds the keys, and Escape closes it unless a button of its own
  // answers for it.
  platform::ModalKeys* keys = platform::ModalKeys::Of(sheet);
  if (!keys) keys = platform::ModalKeys::Hold(sheet);
  keys->SetClose([this] { Close(); });
  platform::AddSubview(host, sheet);
  sheet->show();
  sheet->raise();
  FShadowLayerView = shade;
  FTipView = sheet;
}

void ShadeSheet::Close() {
  if (FTipView) platform::RemoveFromSuperview(FTipView);
  if (FShadowLayerView) platform::RemoveFromSuperview(FShadowLayerView);
  FTipView = nullptr;
  FShadowLayerView = nullptr;
}
