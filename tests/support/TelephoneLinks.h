#pragma once

#include <QByteArray>
#include <QString>
#include <iterator>

namespace testing_support {

struct TelephoneLink {
  const char* href;    // as the page writes it
  const char* number;  // the number it names
};

// Telephone links as pages write them. QUrl reads several otherwise: all digits after "//" as an
// IPv4 address (octal after a leading 0), a '+' there not at all.
inline constexpr TelephoneLink kTelephoneLinks[] = {
    {"tel://4001111111", "4001111111"},         {"tel://02366666666", "02366666666"},
    {"tel://95518", "95518"},                   {"tel://122", "122"},
    {"tel://0777", "0777"},                     {"tel://+8602366666666", "+8602366666666"},
    {"tel://0990-12345678", "0990-12345678"},   {"tel:4001111111", "4001111111"},
    {"tel:02366666666", "02366666666"},         {"tel:+86-23-66666666", "+86-23-66666666"},
    {"TEL://010-12345678", "010-12345678"},
};
inline constexpr int kTelephoneLinkCount = static_cast<int>(std::size(kTelephoneLinks));

// What link i shows ("电话A", "电话B", ...), and its element id ("tel0", "tel1", ...).
inline QString TelephoneLinkText(int i) { return QStringLiteral("电话") + QChar(u'A' + i); }
inline QString TelephoneLinkId(int i) { return QStringLiteral("tel%1").arg(i); }

// HTML with every link of the table, small enough to show whole in a screen's page.
inline QString TelephoneLinksHtml() {
  QString html = QStringLiteral("<p>");
  for (int i = 0; i < kTelephoneLinkCount; ++i) {
    html += QStringLiteral("<a id=\"%1\" href=\"%2\" style=\"display:inline-block;width:45%;height:36px\">%3</a> ")
                .arg(TelephoneLinkId(i), QString::fromUtf8(kTelephoneLinks[i].href), TelephoneLinkText(i));
  }
  return html + QStringLiteral("</p>");
}

// A web page of the office's: `heading`, then every link of the table.
inline QByteArray TelephoneLinksPage(const QString& heading) {
  return QStringLiteral("<html><body style=\"font-size:20px\"><p>%1</p>%2</body></html>").arg(heading, TelephoneLinksHtml()).toUtf8();
}

}  // namespace testing_support
