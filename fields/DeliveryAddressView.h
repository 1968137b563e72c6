#pragma once

#include <QStringList>

#include "fields/CascadeAddressView.h"

namespace platform {
class ImageView;
}  // namespace platform

// The delivery and pick-up addresses: the default address the server puts into the item (four
// parts) or another one from the cascade and a typed street. Switching asks the page to stack
// the form again.
class DeliveryAddressView : public CascadeAddressView {
 public:
  struct Texts {
    const char* caption;
    const char* emptyMessage;
    const char* changeMessage;
  };

  DeliveryAddressView(const Texts& texts, const Options& options, QWidget* parent = nullptr);

  void InitDataWithViewController(DataEditorItemViewOwner* owner, platform::ScrollView* scrollView);
  // The non-empty parts of the item's "DefualtValues": exactly four are a default address.
  void InitViewWithData(const QStringList& parts);
  void DefaultAdressButton();
  void OtherAdressButton();
  void SetISRequired(bool required) override;
  void SetTipString(const QString& note, bool approved) override;
  bool CheckSpecification() override;

  QString GetProvinceEditContent() const override;
  QString GetCityEditContent() const override;
  QString GetAreaEditContent() const override;
  QString GetAddressEditContent() const override;
  bool GetIsDefaultAddress() const { return FIsDefaultAddressBool; }
  bool IsOtherAddress() const { return FIsOtherAddressBool; }

  platform::View* FDefaultAddressView() const { return defaultPanel_; }
  platform::Label* FDefaultAddressLabel() const { return defaultLabel_; }
  platform::View* FUserOtherAddressTipView() const { return otherTipRow_; }
  platform::ImageView* FDefaultImageView() const { return defaultImage_; }
  platform::ImageView* FOtherImageView() const { return otherImage_; }

 protected:
  int MarkRowHeight() const override;
  // The address the getters answer, default parts or fields.
  QString AnsweredPart(int index) const;
  const Texts& texts() const { return texts_; }

  bool FIsDefaultAddressBool = false;
  bool FIsOtherAddressBool = false;

 private:
  void ShowChosen(bool defaultAddress);

  Texts texts_;
  platform::View* defaultPanel_;
  platform::Label* defaultLabel_;
  platform::View* otherTipRow_;
  platform::ImageView* defaultImage_;
  platform::ImageView* otherImage_;
  QStringList defaultParts_;
};
