/*
 * Tells whether a model holds a value for a field, judged by the field's kind; BindingTable's
 * GroupsToCorrect uses it to drop groups never filled.
 */
#include "account/binding/BindingModel.h"

#include "platform/core/Values.h"

bool BindingModel::HasValue(const BindingField& field) const {
  const QVariant value = Value(field);
  switch (field.kind) {
    case BindingField::Kind::Text:
      return !value.toString().isEmpty();
    case BindingField::Kind::Number:
      return platform::IntValue(value) != 0;
    case BindingField::Kind::Image:
      return !value.value<QImage>().isNull();
  }
  return false;
}
