/*
 * Keeps the reservation being edited as one process-wide ReseEditData record, which callers fetch,
 * release and test through ProcessWide.
 */
#include "reservation/ReseEditData.h"

#include "shell/ProcessWide.h"

std::shared_ptr<ReseEditData> ReseEditData::ShareReseEditData() { return ProcessWide<ReseEditData>::Get(); }

void ReseEditData::DeallocReseEditData() { ProcessWide<ReseEditData>::Release(); }

bool ReseEditData::Exists() { return ProcessWide<ReseEditData>::Exists(); }
