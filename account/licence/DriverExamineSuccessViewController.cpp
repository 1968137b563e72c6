/*
 * Describes the approved-licence page for BindingExamineSuccessViewController: a title, rows
 * mapping a stored Driverinformation_table column to a caption, the photo slots of the photo
 * correction page, and a back-one-screen button.
 */
#include "account/licence/DriverExamineSuccessViewController.h"

#include "account/licence/DriverPhotoExamineViewController.h"

DriverExamineSuccessViewController::DriverExamineSuccessViewController(const QString& nibName)
    : BindingExamineSuccessViewController(nibName, Shown()) {}

// The six text rows read their columns as stored. Only the date row has a reader of its own.
BindingExamineSuccessViewController::Page DriverExamineSuccessViewController::Shown() {
  // The date row has no stored column to copy. Its lambda passes LicensingDate to Leading with 10,
  // the length of a "yyyy-MM-dd" date.
  return {QStringLiteral("驾驶证信息"),
          {Column(QStringLiteral("DriverNumber"), QStringLiteral("驾驶证号"), QStringLiteral("DriverNumber")),
           Column(QStringLiteral("DriverFileNumber"), QStringLiteral("档案编号"), QStringLiteral("ArchivesID")),
           Column(QStringLiteral("DriverCarType"), QStringLiteral("准驾车型"), QStringLiteral("QuasiDriving1")),
           Column(QStringLiteral("DriverAddOneCarType"), QStringLiteral("准驾车型二"), QStringLiteral("QuasiDriving2")),
           Column(QStringLiteral("DriverAddTwoCarType"), QStringLiteral("准驾车型三"), QStringLiteral("QuasiDriving3")),
           Column(QStringLiteral("DriverAddThreeCarType"), QStringLiteral("准驾车型四"), QStringLiteral("QuasiDriving4")),
           {QStringLiteral("DriverRegistrationDate"), QStringLiteral("有效起始日期"), 0,
            [](const QVariantMap& row) { return Leading(row.value(QStringLiteral("LicensingDate")), 10); }}},
          DriverPhotoExamineViewController::SlotTable(),
          BackTo::PreviousScreen};
}
