/*
 * Joins the present, non-null notes of `noteKeys` into numbered lines in key order; skipped keys
 * take no number, so notes at the first and third key give "1.…\n2.…\n".
 */
#include "account/binding/ExaminationNotes.h"

#include "platform/core/Values.h"

QString ExaminationNotes::Text(const QVariantMap& examination, const QStringList& noteKeys) {
  QString text;
  int number = 0;
  for (const QString& key : noteKeys) {
    const QVariant note = examination.value(key);
    if (!note.isValid() || platform::IsNull(note)) continue;
    text += QStringLiteral("%1.%2\n").arg(++number).arg(platform::TextOf(note));
  }
  return text;
}
