#pragma once

#include <QString>
#include <QVariantList>

// What the control centre hands a business page it opens (the application form page or a
// materials page), in this order.
class BusinessPage {
 public:
  virtual ~BusinessPage() = default;
  virtual void SetPostWay(int postWay) {}
  virtual void SetTitleString(const QString& title) {}
  virtual void setFIsAuditBool(bool audit) = 0;
  virtual void setFStep(int step) = 0;
  virtual void SetItemArray(const QVariantList& items) = 0;
};
