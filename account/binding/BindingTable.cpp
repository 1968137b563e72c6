/*
 * Implements a binding's field table. The constructor groups the examined fields by flag, in the
 * order each flag first appears; every body, column set and photo store afterwards walks either
 * all fields or the fields of chosen groups. One field row carries three names: request bodies use
 * wireKey, stored rows use column, and the server's full records use recordKey. A correction goes
 * through RejectedGroups, then GroupsToCorrect, which drops groups the model never filled, then
 * FieldsOf, which flattens them for the body and the columns.
 */
#include "account/binding/BindingTable.h"

#include <QImage>

#include "account/binding/BindingModel.h"
#include "platform/core/Values.h"
#include "shell/PublicFunction.h"

namespace {

// Absent, invalid and null all count as not present, so a null value in a record never reaches a
// stored column.
bool Present(const QVariantMap& map, const QString& key) {
  return map.contains(key) && map.value(key).isValid() && !platform::IsNull(map.value(key));
}

// A photo path the reply gives under the key; "" when absent, null or empty.
QString PathIn(const QVariantMap& reply, const QString& key) {
  return Present(reply, key) ? platform::TextOf(reply.value(key)) : QString();
}

// What goes on the wire: texts never set as "", numbers as numbers, images as images.
QVariant WireValue(const BindingModel& model, const BindingField& field) {
  const QVariant value = model.Value(field);
  // Only a null string is replaced; a set but empty text, numbers and images pass through as the
  // model returns them.
  if (field.kind == BindingField::Kind::Text && value.toString().isNull()) return QString(QLatin1String(""));
  return value;
}

}  // namespace

BindingTable::BindingTable(QList<const BindingField*> fields, Keys keys) : fields_(std::move(fields)), keys_(std::move(keys)) {
  for (const BindingField* field : fields_) {
    // Unexamined fields join no group, so they never appear in a correction body or in corrected
    // columns.
    if (!field->Examined()) continue;
    // A field joins the group of its flag, which was made by the first field with that flag and
    // keeps that field's note; flags A, B, A give group A with two fields, then B.
    auto group = std::find_if(groups_.begin(), groups_.end(), [&](const BindingGroup& g) { return g.flag == field->flag; });
    if (group == groups_.end()) {
      groups_.append(BindingGroup{field->flag, field->note, {}});
      group = std::prev(groups_.end());
    }
    group->fields.append(field);
  }
}

const BindingField* BindingTable::FieldWithProperty(const QString& property) const {
  for (const BindingField* field : fields_) {
    // The first field in table order wins; nullptr when no field matches.
    if (field->property == property) return field;
  }
  return nullptr;
}

const BindingField* BindingTable::FieldWithWireKey(const QString& wireKey) const {
  for (const BindingField* field : fields_) {
    if (field->wireKey == wireKey) return field;
  }
  return nullptr;
}

const BindingGroup* BindingTable::GroupWithFlag(const QString& flag) const {
  for (const BindingGroup& group : groups_) {
    if (group.flag == flag) return &group;
  }
  return nullptr;
}

bool BindingTable::Accepted(const QVariantMap& record, const QString& flag) {
  return Present(record, flag) && platform::BoolValue(record.value(flag));
}

QList<const BindingGroup*> BindingTable::RejectedGroups(const std::optional<QVariantMap>& record) const {
  QList<const BindingGroup*> rejected;
  for (const BindingGroup& group : groups_) {
    // A record {A: 1, B: 0} with groups A, B and C rejects B and C: C's flag is absent, which
    // counts as rejected.
    if (!record || !Accepted(*record, group.flag)) rejected.append(&group);
  }
  return rejected;
}

QList<const BindingGroup*> BindingTable::GroupsToCorrect(const BindingModel& model,
                                                         const std::optional<QVariantMap>& record) const {
  QList<const BindingGroup*> groups;
  for (const BindingGroup* group : RejectedGroups(record)) {
    const bool anyValue =
        std::any_of(group->fields.begin(), group->fields.end(), [&](const BindingField* f) { return model.HasValue(*f); });
    // A single filled field is enough for the whole group to be sent.
    if (anyValue) groups.append(group);
  }
  return groups;
}

QList<const BindingField*> BindingTable::FieldsOf(const QList<const BindingGroup*>& groups) {
  QList<const BindingField*> fields;
  for (const BindingGroup* group : groups) fields += group->fields;
  return fields;
}

QVariantMap BindingTable::SubmissionBody(const BindingModel& model) const {
  QVariantMap body;
  for (const BindingField* field : fields_) {
    // Address-flagged fields are kept out of this body only.
    if (!field->Has(BindingField::kInAddressAtSubmission)) body.insert(field->wireKey, WireValue(model, *field));
  }
  return body;
}

QVariantMap BindingTable::CorrectionBody(const BindingModel& model, const QList<const BindingGroup*>& groups) const {
  QVariantMap body;
  // Unlike the submission, fields flagged for the address are included here when their group is
  // corrected.
  for (const BindingField* field : FieldsOf(groups)) body.insert(field->wireKey, WireValue(model, *field));
  return body;
}

void BindingTable::AddModelColumns(QVariantMap& columns, const BindingModel& model,
                                   const QList<const BindingField*>& fields, const QVariantMap& reply) const {
  for (const BindingField* field : fields) {
    if (field->kind == BindingField::Kind::Image) {
      const QString path = PathIn(reply, field->wireKey);
      // The column holds the path the reply gives, not the image; a reply without that path leaves
      // the column out.
      if (!path.isEmpty()) columns.insert(field->column, path);
      continue;
    }
    const QVariant value = model.Value(*field);
    // kOnlyWhenSet skips only a text never set; a set but empty text is still written.
    if (field->Has(BindingField::kOnlyWhenSet) && field->kind == BindingField::Kind::Text && value.toString().isNull())
      continue;
    // Texts are stored as strings, so a text never set without kOnlyWhenSet still puts its column
    // in the row; numbers keep the model's value.
    columns.insert(field->column, field->kind == BindingField::Kind::Text ? QVariant(value.toString()) : value);
  }
}

QVariantMap BindingTable::SubmittedColumns(const QString& account, const BindingModel& model,
                                           const QVariantMap& reply) const {
  QVariantMap columns{{keys_.accountColumn, account}};
  AddModelColumns(columns, model, fields_, reply);
  // The state goes in as decimal text: submittedState 2 gives "2".
  columns.insert(keys_.stateColumn, QString::number(keys_.submittedState));
  columns.insert(keys_.versionColumn, QStringLiteral("1"));
  return columns;
}

QVariantMap BindingTable::CorrectedColumns(const QString& account, const BindingModel& model,
                                           const QList<const BindingGroup*>& groups, const QVariantMap& reply) const {
  QVariantMap columns{{keys_.accountColumn, account}};
  // No state or version columns here, so a correction does not touch them.
  AddModelColumns(columns, model, FieldsOf(groups), reply);
  return columns;
}

QVariantMap BindingTable::RecordColumns(const QString& account, const QVariantMap& record) const {
  QVariantMap columns{{keys_.accountColumn, account}};
  for (const BindingField* field : fields_) {
    if (!Present(record, field->recordKey)) continue;
    // A photo key must also give a non-empty path; other values are copied as the record holds
    // them.
    if (field->kind == BindingField::Kind::Image && PathIn(record, field->recordKey).isEmpty()) continue;
    columns.insert(field->column, record.value(field->recordKey));
  }
  if (Present(record, keys_.stateKey)) columns.insert(keys_.stateColumn, record.value(keys_.stateKey));
  if (Present(record, keys_.versionKey)) columns.insert(keys_.versionColumn, record.value(keys_.versionKey));
  return columns;
}

std::optional<int> BindingTable::RecordState(const QVariantMap& record) const {
  if (!Present(record, keys_.stateKey)) return std::nullopt;
  // A present state is read as an int; an absent or null one gives no state rather than 0.
  return platform::IntValue(record.value(keys_.stateKey));
}

void BindingTable::StorePhotos(const BindingModel& model, const QList<const BindingField*>& fields,
                               const QVariantMap& reply) const {
  for (const BindingField* field : fields) {
    if (field->kind != BindingField::Kind::Image) continue;
    const QString path = PathIn(reply, field->wireKey);
    const QImage image = model.Value(*field).value<QImage>();
    // A photo needs both a path in the reply and an image in the model; a null image is skipped
    // even when the reply names a path.
    if (path.isEmpty() || image.isNull()) continue;
    PublicFunction::SaveLocalImage(image, path);
  }
}
