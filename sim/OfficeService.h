#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

using HeaderPairs = QList<QPair<QByteArray, QByteArray>>;

struct MultipartPart {
  QByteArray name;
  QByteArray fileName;
  QByteArray contentType;
  HeaderPairs headers;
  QByteArray body;
};

// A request as the stand-in received and logged it.
struct SimRequest {
  QByteArray method;
  QString path;         // decoded, slashes kept as sent ("//api" stays)
  QByteArray rawPath;   // as sent, still escaped
  QByteArray rawQuery;  // as sent, still escaped, without "?"
  QList<QPair<QString, QString>> query;  // decoded pairs in order ("+" stays "+")
  HeaderPairs headers;
  QByteArray body;
  std::vector<MultipartPart> parts;  // for multipart bodies

  QString Query(const QString& key) const;
  bool HasQuery(const QString& key) const;
  QByteArray Header(const QByteArray& name) const;  // case-insensitive
  QVariantMap JsonBody() const;                     // empty when the body is not a JSON object
  QList<QPair<QString, QString>> FormPairs() const; // application/x-www-form-urlencoded body
  QString Form(const QString& key) const;
  const MultipartPart* Part(const QByteArray& name) const;
};

struct SimResponse {
  int status = 200;
  HeaderPairs headers;
  QByteArray body;
  double delaySeconds = 0;  // answered after this much run-loop time
  bool drop = false;        // the connection is closed without an answer
  // The status line and headers go at once, then the body one byte per this much run-loop time.
  double trickleSeconds = 0;
  // A body without a length (chunked) that never ends, written as fast as the client takes it
  // until it goes away: the hostile answer that only a size limit stops.
  bool endless = false;

  static SimResponse Json(const QVariant& value, int status = 200);
  static SimResponse Text(const QByteArray& text, int status = 200, const QByteArray& contentType = "text/plain; charset=utf-8");
  static SimResponse Dropped();
  static SimResponse Endless();
};

using SimHandler = std::function<SimResponse(const SimRequest&)>;

// The office-service stand-in: configuration, office API, path-style API, insurer and weather on
// one loopback port. Routes match case-insensitively on the path; a route ending in "/*" matches
// every path below it. Tests override any route and read the request log.
class OfficeService {
 public:
  explicit OfficeService(QString dataDir = QString());
  ~OfficeService();
  OfficeService(const OfficeService&) = delete;
  OfficeService& operator=(const OfficeService&) = delete;

  // Listens on 127.0.0.1; port 0 picks a free one. Returns the port, 0 on failure.
  quint16 Listen(quint16 port = 0);
  quint16 Port() const { return port_; }
  QString BaseUrl() const;  // "http://127.0.0.1:<port>"

  void Route(const QString& path, SimHandler handler);
  void Override(const QString& path, SimHandler handler);
  void Override(const QString& path, const SimResponse& response);
  void ClearOverride(const QString& path);
  void ClearOverrides();

  // The most recent requests (at most kLogLimit, oldest first).
  const std::vector<SimRequest>& RequestLog() const { return log_; }
  std::vector<SimRequest> RequestsTo(const QString& path) const;  // case-insensitive, exact path
  void ClearLog() { log_.clear(); }

  QString DataDir() const { return dataDir_; }
  // A JSON file of sim/data, parsed; invalid when missing.
  QVariant LoadData(const QString& fileName) const;

  // Answers held back by a delay, across every stand-in of the process.
  static int ParkedCount();

  static constexpr std::size_t kLogLimit = 1000;
  // A request body longer than this is answered 413 and not kept.
  static constexpr qint64 kMaxBodyBytes = 32 * 1024 * 1024;

  // Reads a multipart/form-data body into its parts (linear in the body's length).
  static std::vector<MultipartPart> ParseMultipart(const QByteArray& contentType, const QByteArray& body);

  class Server;

 private:
  friend class Server;
  std::optional<SimHandler> Find(const std::map<QString, SimHandler>& table, const QString& path) const;
  SimResponse Answer(const SimRequest& request);
  void Keep(const SimRequest& request);

  QString dataDir_;
  std::unique_ptr<Server> server_;
  quint16 port_ = 0;
  std::map<QString, SimHandler> routes_;
  std::map<QString, SimHandler> overrides_;
  std::vector<SimRequest> log_;
};

// Sample answers for the app's actions; each part of the app adds its installer here.
void InstallDefaultRoutes(OfficeService& service);

}  // namespace platform
