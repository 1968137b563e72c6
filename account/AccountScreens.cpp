#include "account/AccountScreens.h"

#include "account/PersonalInfoCheckMessageViewController.h"
#include "account/PersonalInformationInputViewController.h"
#include "account/PersonalInformationNoticeViewController.h"
#include "account/PersonalInformationPhotoViewController.h"
#include "account/ShowPersonalInformationViewController.h"
#include "shell/AppDelegate.h"
#include "shell/ScreenDirectory.h"

namespace {

// A screen made from its nib by the nib-name rule.
template <class T>
ScreenDirectory::Factory FromNib(const char* name) {
  return [name](const QVariant&) -> ScreenDirectory::Screen {
    return std::make_shared<T>(AppDelegate::GetxibFileNameWithName(QString::fromLatin1(name)));
  };
}

// A correction step: the wizard hands over {"values", "examination"} before the view loads.
template <class T>
ScreenDirectory::Factory CorrectionStep(const char* name) {
  return [name](const QVariant& argument) -> ScreenDirectory::Screen {
    auto screen = std::make_shared<T>(AppDelegate::GetxibFileNameWithName(QString::fromLatin1(name)));
    const QVariantMap pages = argument.toMap();
    screen->PersonalInfoDict = pages.value(QStringLiteral("values")).toMap();
    screen->PersonalInfoExamineDict = pages.value(QStringLiteral("examination")).toMap();
    return screen;
  };
}

}  // namespace

void RegisterAccountScreens(ScreenDirectory& directory) {
  directory.Register("PersonalInformationNoticeViewController",
                     FromNib<PersonalInformationNoticeViewController>("PersonalInformationNoticeViewController"));
  directory.Register("PersonalInformationInputViewController",
                     CorrectionStep<PersonalInformationInputViewController>("PersonalInformationInputViewController"));
  directory.Register("PersonalInformationPhotoViewController",
                     CorrectionStep<PersonalInformationPhotoViewController>("PersonalInformationPhotoViewController"));
  directory.Register("ShowPersonalInformationViewController",
                     FromNib<ShowPersonalInformationViewController>("ShowPersonalInformationViewController"));
  directory.Register("PersonalInfoCheckMessageViewController",
                     FromNib<PersonalInfoCheckMessageViewController>("PersonalInfoCheckMessageViewController"));
}
