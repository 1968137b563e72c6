/*
 * Manages a screen's root view and modal presentation. View() builds the root lazily through
 * LoadView, guarded against re-entry, then calls viewDidLoad; SetView swaps roots and marks which
 * widget is a controller's view. Presenting reparents the presented controller's root into this
 * controller's top-level window and may slide it up; dismissing slides it down, detaches it and
 * runs the disappear hooks. The presenter holds the presented controller strongly and is held back
 * only weakly.
 */
#include "platform/ui/ViewController.h"

#include <QWidget>
#include <typeinfo>

#include "platform/ui/Animation.h"
#include "platform/ui/Device.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

namespace {
constexpr double kPresentSeconds = 0.3;
}  // namespace

// Picks a guard that tracks whether a delegate still lives: a controller's weak pointer first,
// then a QObject's lifetime, else an empty guard. The weak pointer is expired when no shared_ptr
// owns the controller, so such a controller falls through to the later checks.
Guard LivenessOf(DelegateBase* delegate) {
  if (auto* controller = dynamic_cast<ViewController*>(delegate)) {
    auto weak = controller->weak_from_this();
    if (!weak.expired()) return Guard(weak);
  }
  if (auto* object = dynamic_cast<QObject*>(delegate)) return Guard(object);
  return Guard();
}

ViewController::ViewController(const QString& nibName) : nibName_(nibName) {}

ViewController::~ViewController() {
  // The presented controller is released first, so its teardown runs before this root view is
  // deleted.
  presented_.reset();
  delete view_.data();
  delete cleared_.data();
}

QWidget* ViewController::View() {
  // loading_ keeps a View() call made from inside LoadView from starting a second load; such a
  // call returns null.
  if (!view_ && !loading_) {
    loading_ = true;
    LoadView();
    // An override of LoadView that sets no view still gets a plain screen-sized one.
    if (!view_) SetView(new platform::View(QRect(QPoint(0, 0), Device::ScreenSize())));
    loading_ = false;
    viewDidLoad();
  }
  return view_;
}

void ViewController::SetView(QWidget* view) {
  // Setting the current view again returns early, so it is never scheduled for deletion.
  if (view_ == view) return;
  if (view_) {
    MarkControllerView(view_, false);
    view_->deleteLater();
  }
  view_ = view;
  if (view) MarkControllerView(view, true);
}

void ViewController::ClearView() {
  if (!view_) return;
  // The holder is made once and deleted in the destructor, so set-aside subviews last as long as
  // the controller.
  if (!cleared_) cleared_ = new QWidget;
  SetAsideSubviews(view_, cleared_);
}

bool ViewController::IsSameScreenAs(const ViewController& other) const { return typeid(*this) == typeid(other); }

void ViewController::LoadView() {
  auto* view = new platform::View(QRect(QPoint(0, 0), Device::ScreenSize()));
  SetBackgroundColor(view, Qt::white);
  SetView(view);
}

void ViewController::PresentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
  // While something is already presented, a new present is ignored and its completion never runs.
  if (!controller || presented_) return;
  QWidget* host = View()->window();
  presented_ = controller;
  controller->presenting_ = weak_from_this();
  QWidget* view = controller->View();
  view->setParent(host);
  const QRect frame = host->rect();
  // When animated, the view starts one full window height below and slides up to `frame`.
  view->setGeometry(animated ? frame.translated(0, frame.height()) : frame);
  view->raise();
  controller->viewWillAppear(animated);
  view->show();
  // The lambda keeps the presented controller alive until the animation ends.
  auto finish = [controller, animated, completion = std::move(completion)] {
    controller->viewDidAppear(animated);
    if (completion) completion();
  };
  if (!animated) {
    finish();
    return;
  }
  Animation::Animate(kPresentSeconds, [view, frame] { view->setGeometry(frame); },
                     [finish = std::move(finish)](bool) { finish(); });
}

void ViewController::DismissViewController(bool animated, std::function<void()> completion) {
  if (!presented_) {
    // Forwarding to the presenter lets a presented controller dismiss itself.
    if (auto presenter = presenting_.lock()) presenter->DismissViewController(animated, std::move(completion));
    return;
  }
  std::shared_ptr<ViewController> controller = std::move(presented_);
  presented_.reset();
  controller->presenting_.reset();
  controller->viewWillDisappear(animated);
  auto finish = [controller, animated, completion = std::move(completion)] {
    // Checks again at finish time whether the view is loaded, so View() here never starts a fresh
    // load.
    if (QWidget* view = controller->IsViewLoaded() ? controller->View() : nullptr) {
      view->hide();
      view->setParent(nullptr);
    }
    controller->viewDidDisappear(animated);
    if (completion) completion();
  };
  QWidget* view = controller->IsViewLoaded() ? controller->View() : nullptr;
  if (!animated || !view) {
    finish();
    return;
  }
  const QRect away = view->geometry().translated(0, view->height());
  Animation::Animate(kPresentSeconds, [view, away] { view->setGeometry(away); },
                     [finish = std::move(finish)](bool) { finish(); });
}

}  // namespace platform
