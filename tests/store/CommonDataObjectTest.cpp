/*
 * Checks the in-memory express company list of CommonDataObject. Each save appends its batch after
 * the earlier ones, duplicates included, and an empty batch changes nothing. The setter then
 * replaces the whole list.
 */
#include <gtest/gtest.h>

#include "store/CommonDataObject.h"

namespace {

// Builds one map per name, each with a single Name entry, as the list holds it.
QVariantList Companies(std::initializer_list<const char*> names) {
  QVariantList list;
  for (const char* name : names) list.append(QVariantMap{{"Name", QString::fromUtf8(name)}});
  return list;
}

TEST(CommonDataObject, SavingAppendsInOrderAndKeepsDuplicates) {
  CommonDataObject cache;
  EXPECT_TRUE(cache.FExpressListArray().isEmpty());
  cache.SaveExpressList(Companies({"顺丰", "EMS", "圆通"}));
  cache.SaveExpressList(Companies({"申通", "顺丰"}));
  cache.SaveExpressList({});
  EXPECT_EQ(cache.FExpressListArray(), Companies({"顺丰", "EMS", "圆通", "申通", "顺丰"}));
  cache.setFExpressListArray(Companies({"韵达"}));
  EXPECT_EQ(cache.FExpressListArray(), Companies({"韵达"}));
}

}  // namespace
