#pragma once

#include <QString>
#include <QVariantMap>

namespace platform {

// An error as the app passes it around: a domain (often a display text), a code and user
// information whose "error" entry, where present, is the text to show.
struct Error {
  QString domain;
  int code = 0;
  QVariantMap userInfo;

  QString Text() const { return userInfo.value(QStringLiteral("error")).toString(); }
};

}  // namespace platform
