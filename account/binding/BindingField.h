#pragma once

#include <QList>
#include <QString>

// One field of a binding (personal information, driver licence, vehicle) under each of its
// names: the data model's property, the key sent in a submission or correction, the key of the
// server's full record, the local column, and the examination flag and note of its group
// ("" for a field the office does not examine).
struct BindingField {
  enum class Kind { Text, Number, Image };
  enum Option : unsigned {
    kNone = 0,
    // The column is written from the model only when the model holds a (non-null) value.
    kOnlyWhenSet = 1,
    // Travels in the address, not the body, of the first submission (the vehicle's plate).
    kInAddressAtSubmission = 2,
  };

  QString property;
  QString wireKey;
  QString recordKey;
  QString column;
  QString flag;
  QString note;
  Kind kind = Kind::Text;
  unsigned options = kNone;

  bool Examined() const { return !flag.isEmpty(); }
  bool Has(Option option) const { return (options & option) != 0; }
};

// The fields the office examines under one flag: the unit of rejection and of re-sending.
struct BindingGroup {
  QString flag;
  QString note;
  QList<const BindingField*> fields;
};
