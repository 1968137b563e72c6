/*
 * Keeps one real-name gate in a function-local static and forwards each call only when that
 * operation is set, so calls made before SetGate, or to an empty operation, do nothing. It also
 * moves a sync's licence rows into the shared DriverDataModel and maps a licence state to a screen
 * from ScreenDirectory. LicenceScreen hands screens the model's stored row, so it shows whatever
 * the last TakeDriverRows stored.
 */
#include "menus/BindingGateRouting.h"

#include "account/licence/DriverDataModel.h"
#include "platform/core/Values.h"
#include "shell/ScreenDirectory.h"

namespace {

BindingGateRouting::Gate& InstalledGate() {
  static BindingGateRouting::Gate gate;
  return gate;
}

}  // namespace

const char BindingGateRouting::kLicenceUnderExaminationMessage[] = "您提交的驾驶证信息正在审核中,请您耐心等待";
const char BindingGateRouting::kPersonalInformationUnderExaminationMessage[] = "您提交的个人信息正在审核中,请您耐心等待";

void BindingGateRouting::SetGate(Gate gate) { InstalledGate() = std::move(gate); }

void BindingGateRouting::RunGate(bool isInPersonalView) {
  if (InstalledGate().run) InstalledGate().run(isInPersonalView);
}

void BindingGateRouting::ShowPrompt(const QString& message) {
  if (InstalledGate().secondPrompt) InstalledGate().secondPrompt(message);
}

void BindingGateRouting::ReleaseGate() {
  if (InstalledGate().release) InstalledGate().release();
}

// An empty list sets Isbound to 0 but leaves DriverInfoDict as it was. An empty first row touches
// nothing and gives nullopt. Otherwise the result is the row's Isbound read loosely, so a missing
// key gives whatever IntValue yields for an invalid variant.
std::optional<int> BindingGateRouting::TakeDriverRows(const QList<QVariantMap>& rows) {
  auto model = DriverDataModel::ShareDriverDataModel();
  if (rows.isEmpty()) {
    model->Isbound = 0;
    return 0;
  }
  const QVariantMap& first = rows.first();
  if (first.isEmpty()) return std::nullopt;
  model->DriverInfoDict = first;
  model->Isbound = platform::IntValue(first.value(QStringLiteral("Isbound")));
  return model->Isbound;
}

std::shared_ptr<platform::ViewController> BindingGateRouting::LicenceScreen(int state) {
  const QVariantMap row = DriverDataModel::ShareDriverDataModel()->DriverInfoDict;
  // State 1 (kUnderExamination) and any unlisted state fall to the default and get no screen.
  switch (state) {
    case 0:
      return ScreenDirectory::Shared().Make(QStringLiteral("DriverBindingInfoViewController"));
    case 2:
      return ScreenDirectory::Shared().Make(QStringLiteral("DriverExamineMessageViewController"), row);
    case kApproved:
      return ScreenDirectory::Shared().Make(QStringLiteral("DriverExamineSuccessViewController"), row);
    default:
      return nullptr;
  }
}
