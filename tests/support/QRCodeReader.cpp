/*
 * Finds QR codes in a picture with zbar. It converts the picture to 8-bit grey and copies its rows
 * tightly packed. Then zbar scans it for QR codes only, and each symbol's data comes back as UTF-8
 * text in the order zbar lists them. A null picture, or a scan that finds nothing or fails, gives
 * an empty list.
 */
#include "tests/support/QRCodeReader.h"

#include <zbar.h>

#include <memory>

namespace testing_support {

QStringList ReadQRCodes(const QImage& picture) {
  QStringList found;
  if (picture.isNull()) return found;
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  // zbar wants the rows packed, without QImage's 4-byte row padding.
  QByteArray packed;
  // One byte per pixel, for example 10,000 bytes for a 100 x 100 picture.
  packed.reserve(grey.width() * grey.height());
  for (int y = 0; y < grey.height(); ++y)
    packed.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());

  std::unique_ptr<zbar::zbar_image_scanner_t, void (*)(zbar::zbar_image_scanner_t*)> scanner(
      zbar::zbar_image_scanner_create(), &zbar::zbar_image_scanner_destroy);
  // Turns every symbology off, then turns QR back on, so no other barcode kind is reported.
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
  std::unique_ptr<zbar::zbar_image_t, void (*)(zbar::zbar_image_t*)> image(zbar::zbar_image_create(),
                                                                           &zbar::zbar_image_destroy);
  // Y800 is one grey byte per pixel, which matches the packed buffer.
  zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(grey.width()), static_cast<unsigned>(grey.height()));
  // There is no cleanup handler, so zbar never frees packed. The zbar image is declared after
  // packed, so it is destroyed first.
  zbar::zbar_image_set_data(image.get(), packed.constData(), static_cast<unsigned long>(packed.size()), nullptr);
  // zbar returns the number of symbols it found, or a negative number on error.
  if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0) return found;
  for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get()); symbol;
       symbol = zbar::zbar_symbol_next(symbol)) {
    found << QString::fromUtf8(zbar::zbar_symbol_get_data(symbol),
                               static_cast<qsizetype>(zbar::zbar_symbol_get_data_length(symbol)));
  }
  return found;
}

}  // namespace testing_support
