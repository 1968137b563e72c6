/*
 * Registers the account screens by class name in the screen directory. Each entry pairs the name
 * with a factory made from that same name, so the directory key and the name the screen is built
 * from never differ. Plain screens use NibScreenFactory. Correction steps get the wizard's
 * "values" and "examination" maps copied into two member fields, and binding screens get the
 * stored row copied into InfoDict. All of this happens before the factory returns the screen,
 * hence before its view loads.
 */
#include "account/AccountScreens.h"

#include "account/binding/BindingInfoViewController.h"
#include "account/login/ChangePasswordViewController.h"
#include "account/licence/DriverBindingInfoViewController.h"
#include "account/licence/DriverExamineMessageViewController.h"
#include "account/licence/DriverExamineSuccessViewController.h"
#include "account/licence/DriverInfoExamineViewController.h"
#include "account/licence/DriverInfoViewController.h"
#include "account/licence/DriverPhotoExamineViewController.h"
#include "account/licence/DriverPhotoViewController.h"
#include "account/login/LoginViewController.h"
#include "account/vehicle/MineVehicleViewController.h"
#include "account/personal/PersonalInfoCheckMessageViewController.h"
#include "account/personal/PersonalInformationInputViewController.h"
#include "account/personal/PersonalInformationNoticeViewController.h"
#include "account/personal/PersonalInformationPhotoViewController.h"
#include "account/personal/ShowPersonalInformationViewController.h"
#include "account/vehicle/VehicleExamineMessageViewController.h"
#include "account/vehicle/VehicleExamineSuccessViewController.h"
#include "account/vehicle/VehicleInfoExamineViewController.h"
#include "account/vehicle/VehicleInfoViewController.h"
#include "account/vehicle/VehiclePhotoExamineViewController.h"
#include "account/vehicle/VehiclePhotoViewController.h"
#include "shell/ScreenDirectory.h"

namespace {

// A correction step: the wizard hands over {"values", "examination"} before the view loads.
template <class T, auto values, auto examination>
ScreenDirectory::Factory CorrectionStep(const QString& className) {
  // The returned factory keeps its own copy of the class name, so it stays valid after the
  // caller's string is gone.
  return [className](const QVariant& argument) -> ScreenDirectory::Screen {
    auto screen = std::make_shared<T>(NibNameForScreen(className));
    // A non-map argument or a missing key yields empty maps, so both members are overwritten on
    // every build.
    const QVariantMap pages = argument.toMap();
    (*screen).*values = pages.value(QStringLiteral("values")).toMap();
    (*screen).*examination = pages.value(QStringLiteral("examination")).toMap();
    return screen;
  };
}

// Personal steps keep the wizard's values in PersonalInfoDict and the examination in
// PersonalInfoExamineDict.
template <class T>
ScreenDirectory::Factory PersonalStep(const QString& className) {
  return CorrectionStep<T, &T::PersonalInfoDict, &T::PersonalInfoExamineDict>(className);
}

// Binding photo steps keep the values in InfoDict and the examination in ExamineInfoDict.
template <class T>
ScreenDirectory::Factory BindingStep(const QString& className) {
  return CorrectionStep<T, &T::InfoDict, &T::ExamineInfoDict>(className);
}

// A screen of one binding: its opener hands over the stored row.
template <class T>
ScreenDirectory::Factory RowScreen(const QString& className) {
  // The whole argument becomes the row; a non-map argument leaves InfoDict empty.
  return [className](const QVariant& argument) -> ScreenDirectory::Screen {
    auto screen = std::make_shared<T>(NibNameForScreen(className));
    screen->InfoDict = argument.toMap();
    return screen;
  };
}

// Every factory maker here has the same signature, so one helper covers plain, correction and row
// screens. The Latin-1 name serves both as the directory key and as the name the factory is built
// with.
void Add(ScreenDirectory& directory, const char* name, ScreenDirectory::Factory (*factory)(const QString&)) {
  const QString className = QString::fromLatin1(name);
  directory.Register(className, factory(className));
}

}  // namespace

// Each name registered here is distinct and spelled exactly as its class.
void RegisterAccountScreens(ScreenDirectory& directory) {
  Add(directory, "LoginViewController", &NibScreenFactory<LoginViewController>);
  Add(directory, "ChangePasswordViewController", &NibScreenFactory<ChangePasswordViewController>);
  Add(directory, "PersonalInformationNoticeViewController", &NibScreenFactory<PersonalInformationNoticeViewController>);
  Add(directory, "PersonalInformationInputViewController", &PersonalStep<PersonalInformationInputViewController>);
  Add(directory, "PersonalInformationPhotoViewController", &PersonalStep<PersonalInformationPhotoViewController>);
  Add(directory, "ShowPersonalInformationViewController", &NibScreenFactory<ShowPersonalInformationViewController>);
  Add(directory, "PersonalInfoCheckMessageViewController", &NibScreenFactory<PersonalInfoCheckMessageViewController>);
  Add(directory, "MineVehicleViewController", &NibScreenFactory<MineVehicleViewController>);
  Add(directory, "BindingInfoViewController", &NibScreenFactory<BindingInfoViewController>);
  Add(directory, "VehicleInfoViewController", &NibScreenFactory<VehicleInfoViewController>);
  Add(directory, "VehiclePhotoViewController", &NibScreenFactory<VehiclePhotoViewController>);
  Add(directory, "DriverBindingInfoViewController", &NibScreenFactory<DriverBindingInfoViewController>);
  Add(directory, "DriverInfoViewController", &NibScreenFactory<DriverInfoViewController>);
  Add(directory, "DriverPhotoViewController", &NibScreenFactory<DriverPhotoViewController>);
  // The licence and vehicle data steps name their member pointers directly, because their fields
  // are named differently from those of the personal and binding steps.
  Add(directory, "DriverInfoExamineViewController",
      &CorrectionStep<DriverInfoExamineViewController, &DriverInfoExamineViewController::DriverInfoDict,
                      &DriverInfoExamineViewController::DriverExamineInfoDict>);
  Add(directory, "VehicleInfoExamineViewController",
      &CorrectionStep<VehicleInfoExamineViewController, &VehicleInfoExamineViewController::VehicleInfoExamineDictionary,
                      &VehicleInfoExamineViewController::VehicleInfoDictionary>);
  // The message and success screens of a binding need only the stored row.
  Add(directory, "DriverExamineMessageViewController", &RowScreen<DriverExamineMessageViewController>);
  Add(directory, "DriverExamineSuccessViewController", &RowScreen<DriverExamineSuccessViewController>);
  Add(directory, "DriverPhotoExamineViewController", &BindingStep<DriverPhotoExamineViewController>);
  Add(directory, "VehicleExamineMessageViewController", &RowScreen<VehicleExamineMessageViewController>);
  Add(directory, "VehicleExamineSuccessViewController", &RowScreen<VehicleExamineSuccessViewController>);
  Add(directory, "VehiclePhotoExamineViewController", &BindingStep<VehiclePhotoExamineViewController>);
}
