#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>
#include <variant>

#include "account/binding/BindingField.h"

// The entry being built or corrected for one binding. The models keep the properties the screens
// set by name; the binding's field table reads them through Value.
class BindingModel {
 public:
  virtual ~BindingModel() = default;

  // The field's value: a QString (null when never set), an int or a QImage.
  virtual QVariant Value(const BindingField& field) const = 0;

  // Whether the model holds anything for the field: a non-empty text, a non-zero number, an image.
  bool HasValue(const BindingField& field) const;
};

// A row of a model's field table: the field's names and the member that holds its value.
template <class Model>
struct ModelField {
  using Member = std::variant<QString Model::*, int Model::*, QImage Model::*>;
  BindingField field;
  Member member;

  ModelField(QString Model::*m, BindingField f) : field(Kinded(std::move(f), BindingField::Kind::Text)), member(m) {}
  ModelField(int Model::*m, BindingField f) : field(Kinded(std::move(f), BindingField::Kind::Number)), member(m) {}
  ModelField(QImage Model::*m, BindingField f) : field(Kinded(std::move(f), BindingField::Kind::Image)), member(m) {}

  QVariant Read(const Model& model) const {
    return std::visit([&model](auto pointer) { return QVariant::fromValue(model.*pointer); }, member);
  }

 private:
  static BindingField Kinded(BindingField f, BindingField::Kind kind) {
    f.kind = kind;
    return f;
  }
};

// Value() of a model from its table: the row whose field is `field`.
template <class Model, class Table>
QVariant ReadModelField(const Table& table, const Model& model, const BindingField& field) {
  for (const ModelField<Model>& row : table) {
    if (&row.field == &field || row.field.property == field.property) return row.Read(model);
  }
  return {};
}

// The fields of a model's table, for its BindingTable.
template <class Rows>
QList<const BindingField*> FieldsOfRows(const Rows& rows) {
  QList<const BindingField*> fields;
  for (const auto& row : rows) fields.append(&row.field);
  return fields;
}
