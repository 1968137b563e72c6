#pragma once

#include <QVariantMap>

namespace platform {
class Button;
}

// How the binding pages answer a submission or correction: accepted ("IsSuccess" 1) ends the
// overlay and shows the prompt dialog; refused shows the reply's "Message" in a "提示" alert; a
// failed request ends the overlay and says so. A refused or failed page stays for another try.
class SubmissionAnswer {
 public:
  // True when accepted (the prompt is up); otherwise the refusal is shown. `submit` is the page's
  // submit button where the page releases its entry once accepted: a second submission would
  // send the entry's fields blank, so the button goes grey and takes no more taps.
  static bool Accepted(const QVariantMap& reply, int promptType, platform::Button* submit = nullptr);
  static void Failed();
  static void Alert(const QString& message);
};
