#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "api/RequestCatalogue.h"
#include "platform/ui/ViewController.h"
#include "shell/ShadeSheet.h"

class InputExpressNumberView;

namespace platform {
class Button;
class Label;
class ScrollView;
class View;
}  // namespace platform

// "业务详情": one business as the server lays it out (sections of rows or notes), then the groups
// its state allows: cancel at the office, the main action (pay, modify, postpone, refund), the
// tips and the courier number. Reloads on "Notification_BusinessDetails".
class MyBusinessDetailsViewController : public platform::ViewController,
                                        public GetBusinessInfoDelegate,
                                        public PostBackBusinessDelegate {
 public:
  // The main action a state offers.
  enum class MainAction { None, Pay, Modify, Postpone, Refund };
  struct StateRow {
    int state;
    bool cancelAtOffice;
    MainAction action;
    const char* image;
  };
  // The state table; a state not in it offers nothing.
  static const StateRow* RowFor(int state);

  explicit MyBusinessDetailsViewController(const QString& nibName);
  ~MyBusinessDetailsViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  void SetBusinessID(const QString& businessId) { FBusinessID = businessId; }
  void BusinessDetails();
  void LoadBusinessInfo();
  void EditButtonDwon();
  void BackOfficeButtonDwon();
  void ExpressNumberButtonDwon();
  void CloseView(int tag);
  void FillInTheFormOver();

  void GetBusinessInfoFinish(const QVariantMap& reply) override;
  void GetBusinessInfoError(const platform::Error& error) override;
  void PostBackBusinessFinish(const QVariantMap& reply) override;
  void PostBackBusinessError(const platform::Error& error) override;

  InputExpressNumberView* ExpressPanel() const;
  QWidget* TipView() const { return overlay_.FTipView; }

  QString FBusinessID;
  int FState = 0;
  QVariantMap FDataDict;
  QList<QPointer<QWidget>> FItemViewArray;
  platform::ScrollView* FMainScrollView = nullptr;
  platform::View* FButtonView = nullptr;
  platform::View* FEditButtonView = nullptr;
  platform::Button* FEditButton = nullptr;
  platform::View* FWarningLabelView = nullptr;
  platform::Label* FWarningLabel = nullptr;
  platform::View* FExpressNumberButtonView = nullptr;
  platform::Button* FExpressNumberButton = nullptr;

 private:
  void ClearItems();
  int LayOutSection(const QVariantMap& section, int y);

  ShadeSheet overlay_;
};
