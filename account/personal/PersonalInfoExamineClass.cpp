/*
 * Sets up the correction wizard of the personal information and feeds it the values stored in the
 * user record. The constructor gives two steps, each with the screen it opens and the examination
 * flags it covers, plus the notification name. InitPersonalInfoExamineDataWithExamineDict passes
 * the examination and the stored values to Start. The shared instance is held by SharedWizard
 * until deallocExamineClass.
 */
#include "account/personal/PersonalInfoExamineClass.h"

#include "account/binding/SharedWizard.h"
#include "account/login/UserInformationObject.h"
#include "shell/AppDelegate.h"

namespace {

using Text = std::optional<QString> UserInformationObject::*;

// clang-format off
const std::pair<const char*, Text> kTextValues[] = {
    {"UserName",          &UserInformationObject::UserName},
    {"CredentialsNumber", &UserInformationObject::CredentialsNumber},
    {"PhoneNumber",       &UserInformationObject::PhoneNumber},
    {"Province",          &UserInformationObject::Province},
    {"City",              &UserInformationObject::City},
    {"Address",           &UserInformationObject::Address},
    {"ContactName",       &UserInformationObject::ContactName},
    {"ContactPhone",      &UserInformationObject::ContactPhone},
    {"Relationship",      &UserInformationObject::Relationship},
    {"BloodType",         &UserInformationObject::BloodType},
    {"Frontphoto",        &UserInformationObject::Frontphoto},
    {"Negativephoto",     &UserInformationObject::Negativephoto},
    {"Handheldhoto",      &UserInformationObject::OneselfPhoto},
};
// clang-format on

}  // namespace

const QString PersonalInfoExamineClass::kNotification = QStringLiteral("NotificationPersonaInfoCount");

PersonalInfoExamineClass::PersonalInfoExamineClass()
    : CorrectionWizard({{QStringLiteral("PersonalInfo"), QStringLiteral("PersonalInformationInputViewController"),
                         {"IsNameOnId", "IsNationalId", "IsMobile", "IsAddress"}},
                        {QStringLiteral("PersonalInfoPhoto"), QStringLiteral("PersonalInformationPhotoViewController"),
                         {"IsIdFrontPic", "IsIdBackPic", "IsIdPic"}}},
                       kNotification) {}

std::shared_ptr<PersonalInfoExamineClass> PersonalInfoExamineClass::ShareExamineClass() {
  return SharedWizard<PersonalInfoExamineClass>::Share();
}

void PersonalInfoExamineClass::deallocExamineClass() { SharedWizard<PersonalInfoExamineClass>::Release(); }

bool PersonalInfoExamineClass::Exists() { return SharedWizard<PersonalInfoExamineClass>::Exists(); }

void PersonalInfoExamineClass::InitPersonalInfoExamineDataWithExamineDict(const QVariantMap& examination) {
  Start(examination, PersonalInfoDictFromUserRecord());
}

QVariantMap PersonalInfoExamineClass::PersonalInfoDictFromUserRecord() {
  QVariantMap values;
  auto app = AppDelegate::Shared();
  const auto user = app ? app->FUserInformationObject : nullptr;
  // With no app or no user record, an empty map is returned.
  if (!user) return values;
  // Each page key reads one optional text member of the user record, and an unset member becomes
  // an empty string. Once a user exists, every key is present; the handheld-photo key reads
  // OneselfPhoto.
  for (const auto& [key, member] : kTextValues) values.insert(QString::fromLatin1(key), ((*user).*member).value_or(QString()));
  // CredentialsID is a plain number, stored as its decimal text; for example, 2 becomes "2".
  values.insert(QStringLiteral("CredentialsID"), QString::number(user->CredentialsID));
  return values;
}
