#include "platform/ui/Window.h"

#include <QApplication>
#include <QPointer>

#include "platform/ui/Device.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {
QPointer<Window> g_keyWindow;
}  // namespace

Window::Window() : View(nullptr) {
  setFixedSize(Device::ScreenSize());
  SetBackgroundColor(this, Qt::black);
  setWindowTitle(QApplication::applicationDisplayName());
}

Window::~Window() {
  // The root controller may outlive the window; its view must not die twice.
  if (root_ && root_->IsViewLoaded() && root_->View()->parentWidget() == this) {
    root_->View()->hide();
    root_->View()->setParent(nullptr);
  }
}

void Window::SetRootViewController(std::shared_ptr<ViewController> controller) {
  if (controller == root_) return;
  std::shared_ptr<ViewController> old = std::move(root_);
  root_ = std::move(controller);
  if (old && old->IsViewLoaded()) {
    old->viewWillDisappear(false);
    QWidget* view = old->View();
    if (view->parentWidget() == this) {
      view->hide();
      view->setParent(nullptr);
    }
    old->viewDidDisappear(false);
  }
  if (!root_) return;
  QWidget* view = root_->View();
  view->setParent(this);
  view->setGeometry(rect());
  root_->viewWillAppear(false);
  view->show();
  view->raise();
  root_->viewDidAppear(false);
}

void Window::MakeKeyAndVisible() {
  g_keyWindow = this;
  show();
  activateWindow();
}

bool Window::IsInFront() const { return isVisible() && !isMinimized() && isActiveWindow(); }

void Window::BringToFront() {
  if (isMinimized()) {
    showNormal();
  } else {
    show();
  }
  raise();
  activateWindow();
}

Window* Window::KeyWindow() { return g_keyWindow; }

QWidget* Window::OverlayHost() {
  if (g_keyWindow) return g_keyWindow;
  return QApplication::activeWindow();
}

}  // namespace platform
