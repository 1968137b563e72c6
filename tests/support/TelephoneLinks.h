#pragma once

#include <QByteArray>
#include <QString>
#include <iterator>

#include "tests/support/LinksHtml.h"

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
inline QString TelephoneLinkText(int i) { return LinkText(QStringLiteral("电话"), i); }
inline QString TelephoneLinkId(int i) { return LinkId(QStringLiteral("tel"), i); }

// HTML with every link of the table, small enough to show whole in a screen's page.
inline QString TelephoneLinksHtml() {
  QStringList hrefs;
  for (const TelephoneLink& link : kTelephoneLinks) hrefs << QString::fromUtf8(link.href);
  return LinksHtml(hrefs, &TelephoneLinkText, &TelephoneLinkId);
}

// A web page of the office's: `heading`, then every link of the table.
inline QByteArray TelephoneLinksPage(const QString& heading) {
  return QStringLiteral("<html><body style=\"font-size:20px\"><p>%1</p>%2</body></html>").arg(heading, TelephoneLinksHtml()).toUtf8();
}

// Links a page's own click handlers point at a number as they are tapped, after the engine has
// read the address they had (in one from the page's own "#"), each by another way a page does it.
// Each must be called at the number it leads to as the handlers are done.
struct ChangedTelephoneLink {
  const char* how;
  const char* id;      // of the link to tap
  const char* html;    // the link and the script that changes it
  const char* number;  // the number it leads to then
};
inline constexpr ChangedTelephoneLink kChangedTelephoneLinks[] = {
    {"its own listener, to another number", "own",
     "<a id=\"own\" href=\"tel://4001111111\">改号</a><script>document.getElementById('own')"
     ".addEventListener('click', function () { this.href = 'tel://12345'; });</script>",
     "12345"},
    {"its own handler attribute, from the page's own #", "hash",
     "<a id=\"hash\" href=\"#\" onclick=\"this.setAttribute('href', 'tel://95518')\">客服</a>", "95518"},
    {"a listener of the document's for every link", "document",
     "<a id=\"document\" href=\"#\">总机</a><script>document.addEventListener('click', function (event) {"
     " var link = event.target.closest('#document'); if (link) link.href = 'tel://0777'; });</script>",
     "0777"},
    {"a listener of the window's, after the page's others", "window",
     "<a id=\"window\" href=\"#\">热线</a><script>window.addEventListener('click', function (event) {"
     " if (event.target.id === 'window') event.target.href = 'tel://02366666666'; });</script>",
     "02366666666"},
    {"a listener on the way in, before the link's own", "capture",
     "<a id=\"capture\" href=\"#\">值班</a><script>document.addEventListener('click', function (event) {"
     " if (event.target.id === 'capture') event.target.href = 'tel://0990-12345678'; }, true);</script>",
     "0990-12345678"},
    {"its own listener, which stops the click going further", "stopped",
     "<a id=\"stopped\" href=\"#\">救援</a><script>document.getElementById('stopped')"
     ".addEventListener('click', function (event) { this.href = 'tel://122'; event.stopPropagation(); });</script>",
     "122"},
    {"its own listener, giving a link with no address one", "bare",
     "<a id=\"bare\" style=\"cursor:pointer\">境外</a><script>document.getElementById('bare')"
     ".addEventListener('click', function () { this.href = 'tel://+8602366666666'; });</script>",
     "+8602366666666"},
};

// A web page of the office's: `heading`, then every link of that table, each in a paragraph of
// its own.
inline QByteArray ChangedTelephoneLinksPage(const QString& heading) {
  QString links;
  for (const ChangedTelephoneLink& link : kChangedTelephoneLinks)
    links += QStringLiteral("<p style=\"margin:4px\">%1</p>").arg(QString::fromUtf8(link.html));
  return QStringLiteral("<html><body style=\"font-size:20px\"><p>%1</p>%2</body></html>").arg(heading, links).toUtf8();
}

}  // namespace testing_support
