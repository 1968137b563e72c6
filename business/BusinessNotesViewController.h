/*
 * Declares the terms screen, which is both the GetAgreement request's delegate and the HTML view's
 * navigation delegate, and must be owned by a shared_ptr because it passes itself to that request.
 * Its view pieces are null until LoadView creates them, and viewDidLoad uses them, so LoadView has
 * to run first. The accessors expose those pieces and the agree state.
 */
#pragma once

#include "api/RequestCatalogue.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebViewDelegate.h"

namespace platform {
class Button;
class HtmlView;
class ImageView;
}  // namespace platform

// The terms of the chosen business type; the user ticks the agree box before the application
// starts. Links in the terms open outside the app.
class BusinessNotesViewController : public platform::ViewController,
                                    public GetAgreementDelegate,
                                    public platform::WebViewDelegate {
 public:
  static constexpr int kScrollIndicatorTag = 836913;

  explicit BusinessNotesViewController(const QString& nibName);

  void SetTitleString(const QString& title) { FTitleString = title; }
  void LoadView() override;
  void viewDidLoad() override;
  void AgreeButton();
  void NextButton();
  void GetAgreement();
  void GetAgreementFinish(const QVariantMap& reply) override;
  void GetAgreementError(const platform::Error& error) override;
  bool webView(platform::WebView* webView, const QUrl& url, platform::WebNavigationType navigationType) override;

  platform::HtmlView* FWebView() const { return FWebView_; }
  platform::ImageView* FAgreeImageView() const { return FAgreeImageView_; }
  platform::Button* AgreeBoxButton() const { return agreeButton_; }
  platform::Button* FNextButton() const { return nextButton_; }
  bool IsAgree() const { return IsAgreeBool; }

 private:
  QString FTitleString;
  // Changed only by AgreeButton, and set back to false by viewDidLoad.
  bool IsAgreeBool = false;
  platform::HtmlView* FWebView_ = nullptr;
  platform::ImageView* FAgreeImageView_ = nullptr;
  platform::Button* agreeButton_ = nullptr;
  platform::Button* nextButton_ = nullptr;
};
