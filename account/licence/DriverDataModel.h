#pragma once

#include <QVariantMap>
#include <memory>

// The account's licence row between the state sync and the routing that its receiver does.
class DriverDataModel {
 public:
  static std::shared_ptr<DriverDataModel> ShareDriverDataModel();
  static void DeallocDriverDataModel();

  QVariantMap DriverInfoDict;  // the row dictionary
  int Isbound = 0;             // the row's binding state
};
