#pragma once

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class Label;
class TextView;
struct Notification;
}  // namespace platform

// The examiner's reasons for a rejected binding: the examination query on load, the notes listed
// in the binding's order, and the correction button starting the binding's wizard with the row
// and the result. A refusal without reasons shows the office's message instead; once the office
// accepted a correction of this binding the page says it is under examination and offers no
// correction. The personal, licence and vehicle screens are thin classes that send their own
// query and start their own wizard.
class BindingExamineMessageViewController : public platform::ViewController {
 public:
  enum Tags { kReviseButtonTag = 72 };

  // What the twins differ in, besides their query and wizard.
  struct Page {
    QString title;
    QString heading;
    QStringList noteKeys;
    QString binding;           // as BindingProcessing names it in its submitted notification
    QString underExamination;  // shown once a correction of the binding was accepted
  };

  BindingExamineMessageViewController(const QString& nibName, Page page);

  void LoadView() override;
  void viewDidLoad() override;
  // The correction button: the wizard with the row and the result (none yet: every flag rejects).
  void ReviseButton();
  // "%d.%@\n" for every note of the keys that is present and not null.
  QString Notes() const;

  // The binding's row, given by the opener before the view loads.
  QVariantMap InfoDict;
  // The reply's "Data", kept whatever "IsSuccess" says; absent until a query answered with one.
  QVariantMap ExamineInfoDict;
  QPointer<platform::TextView> textView;  // the query may outlive the screen's views
  QPointer<platform::Label> headingLabel;
  QPointer<platform::Button> reviseButton;

 protected:
  // The reply of the examination query: a "Data" dictionary is kept, then the notes are shown;
  // a refusal without one shows the office's "Message" and nothing to correct.
  void Answered(const QVariantMap& reply);
  virtual void Query() = 0;
  virtual void StartWizard() = 0;

 private:
  // Whether the notification is about this page's binding (for a vehicle, this plate).
  bool IsOwnBinding(const platform::Notification& notification) const;
  // The page's text in place of the reasons, without heading or correction button.
  void ShowInstead(const QString& text);

  Page page_;
};
