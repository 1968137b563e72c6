#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class TextField;
}  // namespace platform

// The province, city and county choices of an address field, from the shipped lists (read at
// each choice): choosing a province fills the cities and shows the first, which fills the
// counties and shows the first. Two levels when there is no county list (the entrusted
// office). A name the next list does not know ends the cascade there: the later fields keep
// what they show.
class AddressCascade {
 public:
  AddressCascade(const QString& provinceList, const QString& cityList, const QString& countyList,
                 platform::TextField* province, platform::TextField* city, platform::TextField* county);

  void LoadProvinces();
  // Each answers whether it ran to the end (false: it stopped early).
  bool SetProvince(const QString& name);
  bool SetCity(const QString& name);
  void SetArea(const QString& name);

  QString Province() const;
  QString City() const;
  QString Area() const;

  const QStringList& Provinces() const { return FProvinceArray; }
  const QStringList& Cities() const { return FCity; }
  const QStringList& Areas() const { return FAreaArray; }

 private:
  QString provinceList_;
  QString cityList_;
  QString countyList_;
  platform::TextField* province_;
  platform::TextField* city_;
  platform::TextField* county_;
  QStringList FProvinceArray;
  QStringList FCity;
  QStringList FAreaArray;
};
