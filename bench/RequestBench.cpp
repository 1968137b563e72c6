// One GET to the stand-in: through InvokingServices (its 0.1 s start skipped on a manual clock),
// through UrlConnection alone, and through a raw QNetworkAccessManager.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "api/BaseURLObject.h"
#include "api/InvokingServices.h"
#include "bench/BenchPairs.h"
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

void BM_Request(benchmark::State& state) {
  BaseURLObject::Current()->setFBaseURLString(bench::StandInBase());
  platform::ManualClock clock;
  platform::SetLogSink([](const QString&) {});
  auto app = [&] {
    auto invoker = std::make_shared<InvokingServices>();
    auto answer = std::make_shared<Answer>();
    invoker->Delegate = answer;
    invoker->InvokingServicesWithMethodName("HelpApi/GetByCode", {{"Code", "haopaichaxun_yewubanlishijian"}});
    clock.Advance(0.1);
    WaitFor([&] { return answer->done; });
  };
  platform::UrlRequest request;
  request.url = QUrl(bench::StandInBase() + kQuery);
  request.method = "GET";
  request.timeoutSeconds = 60;
  auto urlConnection = [&] {
    bool done = false;
    QByteArray body;
    auto connection = platform::UrlConnection::Start(
        request, {nullptr, [&](const QByteArray& data) { body += data; }, [&] { done = true; },
                  [&](const platform::Error&) { done = true; }});
    WaitFor([&] { return done; });
    benchmark::DoNotOptimize(body);
  };
  QNetworkAccessManager manager;
  const QNetworkRequest raw(QUrl(bench::StandInBase() + kQuery));
  auto qnam = [&] {
    QNetworkReply* reply = manager.get(raw);
    WaitFor([&] { return reply->isFinished(); });
    benchmark::DoNotOptimize(reply->readAll());
    delete reply;
  };
  const int rounds = static_cast<int>(state.range(0));
  const int calls = 40;
  for (auto _ : state) {
    bench::Interleave(
        rounds, [&] { return bench::TimePerCall(calls, app); }, [&] { return bench::TimePerCall(calls, qnam); },
        {{"one GET through InvokingServices", "s", "s"}});
    bench::Interleave(
        rounds, [&] { return bench::TimePerCall(calls, urlConnection); }, [&] { return bench::TimePerCall(calls, qnam); },
        {{"one GET through UrlConnection", "s", "s"}});
  }
  platform::SetLogSink(nullptr);
}

}  // namespace

BENCHMARK(BM_Request)->Name("request")->Arg(15)->Iterations(1)->Unit(benchmark::kSecond);
