#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "api/RequestCatalogue.h"
#include "shell/VehicleSelectPullDownTableView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/ViewController.h"

class QWidget;

namespace platform {
class Button;
class ImageView;
class ScrollView;
class TextField;
class TextView;
}  // namespace platform

// The feedback form: a type from the server's list, chosen in a pull-down under the type field,
// and a text, posted to the office. No login needed; a user who is not logged in sends an empty
// user name. A successful send leads back to the home menu.
class FeedbackViewController : public platform::ViewController,
                               public GetFeedBackTypesDelegate,
                               public AddFeedBackDelegate,
                               public VehicleSelectPullDownTableViewDelegate,
                               public platform::TextViewDelegate,
                               public platform::AlertViewDelegate {
 public:
  explicit FeedbackViewController(const QString& nibName);
  ~FeedbackViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  // Builds the hidden pull-down, 44 points per type.
  void InitSelectTableView();
  // The form's background button: keyboard down, pull-down away.
  void HiddenKeyboardButton();
  // Send.
  void OKButton();
  // The type field's button: opens the pull-down under it.
  void FeedbackTypeButton();
  void SetSelectTypesTableView(platform::TextField* field, const QStringList& data);

  void VehicleSelectPullDownTableView(::VehicleSelectPullDownTableView* list, int index) override;
  void DidBeginEditing(platform::TextView* view) override;

  void GetFeedBackTypesFinish(const QVariantMap& reply) override;
  void GetFeedBackTypesError(const platform::Error& error) override;
  void AddFeedBackFinish(const QVariantMap& reply) override;
  void AddFeedBackError(const platform::Error& error) override;
  // The success alert's "确定": back to the home menu.
  void ClickedButtonAtIndex(platform::AlertView* alert, int index) override;

  QStringList FFeedTypeArray;
  // The chosen type's position in FFeedTypeArray counted from 1; 0 until one is chosen.
  int FeedBackTypeId = 0;
  ::VehicleSelectPullDownTableView* FSelectPlateTypesTableView = nullptr;

  // Outlets.
  platform::ScrollView* FScrollView = nullptr;
  QPointer<QWidget> FMainView;  // cleared when the main screen empties this screen on its way home
  platform::TextField* FFeedTypeTextField = nullptr;
  platform::TextView* FFeedContentTextView = nullptr;
  platform::ImageView* FFeedTypeImageView = nullptr;

  // Tags of the form's buttons, for tests and scripted runs.
  enum Tags { kBackgroundButtonTag = 10, kTypeButtonTag = 11, kOKButtonTag = 12 };
};
