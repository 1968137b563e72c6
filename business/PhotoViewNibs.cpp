/*
 * Creates a photo view from its class name. Each Make<T> instantiation is a plain factory
 * function, and its pointer sits in a hash keyed by the class name; the hash is built on the first
 * call. LoadPhotoViewNib looks the name up and calls the factory. Every class name in
 * PhotoMember's table has an entry here, so a new member needs both a new include and a new entry,
 * or its view cannot be made.
 */
#include "business/PhotoViewNibs.h"

#include <QHash>

#include "business/CertificatePhotoView.h"
#include "business/CompanyEntrustPhotoView.h"
#include "business/ConsetPhotoView.h"
#include "business/DamagePhotoView.h"
#include "business/DriverLicenseBackPhotoView.h"
#include "business/DriverLicenseDemotePhotoView.h"
#include "business/DriverLicenseLossPhotoView.h"
#include "business/DriverLicensePhotoView.h"
#include "business/DriverLostPhotoView.h"
#include "business/DrivingLicenseBackupPhotoView.h"
#include "business/DrivingLicensePhotoView.h"
#include "business/HospitalPhotoView.h"
#include "business/IdCardBackPhotoView.h"
#include "business/IdCardFrontPhotoView.h"
#include "business/InsurancePhotoView.h"
#include "business/InsuranceRetainedFilePhotoView.h"
#include "business/LostPhotoView.h"
#include "business/OneWritePhotoView.h"
#include "business/OrganizationPhotoView.h"
#include "business/PlateBackPhotoView.h"
#include "business/PlateFrontPhotoView.h"
#include "business/ResidenceBackPhotoView.h"
#include "business/ResidenceFrontPhotoView.h"
#include "business/SalesInvoicePhotoView.h"
#include "business/TravelTaxImgPhotoView.h"
#include "business/VehicleInvoicesPhotoView.h"
#include "business/VehicleLostPhotoView.h"
#include "business/VehiclePhotoView.h"
#include "business/VehiclePlateDamagePhotoView.h"
#include "business/VoluntaryDeclarePhotoView.h"
#include "business/WriteOffPhotoView.h"

namespace {

// Uses T's default constructor, so the view starts with no parent and the caller owns it until it
// is placed in a widget tree.
template <class T>
PhotoItemView* Make() {
  return new T;
}

}  // namespace

PhotoItemView* LoadPhotoViewNib(const QString& className) {
  // Keys must match PhotoMember::className exactly, character for character, or the lookup misses.
  static const QHash<QString, PhotoItemView* (*)()> nibs = {
      {QStringLiteral("IdCardFrontPhotoView"), &Make<IdCardFrontPhotoView>},
      {QStringLiteral("IdCardBackPhotoView"), &Make<IdCardBackPhotoView>},
      {QStringLiteral("DrivingLicensePhotoView"), &Make<DrivingLicensePhotoView>},
      {QStringLiteral("DrivingLicenseBackupPhotoView"), &Make<DrivingLicenseBackupPhotoView>},
      {QStringLiteral("InsurancePhotoView"), &Make<InsurancePhotoView>},
      {QStringLiteral("OrganizationPhotoView"), &Make<OrganizationPhotoView>},
      {QStringLiteral("ResidenceFrontPhotoView"), &Make<ResidenceFrontPhotoView>},
      {QStringLiteral("ResidenceBackPhotoView"), &Make<ResidenceBackPhotoView>},
      {QStringLiteral("VehiclePhotoView"), &Make<VehiclePhotoView>},
      {QStringLiteral("LostPhotoView"), &Make<LostPhotoView>},
      {QStringLiteral("DamagePhotoView"), &Make<DamagePhotoView>},
      {QStringLiteral("WriteOffPhotoView"), &Make<WriteOffPhotoView>},
      {QStringLiteral("ConsetPhotoView"), &Make<ConsetPhotoView>},
      {QStringLiteral("OneWritePhotoView"), &Make<OneWritePhotoView>},
      {QStringLiteral("HospitalPhotoView"), &Make<HospitalPhotoView>},
      {QStringLiteral("SalesInvoicePhotoView"), &Make<SalesInvoicePhotoView>},
      {QStringLiteral("CertificatePhotoView"), &Make<CertificatePhotoView>},
      {QStringLiteral("CompanyEntrustPhotoView"), &Make<CompanyEntrustPhotoView>},
      {QStringLiteral("VoluntaryDeclarePhotoView"), &Make<VoluntaryDeclarePhotoView>},
      {QStringLiteral("VehicleLostPhotoView"), &Make<VehicleLostPhotoView>},
      {QStringLiteral("DriverLostPhotoView"), &Make<DriverLostPhotoView>},
      {QStringLiteral("VehicleInvoicesPhotoView"), &Make<VehicleInvoicesPhotoView>},
      {QStringLiteral("DriverLicensePhotoView"), &Make<DriverLicensePhotoView>},
      {QStringLiteral("DriverLicenseBackPhotoView"), &Make<DriverLicenseBackPhotoView>},
      {QStringLiteral("PlateFrontPhotoView"), &Make<PlateFrontPhotoView>},
      {QStringLiteral("PlateBackPhotoView"), &Make<PlateBackPhotoView>},
      {QStringLiteral("DriverLicenseLossPhotoView"), &Make<DriverLicenseLossPhotoView>},
      {QStringLiteral("VehiclePlateDamagePhotoView"), &Make<VehiclePlateDamagePhotoView>},
      {QStringLiteral("DriverLicenseDemotePhotoView"), &Make<DriverLicenseDemotePhotoView>},
      {QStringLiteral("InsuranceRetainedFilePhotoView"), &Make<InsuranceRetainedFilePhotoView>},
      {QStringLiteral("TravelTaxImgPhotoView"), &Make<TravelTaxImgPhotoView>},
  };
  // For a name that is not in the hash, QHash::value returns a value-initialised entry, which is a
  // null function pointer. The next line turns that into nullptr without calling anything.
  const auto make = nibs.value(className);
  return make ? make() : nullptr;
}
