#include <gtest/gtest.h>

#include <QTcpSocket>

#include "sim/OfficeService.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::OfficeService;
using testing_support::PumpRealEventsUntil;

constexpr qint64 kChunk = 64 * 1024;

// A client that sends one request head and then as much body as it is let, chunk by chunk,
// until the stand-in closes the connection or `upTo` body bytes are out.
struct Upload {
  qint64 written = 0;
  bool closed = false;
  QByteArray answer;
};

Upload Send(OfficeService& service, const QByteArray& head, qint64 upTo, bool chunked) {
  Upload upload;
  QTcpSocket client;
  QObject::connect(&client, &QTcpSocket::readyRead, &client, [&] { upload.answer += client.readAll(); });
  QObject::connect(&client, &QTcpSocket::disconnected, &client, [&] { upload.closed = true; });
  QObject::connect(&client, &QTcpSocket::errorOccurred, &client, [&] { upload.closed = true; });
  client.connectToHost(QStringLiteral("127.0.0.1"), service.Port());
  EXPECT_TRUE(PumpRealEventsUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }, 20));
  client.write(head);
  const QByteArray body(kChunk, 'x');
  const QByteArray chunk = chunked ? QByteArray::number(kChunk, 16) + "\r\n" + body + "\r\n" : body;
  while (!upload.closed && upload.written < upTo) {
    client.write(chunk);
    upload.written += kChunk;
    // Handed to the system before more is written, so the stand-in reads along.
    EXPECT_TRUE(PumpRealEventsUntil([&] { return upload.closed || client.bytesToWrite() == 0; }, 20));
  }
  if (!upload.closed && upload.written >= upTo) {
    if (chunked) client.write("0\r\n\r\n");
    PumpRealEventsUntil([&] { return upload.closed || upload.answer.contains("\r\n\r\n"); }, 20);
  }
  return upload;
}

// Bodies over the limit are refused while they come, never kept whole first: a declared length
// at once, a chunked body (which has none) as soon as it has passed the limit.
TEST(StandInLimits, BodiesOverTheLimitAreRefusedAsTheyArrive) {
  auto service = testing_support::StartStandIn();
  constexpr qint64 kCap = OfficeService::kMaxBodyBytes;
  constexpr qint64 kSlack = 8 * 1024 * 1024;
  struct Case {
    const char* name;
    QByteArray head;
    bool chunked;
    qint64 upTo;
    bool refused;
  };
  const Case cases[] = {
      {"declared over the limit",
       "POST /api/Test/Upload HTTP/1.1\r\nHost: sim\r\nContent-Length: " + QByteArray::number(kCap + 1) + "\r\n\r\n",
       false, kCap + 2 * kSlack, true},
      {"chunked past the limit", "POST /api/Test/Upload HTTP/1.1\r\nHost: sim\r\nTransfer-Encoding: chunked\r\n\r\n", true,
       kCap + 2 * kSlack, true},
      {"chunked within the limit", "POST /api/Test/Upload HTTP/1.1\r\nHost: sim\r\nTransfer-Encoding: chunked\r\n\r\n",
       true, 4 * kChunk, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service->ClearLog();
    const Upload upload = Send(*service, c.head, c.upTo, c.chunked);
    if (c.refused) {
      EXPECT_TRUE(upload.closed);
      EXPECT_LE(upload.written, kCap + kSlack);
      EXPECT_TRUE(service->RequestLog().empty());
    } else {
      EXPECT_TRUE(upload.answer.startsWith("HTTP/1.1 404")) << upload.answer.left(200).toStdString();
      ASSERT_EQ(service->RequestLog().size(), 1u);
      EXPECT_EQ(service->RequestLog()[0].body.size(), 4 * kChunk);
    }
  }
}

}  // namespace
