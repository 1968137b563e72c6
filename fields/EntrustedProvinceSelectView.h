#pragma once

#include <memory>

#include "fields/DataEditorItemView.h"

class AddressCascade;

namespace platform {
class Button;
class TextField;
}  // namespace platform

// The vehicle office of the entrusted place: a province and a city chosen from the shipped
// lists "EntrustProvince" and "EntrustCity". A rejected field grows to hold its note.
class EntrustedProvinceSelectView : public DataEditorItemView {
 public:
  explicit EntrustedProvinceSelectView(QWidget* parent = nullptr);
  ~EntrustedProvinceSelectView() override;

  void InitDataWithViewController(DataEditorItemViewOwner* owner, platform::ScrollView* scrollView);
  void SetProvinceEditContent(const QString& name);
  void SetCityEditContent(const QString& name);
  // "province|city"; a value with fewer parts shows what there is.
  void SetCheckContent(const QString& stored);
  void SelectProvinceButton();
  void SelectCityButton();
  bool CheckSpecification() override;
  QString GetProvinceEditContent() const;
  QString GetCityEditContent() const;

  platform::TextField* FProvinceTextField() const { return province_; }
  platform::TextField* FCityTextField() const { return city_; }
  platform::Button* FProvinceButton() const { return provinceButton_; }
  platform::Button* FCityButton() const { return cityButton_; }
  platform::View* FContentView() const { return content_; }

 protected:
  int MarkRowHeight() const override;
  void ShowNote(const QString& note) override;
  void Lock() override;

 private:
  void RefreshAuditMark();

  platform::View* content_;
  platform::TextField* province_;
  platform::TextField* city_;
  platform::Button* provinceButton_;
  platform::Button* cityButton_;
  std::unique_ptr<AddressCascade> cascade_;
  QString FProvinceCheckContent;
  QString FCityCheckContent;
};
