// JSON values and the loose readers every caller uses on them.
#include <cstddef>
#include <cstdint>

#include <QVariantList>
#include <QVariantMap>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Values.h"

namespace {
// Every loose reader is called on each value. Lists and map values are then visited one level
// deeper. A value at depth 9 is still read but not descended into, so the recursion stays bounded
// however deeply the input nests.
void Read(const QVariant& value, int depth) {
  platform::Int64Value(value);
  platform::IntValue(value);
  platform::DoubleValue(value);
  platform::BoolValue(value);
  platform::TextOf(value);
  if (depth > 8) return;
  for (const QVariant& item : value.toList()) Read(item, depth + 1);
  const QVariantMap map = value.toMap();
  for (auto it = map.cbegin(); it != map.cend(); ++it) Read(it.value(), depth + 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Whatever the parse yields, including a null variant for bad input, goes through the readers
  // and then back out through ToJson.
  const QVariant value = platform::ParseJson(fuzz_support::Bytes(data, size));
  Read(value, 0);
  platform::ToJson(value);
  return 0;
}
