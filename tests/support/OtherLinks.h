#pragma once

#include <QString>
#include <QStringList>
#include <iterator>

#include "tests/support/LinksHtml.h"

namespace testing_support {

// Links to what is neither a page of the site nor a telephone number, as pages write them: each
// reaches the app byte for byte as written, "//" and all.
inline constexpr const char* kOtherLinks[] = {
    "ftp://files.example/forms/a.pdf",
    "officeapp://path?x=1",
    "officeapp://booking/detail?plate=A54321&from=terms",
    "mailto:help@office.example?subject=%E5%92%A8%E8%AF%A2&body=A54321",
    "https://office.example/guide/plates?step=2&from=terms#fees",
};
inline constexpr int kOtherLinkCount = static_cast<int>(std::size(kOtherLinks));

// What link i shows ("链接A", "链接B", ...), and its element id ("link0", "link1", ...).
inline QString OtherLinkText(int i) { return LinkText(QStringLiteral("链接"), i); }
inline QString OtherLinkId(int i) { return LinkId(QStringLiteral("link"), i); }

// HTML with every link of the table, small enough to show whole in a screen's page.
inline QString OtherLinksHtml() {
  QStringList hrefs;
  for (const char* href : kOtherLinks) hrefs << QString::fromUtf8(href);
  return LinksHtml(hrefs, &OtherLinkText, &OtherLinkId);
}

}  // namespace testing_support
