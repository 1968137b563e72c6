// One GET to the stand-in: through InvokingServices (its 0.1 s start skipped on a manual clock),
// through UrlConnection alone, and through a raw QNetworkAccessManager. A GET that fails (no
// answer, or not a 2xx one) fails its round.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <functional>

#include "api/BaseURLObject.h"
#include "api/InvokingServices.h"
#include "bench/BenchPairs.h"
#include "bench/BenchSupport.h"
#include "platform/core/Log.h"
#include "platform/core/ManualClock.h"
#include "platform/net/UrlConnection.h"

namespace {

// Written out as a URL, this names the same method and Code value as the InvokingServices call
// below, so the UrlConnection and QNetworkAccessManager sides fetch what the app side asks for.
const char* const kQuery = "/api/HelpApi/GetByCode?Code=haopaichaxun_yewubanlishijian";

// Blocks in the Qt event loop until the predicate turns true, and sets no bound of its own on the
// wait: the predicate must be set by a callback, a finished reply or an error.
template <typename Done>
void WaitFor(const Done& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// An error sets both flags, so a failed call still ends the wait and is counted as failed; a
// finish sets only done.
class Answer : public InvokingServicesDelegate {
 public:
  void InvokingServicesError(const std::optional<platform::Error>&) override {
    done = true;
    failed = true;
  }
  void InvokingServicesFinish(const std::optional<QVariantMap>&) override { done = true; }
  bool done = false;
  bool failed = false;
};

void BM_Request(benchmark::State& state) {
  // Points InvokingServices at the same server the other two sides address directly.
  BaseURLObject::Current()->setFBaseURLString(bench::StandInBase());
  platform::ManualClock clock;
  // Log lines are dropped so writing them is not timed; the sink is reset to nullptr once the
  // rounds are over.
  platform::SetLogSink([](const QString&) {});
  // A new invoker and delegate per call, so each timed call pays their setup; the delegate is set
  // before the call so no answer can be missed.
  auto app = [&] {
    auto invoker = std::make_shared<InvokingServices>();
    auto answer = std::make_shared<Answer>();
    invoker->Delegate = answer;
    invoker->InvokingServicesWithMethodName("HelpApi/GetByCode", {{"Code", "haopaichaxun_yewubanlishijian"}});
    // Moves the manual clock past the 0.1 s start instead of waiting it out in real time.
    clock.Advance(0.1);
    WaitFor([&] { return answer->done; });
    return !answer->failed;
  };
  platform::UrlRequest request;
  request.url = QUrl(bench::StandInBase() + kQuery);
  request.method = "GET";
  request.timeoutSeconds = 60;
  auto urlConnection = [&] {
    bool done = false;
    bool ok = false;
    int status = 0;
    QByteArray body;
    // An error sets only done, so ok stays false; a finish counts as ok only for a status from 200
    // to 299.
    auto connection = platform::UrlConnection::Start(
        request, {[&](const platform::UrlResponse& response) { status = response.status; },
                  [&](const QByteArray& data) { body += data; },
                  [&] {
                    done = true;
                    ok = status >= 200 && status < 300;
                  },
                  [&](const platform::Error&) { done = true; }});
    WaitFor([&] { return done; });
    benchmark::DoNotOptimize(body);
    return ok;
  };
  QNetworkAccessManager manager;
  const QNetworkRequest raw(QUrl(bench::StandInBase() + kQuery));
  auto qnam = [&] {
    QNetworkReply* reply = manager.get(raw);
    WaitFor([&] { return reply->isFinished(); });
    benchmark::DoNotOptimize(reply->readAll());
    // The reply is deleted right after it is read, so finished replies do not pile up in the
    // manager over 40 calls a sample.
    const bool ok = reply->error() == QNetworkReply::NoError;
    delete reply;
    return ok;
  };
  const int rounds = static_cast<int>(state.range(0));
  const int calls = 40;
  int failures = 0;
  // Any sample with a nonzero "failed" adds to failures, and a single one marks the whole
  // benchmark as skipped at its end.
  auto timed = [&](const std::function<bool()>& work) {
    const bench::Sample sample = bench::TimeCheckedCalls(calls, work);
    failures += sample.at("failed") != 0;
    return sample;
  };
  for (auto _ : state) {
    // QNetworkAccessManager is the floor for both pairs.
    bench::Interleave(rounds, [&] { return timed(app); }, [&] { return timed(qnam); },
                      {{"one GET through InvokingServices", "s", "s"}});
    bench::Interleave(rounds, [&] { return timed(urlConnection); }, [&] { return timed(qnam); },
                      {{"one GET through UrlConnection", "s", "s"}});
  }
  platform::SetLogSink(nullptr);
  if (failures) state.SkipWithError("a GET failed");
}

}  // namespace

// Arg(15) is the round count read from state.range(0); Iterations(1) runs the state loop once, and
// the pairs repeat their own rounds.
BENCHMARK(BM_Request)->Name("request")->Arg(15)->Iterations(1)->Unit(benchmark::kSecond);
