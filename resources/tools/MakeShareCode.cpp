// Build step: draws the shipped share picture with the app's own QR code function, so the
// resource always scans to the page it names.
//   vo-make-share-code <address> <output.png>
#include <QImage>
#include <QString>
#include <cstdio>

#include "shell/PublicFunction.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <address> <output.png>\n", argv[0]);
    return 2;
  }
  // The share screen's view is 200 points wide; the resource has no "@2x", so one pixel a point.
  const QImage code = PublicFunction::QRCodeImage(QString::fromUtf8(argv[1]), 200, 1.0);
  if (code.isNull() || !code.save(QString::fromUtf8(argv[2]), "PNG")) {
    std::fprintf(stderr, "could not make %s\n", argv[2]);
    return 1;
  }
  return 0;
}
