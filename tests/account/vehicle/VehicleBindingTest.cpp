/*
 * Drives the vehicle binding flow of VehicleDataProcessingObject, with replies set per path
 * through Override, and checks what each step sends and what it leaves in the vehicle information
 * table. The fixture fills the shared VehicleInfoDataModel and starts a status sync through
 * GetVehicleStatus with a BindingRecorder as delegate. It reads back the logged-in account's rows,
 * and StoreRow seeds rows directly so a test can start from a known binding state. The first test
 * runs submission, sync, examination, audit and correction in that order because each step reads
 * what the one before stored. The sync reads the version written at submission, and the correction
 * reads the old plate and the rejected flags set by the audit.
 */
#include <QImage>

#include "platform/core/Values.h"
#include "shell/PublicFunction.h"
#include "store/VehicleinformationTableObject.h"
#include "tests/account/BindingDataTest.h"

namespace {

// Paths of the three vehicle endpoints; LastRequest and Override are keyed on them.
const QString kPostVehicle = QStringLiteral("/api/VehicleApi/PostVehicle");
const QString kGetVehicles = QStringLiteral("/api/VehicleApi/GetVehicles");
const QString kPostUpdate = QStringLiteral("/api/VehicleApi/PostUpdate");
const QString kNewPlate = QStringLiteral("吉A54321");
const QString kSamplePlate = QStringLiteral("苏A12345");

class VehicleBindingTest : public BindingDataTest {
 protected:
  // Callers discard the returned pointer, because submission and correction read this same shared
  // model, so filling it is the whole effect; Type 2 is what later arrives as the NoPlateTypeId
  // part and the VehicleType column.
  std::shared_ptr<VehicleInfoDataModel> FillVehicle() {
    auto model = VehicleInfoDataModel::ShareVehicleInfoDataModel();
    model->Type = 2;
    model->Number = kNewPlate;
    model->UseNature = 1;
    model->CarModel = QStringLiteral("星河牌XH7160");
    model->IdentificationNumber = QStringLiteral("123456");
    model->EngineNumber = QStringLiteral("654321");
    model->RegistrationDate = QStringLiteral("2019-09-09");
    model->OriginalImage = Photo(Qt::gray);
    model->CopyImage = Photo(Qt::darkBlue);
    return model;
  }
  // A sync that returns without telling the recorder fails the calling test here rather than at a
  // later row check; the returned recorder holds the rows handed to the delegate.
  std::shared_ptr<BindingRecorder> Sync() {
    auto recorder = std::make_shared<BindingRecorder>();
    VehicleDataProcessingObject::GetVehicleDataProcessingObject()->GetVehicleStatus(recorder);
    EXPECT_TRUE(Told(recorder));
    return recorder;
  }
  QList<QVariantMap> Rows() const { return VehicleinformationTableObject::SelectFromVehicleinformationTableWithaccountNumber(Account()); }
  // Returns the first row with that plate, or an empty map whose values read as empty strings, so
  // a missing row fails the comparison instead of crashing.
  static QVariantMap RowOf(const QList<QVariantMap>& rows, const QString& plate) {
    for (const QVariantMap& row : rows) {
      if (row.value("LicenseNumber").toString() == plate) return row;
    }
    return {};
  }
  // Sorted so comparisons do not depend on the order in which the table returns rows.
  static QStringList Plates(const QList<QVariantMap>& rows) {
    QStringList plates;
    for (const QVariantMap& row : rows) plates << row.value("LicenseNumber").toString();
    plates.sort();
    return plates;
  }
  // Creates the table first so seeding works before any sync has run; the fixed values (code
  // 111111, engine 222222, the two old photo paths) are what the sync cases expect to survive when
  // a reply leaves them out.
  static void StoreRow(const QString& account, const QString& plate, int isbound, int version) {
    VehicleinformationTableObject::CreateVehicleinformationTable();
    VehicleinformationTableObject::InsertIntoVehicleinformationTable(
        {{"AccountNumber", account}, {"LicenseNumber", plate}, {"VehicleType", "2"}, {"UseNature", "1"},
         {"BrandModel", "旧型号"}, {"VehicleCode", "111111"}, {"EngineId", "222222"}, {"RegistrationDate", "2015-01-01"},
         {"drivingFronphoto", "/Upload/front-old.jpg"}, {"drivingNegativephoto", "/Upload/back-old.jpg"},
         {"Isbound", isbound}, {"VersionNumber", version}});
  }
};

TEST_F(VehicleBindingTest, VehicleIsSubmittedSyncedRejectedAndItsPlateCorrectedInPlace) {
  LogIn(kWang);
  FillVehicle();
  auto processing = VehicleDataProcessingObject::GetVehicleDataProcessingObject();
  auto submitted = std::make_shared<BindingRecorder>();
  // The submission reads the model filled above, and exactly one delegate call is expected.
  processing->SubVehicleBindingDataWithDelegate(submitted);
  ASSERT_TRUE(Told(submitted));
  ASSERT_EQ(submitted->calls, QStringList{"SubVehicleBindingFinish"});
  ASSERT_TRUE(platform::BoolValue(submitted->reply.value("IsSuccess"))) << submitted->reply.value("Message").toString().toStdString();
  const platform::SimRequest post = LastRequest(kPostVehicle);
  EXPECT_EQ(post.Query("userName"), kWang);
  EXPECT_EQ(post.Query("plateNumber"), kNewPlate);
  // Only the form's text fields go as text parts, listed in name order; the plate and user travel
  // in the query instead.
  EXPECT_EQ(TextPartNames(post), QStringList({"EngineId", "NoPlateTypeId", "RegoDate", "VehicleModel", "VehicleUsageTypeId", "Vin"}));
  EXPECT_EQ(post.Part("NoPlateTypeId")->body.trimmed(), "2");
  EXPECT_EQ(ImagePartNames(post), QStringList({"VehicleLicenseBackupImgUrl", "VehicleLicenseImgUrl"}));

  // A fresh submission is stored at state 0 with version 1, and its front photo column holds the
  // path the reply returned, which also loads as a locally saved image.
  QVariantMap row = RowOf(Rows(), kNewPlate);
  EXPECT_EQ(row.value("Isbound").toString(), "0");
  EXPECT_EQ(row.value("VersionNumber").toString(), "1");
  EXPECT_EQ(row.value("VehicleType").toString(), "2");
  const QString front = platform::TextOf(submitted->reply.value("VehicleLicenseImgUrl"));
  EXPECT_EQ(row.value("drivingFronphoto").toString(), front);
  EXPECT_TRUE(PublicFunction::LoadLocalImage(front).has_value());
  EXPECT_TRUE(PublicFunction::LoadLocalImage(platform::TextOf(submitted->reply.value("VehicleLicenseBackupImgUrl"))).has_value());

  EXPECT_EQ(announced, (QList<QVariantMap>{{{"binding", "vehicle"}, {"account", kWang}, {"plateNumber", kNewPlate}}}));

  auto synced = Sync();
  // The sync reports each stored plate with its stored version, here the 1 written at submission,
  // sent as text.
  EXPECT_EQ(LastRequest(kGetVehicles).JsonBody().value("VersionDatas").toList(),
            QVariantList{QVariantMap({{"plateNumber", kNewPlate}, {"Version", "1"}})});
  EXPECT_EQ(RowOf(synced->rows, kNewPlate).value("Isbound").toString(), "1");

  // Rejects the VIN and plate of this vehicle; the next sync brings state 2 into the table.
  Examine("vehicle", {"IsVin", "IsPlateNumber"}, kNewPlate);
  Sync();
  EXPECT_EQ(RowOf(Rows(), kNewPlate).value("Isbound").toString(), "2");

  auto audit = std::make_shared<BindingRecorder>();
  // The audit keeps the plate it was asked about and the examination flags; the correction below
  // names the binding by that plate and sends only the rejected fields.
  processing->GetVehicleBindStatusResult(audit, kNewPlate);
  ASSERT_TRUE(Told(audit));
  EXPECT_EQ(processing->FOldplateNumber, kNewPlate);
  ASSERT_TRUE(processing->FVehicleBindStatusResultDict.has_value());

  // The model name changed here is neither sent nor stored, while the new plate and code, both
  // rejected, are.
  auto model = VehicleInfoDataModel::ShareVehicleInfoDataModel();
  model->Number = QStringLiteral("吉A54322");
  model->IdentificationNumber = QStringLiteral("765432");
  model->CarModel = QStringLiteral("不该发送");
  auto corrected = std::make_shared<BindingRecorder>();
  processing->UpdataVehicleBindData(corrected);
  ASSERT_TRUE(Told(corrected));
  ASSERT_TRUE(platform::BoolValue(corrected->reply.value("IsSuccess"))) << corrected->reply.value("Message").toString().toStdString();
  const platform::SimRequest update = LastRequest(kPostUpdate);
  EXPECT_EQ(update.Query("plateNumber"), kNewPlate);  // the old plate names the binding
  EXPECT_EQ(TextPartNames(update), QStringList({"PlateNumber", "Vin"}));
  EXPECT_EQ(QString::fromUtf8(update.Part("PlateNumber")->body.trimmed()), QStringLiteral("吉A54322"));
  EXPECT_TRUE(ImagePartNames(update).isEmpty());

  // The row keeps its id and state 2; only the plate and code columns change.
  const QList<QVariantMap> rows = Rows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows.first().value("LicenseNumber").toString(), QStringLiteral("吉A54322"));
  EXPECT_EQ(rows.first().value("Vehicleid"), row.value("Vehicleid"));  // renamed in place
  EXPECT_EQ(rows.first().value("VehicleCode").toString(), "765432");
  EXPECT_EQ(rows.first().value("BrandModel").toString(), QStringLiteral("星河牌XH7160"));
  EXPECT_EQ(rows.first().value("Isbound").toString(), "2");
  EXPECT_TRUE(lines.filter("Vehicleinformation_table---").size() == 1);
  // The correction is announced under the plate it was asked for.
  ASSERT_EQ(announced.size(), 2);
  EXPECT_EQ(announced.last(), (QVariantMap{{"binding", "vehicle"}, {"account", kWang}, {"plateNumber", kNewPlate}}));

  // The stand-in keeps the binding under the new plate: the next sync finds the row there.
  Sync();
  EXPECT_EQ(Plates(Rows()), QStringList{"吉A54322"});
  EXPECT_EQ(RowOf(Rows(), "吉A54322").value("Isbound").toString(), "1");
}

TEST_F(VehicleBindingTest, SyncAppliesEachReplyShapeAndAlwaysTellsTheAsker) {
  LogIn(kZhang);
  const QString kept = QStringLiteral("吉A11111");
  // A full record for the sample plate only, so the kept plate is absent from it.
  const QVariantMap record{{"PlateNumber", kSamplePlate}, {"NoPlateTypeId", 2}, {"VehicleUsageTypeId", 2},
                           {"VehicleModel", "新型号"}, {"Vin", "999999"}, {"EngineId", platform::Null()},
                           {"RegoDate", "2016-03-18"}, {"VehicleLicenseImgUrl", ""}, {"BindingStateId", 3}, {"Version", 6}};
  // A state entry carries only plate and state, so applied alone it leaves code and version as
  // stored.
  const QVariantMap state{{"PlateNumber", kSamplePlate}, {"BindingStateId", 2}};
  using platform::SimResponse;
  // Builds a successful JSON reply; members are inserted after IsSuccess, so each case lists only
  // the lists it varies.
  auto reply = [](std::initializer_list<std::pair<const char*, QVariant>> members) {
    QVariantMap map{{"IsSuccess", true}};
    for (const auto& [key, value] : members) map.insert(key, value);
    return SimResponse::Json(map);
  };
  struct Case {
    const char* name;
    SimResponse response;
    QStringList plates;  // the account's plates afterwards
    QString vin;         // of the sample plate
    QString isbound;
    QString version;
  };
  // When either list is present, plates it does not name are removed, which is why the kept plate
  // goes in the first four cases; with no list, a refusal or a dropped connection the table stays
  // as seeded. In the third case the record is applied and then the state, so state 2 replaces the
  // record's 3 while code 999999 and version 6 stay.
  const Case cases[] = {
      {"full record", reply({{"InfoData", QVariantList{record}}}), {kSamplePlate}, "999999", "3", "6"},
      {"state only", reply({{"StateData", QVariantList{state}}}), {kSamplePlate}, "111111", "2", "4"},
      {"both, the state winning", reply({{"InfoData", QVariantList{record}}, {"StateData", QVariantList{state}}}),
       {kSamplePlate}, "999999", "2", "6"},
      {"empty lists remove every plate", reply({{"InfoData", QVariantList{}}, {"StateData", platform::Null()}}), {}, "", "", ""},
      {"neither list: nothing is removed", reply({{"InfoData", platform::Null()}}), {kSamplePlate, kept}, "111111", "1", "4"},
      {"refused", SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"InfoData", QVariantList{}}}), {kSamplePlate, kept},
       "111111", "1", "4"},
      {"dropped connection", SimResponse::Dropped(), {kSamplePlate, kept}, "111111", "1", "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same two seeded rows (sample plate at state 1 version 4, kept
    // plate at state 1 version 2).
    VehicleinformationTableObject::DeleteFromVehicleinformationTable(kZhang);
    StoreRow(kZhang, kSamplePlate, 1, 4);
    StoreRow(kZhang, kept, 1, 2);
    service->Override(kGetVehicles, c.response);
    auto recorder = Sync();
    // Every outcome, failures included, ends in exactly one GetVehicleStatusOver, and the rows
    // handed over equal what the table now holds.
    EXPECT_EQ(recorder->calls, QStringList{"GetVehicleStatusOver"});
    EXPECT_EQ(recorder->rows, Rows());
    QStringList expected = c.plates;
    expected.sort();
    EXPECT_EQ(Plates(recorder->rows), expected);
    // Cases that remove the sample plate leave no row to inspect.
    if (c.vin.isEmpty()) continue;
    const QVariantMap row = RowOf(recorder->rows, kSamplePlate);
    EXPECT_EQ(row.value("VehicleCode").toString(), c.vin);
    EXPECT_EQ(row.value("Isbound").toString(), c.isbound);
    EXPECT_EQ(row.value("VersionNumber").toString(), c.version);
    // Null or empty values of the record keep the stored columns.
    EXPECT_EQ(row.value("EngineId").toString(), "222222");
    EXPECT_EQ(row.value("drivingFronphoto").toString(), "/Upload/front-old.jpg");
  }
}

TEST_F(VehicleBindingTest, SampleAccountSyncStoresItsVehicleBesideAnotherAccountsRowOfThatPlate) {
  StoreRow(kWang, kSamplePlate, 2, 1);  // left on this device by the other account
  LogIn(kZhang);
  auto recorder = Sync();
  // kWang's row is not reported for kZhang: the version list is empty, so rows are told apart by
  // account as well as plate.
  EXPECT_EQ(LastRequest(kGetVehicles).JsonBody().value("VersionDatas").toList(), QVariantList{});
  ASSERT_EQ(recorder->rows.size(), 1);
  EXPECT_EQ(recorder->rows.first().value("LicenseNumber").toString(), kSamplePlate);
  // State 3 comes from the service's record for this account; the count is 1 for that state-3 row
  // and, below, 0 for kWang's untouched state-2 row.
  EXPECT_EQ(recorder->rows.first().value("Isbound").toString(), "3");
  EXPECT_EQ(VehicleDataProcessingObject::GetVehicleDataCountWithAccountNumber(kZhang), 1);

  const auto other = VehicleinformationTableObject::SelectFromVehicleinformationTableWithaccountNumber(kWang);
  ASSERT_EQ(other.size(), 1);
  EXPECT_EQ(other.first().value("Isbound").toString(), "2");
  EXPECT_EQ(VehicleDataProcessingObject::GetVehicleDataCountWithAccountNumber(kWang), 0);
}

TEST_F(VehicleBindingTest, TwoSyncsUnderWayEachStoreUnderTheAskingAccount) {
  LogIn(kZhang);
  auto processing = VehicleDataProcessingObject::GetVehicleDataProcessingObject();
  auto first = std::make_shared<BindingRecorder>();
  auto second = std::make_shared<BindingRecorder>();
  processing->GetVehicleStatus(first);
  processing->GetVehicleStatus(second);
  // Waiting on the second and then settling shows the first delegate is not called at all, though
  // both requests went out and the rows land under kZhang only.
  ASSERT_TRUE(Told(second));
  Settle();
  EXPECT_TRUE(first->calls.isEmpty());
  EXPECT_EQ(service->RequestsTo(kGetVehicles).size(), 2u);
  EXPECT_EQ(Plates(Rows()), QStringList{kSamplePlate});
  EXPECT_TRUE(VehicleinformationTableObject::SelectFromVehicleinformationTableWithaccountNumber(QString()).isEmpty());
}

TEST_F(VehicleBindingTest, ASyncAnsweredAfterALogOutStoresNothing) {
  LogIn(kZhang);
  service->Override(kGetVehicles, [](const platform::SimRequest&) {
    platform::SimResponse response = platform::SimResponse::Json(QVariantMap{
        {"IsSuccess", true},
        {"InfoData", QVariantList{QVariantMap{{"PlateNumber", kSamplePlate}, {"NoPlateTypeId", 2}, {"Vin", "999999"},
                                              {"BindingStateId", 3}, {"Version", 6}}}}});
    // Delays the reply so it arrives after the logout below.
    response.delaySeconds = 2;
    return response;
  });
  auto recorder = std::make_shared<BindingRecorder>();
  VehicleDataProcessingObject::GetVehicleDataProcessingObject()->GetVehicleStatus(recorder);
  user->LoginOut();
  // A predicate that stays false runs the loop for its whole limit of 5, past the 2-second delay,
  // so the late reply is handled before the checks.
  testing_support::RunUntil([] { return false; }, 5);
  EXPECT_TRUE(recorder->calls.isEmpty());
  // Neither the logged-out account nor an empty account name gets the reply's row.
  EXPECT_TRUE(VehicleinformationTableObject::SelectFromVehicleinformationTableWithaccountNumber(kZhang).isEmpty());
  EXPECT_TRUE(VehicleinformationTableObject::SelectFromVehicleinformationTableWithaccountNumber(QString()).isEmpty());
}

TEST_F(VehicleBindingTest, CorrectionOfTheBackPhotoAloneSendsOneImageAndTouchesOneColumn) {
  LogIn(kZhang);
  StoreRow(kZhang, kSamplePlate, 2, 4);
  const QVariantMap before = RowOf(Rows(), kSamplePlate);
  FillVehicle();
  auto processing = VehicleDataProcessingObject::GetVehicleDataProcessingObject();
  // Set directly in place of an audit; this plate names the binding in the query.
  processing->FOldplateNumber = kSamplePlate;
  // FillVehicle changed every field, but only IsVehiclePic34 is false, so the request carries the
  // back photo alone, no text parts, and the table changes only drivingNegativephoto.
  processing->FVehicleBindStatusResultDict =
      QVariantMap{{"IsNoPlateTypeId", true}, {"IsPlateNumber", true}, {"IsVehicleUsageTypeId", true}, {"IsVehicleModel", true},
                  {"IsVin", true}, {"IsEngineId", true}, {"IsRegoDate", true}, {"IsVehiclePic12", true}, {"IsVehiclePic34", false}};
  service->Override(kPostUpdate, platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"VehicleLicenseBackupImgUrl", "/Upload/back-new.jpg"}}));
  auto recorder = std::make_shared<BindingRecorder>();
  processing->UpdataVehicleBindData(recorder);
  ASSERT_TRUE(Told(recorder));
  const platform::SimRequest update = LastRequest(kPostUpdate);
  EXPECT_EQ(update.Query("plateNumber"), kSamplePlate);
  EXPECT_TRUE(TextPartNames(update).isEmpty());
  EXPECT_EQ(ImagePartNames(update), QStringList{"VehicleLicenseBackupImgUrl"});
  const QVariantMap after = RowOf(Rows(), kSamplePlate);
  // Every column of the earlier row is compared, so any other column the correction wrote fails
  // with its name.
  for (auto it = before.begin(); it != before.end(); ++it) {
    if (it.key() == "drivingNegativephoto")
      EXPECT_EQ(after.value(it.key()).toString(), "/Upload/back-new.jpg");
    else
      EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
  }
  EXPECT_TRUE(PublicFunction::LoadLocalImage("/Upload/back-new.jpg").has_value());
}

TEST_F(VehicleBindingTest, ResubmittedPlateReplacesItsRow) {
  LogIn(kZhang);
  StoreRow(kZhang, kNewPlate, 4, 3);  // unbound earlier
  FillVehicle();
  // The reply gives a front photo path and a null back path.
  service->Override(kPostVehicle, platform::SimResponse::Json(QVariantMap{
                                       {"IsSuccess", true}, {"VehicleLicenseImgUrl", "/Upload/f.jpg"}, {"VehicleLicenseBackupImgUrl", platform::Null()}}));
  auto recorder = std::make_shared<BindingRecorder>();
  VehicleDataProcessingObject::GetVehicleDataProcessingObject()->SubVehicleBindingDataWithDelegate(recorder);
  ASSERT_TRUE(Told(recorder));
  // The earlier unbound row (state 4, version 3) is replaced, not duplicated: one row, at state 0
  // and version 1.
  const QList<QVariantMap> rows = Rows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows.first().value("Isbound").toString(), "0");
  EXPECT_EQ(rows.first().value("VersionNumber").toString(), "1");
  EXPECT_EQ(rows.first().value("drivingFronphoto").toString(), "/Upload/f.jpg");
  EXPECT_EQ(rows.first().value("drivingNegativephoto").toString(), "");  // no path in the reply: no column, no file
  // Lookup by plate finds that same row by its id.
  EXPECT_EQ(VehicleDataProcessingObject::GetVehicleDataWithPlateNumber(kNewPlate).value_or(QVariantMap()).value("Vehicleid"),
            rows.first().value("Vehicleid"));
}

}  // namespace
