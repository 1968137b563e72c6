#pragma once

#include <QColor>
#include <QPoint>
#include <optional>

class QWidget;

namespace platform {

// The one way a panel that waits for an answer comes up: a shade of alpha 0.6 covering `host`
// goes in first, then `panel` above it, centred in the host unless placed at `at`, and the panel
// holds the keys while it shows (ModalKeys: the buttons and stops it named, else the buttons it
// shows). `panel` may be made without a parent or already be the host's. Returns the shade, which
// the caller takes away with the panel.
QWidget* ShowOverShade(QWidget* host, QWidget* panel, const QColor& shade, std::optional<QPoint> at = std::nullopt);

}  // namespace platform
