#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testing_support {

// A loopback HTTP server on a thread of its own: it answers one request with a chunked body (no
// length) as fast as the client takes it, until the client goes away or `limit` body bytes are
// out, and counts the body bytes the client's side has taken. The count tells how far a client
// read past whatever limit it meant to keep.
class FloodServer {
 public:
  explicit FloodServer(qint64 limit);
  ~FloodServer();
  FloodServer(const FloodServer&) = delete;
  FloodServer& operator=(const FloodServer&) = delete;

  // "http://127.0.0.1:<port>" followed by `path`.
  QString Url(const QString& path) const;
  // Waits until the answer has ended (the client closed or the limit was reached) and returns
  // the body bytes sent; -1 when no client came, or one still holds the connection open without
  // reading, after 20 s of real time (the bound only stops a hung test).
  qint64 Finish();
  qint64 SentSoFar() const { return sent_.load(); }

 private:
  void Serve(qint64 limit);

  int listener_ = -1;
  std::atomic<int> client_{-1};
  quint16 port_ = 0;
  std::atomic<qint64> sent_{0};
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace testing_support
