#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>

#include "platform/core/Values.h"
#include "sim/OfficeService.h"

namespace platform {

class SimState;
using SimStatePtr = std::shared_ptr<SimState>;

// One installer per area of the office service; InstallDefaultRoutes calls them all.
void InstallStartupRoutes(OfficeService& service, const SimStatePtr& state);
void InstallAccountRoutes(OfficeService& service, const SimStatePtr& state);
void InstallBindingRoutes(OfficeService& service, const SimStatePtr& state);
void InstallBusinessRoutes(OfficeService& service, const SimStatePtr& state);
void InstallBookingRoutes(OfficeService& service, const SimStatePtr& state);
void InstallNewsRoutes(OfficeService& service, const SimStatePtr& state);
void InstallInfoRoutes(OfficeService& service, const SimStatePtr& state);
void InstallCannedRoutes(OfficeService& service, const SimStatePtr& state);

// Registers a handler that answers only the listed methods ("GET", "POST" or "GET,POST");
// any other method gets 405.
void RouteMethods(OfficeService& service, const QString& methods, const QString& path, SimHandler handler);

// The office envelope: "IsSuccess", "Message", "Data" (null when not given), plus extra members.
SimResponse OfficeReply(bool success, const QString& message, const QVariant& data = Null(),
                        const QVariantMap& extra = {});
// The path-style envelope: "success", "data", "message".
SimResponse PathReply(bool success, const QVariant& data, const QString& message = {});
SimResponse HtmlPage(const QString& title, const QString& body);

// Text parts of a multipart body by name (image parts, those with a file name, left out).
QVariantMap TextParts(const SimRequest& request);
// Image parts of a multipart body by name.
QMap<QString, QByteArray> ImageParts(const SimRequest& request);
// Path segments after a prefix: "/api//article/7/Comment/1/20" after "/api//article" gives
// ["7", "Comment", "1", "20"] (compared case-insensitively, empty segments dropped).
QStringList SegmentsAfter(const QString& path, const QString& prefix);

}  // namespace platform
