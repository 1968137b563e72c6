#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImageReader>

namespace platform::pictures {

// The name of the format the picture on `device` is in, as Qt's readers name it, when the app
// decodes it (JPEG, PNG, GIF, BMP, ICO, CUR, known by their first bytes); empty otherwise.
QByteArray FormatOf(QIODevice& device);

// Holds `reader` to the format its bytes start with, so that no other reader the machine has
// ever takes them; empty (and the reader left alone) for a format the app does not decode.
QByteArray HoldToFormat(QImageReader& reader);

}  // namespace platform::pictures
