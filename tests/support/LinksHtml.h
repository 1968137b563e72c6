#pragma once

#include <QString>
#include <QStringList>

namespace testing_support {

// What link i of a table shows (`shown` then "A", "B", ...), and its element id (`id` then 0, 1, ...).
inline QString LinkText(const QString& shown, int i) { return shown + QChar(u'A' + i); }
inline QString LinkId(const QString& id, int i) { return id + QString::number(i); }

// HTML with a link to each of `hrefs`, link i showing text(i) with element id id(i); each a box a
// finger can tap, all small enough to show whole in a screen's page.
inline QString LinksHtml(const QStringList& hrefs, QString (*text)(int), QString (*id)(int)) {
  QString html = QStringLiteral("<p>");
  for (int i = 0; i < hrefs.size(); ++i) {
    html += QStringLiteral("<a id=\"%1\" href=\"%2\" style=\"display:inline-block;width:45%;height:36px\">%3</a> ")
                .arg(id(i), hrefs[i].toHtmlEscaped(), text(i));
  }
  return html + QStringLiteral("</p>");
}

}  // namespace testing_support
