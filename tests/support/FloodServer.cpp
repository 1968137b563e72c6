/*
 * Runs a one-shot HTTP responder on a loopback port the kernel picks. The constructor binds and
 * listens, then starts Serve on a thread. Serve accepts one client, reads up to the end of the
 * request head, and sends 64 KiB chunks until `limit` is reached or a send fails. The test's
 * thread reads sent_ and client_ as atomics, and done_ (under mutex_, signalled through ended_)
 * tells Finish the answer is over. Finish and the destructor shut the sockets down so that a
 * blocked accept, recv or send returns before the join.
 */
#include "tests/support/FloodServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <chrono>

namespace testing_support {

namespace {

// Loops over partial sends; MSG_NOSIGNAL turns a peer that has gone into a failed send rather than
// SIGPIPE. Returns false on an error or a zero-byte send.
bool SendAll(int fd, const char* data, qsizetype size) {
  while (size > 0) {
    const ssize_t n = ::send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= n;
  }
  return true;
}

}  // namespace

FloodServer::FloodServer(qint64 limit) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // On any failure, port_ stays 0 and no thread starts, so done_ is never set and Finish returns
  // -1 after its wait.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 1) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this, limit] { Serve(limit); });
}

FloodServer::~FloodServer() {
  // A client that never came, or one still connected: stop serving it.
  if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
  if (client_.load() >= 0) ::shutdown(client_.load(), SHUT_RDWR);
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) ::close(listener_);
}

QString FloodServer::Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path); }

qint64 FloodServer::Finish() {
  bool done = false;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate covers done_ being set before the wait starts and also any spurious wakeups.
    done = ended_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; });
  }
  if (!done) {
    // A client that never came, or one still connected: stop serving it, or the join below waits
    // for good.
    ::shutdown(listener_, SHUT_RDWR);
    if (client_.load() >= 0) ::shutdown(client_.load(), SHUT_RDWR);
  }
  if (thread_.joinable()) thread_.join();
  return done ? sent_.load() : -1;
}

void FloodServer::Serve(qint64 limit) {
  const int client = ::accept(listener_, nullptr, nullptr);
  auto end = [this] {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
    ended_.notify_all();
  };
  // Even when accept fails, done_ is set so Finish does not wait out its bound.
  if (client < 0) return end();
  client_ = client;
  QByteArray head;
  char buffer[4096];
  while (!head.contains("\r\n\r\n")) {
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    head.append(buffer, n);
  }
  const QByteArray start = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nTransfer-Encoding: chunked\r\n\r\n";
  // "10000" is the hex chunk size for the 0x10000 bytes that follow. No terminating zero-size
  // chunk is ever sent, so the body never ends on its own.
  const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, 'x') + "\r\n";
  if (SendAll(client, start.constData(), start.size())) {
    while (sent_.load() < limit && SendAll(client, chunk.constData(), chunk.size())) sent_ += 0x10000;
  }
  end();
  client_ = -1;
  ::close(client);
}

}  // namespace testing_support
