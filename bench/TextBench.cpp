// Costs paid per line or per answer: masking a console line, reading a 2 MB multipart answer.
#include <benchmark/benchmark.h>

#include "api/MultipartFormat.h"
#include "platform/core/Log.h"

namespace {

void BM_MaskSecrets(benchmark::State& state) {
  // A login URL line whose query carries UserName, Password and Sign values.
  const QString line = QStringLiteral(
      "URL---http://127.0.0.1:8808/api/UserApi/Login?UserName=13800000000&Password=abc123&Sign=9f8e7d");
  for (auto _ : state) benchmark::DoNotOptimize(platform::MaskSecrets(line));
}

void BM_ResolveMime(benchmark::State& state) {
  // Log output is dropped while the answer is read, and the sink is reset afterwards.
  platform::SetLogSink([](const QString&) {});
  QByteArray body;
  const QByteArray text(1000, 'x');
  // Parts of a 1,000-byte text plus headers, each with a new field name, are added until the body
  // reaches 2 MiB, then the closing boundary follows.
  for (int i = 0; body.size() < 2 * 1024 * 1024; ++i) {
    body += "--AbCdE\r\nContent-Type: text/plain\r\nContent-Disposition: form-data; name=\"Field" +
            QByteArray::number(i) + "\"\r\n\r\n" + text + "\r\n";
  }
  body += "--AbCdE--\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(MultipartFormat::ResolveMIME(body));
  platform::SetLogSink(nullptr);
}

}  // namespace

BENCHMARK(BM_MaskSecrets)->Name("mask_secrets/line")->Unit(benchmark::kMicrosecond);
// UseRealTime reports wall time for the 2 MB read instead of CPU time.
BENCHMARK(BM_ResolveMime)->Name("resolve_mime/2MB")->Unit(benchmark::kMillisecond)->UseRealTime();
