// The reading of an office answer: success bodies and the status error table.
#include <cstddef>
#include <cstdint>

#include "api/ReplyEnvelope.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray body = fuzz_support::Bytes(data, size);
  ReplyEnvelope::ReadSuccessBody(body);
  for (const int status : {302, 400, 417, 500}) ReplyEnvelope::StatusError(status, body);
  return 0;
}
