#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "account/binding/BindingModel.h"

class BindingTable;

// The vehicle being entered or corrected; one instance for the process. Texts never set are
// null QStrings.
class VehicleInfoDataModel : public BindingModel {
 public:
  static std::shared_ptr<VehicleInfoDataModel> ShareVehicleInfoDataModel();
  static void DeallocVehicleInfoDataModel();

  // The vehicle fields: properties, wire keys (submission, correction and full record),
  // Vehicleinformation_table columns, flags and notes.
  static const BindingTable& Table();

  QVariant Value(const BindingField& field) const override;

  int Type = 0;        // 1-based position in the "PlateTypes" list
  QString Number;      // the plate, upper case
  int UseNature = 0;   // 1 non-commercial, 2 commercial
  QString CarModel;
  QString IdentificationNumber;  // last 6 characters of the identification code
  QString EngineNumber;          // last 6 characters of the engine number
  QString RegistrationDate;      // "yyyy-MM-dd"
  QImage OriginalImage;          // front of the vehicle licence
  QImage CopyImage;              // back of the main page, with the vehicle photo
};
