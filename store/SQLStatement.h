#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

// One SQL text with the values bound to its "?" placeholders, in order. Values never become
// part of the text, so a quote or a semicolon in a name is stored as typed. Where the statement
// is written to the log, text values and secrets (passwords) are shown as "***".
class SQLStatement {
 public:
  SQLStatement() = default;
  // Plain statements without values convert implicitly.
  SQLStatement(const QString& text) : text_(text) {}                  // NOLINT(google-explicit-constructor)
  SQLStatement(const char* text) : text_(QString::fromUtf8(text)) {}  // NOLINT(google-explicit-constructor)

  // Binds the next placeholder: texts as text, integers and booleans as INTEGER, an invalid or
  // null value as NULL.
  SQLStatement& Bind(const QVariant& value);
  SQLStatement& BindSecret(const QVariant& value);

  const QString& Text() const { return text_; }
  const QVariantList& Values() const { return values_; }
  bool IsSecret(int index) const { return secret_.value(index, false); }

  // The text with each placeholder replaced by its value as SQL would read it, texts and secrets
  // masked; for log lines only.
  QString LogText() const;

 private:
  QString text_;
  QVariantList values_;
  QVector<bool> secret_;
};
