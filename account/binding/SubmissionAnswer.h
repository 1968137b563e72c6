#pragma once

#include <QVariantMap>

// How the binding pages answer a submission or correction: accepted ("IsSuccess" 1) ends the
// overlay and shows the prompt dialog; refused shows the reply's "Message" in a "提示" alert; a
// failed request ends the overlay and says so. The page stays for another try.
class SubmissionAnswer {
 public:
  // True when accepted (the prompt is up); otherwise the refusal is shown.
  static bool Accepted(const QVariantMap& reply, int promptType);
  static void Failed();
  static void Alert(const QString& message);
};
