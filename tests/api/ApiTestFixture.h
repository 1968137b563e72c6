#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <optional>

#include "api/BaseInvokingServices.h"
#include "api/BaseURLObject.h"
#include "api/EarthInsuranceInvokingServices.h"
#include "api/InvokingServices.h"
#include "platform/core/Log.h"
#include "sim/OfficeService.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"

// The stand-in on loopback as the office's service, the insurer (below "/vovu/") and the
// configuration host; console lines captured.
class ApiTest : public testing::Test {
 protected:
  void SetUp() override {
    service = testing_support::StartStandIn();
    auto urls = std::make_shared<BaseURLObject>();
    urls->SetURLData({{"base", service->BaseUrl()},
                      {"vovu", service->BaseUrl() + "/vovu/"},
                      {"fenxiang", service->BaseUrl() + "/share"},
                      {"zhifubao", service->BaseUrl() + "/notify"}});
    BaseURLObject::SetCurrent(urls);
    configHost_.emplace("VEHICLE_OFFICE_CONFIG_HOST", service->BaseUrl().toUtf8());
    platform::SetLogSink([this](const QString& line) { lines << line; });
  }
  void TearDown() override {
    configHost_.reset();
    BaseURLObject::SetCurrent(nullptr);
  }

  // The one request the stand-in saw.
  const platform::SimRequest& OnlyRequest() {
    EXPECT_EQ(service->RequestLog().size(), 1u);
    static const platform::SimRequest none;
    return service->RequestLog().empty() ? none : service->RequestLog().back();
  }
  bool Logged(const QString& line) const { return lines.contains(line); }

  std::unique_ptr<platform::OfficeService> service;
  QStringList lines;

 private:
  std::optional<testing_support::ScopedEnv> configHost_;
};

// Records what an invoker reports, whichever invoker it is.
class InvokerRecorder : public InvokingServicesDelegate,
                        public BaseInvokingServicesDelegate,
                        public EarthInsuranceInvokingServicesDelegate {
 public:
  void InvokingServicesFinish(const std::optional<QVariantMap>& r) override { Finish(r); }
  void InvokingServicesError(const std::optional<platform::Error>& e) override { Fail(e); }
  void BaseInvokingServicesFinish(const std::optional<QVariantMap>& r) override { Finish(r); }
  void BaseInvokingServicesError(const std::optional<platform::Error>& e) override { Fail(e); }
  void EarthInsuranceInvokingServicesFinish(const std::optional<QVariantMap>& r) override { Finish(r); }
  void EarthInsuranceInvokingServicesError(const std::optional<platform::Error>& e) override { Fail(e); }

  int calls = 0;
  bool finished = false;
  std::optional<QVariantMap> reply;
  std::optional<platform::Error> error;

 private:
  void Finish(const std::optional<QVariantMap>& r) {
    ++calls;
    finished = true;
    reply = r;
  }
  void Fail(const std::optional<platform::Error>& e) {
    ++calls;
    finished = false;
    error = e;
  }
};

// What an invoker reported: the reply when it finished, else its error's domain, code and text.
// Callers wrap it in ASSERT_NO_FATAL_FAILURE so a wrong outcome ends the test.
inline void ExpectOutcome(const InvokerRecorder& recorder, bool finished, const std::optional<QVariantMap>& reply,
                          const QString& domain, int code, const QString& text) {
  ASSERT_EQ(recorder.finished, finished);
  if (finished) {
    EXPECT_EQ(recorder.reply, reply);
  } else {
    ASSERT_TRUE(recorder.error);
    EXPECT_EQ(recorder.error->domain, domain);
    EXPECT_EQ(recorder.error->code, code);
    EXPECT_EQ(recorder.error->Text(), text);
  }
}

// Makes an invoker of type T reporting to a fresh recorder.
template <class T>
std::pair<std::shared_ptr<T>, std::shared_ptr<InvokerRecorder>> MakeInvoker() {
  auto invoker = std::make_shared<T>();
  auto recorder = std::make_shared<InvokerRecorder>();
  invoker->Delegate = recorder;
  return {invoker, recorder};
}
