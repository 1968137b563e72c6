#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>

// The calendar reservation being edited: what the applicant form fills in, the station the
// station choice adds. One shared record that lives as long as the form.
class ReseEditData {
 public:
  QString FMajorTypesBusinessString;
  QString FBusinessIDString;
  QString FNameString;
  QString FIDTypeString;
  QString FIDString;
  bool FIsIdPlacesBool = false;
  QString FResiIDString;
  QString FTelString;
  QVariantMap FStationDict;

  // The shared record, made empty on first use.
  static std::shared_ptr<ReseEditData> ShareReseEditData();
  // Forgets the record: the next ShareReseEditData starts an empty one.
  static void DeallocReseEditData();
  static bool Exists();
};
