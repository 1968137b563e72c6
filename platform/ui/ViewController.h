#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace platform {

// A screen. Its root view is built on first use: LoadView() builds what the nib held (a
// plain view of the screen's size unless overridden), then viewDidLoad() runs, once. The
// controller owns its root view and deletes it with itself. Controllers are shared
// (std::shared_ptr); a presented controller is held by its presenter until dismissed.
//
// Delegates are never called once their controller is being destroyed, so a subclass may
// hand `this` to its views as their delegate.
class ViewController : public std::enable_shared_from_this<ViewController> {
 public:
  explicit ViewController(const QString& nibName = QString());
  virtual ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  const QString& NibName() const { return nibName_; }
  const QString& Title() const { return title_; }
  void SetTitle(const QString& title) { title_ = title; }

  // The root view, loaded on first use.
  QWidget* View();
  bool IsViewLoaded() const { return !view_.isNull(); }
  // Replaces the root view (LoadView uses it); the controller owns the view.
  void SetView(QWidget* view);
  // Takes every subview out of the root view, as a container does with a screen it leaves. They
  // stay this controller's and go with it: code of it that still runs (an answer on its way)
  // finds its views, and nothing waiting on them outlives it.
  void ClearView();

  // Whether `other` shows the same screen as this one (a container stacks no screen on itself).
  // By default: the same class.
  virtual bool IsSameScreenAs(const ViewController& other) const;

  virtual void LoadView();
  virtual void viewDidLoad() {}
  // Containers call these around showing and hiding the root view.
  virtual void viewWillAppear(bool animated) {}
  virtual void viewDidAppear(bool animated) {}
  virtual void viewWillDisappear(bool animated) {}
  virtual void viewDidDisappear(bool animated) {}

  // Shows `controller` over everything in this controller's window (sliding up when
  // animated) and holds it until it is dismissed.
  void PresentViewController(std::shared_ptr<ViewController> controller, bool animated,
                             std::function<void()> completion = {});
  // Dismisses what this controller presented, or, when it presented nothing, this controller
  // from its presenter.
  void DismissViewController(bool animated, std::function<void()> completion = {});
  std::shared_ptr<ViewController> PresentedViewController() const { return presented_; }
  std::shared_ptr<ViewController> PresentingViewController() const { return presenting_.lock(); }

 private:
  QString nibName_;
  QString title_;
  QPointer<QWidget> view_;
  QPointer<QWidget> cleared_;  // never shown: keeps what ClearView took out of the root view
  bool loading_ = false;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
};

}  // namespace platform
