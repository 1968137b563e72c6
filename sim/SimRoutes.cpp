/*
 * Helpers shared by the route installers. RouteMethods wraps a handler in a method check before
 * registering it. OfficeReply and PathReply build the two JSON envelopes, and HtmlPage builds a
 * small page. The multipart and path helpers pick an incoming SimRequest apart.
 */
#include "sim/SimRoutes.h"

#include <QMap>
#include <QStringList>

namespace platform {

void RouteMethods(OfficeService& service, const QString& methods, const QString& path, SimHandler handler) {
  // Names are upper-cased, and the request method is then compared case-sensitively, so "get,post"
  // admits "GET" and "POST".
  const QStringList allowed = methods.toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts);
  service.Route(path, [allowed, handler = std::move(handler)](const SimRequest& request) {
    if (!allowed.contains(QString::fromLatin1(request.method))) {
      SimResponse refused = SimResponse::Json(QVariantMap{{"Message", QStringLiteral("请求方式不正确")}}, 405);
      // The refusal names the admitted methods in an Allow header, e.g. "GET,POST".
      refused.headers.append({"Allow", allowed.join(QLatin1Char(',')).toLatin1()});
      return refused;
    }
    return handler(request);
  });
}

SimResponse OfficeReply(bool success, const QString& message, const QVariant& data, const QVariantMap& extra) {
  // extra is copied first, so an extra member named IsSuccess, Message or Data is replaced by the
  // envelope's own value.
  QVariantMap reply = extra;
  reply.insert(QStringLiteral("IsSuccess"), success);
  reply.insert(QStringLiteral("Message"), message);
  reply.insert(QStringLiteral("Data"), data.isValid() ? data : Null());
  return SimResponse::Json(reply);
}

SimResponse PathReply(bool success, const QVariant& data, const QString& message) {
  return SimResponse::Json(QVariantMap{{QStringLiteral("success"), success},
                                       {QStringLiteral("data"), data.isValid() ? data : Null()},
                                       {QStringLiteral("message"), message}});
}

SimResponse HtmlPage(const QString& title, const QString& body) {
  // Both values go in with one arg call, so a "%1" inside the body stays as typed. The title is
  // escaped and fills both title and heading; the body goes in as markup.
  const QString html = QStringLiteral(
                           "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                           "content=\"width=device-width\"><title>%1</title></head><body><h3>%1</h3>%2</body></html>")
                           .arg(title.toHtmlEscaped(), body);
  return SimResponse::Text(html.toUtf8(), 200, "text/html; charset=utf-8");
}

namespace {

// The app ends every part with a CRLF of its own before the delimiter's CRLF; that one is not content.
QByteArray PartContent(const QByteArray& body) { return body.endsWith("\r\n") ? body.chopped(2) : body; }

}  // namespace

QVariantMap TextParts(const SimRequest& request) {
  QVariantMap fields;
  for (const MultipartPart& part : request.parts) {
    // A part with a file name is an image. A repeated name keeps the last part's value.
    if (!part.fileName.isEmpty()) continue;
    fields.insert(QString::fromUtf8(part.name), QString::fromUtf8(PartContent(part.body)));
  }
  return fields;
}

QMap<QString, QByteArray> ImageParts(const SimRequest& request) {
  QMap<QString, QByteArray> images;
  for (const MultipartPart& part : request.parts) {
    if (part.fileName.isEmpty()) continue;
    images.insert(QString::fromUtf8(part.name), PartContent(part.body));
  }
  return images;
}

QStringList SegmentsAfter(const QString& path, const QString& prefix) {
  // A path outside the prefix gives an empty list, the same as a path with nothing after the
  // prefix.
  if (!path.startsWith(prefix, Qt::CaseInsensitive)) return {};
  return path.mid(prefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

}  // namespace platform
