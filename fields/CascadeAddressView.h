#pragma once

#include <array>
#include <memory>

#include "fields/DataEditorItemView.h"
#include "platform/ui/TextViewDelegate.h"

class AddressCascade;

namespace platform {
class Button;
class Label;
class TextField;
class TextView;
}  // namespace platform

// An address field: province, city and county chosen from cascading lists (buttons tagged 1 to
// 3) and a typed street, inside one panel under the title. A returned business's value is the
// four parts joined by "|"; a rejected field hides its cross once any part differs.
class CascadeAddressView : public DataEditorItemView, public platform::TextViewDelegate {
 public:
  // How one address field differs from the next.
  struct Options {
    std::array<int, 3> selectTypes;  // province, city, county
    int listHeight = 100;
    bool opensEmptyList = false;
    // The list opens below the choice field's own y too (else below the panel's top row).
    bool listBelowFieldY = true;
    // The street scrolls the form with the panel's y counted.
    bool scrollCountsPanelY = true;
  };

  CascadeAddressView(const QString& caption, const Options& options, QWidget* parent = nullptr);
  ~CascadeAddressView() override;

  void SetProvinceEditContent(const QString& name);
  void SetCityEditContent(const QString& name);
  void SetAreaEditContent(const QString& name);
  void ProvinceButton() { OpenList(0); }
  void CityButton() { OpenList(1); }
  void AreaButton() { OpenList(2); }
  // A returned business's stored address "province|city|county|street"; other shapes are ignored.
  void SetCheckContent(const QString& stored);
  void SetEditContent(const QString& text) override;

  virtual QString GetProvinceEditContent() const;
  virtual QString GetCityEditContent() const;
  virtual QString GetAreaEditContent() const;
  virtual QString GetAddressEditContent() const;

  void ChangeAuditErroMarkWithString(const QString& street);

  platform::View* FOtherAddressView() const { return panel_; }
  platform::TextField* FProvinceTextField() const { return province_; }
  platform::TextField* FCityTextField() const { return city_; }
  platform::TextField* FAreaTextField() const { return area_; }
  platform::TextView* FAddressTextView() const { return street_; }
  platform::Label* FAddressTipLabel() const { return streetTip_; }
  platform::Button* ListButton(int index) const { return buttons_[index]; }
  const AddressCascade& Cascade() const { return *cascade_; }

  void DidBeginEditing(platform::TextView* view) override;
  void DidEndEditing(platform::TextView* view) override;
  void DidChange(platform::TextView* view) override;

 protected:
  // Chooses the home province (and so its first city and county) and loads the provinces.
  void SetUpCascade();
  // After a choice ran to the end; the pick-up address adds its notice.
  virtual void ProvinceChosen() {}
  virtual void CityChosen() {}
  virtual void AreaChosen() {}
  // Hides the cross once any of the four differs from the stored address.
  void RefreshAuditMark();
  bool AllEqualStored() const;
  QString StreetText() const;
  void Lock() override;
  void PlaceStoredAddressUnderTitle();

  std::array<QString, 4> FCheckContent;  // province, city, county, street under review
  bool hasStored_ = false;

 private:
  void OpenList(int index);

  Options options_;
  platform::View* panel_;
  platform::TextField* province_;
  platform::TextField* city_;
  platform::TextField* area_;
  std::array<platform::Button*, 3> buttons_{};
  platform::TextView* street_;
  platform::Label* streetTip_;
  std::unique_ptr<AddressCascade> cascade_;
};
