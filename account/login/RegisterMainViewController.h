#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "api/RequestCatalogue.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

class QWidget;
class RegisterDataObject;

namespace platform {
class Button;
class ImageView;
class TextField;
}  // namespace platform

// The registration form: mobile number, password and e-mail, checked, confirmed on a panel and
// sent with RegisterUser; a refusal of the number or the e-mail opens the refusal panel.
class RegisterMainViewController : public platform::ViewController,
                                   public platform::TextFieldDelegate,
                                   public RegisterUserDelegate {
 public:
  explicit RegisterMainViewController(const QString& nibName);
  ~RegisterMainViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  void RegisterButtonDown();
  void ShowOrHiddenPWDButtonDown();
  void resignFirstResponder();
  void SendOutButtonDown();
  void CancelButtonDown();
  void ReFillButtonDown();
  void LoadButtonDown();
  void FindPasswordButtonDown();
  void LoadRegisterFailViewWithMessage(const QString& message);

  void RegisterUserFinish(const QVariantMap& reply) override;
  void RegisterUserError(const platform::Error& error) override;

  void DidBeginEditing(platform::TextField* field) override;
  bool ShouldChangeCharacters(platform::TextField* field, platform::Range range, const QString& replacement) override;
  bool ShouldReturn(platform::TextField* field) override;

  // Outlets.
  platform::TextField* FAccoutTextField = nullptr;
  platform::TextField* FPassWDTextField = nullptr;
  platform::TextField* FEmailTextField = nullptr;
  platform::ImageView* FAccoutImageView = nullptr;
  platform::ImageView* FPassWDImageView = nullptr;
  platform::ImageView* FEmailImageView = nullptr;
  platform::ImageView* FAccoutTipImageView = nullptr;
  platform::ImageView* FPassWDTipImageView = nullptr;
  platform::ImageView* FEmailTipImageView = nullptr;
  platform::ImageView* FShowOrHiddenPWDImageView = nullptr;
  platform::Button* FRegisterButton = nullptr;

  std::weak_ptr<RegisterDataObject> FRegisterDataObject;
  bool FIsShowPWDBool = false;
  bool FIsRegisterButtonCanDownBool = false;
  QPointer<QWidget> FTipView;
  QPointer<QWidget> FRegisterFailView;
  QPointer<QWidget> FShadowLayerView;

  enum Tags { kShowOrHiddenPWDButtonTag = 21 };

 private:
  // A field's frame and tick-or-cross images.
  void MarkField(platform::TextField* field, bool right);
  // Gives the field the keyboard with a 2-second message and its red frame.
  void FieldError(platform::TextField* field, const QString& message);
  // Shows `panel` centred in the main view controller's view over a shade.
  void ShowPanel(QWidget* panel);
  void RemovePanel(QPointer<QWidget>& panel);
  void ConnectPanelButton(QWidget* panel, int tag, void (RegisterMainViewController::*action)());
  void MoveViewTo(int y);
};
