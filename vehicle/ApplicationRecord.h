#pragma once

#include <QImage>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

// What a vehicle application record holds while the citizen builds it: named fields in a fixed,
// declared order, each a text, an int, an image or a flag. A fresh record has no text or image
// (absent, not empty), every int 0 and every flag false. Fields are read and written by name; a
// name the record does not declare is a programming fault (logged, nothing stored).
class ApplicationRecord {
 public:
  enum class Kind { Text, Int, Image, Flag };
  struct Field {
    const char* name;
    Kind kind;
  };

  virtual ~ApplicationRecord() = default;

  const std::vector<Field>& Fields() const { return fields_; }
  bool Declares(const QString& field) const;

  // Whether a text or image field holds a value.
  bool Has(const QString& field) const;
  QString Text(const QString& field) const;  // "" when absent
  int Int(const QString& field) const;
  QImage Image(const QString& field) const;  // null when absent
  bool Flag(const QString& field) const;

  void SetText(const QString& field, const QString& value);
  void SetInt(const QString& field, int value);
  void SetImage(const QString& field, const QImage& value);
  void SetFlag(const QString& field, bool value);

 protected:
  explicit ApplicationRecord(std::vector<Field> fields);

 private:
  bool Check(const QString& field, Kind kind) const;

  std::vector<Field> fields_;
  QVariantMap values_;
};

// The one shared record of an application kind: made fresh on first use or after a release.
template <class Record>
class SharedRecord {
 public:
  static std::shared_ptr<Record> Get() {
    if (!Slot()) Slot() = std::make_shared<Record>();
    return Slot();
  }
  static void Release() { Slot().reset(); }
  static std::shared_ptr<Record> Existing() { return Slot(); }

 private:
  static std::shared_ptr<Record>& Slot() {
    static std::shared_ptr<Record> record;
    return record;
  }
};
