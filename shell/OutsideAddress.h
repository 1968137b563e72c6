#pragma once

#include <QUrl>

// An address a page hands outside the app, the same from every web view: a tel: address is a
// call the citizen asked for (PhoneCall, which says when it cannot be placed); anything else goes
// to the system's browser.
class OutsideAddress {
 public:
  static void Open(const QUrl& url);
};
