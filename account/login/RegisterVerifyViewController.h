/*
 * Declares the verification screen's controller. It is at once a view controller, the code field's
 * delegate and the delegate of the two requests it sends, so every reply arrives as one of its
 * Finish or Error methods. The outlets point to widgets that LoadView creates as children of the
 * root view.
 */
#pragma once

#include <QString>

#include "api/RequestCatalogue.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class ImageView;
class Label;
class TextField;
}  // namespace platform

// The verification screen: the 6-character code sent to the number being registered, a new
// code after a 60-second wait, and the activation that logs the new user in.
class RegisterVerifyViewController : public platform::ViewController,
                                     public platform::TextFieldDelegate,
                                     public GetValidateCodeDelegate,
                                     public ActivationAccountDelegate {
 public:
  explicit RegisterVerifyViewController(const QString& nibName);
  ~RegisterVerifyViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  void SendButtonDown();
  void GetVerificationButtonDown();
  void resignFirstResponder();
  void StartCounter();
  void CounterTime();

  void GetValidateCodeFinish(const QVariantMap& reply) override;
  void GetValidateCodeError(const platform::Error& error) override;
  void ActivationAccountFinish(const QVariantMap& reply) override;
  void ActivationAccountError(const platform::Error& error) override;

  bool ShouldChangeCharacters(platform::TextField* field, platform::Range range, const QString& replacement) override;

  // Outlets.
  platform::TextField* FIdentifyingTextField = nullptr;
  platform::ImageView* FIdentifyingImageView = nullptr;
  platform::Button* FSendButton = nullptr;
  platform::Button* FGetVerificationButton = nullptr;
  platform::Label* FGetVerificationLabel = nullptr;

  // True only while the field holds a predicted six characters; ShouldChangeCharacters sets it.
  bool FIsSendBool = false;
  // False from StartCounter until the countdown reaches zero.
  bool FIsGetVerificationBool = false;
  // Seconds left in the wait, from 60 down to 0.
  int FCounterInt = 0;
  platform::Timer FTimer;
};
