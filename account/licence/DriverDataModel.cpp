/*
 * Gives the account's licence row holder one process-wide instance that can be fetched and
 * released.
 */
#include "account/licence/DriverDataModel.h"

#include "shell/ProcessWide.h"

// Every caller gets the same instance from ProcessWide until it is released.
std::shared_ptr<DriverDataModel> DriverDataModel::ShareDriverDataModel() { return ProcessWide<DriverDataModel>::Get(); }

// The next ShareDriverDataModel call after this gets whatever ProcessWide hands out after a
// release.
void DriverDataModel::DeallocDriverDataModel() { ProcessWide<DriverDataModel>::Release(); }
