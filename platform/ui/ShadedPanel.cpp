#include "platform/ui/ShadedPanel.h"

#include <QWidget>

#include "platform/ui/ModalKeys.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"

namespace platform {

QWidget* ShowOverShade(QWidget* host, QWidget* panel, const QColor& shade, std::optional<QPoint> at) {
  auto* cover = new View(QRect(QPoint(0, 0), host->size()));
  SetBackgroundColor(cover, shade);
  SetAlpha(cover, 0.6);
  AddSubview(host, cover);
  panel->move(at.value_or(QPoint((host->width() - panel->width()) / 2, (host->height() - panel->height()) / 2)));
  // Held before it shows, so that it takes the keys as it comes up.
  ModalKeys::Hold(panel);
  AddSubview(host, panel);
  return cover;
}

}  // namespace platform
