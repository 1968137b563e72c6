#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "account/binding/BindingModel.h"

class BindingTable;

// The driver licence being entered or corrected; one shared instance. Texts never set are null
// QStrings (an unchosen driving type).
class DriverInfoDataModel : public BindingModel {
 public:
  static std::shared_ptr<DriverInfoDataModel> ShareDriverInfoDataModel();
  static void DeallocDriverInfoDataModel();

  // The licence fields: properties, wire keys, full-record keys, Driverinformation_table
  // columns, flags and notes.
  static const BindingTable& Table();

  QVariant Value(const BindingField& field) const override;

  QString Number;
  QString FileNumber;
  QString CarType;
  QString AddOneCarType;
  QString AddTwoCarType;
  QString AddThreeCarType;
  QString RegistrationDate;  // "yyyy-MM-dd"
  QImage DriverImgUrl;
};
