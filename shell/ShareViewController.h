#pragma once

#include <QString>
#include <memory>

#include "platform/ui/ViewController.h"
#include "shell/MessageShare.h"

class QWidget;

namespace platform {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace platform

// The share screen: the app's QR code to scan, and a recommendation by text message carrying
// the configured share link.
class ShareViewController : public platform::ViewController, public MessageShareDelegate {
 public:
  explicit ShareViewController(const QString& nibName);
  ~ShareViewController() override;

  // The message body: the fixed recommendation, two blanks, then the share link as configured.
  static QString ShareText();

  void LoadView() override;
  void viewDidLoad() override;

  // The send button.
  void SendSMS();

  void MessageShareFinished(int result) override;
  void CanNotSendText() override;

  // Outlets.
  platform::ImageView* FTwoDimensionalCodeImageView = nullptr;
  QWidget* FMainView = nullptr;
  platform::ScrollView* FScrollView = nullptr;
  platform::Button* FSendButton = nullptr;

  std::shared_ptr<MessageShare> FMessageShare;

  // Tags of the content's views.
  enum Tags { kExplanationLabelTag = 1, kSendButtonTag = 2 };
};
