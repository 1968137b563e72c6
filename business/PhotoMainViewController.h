#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "business/BusinessPage.h"
#include "business/PhotoItemViewOwner.h"
#include "platform/ui/ViewController.h"

class PhotoItemView;

namespace platform {
class Button;
class ScrollView;
}  // namespace platform

// "材料信息": one materials page of a business application. One photo view per document photo
// the page's items ask for, numbered, one under the other with dashed separators, and the next
// button under them: it checks every shown photo, gathers them by photo key and hands them to
// the control centre. A returned business shows every item with its earlier photo and verdict
// and hands on only the photos of rejected items.
class PhotoMainViewController : public platform::ViewController, public BusinessPage, public PhotoItemViewOwner {
 public:
  static constexpr int kFirstY = 45;
  static constexpr int kSeparatorTagBase = 111;
  static constexpr int kSeparatorWidth = 259;
  static const QString kSeparatorImage;
  static const QString kSubmitImage;
  static const QString kNextImage;

  // When an item's photo is asked for.
  enum class Condition { Always, NotInsured, TravelTaxAsked, IdPlaces, HospitalReason, TransportNature, DriverLost };
  // One row of the photo key table: the item key (its view class is the photo member's), when
  // its photo is asked for and the key the photo is gathered under.
  struct PhotoKey {
    QString key;
    Condition condition;
    QString gatheredKey;
  };
  static const QList<PhotoKey>& PhotoKeys();

  explicit PhotoMainViewController(const QString& nibName);
  ~PhotoMainViewController() override;

  void LoadView() override;
  void viewDidLoad() override;
  // Two materials pages of one business are two screens.
  bool IsSameScreenAs(const platform::ViewController& other) const override;

  void setFIsAuditBool(bool audit) override { FIsAuditBool = audit; }
  void setFStep(int step) override { FStep = step; }
  void SetItemArray(const QVariantList& items) override { FItemArray = items; }
  int GetFStep() const { return FStep; }
  bool GetFIsAuditBool() const { return FIsAuditBool; }

  void AddItemViewToMainView();
  void SetMainViewFram() override;
  PhotoItemView* CreateItemView(const QVariantMap& item);
  void NextButton();

  // What the next button hands to the control centre now, or nothing when a photo is missing
  // (the view has said so).
  std::optional<QVariantMap> RequestDictionary();

  platform::ScrollView* FMainScrollView() const { return FMainScrollView_; }
  platform::Button* FNextButton() const { return FNextButton_; }
  const QList<PhotoItemView*>& FAddViewArray() const { return FAddViewArray_; }
  const QVariantList& Items() const { return FItemArray; }
  // The shown view of a photo key, nullptr when none.
  PhotoItemView* ViewForKey(const QString& key) const;
  bool IsContain() const { return FIsContainBool; }

 private:
  bool Holds(Condition condition) const;
  void PlaceNextButton(int y);

  int FStep = 0;
  bool FIsAuditBool = false;
  QVariantList FItemArray;
  QList<PhotoItemView*> FAddViewArray_;
  QList<QString> shownKeys_;  // the item key of each shown view
  platform::ScrollView* FMainScrollView_ = nullptr;
  platform::Button* FNextButton_ = nullptr;
  int FIsInsurance = 0;
  int FIsVehicleTaxFlag = 0;
  QString FApplyReasonIdString;
  bool FIsIdPlacesBool = false;
  QString FDriverLostString;
  QString FTransportNatureString;
  bool FIsContainBool = false;
  bool FIsResidenceHaveAuditDataBool = false;
};
