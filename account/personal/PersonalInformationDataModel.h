#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "account/binding/BindingModel.h"

class BindingTable;

// The personal (real-name) information being entered or corrected; one instance for the process.
// Texts never set are null QStrings.
class PersonalInformationDataModel : public BindingModel {
 public:
  static std::shared_ptr<PersonalInformationDataModel> GetPersonalInformationDataModel();
  static void PersonalInformationDataModeldealloc();

  // The personal-information fields: properties, wire keys, User_table columns, flags and notes.
  static const BindingTable& Table();

  QVariant Value(const BindingField& field) const override;

  QString NameOnId;
  int PapersTypeId = 0;  // 1-based position in the "Credentials" list
  QString NationalId;
  QString TelephoneNumber;
  QString ProvinceName;
  QString CityName;
  QString Address;
  QString LinkmanName;
  QString LinkTelephone;
  QString Relation;
  QString BloodTypeName;
  QImage PapersFrontImgUrl;
  QImage PapersBackImgUrl;
  QImage PapersHandheldImgUrl;
};
