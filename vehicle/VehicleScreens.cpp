/*
 * Registers vehicle screens in a ScreenDirectory under their class names, so other code can open
 * them by name. Each factory builds its controller with the nib name that NibNameForScreen
 * resolves for that class name. Plain screens use NibScreenFactory and apply no argument. Titled
 * screens take the call's QVariant as their tip text, and the inspection terms screen takes it as
 * its terms key.
 */
#include "vehicle/VehicleScreens.h"

#include "shell/ScreenDirectory.h"
#include "vehicle/ApplicantInfoViewController.h"
#include "vehicle/ApplicationTermsViewController.h"
#include "vehicle/InformationServiceViewController.h"
#include "vehicle/LicensePlateReceiveViewController.h"
#include "vehicle/NoticeInformReceiveViewController.h"
#include "vehicle/OnlineInsuranceHomePageViewController.h"
#include "vehicle/PhotoStepViewController.h"

namespace {

// Converts the class name from Latin-1, resolves its nib name and builds the controller in a
// shared_ptr.
template <class T>
std::shared_ptr<T> FromNib(const char* className) {
  return std::make_shared<T>(NibNameForScreen(QString::fromLatin1(className)));
}

// A screen given its title (the argument's text) before it is pushed.
template <class T>
void RegisterTitled(ScreenDirectory& directory, const char* className) {
  // The lambda keeps only the className pointer, so the pointer must stay valid until the factory
  // runs. Every call here passes a string literal, which has static storage. A QVariant that holds
  // no string becomes an empty title through toString().
  directory.Register(QString::fromLatin1(className), [className](const QVariant& title) -> ScreenDirectory::Screen {
    auto screen = FromNib<T>(className);
    screen->SetTipString(title.toString());
    return screen;
  });
}

template <class T>
void RegisterPlain(ScreenDirectory& directory, const char* className) {
  // Unlike RegisterTitled, nothing here passes the call's argument to the screen.
  directory.Register(QString::fromLatin1(className), NibScreenFactory<T>(QString::fromLatin1(className)));
}

}  // namespace

// Each key is the class name as text, so a caller has to open a screen with exactly that spelling.
void RegisterVehicleScreens(ScreenDirectory& directory) {
  RegisterPlain<InformationServiceViewController>(directory, "InformationServiceViewController");
  RegisterTitled<LicensePlateReceiveViewController>(directory, "LicensePlateReceiveViewController");
  RegisterTitled<NoticeInformReceiveViewController>(directory, "NoticeInformReceiveViewController");
  RegisterPlain<OnlineInsuranceHomePageViewController>(directory, "OnlineInsuranceHomePageViewController");

  // The vehicle applications: the inspection terms take their agreement key as the argument.
  directory.Register(QStringLiteral("InspectionNotesViewController"), [](const QVariant& key) -> ScreenDirectory::Screen {
    auto screen = FromNib<InspectionNotesViewController>("InspectionNotesViewController");
    // The argument becomes the terms key, converted to a string the same way as the titles above.
    screen->SetSixInspectionTermsKey(key.toString());
    return screen;
  });
  RegisterPlain<EnvironmentalNotesViewController>(directory, "EnvironmentalNotesViewController");
  RegisterPlain<VehicleApplicantInfoViewController>(directory, "VehicleApplicantInfoViewController");
  RegisterPlain<EnvironmentalApplicantInfoViewController>(directory, "EnvironmentalApplicantInfoViewController");
  RegisterPlain<InspectionIDcardViewController>(directory, "InspectionIDcardViewController");
  RegisterPlain<InspectionDrivingLicenseViewController>(directory, "InspectionDrivingLicenseViewController");
  RegisterPlain<InspectionInsuranceViewController>(directory, "InspectionInsuranceViewController");
  RegisterPlain<InspectionTraveltaxViewController>(directory, "InspectionTraveltaxViewController");
  RegisterPlain<EnvironmentalIDcardViewController>(directory, "EnvironmentalIDcardViewController");
  RegisterPlain<EnvironmentalDrivingLicenseViewController>(directory, "EnvironmentalDrivingLicenseViewController");
  RegisterPlain<EnvironmentalOrganizationCodeViewController>(directory, "EnvironmentalOrganizationCodeViewController");
}
