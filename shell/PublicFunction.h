#pragma once

#include <QColor>
#include <QGeoCoordinate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/ui/Image.h"

// Stateless helpers shared by every screen: input validators, photo downscaling, photos kept
// under Library, colours, driving types and the page wrapper for rich text.
//
// A null QString stands for an absent text: validators answer false for it, while an empty
// text goes through each rule. Validation messages are the callers' business.
class PublicFunction {
 public:
  PublicFunction() = delete;

  static bool checkTelWithRod(const QString& text);
  static bool checkTel(const QString& text);
  static bool validateEmail(const QString& text);
  static bool validateExpressNumber(const QString& text);
  static bool validatePrice(const QString& text);
  static bool validateCarNo(const QString& plate, const QString& plateType);
  static bool validateIdentityCard(const QString& text);
  static bool verificationID(const QString& text);
  static bool validateMilitaryID(const QString& text);
  static bool validatename(const QString& text);
  static bool validateenglishname(const QString& text);
  static bool validateAccountName(const QString& text);
  static bool ValidateOnlyNumbersAndLetters(const QString& text);
  static bool validateCompanyNumber(const QString& text);
  static bool CheckCompanyNumberTruth(const QString& text);

  // Longer side at most 500, 1000 and 750 points respectively.
  static constexpr int kCompressedImage2Side = 750;
  static QImage compressedImage(const QImage& image);
  static QImage compressedImage1(const QImage& image);
  static QImage compressedImage2(const QImage& image);

  // A QR code of the text's UTF-8 bytes (error correction M, a quiet zone of four modules, black
  // on white) on a white square of side x scale pixels, centred. Each module is a whole number of
  // points when they fit (else of pixels), so drawing it at side points never blurs it. A null
  // image when the text is empty or too long for a code.
  static QImage QRCodeImage(const QString& text, int side, double scale);
  // The share picture "二维码.png" for a view side points wide: the code of the text at the
  // screen's scale, or the shipped resource (itself a code, of the default share page) when
  // there is no text or it cannot be encoded.
  static platform::Image TwoDimensionalCodeImage(const QString& text, int side);

  // The name is a photo path as the server writes it ("/Upload/…/a.jpg"); the file lands at the
  // same relative path under Library. Names that would leave Library are refused (logged only).
  static void SaveLocalImage(const QImage& image, const QString& name);
  static std::optional<QImage> LoadLocalImage(const QString& name);

  static QColor GetColorWithString(const QString& text);
  // The driving types that may be held together with the given one (or the given ones joined
  // by ","); an empty text lists all thirteen.
  static std::optional<QStringList> GetDrivingType(const QString& drivingType);
  static QString ProcessWebviewText(const QString& fragment);
  static QGeoCoordinate getBaiduFromGoogle(const QGeoCoordinate& coordinate);
};
