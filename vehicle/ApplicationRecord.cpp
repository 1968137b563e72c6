/*
 * Stores the values of a record's declared fields in a variant map keyed by field name. Each write
 * is checked against the declared name and kind, so an undeclared or mistyped write is logged and
 * stores nothing. Reads fall back to defaults for absent keys.
 */
#include "vehicle/ApplicationRecord.h"

#include "platform/core/Log.h"

ApplicationRecord::ApplicationRecord(std::vector<Field> fields) : fields_(std::move(fields)) {}

bool ApplicationRecord::Declares(const QString& field) const {
  for (const Field& f : fields_) {
    if (field == QLatin1String(f.name)) return true;
  }
  return false;
}

// Only the first field with the name decides: a kind mismatch stops the search, so a later field
// of the same name with another kind never passes.
bool ApplicationRecord::Check(const QString& field, Kind kind) const {
  for (const Field& f : fields_) {
    if (field == QLatin1String(f.name)) {
      if (f.kind == kind) return true;
      break;
    }
  }
  platform::Log(QStringLiteral("ApplicationRecord: no field %1 of that kind").arg(field));
  return false;
}

bool ApplicationRecord::Has(const QString& field) const { return values_.contains(field); }

QString ApplicationRecord::Text(const QString& field) const { return values_.value(field).toString(); }

int ApplicationRecord::Int(const QString& field) const { return values_.value(field, 0).toInt(); }

QImage ApplicationRecord::Image(const QString& field) const { return values_.value(field).value<QImage>(); }

bool ApplicationRecord::Flag(const QString& field) const { return values_.value(field, false).toBool(); }

void ApplicationRecord::SetText(const QString& field, const QString& value) {
  if (Check(field, Kind::Text)) values_.insert(field, value);
}

void ApplicationRecord::SetInt(const QString& field, int value) {
  if (Check(field, Kind::Int)) values_.insert(field, value);
}

void ApplicationRecord::SetImage(const QString& field, const QImage& value) {
  if (!Check(field, Kind::Image)) return;
  // A null image clears the value, so Has answers false again.
  if (value.isNull()) values_.remove(field);
  else values_.insert(field, value);
}

void ApplicationRecord::SetFlag(const QString& field, bool value) {
  if (Check(field, Kind::Flag)) values_.insert(field, value);
}
