// The multipart answer reader (ResolveMIME), in both file-name forms, with pictures decoded and
// left out.
#include <cstddef>
#include <cstdint>

#include "api/MultipartFormat.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray body = fuzz_support::Bytes(data, size);
  MultipartFormat::ResolveMIME(body, true, MultipartFormat::Pictures::Decoded);
  MultipartFormat::ResolveMIME(body, false);
  return 0;
}
