#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "api/MultipartFormat.h"
#include "platform/core/Images.h"
#include "tests/support/Pictures.h"

namespace {

QImage RedSquare(int side = 8) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::red);
  return image;
}

}  // namespace

TEST(MultipartUpload, OneTextEntryByteForByte) {
  EXPECT_EQ(MultipartFormat::UploadBody({{"NameOnId", QStringLiteral("张三")}}),
            QByteArray("\r\n--0xKhTmLbOuNdArY\r\n"
                       "Content-Disposition:form-data; name=\"NameOnId\"\r\n\r\n") +
                QStringLiteral("张三").toUtf8() + "\r\n--0xKhTmLbOuNdArY--\r\n");
}

TEST(MultipartUpload, NoEntriesGivesOnlyTheClosingLine) {
  EXPECT_EQ(MultipartFormat::UploadBody({}), QByteArray("--0xKhTmLbOuNdArY--\r\n"));
}

TEST(MultipartUpload, ImageEntryIsJpegLabelledPng) {
  const QImage image = RedSquare();
  const QByteArray jpeg = platform::EncodeJpeg(image, 1.0);
  ASSERT_FALSE(jpeg.isEmpty());
  EXPECT_EQ(MultipartFormat::UploadBody({{"DriverImgUrl", image}}),
            QByteArray("\r\n--0xKhTmLbOuNdArY\r\n"
                       "Content-Disposition: form-data; name=\"DriverImgUrl\"; filename=\"DriverImgUrl.png\"\r\n"
                       "Content-Type: image/png\r\n\r\n") +
                jpeg + "\r\n--0xKhTmLbOuNdArY--\r\n");
}

TEST(MultipartUpload, NumbersAsTextAndUnencodableImagesLeftOut) {
  const QByteArray body = MultipartFormat::UploadBody({{"Empty", QImage()}, {"PapersTypeId", 2}});
  EXPECT_FALSE(body.contains("Empty"));
  EXPECT_TRUE(body.contains("name=\"PapersTypeId\"\r\n\r\n2\r\n--0xKhTmLbOuNdArY--\r\n"));
}

TEST(MultipartUpload, ContentTypeNamesTheBoundary) {
  EXPECT_EQ(MultipartFormat::ContentType(), QByteArray("multipart/form-data; boundary=0xKhTmLbOuNdArY"));
}

// A server answer: the name stands on each part's last header line.
QByteArray Answer(const QByteArray& imageBytes) {
  return "--AbCdE\r\n"
         "Content-Type: text/plain\r\n"
         "Content-Disposition: form-data; name=\"NameOnId\"\r\n\r\n" +
         QStringLiteral("李四").toUtf8() +
         "\r\n--AbCdE\r\n"
         "Content-Type: image/png\r\n"
         "Content-Disposition: form-data; filename=\"front.png\"\r\n\r\n" +
         imageBytes +
         "\r\n--AbCdE\r\n"
         "Content-Type: application/octet-stream\r\n"
         "Content-Disposition: form-data; name=\"Skipped\"\r\n\r\n"
         "zzz\r\n--AbCdE--\r\n";
}

TEST(ResolveMIME, ReadsTextAndImagePartsWithTheirQuotedNames) {
  const QByteArray png = [] {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    RedSquare(4).save(&buffer, "PNG");
    return bytes;
  }();
  const QVariantMap answer = MultipartFormat::ResolveMIME(Answer(png), false, MultipartFormat::Pictures::Decoded);
  // Quotation marks become part of the key; the value keeps the line break before the next
  // delimiter line.
  EXPECT_EQ(answer.value("\"NameOnId\"").toString(), QStringLiteral("李四\r\n"));
  EXPECT_FALSE(answer.contains("\"Skipped\""));
  const QVariantMap images = answer.value("ImageDict").toMap();
  ASSERT_EQ(images.size(), 1);
  EXPECT_EQ(images.value("\"front.png\"").value<QImage>().size(), QSize(4, 4));
  EXPECT_EQ(answer.size(), 2);

  const QVariantMap stripped = MultipartFormat::ResolveMIME(Answer(png), true, MultipartFormat::Pictures::Decoded);
  EXPECT_TRUE(stripped.value("ImageDict").toMap().contains("front.png"));
  EXPECT_TRUE(stripped.contains("\"NameOnId\""));

  // Where no picture is expected, image parts are left out undecoded; the texts stay.
  const QVariantMap textsOnly = MultipartFormat::ResolveMIME(Answer(png));
  EXPECT_EQ(textsOnly.keys(), QStringList{"\"NameOnId\""});
}

// An answer of many picture parts: each is judged by its header, and only so many pictures and
// pixels are decoded however many the answer brings.
TEST(ResolveMIME, PicturesAreBoundInNumberPixelsAndClaimedSize) {
  using testing_support::JpegClaiming;
  auto answerOf = [](const QList<QByteArray>& pictures) {
    QByteArray body;
    for (int i = 0; i < pictures.size(); ++i) {
      body += "--AbCdE\r\nContent-Type: image/png\r\nContent-Disposition: form-data; filename=p" + QByteArray::number(i) +
              "\r\n\r\n" + pictures[i] + "\r\n";
    }
    return body + "--AbCdE\r\nContent-Type: text/plain\r\nContent-Disposition: form-data; name=Last\r\n\r\nend\r\n--AbCdE--\r\n";
  };
  auto decoded = [](const QVariantMap& answer) {
    QStringList names = answer.value("ImageDict").toMap().keys();
    names.sort();
    return names;
  };
  struct Case {
    const char* name;
    QList<QByteArray> pictures;
    QStringList kept;
  };
  const QByteArray small = testing_support::PngBytes({4, 4});
  const Case cases[] = {
      {"twelve pictures claiming 30000 x 30000", QList<QByteArray>(12, JpegClaiming({30000, 30000})), {}},
      {"twelve pictures just over 16 megapixels", QList<QByteArray>(12, JpegClaiming({4096, 4000})), {}},
      {"twelve small pictures: the first eight",
       QList<QByteArray>(12, small),
       {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7"}},
      // Three of 9 megapixels leave 5 of the 32: a picture of 16 no longer fits, a small one does.
      {"pictures up to the pixel total",
       QList<QByteArray>(3, JpegClaiming({3000, 3000})) << JpegClaiming({4000, 4000}) << small,
       {"p0", "p1", "p2", "p4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QVariantMap answer = MultipartFormat::ResolveMIME(answerOf(c.pictures), false, MultipartFormat::Pictures::Decoded);
    EXPECT_EQ(decoded(answer), c.kept);
    EXPECT_EQ(answer.value("Last").toString(), "end\r\n");  // nothing after the pictures is lost
  }

  // A picture whose header understates what its decoder makes, or in a format the app does not
  // read, is left out; the picture after it is kept.
  const QList<testing_support::NamedPicture> refused =
      testing_support::PicturesBeyond(platform::kServerPictureLimits) + testing_support::PicturesOfOtherFormats();
  for (const testing_support::NamedPicture& picture : refused) {
    SCOPED_TRACE(picture.name.toStdString());
    const QVariantMap answer =
        MultipartFormat::ResolveMIME(answerOf({picture.bytes, small}), false, MultipartFormat::Pictures::Decoded);
    EXPECT_EQ(decoded(answer), QStringList{"p1"});
  }
}

TEST(ResolveMIME, BodiesWithoutUsableMarkerGiveAnEmptyAnswer) {
  for (const QByteArray& body : {QByteArray(), QByteArray("no line break at all"), QByteArray("\r\nx\r\n"),
                                 QByteArray("-\r\n")}) {
    SCOPED_TRACE(body.toStdString());
    EXPECT_TRUE(MultipartFormat::ResolveMIME(body).isEmpty());
  }
}
