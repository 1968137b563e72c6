// Property lists as the app reads its stored ones.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/core/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const auto value = platform::PlistFromBytes(fuzz_support::Bytes(data, size))) platform::PlistToXml(*value);
  return 0;
}
