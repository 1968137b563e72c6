#pragma once

#include <QString>
#include <vector>

// One test of a text field's value. `Empty` fails on no characters, `Length` on any other
// number of characters than `length`, `Validator` when the validator says no, `Unchanged` when
// the text equals the value under review.
struct TextItemStep {
  enum Kind { Empty, Length, Validator, Unchanged };
  Kind kind;
  const char* message = "";
  int length = 0;
  bool (*validator)(const QString&) = nullptr;

  // The live mark asks the same question the other way round: does the text pass?
  bool Passes(const QString& text, const QString& checkContent) const;
};

// What tells one text member of the form from another: its keys, caption, control, prefill,
// end-of-editing transform, live-mark test, the steps of each state and how long its messages
// stay.
struct TextItemRow {
  enum Prefill { NoPrefill, UserName, CredentialsNumber, PhoneOrAccount };

  const char* formKey;
  const char* requestKey;
  const char* caption;
  bool textView = false;
  Prefill prefill = NoPrefill;
  bool upperCase = false;
  TextItemStep liveMark;
  std::vector<TextItemStep> rejected;
  std::vector<TextItemStep> required;
  std::vector<TextItemStep> optional;  // for a text with characters; empty text passes
  int seconds = 2;

  // The row of a form key (falls back to an empty row for an unknown key).
  static const TextItemRow& ForKey(const QString& formKey);
  static const std::vector<TextItemRow>& All();
};
