#include "account/login/RegisterDataObject.h"

namespace {

// Never destroyed: a form released during exit may still ask to drop the instance.
std::shared_ptr<RegisterDataObject>& Instance() {
  static auto* instance = new std::shared_ptr<RegisterDataObject>();
  return *instance;
}

}  // namespace

std::shared_ptr<RegisterDataObject> RegisterDataObject::GetRegisterDataObject() {
  if (!Instance()) Instance() = std::make_shared<RegisterDataObject>();
  return Instance();
}

void RegisterDataObject::RegisterDataObjectdealloc() { Instance().reset(); }
