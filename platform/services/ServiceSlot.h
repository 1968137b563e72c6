#pragma once

#include <memory>

namespace platform {

// Services hold windows (dialogs, choosers); they must go while the application still exists.
void ReleaseServicesWithApplication();

// The process-wide instance of a system service. The production form is made on first use;
// tests install a recording form in its place, and installing nothing returns to production.
template <class Service>
class ServiceSlot {
 public:
  static Service& Get() {
    auto& current = Current();
    if (!current) {
      ReleaseServicesWithApplication();
      current = Service::Production();
    }
    return *current;
  }
  static void Install(std::unique_ptr<Service> service) { Current() = std::move(service); }
  // The instance in place, without making one (for letting go of what was asked of it).
  static Service* Existing() { return Current().get(); }

 private:
  static std::unique_ptr<Service>& Current() {
    static std::unique_ptr<Service> current;
    return current;
  }
};

}  // namespace platform
