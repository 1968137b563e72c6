#include "shell/AppDelegate.h"

#include "api/BaseURLObject.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/MainViewController.h"

namespace {
std::shared_ptr<AppDelegate>& SharedSlot() {
  static std::shared_ptr<AppDelegate> delegate;
  return delegate;
}
}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

std::shared_ptr<AppDelegate> AppDelegate::Shared() { return SharedSlot(); }

void AppDelegate::SetShared(std::shared_ptr<AppDelegate> delegate) { SharedSlot() = std::move(delegate); }

QString AppDelegate::GetxibFileNameWithName(const QString& name) { return name + QStringLiteral("_iPhone"); }
