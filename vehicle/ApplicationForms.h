#pragma once

#include <QVariantMap>

class VehicleDataObject;
class VehicleEnvironmentalDataObject;

// The photo step an application is submitted from; some keys depend on it.
enum class InspectionStep { DrivingLicense, Insurance, TravelTax };
enum class EnvironmentalStep { DrivingLicense, OrganizationCode };

// The multipart forms of the two applications, key to value (texts, and QImage values for the
// photos), built from the records by one key table each. A required value the record lacks is
// left out, so the office refuses the form with its own message.
QVariantMap VehicleInspectionApplicationForm(const VehicleDataObject& record, InspectionStep from);
QVariantMap EnvironmentalLabelApplicationForm(const VehicleEnvironmentalDataObject& record, EnvironmentalStep from);
