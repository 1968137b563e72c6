/*
 * Writes the multipart body of an upload and reads a multipart answer into a dictionary of texts,
 * plus decoded pictures under "ImageDict". Reading takes the body's first line as the marker and
 * hands each stretch between two marker occurrences to ReadPart. ReadPart splits that stretch at
 * its blank line and keeps a text part by name. It decodes a picture only while the shared
 * allowance lasts.
 */
#include "api/MultipartFormat.h"

#include <QImage>
#include <vector>

#include "platform/core/Images.h"
#include "platform/core/Log.h"
#include "platform/core/Values.h"

namespace {

QString NameAfter(const QString& header, const QString& label) {
  // The name runs from the label to the header's end less its closing "\r\n\r".
  const qsizetype at = header.indexOf(label);
  if (at < 0) return {};
  const qsizetype start = at + label.size();
  // The header passed in ends in "\r\n\r", so dropping three characters stops the name just before
  // it. A label with nothing after it gives an empty name.
  const qsizetype end = header.size() - 3;
  return end > start ? header.mid(start, end - start) : QString();
}

// What is left for the pictures of one answer.
struct PictureAllowance {
  bool decode;
  int pictures = MultipartFormat::kMaxPictures;
  qint64 pixels = MultipartFormat::kMaxPicturePixels;
};

void ReadPart(QByteArrayView part, bool stripFileNameQuotes, PictureAllowance& allowance, QVariantMap& answer,
              QVariantMap& images) {
  const qsizetype q = part.indexOf(QByteArrayView("\r\n\r\n"));
  if (q < 0) return;
  const QString header = QString::fromUtf8(part.first(q + 3));
  const QByteArray content = part.sliced(q + 4).toByteArray();
  platform::Log(header);
  if (header.contains(QLatin1String("Content-Type: image/png"))) {
    QString name = NameAfter(header, QStringLiteral("filename="));
    if (stripFileNameQuotes) name.remove(QLatin1Char('"'));
    if (!allowance.decode || name.isEmpty() || allowance.pictures <= 0) return;
    // The picture count is spent before decoding, so a part that fails to decode still uses it up.
    --allowance.pictures;
    const QImage image = platform::DecodeImage(content, platform::kServerPictureLimits, &allowance.pixels);
    if (image.isNull()) return;
    platform::Log(QStringLiteral("QImage(%1x%2)").arg(image.width()).arg(image.height()));
    images.insert(name, image);
  } else if (header.contains(QLatin1String("Content-Type: text/plain"))) {
    const QString name = NameAfter(header, QStringLiteral("name="));
    const QString value = QString::fromUtf8(content);
    if (name.isEmpty()) return;
    answer.insert(name, value);
    platform::Log(platform::MaskPersonal(name + QLatin1Char('=') + value));
  }
}

}  // namespace

QByteArray MultipartFormat::ContentType() { return QByteArrayLiteral("multipart/form-data; boundary=") + kBoundary; }

QByteArray MultipartFormat::UploadBody(const QVariantMap& parameters) {
  const QByteArray boundary(kBoundary);
  QByteArray body;
  for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
    const QByteArray key = it.key().toUtf8();
    if (it.value().metaType() == QMetaType::fromType<QImage>()) {
      const QByteArray jpeg = platform::EncodeJpeg(it.value().value<QImage>(), 1.0);
      // An image that encodes to no bytes is left out of the body entirely.
      if (jpeg.isEmpty()) continue;
      body += "\r\n--" + boundary + "\r\n";
      body += "Content-Disposition: form-data; name=\"" + key + "\"; filename=\"" + key + ".png\"\r\n";
      body += "Content-Type: image/png\r\n\r\n";
      body += jpeg;
      body += "\r\n";
    } else {
      body += "\r\n--" + boundary + "\r\n";
      body += "Content-Disposition:form-data; name=\"" + key + "\"\r\n\r\n";
      body += platform::TextOf(it.value()).toUtf8();
      body += "\r\n";
    }
  }
  body += "--" + boundary + "--\r\n";
  return body;
}

QVariantMap MultipartFormat::ResolveMIME(const QByteArray& body, bool stripFileNameQuotes, Pictures pictures) {
  QVariantMap answer;
  // Without a first line of at least two bytes there is no usable marker.
  const qsizetype lineEnd = body.indexOf("\r\n");
  if (lineEnd < 2) return answer;
  // The marker is the first line less its last byte. For example, "--AB1\r\n" (lineEnd 5) gives
  // "--AB", which still matches later boundary lines sharing that prefix.
  const QByteArray marker = body.left(lineEnd - 1);
  platform::Log(QString::fromUtf8(marker));
  const qsizetype length = body.size();
  if (marker.size() >= length) return answer;
  // Every occurrence of the marker that ends before the body's last byte, overlapping ones
  // included, found in one pass (Knuth-Morris-Pratt): a crafted answer costs time in proportion
  // to its length.
  const qsizetype m = marker.size();
  std::vector<qsizetype> border(static_cast<std::size_t>(m), 0);
  // border[i] is the longest proper prefix of the marker that is also a suffix of its first i+1
  // bytes; for "abab" it is 0, 0, 1, 2.
  for (qsizetype i = 1, k = 0; i < m; ++i) {
    while (k > 0 && marker.at(i) != marker.at(k)) k = border[static_cast<std::size_t>(k - 1)];
    if (marker.at(i) == marker.at(k)) ++k;
    border[static_cast<std::size_t>(i)] = k;
  }
  const QByteArrayView whole(body);
  QVariantMap images;
  PictureAllowance allowance{pictures == Pictures::Decoded};
  qsizetype previous = 0;
  for (qsizetype i = 0, k = 0; i < length - 1; ++i) {
    while (k > 0 && body.at(i) != marker.at(k)) k = border[static_cast<std::size_t>(k - 1)];
    if (body.at(i) == marker.at(k)) ++k;
    if (k < m) continue;
    const qsizetype c = i - m + 1;  // the marker starts here
    // Resuming from the border finds overlapping matches. A body that starts with the marker gives
    // c = 0, and that empty first stretch is skipped. The bytes after the last occurrence are
    // never read as a part.
    k = border[static_cast<std::size_t>(k - 1)];
    if (c > previous) ReadPart(whole.sliced(previous, c - previous), stripFileNameQuotes, allowance, answer, images);
    previous = c;
  }
  // Pictures sit under one key so they never clash with text names; with none decoded, the key is
  // absent.
  if (!images.isEmpty()) answer.insert(QStringLiteral("ImageDict"), images);
  return answer;
}
