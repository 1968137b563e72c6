#pragma once

#include <QPointer>

#include "api/RequestCatalogue.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class ImageView;
class ScrollView;
}  // namespace platform

// The service guide "办事指南": a column of category buttons with icons, 77 points a row.
class LawGuideViewController : public platform::ViewController, public GetServiceguideCategoryDelegate {
 public:
  static constexpr int kRowHeight = 77;
  static constexpr int kButtonTag = 2;
  static constexpr int kIconTag = 101011;
  // A server icon's side.
  static constexpr int kIconSide = 52;

  explicit LawGuideViewController(const QString& nibName = QString());
  ~LawGuideViewController() override;

  void LoadView() override;
  void viewDidLoad() override;
  void createRequest();
  void getServiceguideCategoryFinish(const QVariantMap& reply) override;
  void getServiceguideCategoryError(const platform::Error& error) override;
  void actionBtnClicked(platform::Button* button);

  platform::ScrollView* scrollView() const;
  platform::Button* FBtn() const;
  // The category buttons in order.
  QList<platform::Button*> CategoryButtons() const;

 private:
  QPointer<platform::ScrollView> scrollView_;
  QPointer<platform::Button> fBtn_;
  QPointer<platform::ImageView> icon_;
};
