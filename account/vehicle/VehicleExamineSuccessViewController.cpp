/*
 * Describes the approved-vehicle screen as a page for the shared success screen. Each entry gives
 * a view name, a caption, a number and a function that turns the stored row into the shown text;
 * Column entries take the text from one row key. The photo slots come from
 * VehiclePhotoViewController, and leaving the screen goes back to the personal centre.
 */
#include "account/vehicle/VehicleExamineSuccessViewController.h"

#include "account/vehicle/VehiclePhotoViewController.h"
#include "platform/core/Values.h"
#include "shell/ResourceList.h"

namespace {

QString Plate(const QVariantMap& row) { return platform::TextOf(row.value(QStringLiteral("LicenseNumber"))); }

}  // namespace

VehicleExamineSuccessViewController::VehicleExamineSuccessViewController(const QString& nibName)
    : BindingExamineSuccessViewController(nibName, Shown()) {}

QString VehicleExamineSuccessViewController::AtCode(const QStringList& list, const QVariant& code) {
  // Codes are 1-based: with a two-entry list, code 2 picks the second entry, while code 0, a
  // missing code or one past the end gives an empty string.
  const int index = platform::IntValue(code) - 1;
  return index >= 0 && index < list.size() ? list.at(index) : QString();
}

BindingExamineSuccessViewController::Page VehicleExamineSuccessViewController::Shown() {
  return {QStringLiteral("机动车信息"),
          {{QStringLiteral("VehicleType"), QStringLiteral("号牌种类"), 0,
            [](const QVariantMap& row) {
              return AtCode(ResourceList::Texts(QStringLiteral("PlateTypes")), row.value(QStringLiteral("VehicleType")));
            }},
           {QStringLiteral("VehicleNumberType"), QStringLiteral("号牌号码"), 46, [](const QVariantMap& row) { return Plate(row).left(1); }},
           {QStringLiteral("VehicleNumber"), QString(), 0, [](const QVariantMap& row) { return Plate(row).mid(1); }},
           {QStringLiteral("VehicleUseNature"), QStringLiteral("使用性质"), 0,
            [](const QVariantMap& row) {
              return AtCode({QStringLiteral("非营运"), QStringLiteral("营运")}, row.value(QStringLiteral("UseNature")));
            }},
           Column(QStringLiteral("VehicleModel"), QStringLiteral("品牌型号"), QStringLiteral("BrandModel")),
           Column(QStringLiteral("VehicleIdentificationNumber"), QStringLiteral("车辆识别代号"), QStringLiteral("VehicleCode")),
           Column(QStringLiteral("VehicleEngineNumber"), QStringLiteral("发动机号"), QStringLiteral("EngineId")),
           {QStringLiteral("VehicleRegistrationDate"), QStringLiteral("注册日期"), 0,
            [](const QVariantMap& row) { return Leading(row.value(QStringLiteral("RegistrationDate")), 10); }}},
          VehiclePhotoViewController::SlotTable(),
          BackTo::PersonalCentre};
}
