/*
 * Drives the province, city and county fields from the shipped resource lists. Each choice first
 * writes its own field, then refills the next level's list and shows that list's first entry.
 */
#include "fields/AddressCascade.h"

#include "platform/ui/TextField.h"
#include "shell/ResourceList.h"

AddressCascade::AddressCascade(const QString& provinceList, const QString& cityList, const QString& countyList,
                               platform::TextField* province, platform::TextField* city, platform::TextField* county)
    : provinceList_(provinceList),
      cityList_(cityList),
      countyList_(countyList),
      province_(province),
      city_(city),
      county_(county) {}

void AddressCascade::LoadProvinces() { FProvinceArray = ResourceList::Names(ResourceList::Array(provinceList_)); }

bool AddressCascade::SetProvince(const QString& name) {
  province_->SetText(name);
  // An empty province still lands in the field, but it leaves the city list as it was and reports
  // an early stop.
  if (name.isEmpty()) return false;
  FCity = ResourceList::NamesUnder(cityList_, name);
  if (FCity.isEmpty()) return false;
  // With no county field the cascade has only two levels, so the first city is simply shown and no
  // county lookup happens.
  if (!county_) {
    city_->SetText(FCity.first());
    return true;
  }
  // Example: a province with cities [A, B] shows A, then A's counties fill FAreaArray and the
  // first of them is shown.
  return SetCity(FCity.first());
}

bool AddressCascade::SetCity(const QString& name) {
  city_->SetText(name);
  // With no county field, a named city returns true and an empty one false, and the county list is
  // left untouched.
  if (name.isEmpty() || !county_) return !name.isEmpty();
  FAreaArray = ResourceList::NamesUnder(countyList_, name);
  if (FAreaArray.isEmpty()) return false;
  county_->SetText(FAreaArray.first());
  return true;
}

void AddressCascade::SetArea(const QString& name) {
  if (county_) county_->SetText(name);
}

QString AddressCascade::Province() const { return province_->Text(); }
QString AddressCascade::City() const { return city_->Text(); }
QString AddressCascade::Area() const { return county_ ? county_->Text() : QString(); }
