#pragma once

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include "platform/ui/ViewController.h"

namespace platform {
class TextView;
}

// The examiner's reasons for a rejected binding: the examination query on load, the notes listed
// in the binding's order, and the correction button starting the binding's wizard with the row
// and the result. The personal, licence and vehicle screens are thin classes that send their own
// query and start their own wizard.
class BindingExamineMessageViewController : public platform::ViewController {
 public:
  enum Tags { kReviseButtonTag = 72 };

  // What the twins differ in, besides their query and wizard.
  struct Page {
    QString title;
    QString heading;
    QStringList noteKeys;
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

 protected:
  // The reply of the examination query: a "Data" dictionary is kept, then the notes are shown.
  void Answered(const QVariantMap& reply);
  virtual void Query() = 0;
  virtual void StartWizard() = 0;

 private:
  Page page_;
};
