#pragma once

#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVariantMap>

#include "reservation/SelectPlateTypesTableView.h"
#include "api/RequestCatalogue.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class ImageView;
class ScrollView;
class TextField;
class View;
}  // namespace platform

// "申请信息": the applicant of a calendar reservation. What the server knows of the user is
// filled in and masked; the checked entries go into the shared ReseEditData, which lives as long
// as this form, and the station choice opens.
class ReseEditViewController : public platform::ViewController,
                               public platform::TextFieldDelegate,
                               public platform::GestureRecognizerDelegate,
                               public SelectPlateTypesTableViewDelegate,
                               public GetUserBookingInfoDelegate {
 public:
  enum MaskType { kDocumentMask = 0, kTelephoneMask = 1 };
  static constexpr int kRowHeight = 40;
  static constexpr int kKindButtonTag = 21;
  static constexpr int kYesButtonTag = 22;
  static constexpr int kNoButtonTag = 23;
  static constexpr int kNextButtonTag = 24;

  explicit ReseEditViewController(const QString& nibName);
  ~ReseEditViewController() override;

  // Category id and service id of the chosen service.
  void SetBusinessID(const QString& category, const QString& service);

  // Shows a number with its middle hidden: 3 + 3 characters kept for a telephone, 4 + 4 for a
  // document; fewer than 10 characters stay as they are.
  static QString HandleStringWithString(const QString& text, int type);

  void LoadView() override;
  void viewDidLoad() override;

  void SelectItemButtonDown();
  void YESButtonDwon();
  void NOButtonDwon();
  void NextButtonDwon();
  void SetIDType(const QString& kind);
  void HiddenKeyboard();

  void SelectTypeTableView(SelectPlateTypesTableView* list, int index) override;
  void GetUserBookingInfoFinish(const QVariantMap& reply) override;
  void GetUserBookingInfoError(const platform::Error& error) override;
  void DidBeginEditing(platform::TextField* field) override;
  void DidEndEditing(platform::TextField* field) override;
  bool ShouldReceiveTouch(platform::GestureRecognizer* recognizer, const platform::Touch& touch) override;

  const QStringList FIDTypeArray{QStringLiteral("居民身份证"), QStringLiteral("护照"), QStringLiteral("军官证")};
  QRect FTelRect;
  bool FIsIdPlacesBool = false;
  bool FIsEditDateBool = true;
  int FHaveDataInteger = 0;
  QVariantMap FShowItemData;
  QString FIDString;
  QString FTelString;
  QString FMajorTypesBusinessString;
  QString FBusinessIDString;

  QPointer<platform::ScrollView> FMainScrollView;
  QPointer<platform::View> FItemView;
  QPointer<platform::TextField> FNameTextField;
  QPointer<platform::TextField> FIDTypeTextField;
  QPointer<platform::TextField> FIDTextField;
  QPointer<platform::TextField> FResiTextField;
  QPointer<platform::TextField> FTelTextField;
  QPointer<platform::ImageView> FYESImageView;
  QPointer<platform::ImageView> FNOImageView;
  QPointer<platform::View> FAreaView;
  QPointer<platform::View> FResiView;
  QPointer<platform::View> FTelView;
  QPointer<SelectPlateTypesTableView> FSelectTypeTableView;

 private:
  // The row that holds a field.
  QWidget* RowOf(platform::TextField* field) const;
  void SlideItemViewTo(int y);
  void ApplyAnswer(bool yes);
  void SetEditable(bool editable);
  // The value the prefill carried under the key (not absent, not null).
  bool PrefillCarried(const QString& key) const;
};
