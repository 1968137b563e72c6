/*
 * Simulates the binding endpoints for personal information, driver licences and vehicles. Each
 * kind is judged by an Examination built from the sample data's "binding" section. A binding's
 * state runs 0 (nothing submitted), 1 (waiting), then 2 (rejected) or 3 (passed), and vehicle
 * resubmission also accepts 4. Submitting sets state 1. Each status query ticks the binding toward
 * a decision, and /sim/examine decides at once. The version goes up on each submit and each
 * decision, so a client that sends its version gets the full record only when something changed. A
 * rejected binding takes corrections to its rejected groups only.
 */
#include "sim/SimRoutes.h"
#include "sim/SimState.h"

namespace platform {

namespace {

// One binding kind ("personal", "driver", "vehicle") as the sample data describes it: the
// examined field groups and the rules that make the examination reject a group.
class Examination {
 public:
  // Reads the groups for this kind and only the rejection rules whose Binding names it. The values
  // are copied once, so the routes keep them for the life of the service.
  Examination(const SimState& state, const QString& kind) : kind_(kind) {
    const QVariantMap binding = state.Data(QStringLiteral("binding"));
    groups_ = binding.value(QStringLiteral("Groups")).toMap().value(kind).toList();
    for (const QVariant& rule : binding.value(QStringLiteral("Rejections")).toList()) {
      if (rule.toMap().value(QStringLiteral("Binding")).toString() == kind) rules_.append(rule.toMap());
    }
    queriesUntilDecision_ = IntValue(binding.value(QStringLiteral("QueriesUntilDecision")));
  }

  // Concatenates the Fields of every group in group order. This is the list of keys a submission
  // may set.
  QStringList Fields() const {
    QStringList fields;
    for (const QVariant& group : groups_) fields += group.toMap().value(QStringLiteral("Fields")).toStringList();
    return fields;
  }

  // Takes the submitted text and photo parts of the known fields; returns the new photo paths.
  QVariantMap Apply(SimState& state, const QString& userName, const SimRequest& request, SimState::Binding& binding) const {
    // Submitted parts whose name is not a known field are dropped. Each known photo is stored
    // through StoreUpload, and its path goes into the values and into the returned map.
    const QStringList fields = Fields();
    const QVariantMap texts = TextParts(request);
    for (auto it = texts.begin(); it != texts.end(); ++it) {
      if (fields.contains(it.key())) binding.values.insert(it.key(), it.value());
    }
    QVariantMap photos;
    const auto images = ImageParts(request);
    for (auto it = images.begin(); it != images.end(); ++it) {
      if (!fields.contains(it.key())) continue;
      const QString path = state.StoreUpload(userName, it.key(), it.value());
      binding.values.insert(it.key(), path);
      photos.insert(it.key(), path);
    }
    return photos;
  }

  // A new or corrected submission waits for examination.
  static void Submitted(SimState::Binding& binding) {
    // Resets the query counter, so the countdown to a decision restarts on every submission or
    // correction.
    binding.state = 1;
    binding.queriesSinceSubmit = 0;
    ++binding.version;
  }

  // Status queries move the examination along: after the configured number of queries that
  // still show "under examination", the next one brings the decision.
  void Tick(SimState::Binding& binding) const {
    // With QueriesUntilDecision 2, the first query after a submit raises the counter to 1 and the
    // second to 2, so both still show state 1. The third decides. With 0, the first query decides.
    if (binding.state != 1) return;
    if (binding.queriesSinceSubmit >= queriesUntilDecision_)
      Decide(binding, {});
    else
      ++binding.queriesSinceSubmit;
  }

  // Decides: the groups named in `forcedRejections` and those a rule matches are rejected.
  void Decide(SimState::Binding& binding, const QStringList& forcedRejections) const {
    QVariantMap audit;
    bool rejected = false;
    for (const QVariant& item : groups_) {
      const QVariantMap group = item.toMap();
      const QString flag = group.value(QStringLiteral("Flag")).toString();
      QString note;
      // A forced flag sets the generic note. Any matching rule then replaces it, and the last
      // matching rule in order wins.
      if (forcedRejections.contains(flag)) note = QStringLiteral("审核未通过，请重新提交");
      for (const QVariantMap& rule : rules_) {
        const QString field = rule.value(QStringLiteral("Field")).toString();
        // A rule matches when its Field belongs to this group and that field's text contains the
        // rule's Contains text.
        if (group.value(QStringLiteral("Fields")).toStringList().contains(field) &&
            TextOf(binding.values.value(field)).contains(rule.value(QStringLiteral("Contains")).toString()))
          note = rule.value(QStringLiteral("Note")).toString();
      }
      // Two keys per group: the flag with "passed", and the flag minus its first two characters
      // plus "Note". For example, flag "IsVin" gives "VinNote", holding the note or null.
      audit.insert(flag, note.isEmpty());
      audit.insert(flag.mid(2) + QStringLiteral("Note"), note.isEmpty() ? Null() : QVariant(note));
      rejected = rejected || !note.isEmpty();
    }
    binding.audit = audit;
    // A single rejected group rejects the whole binding (state 2). Otherwise it passes (state 3).
    binding.state = rejected ? 2 : 3;
    ++binding.version;
  }

  // Fields whose group the last decision rejected.
  QStringList RejectedFields(const SimState::Binding& binding) const {
    QStringList fields;
    for (const QVariant& item : groups_) {
      const QVariantMap group = item.toMap();
      // A flag missing from the audit counts as passed. Before any decision the audit is empty, so
      // no field is open to correction.
      if (!BoolValue(binding.audit.value(group.value(QStringLiteral("Flag")).toString(), true)))
        fields += group.value(QStringLiteral("Fields")).toStringList();
    }
    return fields;
  }

  QVariantMap Record(const SimState::Binding& binding) const {
    // The record is the stored values plus BindingStateId and Version, the version the client
    // sends back to skip unchanged data.
    QVariantMap record = binding.values;
    record.insert(QStringLiteral("BindingStateId"), binding.state);
    record.insert(QStringLiteral("Version"), binding.version);
    return record;
  }

 private:
  QString kind_;
  QVariantList groups_;
  QList<QVariantMap> rules_;
  int queriesUntilDecision_ = 0;
};

// Returns the first required key whose text is empty, so the list order sets which one the refusal
// names. Returns empty when all are filled.
QString MissingOf(const SimState::Binding& binding, const QStringList& required) {
  for (const QString& key : required) {
    if (TextOf(binding.values.value(key)).isEmpty()) return key;
  }
  return {};
}

SimResponse AuditReply(SimState::Binding* binding) {
  // Until a decision fills the audit, and for an unknown binding, the answer is the "under
  // examination" failure.
  if (!binding || binding->audit.isEmpty()) return OfficeReply(false, QStringLiteral("信息正在审核中，请稍后查询"));
  return OfficeReply(true, QString(), binding->audit);
}

// A correction replaces only the rejected fields; anything else is kept as examined.
QVariantMap ApplyCorrection(const Examination& exam, SimState& state, const QString& userName, const SimRequest& r,
                            SimState::Binding& binding) {
  // Everything submitted is applied to a copy, and only rejected fields are copied back. Other
  // fields keep their examined values even when sent again. A rejected field that was not sent
  // keeps its old value.
  const QStringList allowed = exam.RejectedFields(binding);
  SimState::Binding draft = binding;
  const QVariantMap photos = exam.Apply(state, userName, r, draft);
  for (const QString& field : exam.Fields()) {
    if (allowed.contains(field)) binding.values.insert(field, draft.values.value(field));
  }
  QVariantMap accepted;
  // Only photos of rejected fields are reported, though Apply stored every known photo part.
  for (auto it = photos.begin(); it != photos.end(); ++it) {
    if (allowed.contains(it.key())) accepted.insert(it.key(), it.value());
  }
  Examination::Submitted(binding);
  return accepted;
}

}  // namespace

void InstallBindingRoutes(OfficeService& service, const SimStatePtr& state) {
  // Each Examination is built once per install and shared by its routes.
  auto personal = std::make_shared<Examination>(*state, QStringLiteral("personal"));
  auto driver = std::make_shared<Examination>(*state, QStringLiteral("driver"));
  auto vehicle = std::make_shared<Examination>(*state, QStringLiteral("vehicle"));
  // SystemCount is the most vehicles one user may bind.
  const int systemCount = IntValue(state->Data(QStringLiteral("binding")).value(QStringLiteral("SystemCount")));

  // Gives an empty name for an unknown or inactive account, and every route refuses on empty.
  auto knownUser = [state](const SimRequest& r) {
    const SimState::Account* account = state->FindAccount(r.Query(QStringLiteral("userName")));
    return account && account->active ? account->userName : QString();
  };

  // Personal (real-name) information.
  RouteMethods(service, "POST", "/api/AccountApi/PostUser", [state, personal, knownUser](const SimRequest& r) {
    const QString user = knownUser(r);
    if (user.isEmpty()) return OfficeReply(false, QStringLiteral("账号不存在"));
    SimState::Binding& binding = state->Personal(user);
    // A new submission is taken only with nothing submitted (0) or after a rejection (2).
    if (binding.state == 1 || binding.state == 3) return OfficeReply(false, QStringLiteral("实名信息已提交，请勿重复提交"));
    // Works on a copy so that a refusal for a missing field leaves the stored binding as it was.
    SimState::Binding draft = binding;
    const QVariantMap photos = personal->Apply(*state, user, r, draft);
    if (const QString missing = MissingOf(draft, {"NameOnId", "PapersTypeId", "PapersNumber", "TelephoneNumber",
                                                  "PapersFrontImgUrl", "PapersBackImgUrl", "HoldPapersImgUrl"});
        !missing.isEmpty())
      return OfficeReply(false, QStringLiteral("请完整填写实名信息（%1）").arg(missing));
    binding = draft;
    Examination::Submitted(binding);
    return OfficeReply(true, QStringLiteral("提交成功，请等待审核"), Null(), photos);
  });
  RouteMethods(service, "GET", "/api/AccountApi/GetUser", [state, personal, knownUser](const SimRequest& r) {
    const QString user = knownUser(r);
    if (user.isEmpty()) return OfficeReply(false, QStringLiteral("账号不存在"));
    SimState::Binding& binding = state->Personal(user);
    personal->Tick(binding);
    // InfoData is null when nothing was submitted or the client's version matches. StateData is
    // sent every time.
    const bool current = binding.state == 0 || r.Query(QStringLiteral("version")) == QString::number(binding.version);
    return OfficeReply(true, QString(), Null(),
                       {{"InfoData", current ? Null() : QVariant(personal->Record(binding))},
                        {"StateData", QVariantMap{{"BindingStateId", binding.state}}}});
  });
  RouteMethods(service, "GET", "/api/AccountApi/GetAudit", [state, knownUser](const SimRequest& r) {
    const QString user = knownUser(r);
    return AuditReply(user.isEmpty() || !state->HasPersonal(user) ? nullptr : &state->Personal(user));
  });
  RouteMethods(service, "POST", "/api/AccountApi/PostUpdate", [state, personal, knownUser](const SimRequest& r) {
    const QString user = knownUser(r);
    // Corrections are accepted only while the binding stands rejected.
    if (user.isEmpty() || !state->HasPersonal(user) || state->Personal(user).state != 2)
      return OfficeReply(false, QStringLiteral("当前没有需要修改的实名信息"));
    const QVariantMap photos = ApplyCorrection(*personal, *state, user, r, state->Personal(user));
    return OfficeReply(true, QStringLiteral("提交成功，请等待审核"), Null(), photos);
  });

  // Driver licence.
  RouteMethods(service, "POST", "/api/DriverApi/PostDriver", [state, driver, knownUser](const SimRequest& r) {
    const QString user = knownUser(r);
    if (user.isEmpty()) return OfficeReply(false, QStringLiteral("账号不存在"));
    SimState::Binding& binding = state->Driver(user);
    if (binding.state == 1 || binding.state == 3) return OfficeReply(false, QStringLiteral("驾驶证已绑定，请勿重复提交"));
    SimState::Binding draft = binding;
    const QVariantMap photos = driver->Apply(*state, user, r, draft);
    if (const QString missing = MissingOf(draft, {"Number", "DocId", "ValidDate", "TypeId1", "DriverImgUrl"}); !missing.isEmpty())
      return OfficeReply(false, QStringLiteral("请完整填写驾驶证信息（%1）").arg(missing));
    binding = draft;
    Examination::Submitted(binding);
    return OfficeReply(true, QStringLiteral("提交成功，请等待审核"), Null(), photos);
  });
  RouteMethods(service, "GET", "/api/DriverApi/GetDriver", [state, driver, knownUser](const SimRequest& r) {
    const QString user = knownUser(r);
    if (user.isEmpty()) return OfficeReply(false, QStringLiteral("账号不存在"));
    // A user with no driver submission gets ErrorCode "004" instead of a record.
    if (!state->HasDriver(user) || state->Driver(user).state == 0)
      return OfficeReply(false, QStringLiteral("未绑定驾驶证"), Null(), {{"ErrorCode", QStringLiteral("004")}});
    SimState::Binding& binding = state->Driver(user);
    driver->Tick(binding);
    QVariant info = Null();
    // A missing or stale version returns the full record.
    if (r.Query(QStringLiteral("version")) != QString::number(binding.version)) {
      QVariantMap record = driver->Record(binding);
      // TypeName1 to TypeName4 repeat the TypeId values. A missing one is an empty string.
      for (int i = 1; i <= 4; ++i)
        record.insert(QStringLiteral("TypeName%1").arg(i), binding.values.value(QStringLiteral("TypeId%1").arg(i), QString()));
      info = record;
    }
    return OfficeReply(true, QString(), Null(),
                       {{"DriveInfo", info}, {"DriverState", QVariantMap{{"BindingStateId", binding.state}}}});
  });
  RouteMethods(service, "GET", "/api/DriverApi/GetResultAudit", [state, knownUser](const SimRequest& r) {
    const QString user = knownUser(r);
    return AuditReply(user.isEmpty() || !state->HasDriver(user) ? nullptr : &state->Driver(user));
  });
  RouteMethods(service, "POST", "/api/DriverApi/PostUpdate", [state, driver, knownUser](const SimRequest& r) {
    const QString user = knownUser(r);
    if (user.isEmpty() || !state->HasDriver(user) || state->Driver(user).state != 2)
      return OfficeReply(false, QStringLiteral("当前没有需要修改的驾驶证信息"));
    const QVariantMap photos = ApplyCorrection(*driver, *state, user, r, state->Driver(user));
    return OfficeReply(true, QStringLiteral("提交成功，请等待审核"), Null(), photos);
  });

  // Vehicles, keyed by plate.
  RouteMethods(service, "POST", "/api/VehicleApi/PostVehicle", [state, vehicle, knownUser, systemCount](const SimRequest& r) {
    const QString user = knownUser(r);
    const QString plate = r.Query(QStringLiteral("plateNumber"));
    if (user.isEmpty()) return OfficeReply(false, QStringLiteral("账号不存在"));
    if (plate.isEmpty()) return OfficeReply(false, QStringLiteral("号牌号码不能为空"));
    auto& vehicles = state->Vehicles(user);
    // An existing plate may be sent again only when rejected (2) or in state 4.
    if (vehicles.contains(plate) && vehicles[plate].state != 2 && vehicles[plate].state != 4)
      return OfficeReply(false, QStringLiteral("该车辆已绑定，请勿重复提交"));
    // The cap applies to new plates only. With SystemCount 3 and three plates bound, a fourth
    // plate is refused, while a rejected one may still be resent.
    if (!vehicles.contains(plate) && vehicles.size() >= systemCount)
      return OfficeReply(false, QStringLiteral("最多只能绑定%1辆机动车").arg(systemCount));
    SimState::Binding draft = vehicles.value(plate);
    draft.values.insert(QStringLiteral("PlateNumber"), plate);
    const QVariantMap photos = vehicle->Apply(*state, user, r, draft);
    // Set again after Apply, so a PlateNumber in the body cannot replace the plate from the query.
    draft.values.insert(QStringLiteral("PlateNumber"), plate);
    if (const QString missing = MissingOf(draft, {"NoPlateTypeId", "Vin", "EngineId", "VehicleLicenseImgUrl",
                                                  "VehicleLicenseBackupImgUrl"});
        !missing.isEmpty())
      return OfficeReply(false, QStringLiteral("请完整填写车辆信息（%1）").arg(missing));
    // The binding is stored only after every check passes, so a refused first submission leaves no
    // entry.
    Examination::Submitted(draft);
    vehicles.insert(plate, draft);
    return OfficeReply(true, QStringLiteral("提交成功，请等待审核"), Null(), photos);
  });
  RouteMethods(service, "POST", "/api/VehicleApi/GetVehicles", [state, vehicle, knownUser](const SimRequest& r) {
    const QString user = knownUser(r);
    if (user.isEmpty()) return OfficeReply(false, QStringLiteral("账号不存在"));
    // A plate the client did not list maps to an empty string, which never equals a version
    // number, so its full record is sent.
    QMap<QString, QString> known;  // plate -> version the client holds
    for (const QVariant& item : r.JsonBody().value(QStringLiteral("VersionDatas")).toList()) {
      const QVariantMap entry = item.toMap();
      known.insert(TextOf(entry.value(QStringLiteral("plateNumber"))), TextOf(entry.value(QStringLiteral("Version"))));
    }
    QVariantList infoData;
    QVariantList stateData;
    auto& vehicles = state->Vehicles(user);
    for (auto it = vehicles.begin(); it != vehicles.end(); ++it) {
      // Every listing ticks every vehicle of the user, so repeated listings move all waiting
      // vehicles toward a decision.
      vehicle->Tick(it.value());
      if (known.value(it.key()) == QString::number(it.value().version))
        stateData.append(QVariantMap{{"PlateNumber", it.key()}, {"BindingStateId", it.value().state}});
      else
        infoData.append(vehicle->Record(it.value()));
    }
    return OfficeReply(true, QString(), Null(), {{"InfoData", infoData}, {"StateData", stateData}});
  });
  RouteMethods(service, "GET", "/api/VehicleApi/GetResultAudit", [state, knownUser](const SimRequest& r) {
    const QString user = knownUser(r);
    const QString plate = r.Query(QStringLiteral("plateNumber"));
    if (user.isEmpty() || !state->Vehicles(user).contains(plate)) return OfficeReply(false, QStringLiteral("车辆不存在"));
    return AuditReply(&state->Vehicles(user)[plate]);
  });
  RouteMethods(service, "POST", "/api/VehicleApi/PostUpdate", [state, vehicle, knownUser](const SimRequest& r) {
    const QString user = knownUser(r);
    const QString oldPlate = r.Query(QStringLiteral("plateNumber"));
    auto& vehicles = state->Vehicles(user);
    if (user.isEmpty() || !vehicles.contains(oldPlate) || vehicles[oldPlate].state != 2)
      return OfficeReply(false, QStringLiteral("当前没有需要修改的车辆信息"));
    // Taken out, corrected, then inserted again under the PlateNumber in its values, so a
    // corrected plate moves the entry to the new key.
    SimState::Binding binding = vehicles.take(oldPlate);
    const QVariantMap photos = ApplyCorrection(*vehicle, *state, user, r, binding);
    vehicles.insert(TextOf(binding.values.value(QStringLiteral("PlateNumber"), oldPlate)), binding);
    return OfficeReply(true, QStringLiteral("提交成功，请等待审核"), Null(), photos);
  });
  RouteMethods(service, "GET", "/api/VehicleApi/GetVehicleCount", [state, knownUser, systemCount](const SimRequest& r) {
    const QString user = knownUser(r);
    const int count = user.isEmpty() ? 0 : static_cast<int>(state->Vehicles(user).size());
    // The reply's success flag is false at the limit and for an unknown user, and it still carries
    // both counts.
    const bool canAdd = !user.isEmpty() && count < systemCount;
    return OfficeReply(canAdd, canAdd ? QString() : QStringLiteral("最多只能绑定%1辆机动车").arg(systemCount), Null(),
                       {{"BindingCount", count}, {"SystemCount", systemCount}});
  });

  // Back-office switch for testers: decides an examination now.
  // /sim/examine?userName=..&binding=personal|driver|vehicle[&plateNumber=..][&reject=IsVin,IsRegoDate]
  RouteMethods(service, "GET,POST", "/sim/examine", [state, personal, driver, vehicle](const SimRequest& r) {
    const QString user = r.Query(QStringLiteral("userName"));
    const QString kind = r.Query(QStringLiteral("binding"));
    // Comma-separated flags, with empty parts dropped. An empty or missing "reject" forces
    // nothing, and the rules still apply.
    const QStringList rejections = r.Query(QStringLiteral("reject")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    SimState::Binding* binding = nullptr;
    const Examination* exam = nullptr;
    if (kind == QLatin1String("personal") && state->HasPersonal(user)) {
      binding = &state->Personal(user);
      exam = personal.get();
    } else if (kind == QLatin1String("driver") && state->HasDriver(user)) {
      binding = &state->Driver(user);
      exam = driver.get();
    } else if (kind == QLatin1String("vehicle") && state->Vehicles(user).contains(r.Query(QStringLiteral("plateNumber")))) {
      binding = &state->Vehicles(user)[r.Query(QStringLiteral("plateNumber"))];
      exam = vehicle.get();
    }
    // Any submitted binding can be decided, including one already decided, which gets a fresh
    // audit and version.
    if (!binding || binding->state == 0) return OfficeReply(false, QStringLiteral("没有可审核的记录"));
    exam->Decide(*binding, rejections);
    return OfficeReply(true, QString(), binding->audit, {{"BindingStateId", binding->state}});
  });
}

}  // namespace platform
