#pragma once

#include <QByteArray>
#include <QVariantMap>

// The two multipart byte formats the office's service speaks: the upload body of a multipart
// POST and the reader of a multipart answer.
class MultipartFormat {
 public:
  static constexpr const char* kBoundary = "0xKhTmLbOuNdArY";
  // "multipart/form-data; boundary=0xKhTmLbOuNdArY"
  static QByteArray ContentType();

  // Texts (and numbers) as text parts, QImage values as JPEG parts labelled image/png and named
  // after the key plus ".png"; keys in the dictionary's order; an image that does not encode is
  // left out.
  static QByteArray UploadBody(const QVariantMap& parameters);

  // What becomes of image parts: left out where no picture is expected, or decoded where one is
  // (at most kMaxPictures of them, each within the limits for server pictures, together at most
  // kMaxPicturePixels).
  enum class Pictures { Skipped, Decoded };
  static constexpr int kMaxPictures = 8;
  static constexpr qint64 kMaxPicturePixels = 32'000'000;

  // Text parts by name, image parts under "ImageDict" by file name. The marker is the first line
  // less its last byte; names run to the end of the part's last header line, quotation marks
  // included, unless stripFileNameQuotes removes them from image file names.
  static QVariantMap ResolveMIME(const QByteArray& body, bool stripFileNameQuotes = false,
                                 Pictures pictures = Pictures::Skipped);
};
