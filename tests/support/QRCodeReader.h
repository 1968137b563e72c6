#pragma once

#include <QImage>
#include <QStringList>

namespace testing_support {

// Every QR code a scanner finds in the picture, each as its bytes read as UTF-8 (the app
// encodes UTF-8 bytes and marks no character set, so the scanner's guessing is turned off).
QStringList ReadQRCodes(const QImage& picture);

}  // namespace testing_support
