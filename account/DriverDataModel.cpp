/*
 * Hands out the one DriverDataModel held by ProcessWide, and releases it on request.
 */
#include "account/DriverDataModel.h"

#include "account/ProcessWide.h"

std::shared_ptr<DriverDataModel> DriverDataModel::ShareDriverDataModel() { return ProcessWide<DriverDataModel>::Get(); }

void DriverDataModel::DeallocDriverDataModel() { ProcessWide<DriverDataModel>::Release(); }
