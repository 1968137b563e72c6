// One GET to the stand-in: through InvokingServices (its 0.1 s start skipped on a manual clock),
// through UrlConnection alone, and through a raw QNetworkAccessManager.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "api/BaseURLObject.h"
#include "api/InvokingServices.h"
#include "bench/BenchSupport.h"
#include "platform/core/Log.h"
#include "platform/core/ManualClock.h"
#include "platform/net/UrlConnection.h"

namespace {

const char* const kQuery = "/api/HelpApi/GetByCode?Code=haopaichaxun_yewubanlishijian";

template <typename Done>
void WaitFor(const Done& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

class Answer : public InvokingServicesDelegate {
 public:
  void InvokingServicesError(const std::optional<platform::Error>&) override { done = true; }
  void InvokingServicesFinish(const std::optional<QVariantMap>&) override { done = true; }
  bool done = false;
};

void BM_Request_App(benchmark::State& state) {
  BaseURLObject::Current()->setFBaseURLString(bench::StandInBase());
  platform::ManualClock clock;
  platform::SetLogSink([](const QString&) {});
  for (auto _ : state) {
    auto invoker = std::make_shared<InvokingServices>();
    auto answer = std::make_shared<Answer>();
    invoker->Delegate = answer;
    invoker->InvokingServicesWithMethodName("HelpApi/GetByCode", {{"Code", "haopaichaxun_yewubanlishijian"}});
    clock.Advance(0.1);
    WaitFor([&] { return answer->done; });
  }
  platform::SetLogSink(nullptr);
}

void BM_Request_UrlConnection(benchmark::State& state) {
  platform::ManualClock clock;
  platform::UrlRequest request;
  request.url = QUrl(bench::StandInBase() + kQuery);
  request.method = "GET";
  request.timeoutSeconds = 60;
  for (auto _ : state) {
    bool done = false;
    QByteArray body;
    auto connection = platform::UrlConnection::Start(
        request, {nullptr, [&](const QByteArray& data) { body += data; }, [&] { done = true; },
                  [&](const platform::Error&) { done = true; }});
    WaitFor([&] { return done; });
    benchmark::DoNotOptimize(body);
  }
}

void BM_Request_Qnam(benchmark::State& state) {
  QNetworkAccessManager manager;
  const QNetworkRequest request(QUrl(bench::StandInBase() + kQuery));
  for (auto _ : state) {
    QNetworkReply* reply = manager.get(request);
    WaitFor([&] { return reply->isFinished(); });
    benchmark::DoNotOptimize(reply->readAll());
    delete reply;
  }
}

}  // namespace

BENCHMARK(BM_Request_App)->Name("request/app")->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_Request_UrlConnection)->Name("request/url_connection")->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_Request_Qnam)->Name("request/floor")->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();
