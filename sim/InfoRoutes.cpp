/*
 * Serves the office's messages, feedback, function config, help texts, plate pickup, insurer check
 * and vehicle label applications, mostly answered from the "info" sample data read once at
 * install. Changes go through the shared SimState: pending messages are drained, feedback and
 * uploads are stored, and label applications queue a message for the user. InstallCannedRoutes
 * turns each row of the "canned" data into one fixed route.
 */
#include "sim/SimRoutes.h"
#include "sim/SimState.h"

namespace platform {

namespace {

// Vehicle inspection and environmental label applications: multipart forms whose listed texts
// must be filled and whose document photos must be present.
SimResponse VehicleApplication(SimState& state, const SimRequest& r, const QVariantList& required, const QString& title) {
  // Refuses an unknown or inactive account first, then the first required text that is empty,
  // naming its key, then the first of the four document photos that is missing.
  const QString userName = r.Query(QStringLiteral("userName"));
  const SimState::Account* account = state.FindAccount(userName);
  if (!account || !account->active) return OfficeReply(false, QStringLiteral("账号不存在"));
  const QVariantMap texts = TextParts(r);
  for (const QVariant& key : required) {
    if (TextOf(texts.value(key.toString())).isEmpty())
      return OfficeReply(false, QStringLiteral("提交数据不完整（%1）").arg(key.toString()));
  }
  const auto images = ImageParts(r);
  for (const char* photo : {"IdCardFrontImg", "IdCardBackImg", "DrivingLicenseImg", "DrivingLicenseBackupImg"}) {
    if (!images.contains(QLatin1String(photo))) return OfficeReply(false, QStringLiteral("请上传%1").arg(QLatin1String(photo)));
  }
  // Photos are stored only after every check has passed. The queued message is what GetMessages
  // later hands to the user.
  for (auto it = images.begin(); it != images.end(); ++it) state.StoreUpload(userName, it.key(), it.value());
  state.AddMessage(userName, title, QStringLiteral("您为%1提交的%2已受理，标志将邮寄到您填写的地址。").arg(r.Query(QStringLiteral("plateNumber")), title));
  return OfficeReply(true, QStringLiteral("您的申请已提交成功"));
}

}  // namespace

void InstallInfoRoutes(OfficeService& service, const SimStatePtr& state) {
  // The info data is read once here, and each lambda keeps its own captured copy.
  const QVariantMap info = state->Data(QStringLiteral("info"));

  // Messages waiting for the account are handed out once.
  RouteMethods(service, "GET", "/api/MessageOfUserApi/GetMessages", [state](const SimRequest& r) {
    QVariantList& pending = state->PendingMessages(r.Query(QStringLiteral("username")));
    // Copying before clearing hands each message out once; the next call gets an empty list until
    // new messages arrive.
    const QVariantList messages = pending;
    pending.clear();
    return OfficeReply(true, QString(), messages, {{"Total", messages.size()}});
  });

  RouteMethods(service, "POST", "/api/FeedBackApi/AddFeedBack", [state, info](const SimRequest& r) {
    const QVariantMap body = r.JsonBody();
    const int type = IntValue(body.value(QStringLiteral("FeedBackTypeId")));
    // Type ids are 1-based positions in FeedBackTypes. With three types, for example, 0 and 4 are
    // refused.
    if (type < 1 || type > info.value(QStringLiteral("FeedBackTypes")).toList().size())
      return OfficeReply(false, QStringLiteral("请选择意见反馈类型"));
    if (TextOf(body.value(QStringLiteral("Content"))).trimmed().isEmpty()) return OfficeReply(false, QStringLiteral("意见反馈内容不能为空"));
    // The whole body is stored, with a creation time added.
    QVariantMap entry = body;
    entry.insert("CreateTime", state->Now());
    state->Feedback().append(entry);
    return OfficeReply(true, QStringLiteral("您的反馈已提交成功"));
  });

  RouteMethods(service, "GET", "/api/FunctionConfigApi/GetConfigByCategory", [state, info](const SimRequest& r) {
    // An unknown category gives an empty list.
    const QVariant rows = info.value(QStringLiteral("FunctionConfig")).toMap().value(r.Query(QStringLiteral("categoryKey")), QVariantList());
    return OfficeReply(true, QString(), SimState::Expand(rows, state->BaseFor(r)));
  });
  RouteMethods(service, "GET", "/api/HelpApi/GetByCode", [info](const SimRequest& r) {
    const QVariantMap help = info.value(QStringLiteral("Help")).toMap();
    const QString code = r.Query(QStringLiteral("Code"));
    if (!help.contains(code)) return OfficeReply(false, QStringLiteral("帮助信息不存在"));
    return OfficeReply(true, QString(), help.value(code));
  });

  // Plates are ready a fixed number of days after the business was handled.
  RouteMethods(service, "GET", "/api/QueryLicensePlateApi/GetQueryResult", [state, info](const SimRequest& r) {
    const QVariantMap pickup = info.value(QStringLiteral("PlatePickup")).toMap();
    if (!pickup.value(QStringLiteral("Types")).toMap().contains(r.Query(QStringLiteral("Type"))))
      return OfficeReply(false, QStringLiteral("业务类型不正确"));
    const QDate handled = QDate::fromString(r.Query(QStringLiteral("Date")), QStringLiteral("yyyy-MM-dd"));
    if (!handled.isValid()) return OfficeReply(false, QStringLiteral("请选择业务办理时间"));
    // With ReadyAfterDays 7, for example, a date six days before today gets the pending answer
    // with no stations. A future date gives a negative day count and is also pending.
    if (handled.daysTo(state->Today()) < IntValue(pickup.value(QStringLiteral("ReadyAfterDays")))) {
      return OfficeReply(true, QString(), QVariantMap{{"Total", 0}, {"Node", pickup.value(QStringLiteral("PendingNode"))},
                                                      {"NeedNote", QString()}, {"List", QVariantList()}});
    }
    QVariantList list;
    // Returns only the Id, title, hours and address of each station listed in the pickup data.
    for (const QVariant& station : state->Stations(pickup.value(QStringLiteral("Stations")).toList())) {
      const QVariantMap row = station.toMap();
      list.append(QVariantMap{{"Id", row.value(QStringLiteral("Id"))}, {"Title", row.value(QStringLiteral("Title"))},
                              {"BusinessHours", row.value(QStringLiteral("BusinessHours"))}, {"Addr", row.value(QStringLiteral("Addr"))}});
    }
    return OfficeReply(true, QString(), QVariantMap{{"Total", list.size()}, {"Node", pickup.value(QStringLiteral("ReadyNode"))},
                                                    {"NeedNote", pickup.value(QStringLiteral("NeedNote"))}, {"List", list}});
  });
  RouteMethods(service, "GET", "/api/QueryLicensePlateApi/GetStationById", [state](const SimRequest& r) {
    const QVariantMap station = state->Station(r.Query(QStringLiteral("ID")).toInt());
    if (station.isEmpty()) return OfficeReply(false, QStringLiteral("网点不存在"));
    return OfficeReply(true, QString(), station);
  });

  // The insurer lives under the "vovu" address; its answer is its own, not the office envelope.
  RouteMethods(service, "GET", "/vovu/Api/InsuranceApi/CheckInsuranceInfo", [state, info](const SimRequest& r) {
    const QString plate = r.Query(QStringLiteral("licenseNo"));
    // Failure replies keep IsSuccess false and the zero flags. A success reply is the plate's
    // stored row, expanded, with IsSuccess true and an empty message.
    QVariantMap reply{{"IsSuccess", false}, {"IsInsurance", 0}, {"VehicleTaxFlag", 0}, {"Url", QString()}};
    if (r.Query(QStringLiteral("vehicleFrameNo")).isEmpty() || r.Query(QStringLiteral("engineNo")).isEmpty()) {
      reply.insert("Message", QStringLiteral("车架号和发动机号不能为空"));
      return SimResponse::Json(reply);
    }
    const QVariantMap insured = info.value(QStringLiteral("Insurer")).toMap();
    if (!insured.contains(plate)) {
      reply.insert("Message", info.value(QStringLiteral("InsurerUnknown")));
      return SimResponse::Json(reply);
    }
    reply = SimState::Expand(insured.value(plate), state->BaseFor(r)).toMap();
    reply.insert("IsSuccess", true);
    reply.insert("Message", QString());
    return SimResponse::Json(reply);
  });

  RouteMethods(service, "POST", "/api/InspectionApi/PostVehicleInspection", [state, info](const SimRequest& r) {
    return VehicleApplication(*state, r, info.value(QStringLiteral("InspectionRequired")).toList(), QStringLiteral("机动车检验合格标志申请"));
  });
  RouteMethods(service, "POST", "/api/EnvironmentalApi/PostEnvironmental", [state, info](const SimRequest& r) {
    return VehicleApplication(*state, r, info.value(QStringLiteral("EnvironmentalRequired")).toList(), QStringLiteral("环保检验合格标志申请"));
  });
}

// Actions whose answer never changes, read from canned.json: one row per action.
void InstallCannedRoutes(OfficeService& service, const SimStatePtr& state) {
  // Each row registers one route for its Methods and Path. The answer is the row's Data, or, when
  // From names a data file, that file's Member; the file name is cut at its first dot.
  for (const QVariant& item : state->Data(QStringLiteral("canned")).value(QStringLiteral("Routes")).toList()) {
    const QVariantMap row = item.toMap();
    QVariant data = row.value(QStringLiteral("Data"), Null());
    if (row.contains(QStringLiteral("From"))) {
      const QString file = row.value(QStringLiteral("From")).toString().section(QLatin1Char('.'), 0, 0);
      data = state->Data(file).value(row.value(QStringLiteral("Member")).toString());
    }
    const QString message = row.value(QStringLiteral("Message")).toString();
    RouteMethods(service, row.value(QStringLiteral("Methods")).toString(), row.value(QStringLiteral("Path")).toString(),
                 [state, data, message](const SimRequest& r) {
                   // Every canned route succeeds with its row's message and expands its data with
                   // each request's base.
                   return OfficeReply(true, message, SimState::Expand(data, state->BaseFor(r)));
                 });
  }
}

}  // namespace platform
