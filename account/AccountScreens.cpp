#include "account/AccountScreens.h"

#include "account/BindingInfoViewController.h"
#include "account/ChangePasswordViewController.h"
#include "account/DriverBindingInfoViewController.h"
#include "account/DriverInfoViewController.h"
#include "account/DriverPhotoViewController.h"
#include "account/MineVehicleViewController.h"
#include "account/PersonalInfoCheckMessageViewController.h"
#include "account/PersonalInformationInputViewController.h"
#include "account/PersonalInformationNoticeViewController.h"
#include "account/PersonalInformationPhotoViewController.h"
#include "account/ShowPersonalInformationViewController.h"
#include "account/VehicleInfoViewController.h"
#include "account/VehiclePhotoViewController.h"
#include "shell/ScreenDirectory.h"

namespace {

// A correction step: the wizard hands over {"values", "examination"} before the view loads.
template <class T>
ScreenDirectory::Factory CorrectionStep(const QString& className) {
  return [className](const QVariant& argument) -> ScreenDirectory::Screen {
    auto screen = std::make_shared<T>(NibNameForScreen(className));
    const QVariantMap pages = argument.toMap();
    screen->PersonalInfoDict = pages.value(QStringLiteral("values")).toMap();
    screen->PersonalInfoExamineDict = pages.value(QStringLiteral("examination")).toMap();
    return screen;
  };
}

void Add(ScreenDirectory& directory, const char* name, ScreenDirectory::Factory (*factory)(const QString&)) {
  const QString className = QString::fromLatin1(name);
  directory.Register(className, factory(className));
}

}  // namespace

void RegisterAccountScreens(ScreenDirectory& directory) {
  Add(directory, "ChangePasswordViewController", &NibScreenFactory<ChangePasswordViewController>);
  Add(directory, "PersonalInformationNoticeViewController", &NibScreenFactory<PersonalInformationNoticeViewController>);
  Add(directory, "PersonalInformationInputViewController", &CorrectionStep<PersonalInformationInputViewController>);
  Add(directory, "PersonalInformationPhotoViewController", &CorrectionStep<PersonalInformationPhotoViewController>);
  Add(directory, "ShowPersonalInformationViewController", &NibScreenFactory<ShowPersonalInformationViewController>);
  Add(directory, "PersonalInfoCheckMessageViewController", &NibScreenFactory<PersonalInfoCheckMessageViewController>);
  Add(directory, "MineVehicleViewController", &NibScreenFactory<MineVehicleViewController>);
  Add(directory, "BindingInfoViewController", &NibScreenFactory<BindingInfoViewController>);
  Add(directory, "VehicleInfoViewController", &NibScreenFactory<VehicleInfoViewController>);
  Add(directory, "VehiclePhotoViewController", &NibScreenFactory<VehiclePhotoViewController>);
  Add(directory, "DriverBindingInfoViewController", &NibScreenFactory<DriverBindingInfoViewController>);
  Add(directory, "DriverInfoViewController", &NibScreenFactory<DriverInfoViewController>);
  Add(directory, "DriverPhotoViewController", &NibScreenFactory<DriverPhotoViewController>);
}
