#pragma once

#include <QString>
#include <memory>

// Carries the registration form's values to the verification screen. Lives from the form's
// load until the form goes, so the typed password does not outlast the registration.
class RegisterDataObject {
 public:
  static std::shared_ptr<RegisterDataObject> GetRegisterDataObject();
  static void RegisterDataObjectdealloc();

  QString userName;
  QString password;
  QString email;
};
