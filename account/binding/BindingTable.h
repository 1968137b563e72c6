#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "account/binding/BindingField.h"

class BindingModel;

// The field table of one binding, written once as data. It drives everything the three
// processing objects do with fields: the submission and correction bodies, the columns stored
// after a submission, a correction or a full record from the server, the photos kept under
// their server paths, and the groups the notes lists and correction wizards read.
class BindingTable {
 public:
  struct Keys {
    QString stateColumn;                                   // where the binding state is stored
    int submittedState = 0;                                // the state stored after a first submission
    QString accountColumn = QStringLiteral("AccountNumber");
    QString stateKey = QStringLiteral("BindingStateId");   // in full records and state records
    QString versionKey = QStringLiteral("Version");
    QString versionColumn = QStringLiteral("VersionNumber");
  };

  BindingTable(QList<const BindingField*> fields, Keys keys);

  const QList<const BindingField*>& Fields() const { return fields_; }
  // The examined groups, in table order.
  const QList<BindingGroup>& Groups() const { return groups_; }
  const Keys& keys() const { return keys_; }
  const BindingField* FieldWithProperty(const QString& property) const;
  const BindingField* FieldWithWireKey(const QString& wireKey) const;
  const BindingGroup* GroupWithFlag(const QString& flag) const;

  // A flag of an examination record: a non-zero number or true accepts; 0, false or absent rejects.
  static bool Accepted(const QVariantMap& record, const QString& flag);
  // The groups the record rejects; without a record every group counts as rejected.
  QList<const BindingGroup*> RejectedGroups(const std::optional<QVariantMap>& record) const;
  // The rejected groups a correction sends: a group the model holds no value for at all (a page
  // that never ran) is left out, so its stored columns keep their values.
  QList<const BindingGroup*> GroupsToCorrect(const BindingModel& model, const std::optional<QVariantMap>& record) const;
  static QList<const BindingField*> FieldsOf(const QList<const BindingGroup*>& groups);

  // Every field of the entry under its wire key (texts never set go as ""), except those that
  // travel in the address.
  QVariantMap SubmissionBody(const BindingModel& model) const;
  // The groups' fields, whole: every key of a group, empty ones too.
  QVariantMap CorrectionBody(const BindingModel& model, const QList<const BindingGroup*>& groups) const;

  // The local row after a successful first submission: the account, every field of the model,
  // the photos' paths from the reply, the submitted state and version 1.
  QVariantMap SubmittedColumns(const QString& account, const BindingModel& model, const QVariantMap& reply) const;
  // The columns a successful correction changes: the account and the corrected groups' fields.
  QVariantMap CorrectedColumns(const QString& account, const BindingModel& model,
                               const QList<const BindingGroup*>& groups, const QVariantMap& reply) const;
  // The columns of the server's full record: a key that is absent or null (or an empty photo
  // path) leaves its column out, so a stored row keeps it and a new row has it empty.
  QVariantMap RecordColumns(const QString& account, const QVariantMap& record) const;
  // The state of a state-only record, when it names one.
  std::optional<int> RecordState(const QVariantMap& record) const;

  // Keeps the model's photos as local files under the paths the reply gives them; a photo
  // without a path in the reply is not written.
  void StorePhotos(const BindingModel& model, const QList<const BindingField*>& fields, const QVariantMap& reply) const;

 private:
  void AddModelColumns(QVariantMap& columns, const BindingModel& model, const QList<const BindingField*>& fields,
                       const QVariantMap& reply) const;

  QList<const BindingField*> fields_;
  QList<BindingGroup> groups_;
  Keys keys_;
};
