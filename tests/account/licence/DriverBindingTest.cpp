/*
 * Tests how a driver-licence binding is submitted, synced from the service, corrected and stored
 * in the account's Driverinformation table rows. The fixture fills the shared DriverInfoDataModel
 * and runs GetDriverStatus to completion. It can also write a stored row with known columns
 * (version 4, Isbound 1, an old photo path), which each case can override. The tests check the
 * bodies sent to the three DriverApi paths, the row columns left behind, the announcements made
 * after submit and correction, and the console log. They also check how a pending answer behaves
 * when the instance is released, the asker is replaced or the account logs out.
 */
#include <QFile>
#include <QImage>

#include "platform/core/Paths.h"
#include "platform/core/Values.h"
#include "shell/PublicFunction.h"
#include "store/DriverinformationTableObject.h"
#include "tests/account/BindingDataTest.h"

namespace {

const QString kPostDriver = QStringLiteral("/api/DriverApi/PostDriver");
const QString kGetDriver = QStringLiteral("/api/DriverApi/GetDriver");
const QString kPostUpdate = QStringLiteral("/api/DriverApi/PostUpdate");
const QString kLicence = QStringLiteral("990102199003074573");

class DriverBindingTest : public BindingDataTest {
 protected:
  // Fills every field the submit sends, with the photo from Photo, and returns the shared model so
  // a case can change it further.
  std::shared_ptr<DriverInfoDataModel> FillLicence() {
    auto model = DriverInfoDataModel::ShareDriverInfoDataModel();
    model->Number = kLicence;
    model->FileNumber = QStringLiteral("990100654321");
    model->RegistrationDate = QStringLiteral("2020-06-01");
    model->CarType = QStringLiteral("C1");
    model->AddOneCarType = QStringLiteral("D");
    model->DriverImgUrl = Photo(Qt::darkGreen);
    return model;
  }
  std::shared_ptr<BindingRecorder> Sync() {
    auto recorder = std::make_shared<BindingRecorder>();
    DriverDataProcessingObject::GetDriverDataProcessingObject()->GetDriverStatus(recorder);
    // Fails the test if the delegate is not told, yet still returns the recorder so the caller can
    // inspect it.
    EXPECT_TRUE(Told(recorder));
    return recorder;
  }
  QList<QVariantMap> Rows() const { return DriverinformationTableObject::SelectFromDriverinformationTableWithID(Account()); }
  // Expects exactly one row for the account. With none it returns an empty map, so later column
  // reads give empty strings instead of failing on first().
  QVariantMap Row() const {
    const auto rows = Rows();
    EXPECT_EQ(rows.size(), 1);
    return rows.isEmpty() ? QVariantMap() : rows.first();
  }
  void StoreRow(const QVariantMap& columns) {
    // The defaults describe a bound licence at version 4 with an old photo. The given columns
    // replace them key by key before the insert.
    QVariantMap row{{"AccountNumber", Account()}, {"DriverNumber", kLicence}, {"ArchivesID", "990100654321"},
                    {"LicensingDate", "2020-06-01"}, {"QuasiDriving1", "C1"}, {"Driverphoto", "/Upload/old.jpg"},
                    {"Isbound", 1}, {"VersionNumber", 4}};
    for (auto it = columns.begin(); it != columns.end(); ++it) row.insert(it.key(), it.value());
    DriverinformationTableObject::CreateDriverinformationTable();
    DriverinformationTableObject::InsertIntoDriverinformationTable(row);
  }
};

TEST_F(DriverBindingTest, LicenceIsSubmittedSyncedRejectedAndOnlyTheFileNumberResent) {
  LogIn(kWang);
  FillLicence();
  auto processing = DriverDataProcessingObject::GetDriverDataProcessingObject();
  auto submitted = std::make_shared<BindingRecorder>();
  processing->SubDriverBindingDataWithDelegate(submitted);
  ASSERT_TRUE(Told(submitted));
  ASSERT_EQ(submitted->calls, QStringList{"SubDriverBindingFinish"});
  const platform::SimRequest post = LastRequest(kPostDriver);
  EXPECT_EQ(TextPartNames(post), QStringList({"DocId", "Number", "TypeId1", "TypeId2", "TypeId3", "TypeId4", "ValidDate"}));
  EXPECT_EQ(post.Part("TypeId3")->body.trimmed(), "");  // unchosen types go as empty texts
  EXPECT_EQ(ImagePartNames(post), QStringList{"DriverImgUrl"});

  // After the submit the row starts over at version 1 with Isbound 0. It takes AddOneCarType as
  // QuasiDriving2 and stores the photo path the reply returned, whose image is saved locally.
  QVariantMap row = Row();
  EXPECT_EQ(row.value("Isbound").toString(), "0");
  EXPECT_EQ(row.value("VersionNumber").toString(), "1");
  EXPECT_EQ(row.value("QuasiDriving2").toString(), "D");
  EXPECT_EQ(row.value("QuasiDriving3").toString(), "");
  const QString photo = platform::TextOf(submitted->reply.value("DriverImgUrl"));
  EXPECT_EQ(row.value("Driverphoto").toString(), photo);
  EXPECT_TRUE(PublicFunction::LoadLocalImage(photo).has_value());

  EXPECT_EQ(announced, (QList<QVariantMap>{{{"binding", "driver"}, {"account", kWang}}}));

  // The sync sends the stored version, 1, and the answer moves Isbound to 1.
  auto synced = Sync();
  EXPECT_EQ(LastRequest(kGetDriver).Query("version"), "1");
  ASSERT_EQ(synced->rows.size(), 1);
  EXPECT_EQ(synced->rows.first().value("Isbound").toString(), "1");

  // Submitted again while under examination: refused, and nothing is announced.
  auto refused = std::make_shared<BindingRecorder>();
  processing->SubDriverBindingDataWithDelegate(refused);
  ASSERT_TRUE(Told(refused));
  EXPECT_FALSE(platform::BoolValue(refused->reply.value("IsSuccess")));
  EXPECT_EQ(announced.size(), 1);

  // Rejecting only IsDocId moves the synced state to 2. The kept audit result then limits the
  // correction to the file number.
  Examine("driver", {"IsDocId"});
  Sync();
  EXPECT_EQ(Row().value("Isbound").toString(), "2");

  auto audit = std::make_shared<BindingRecorder>();
  processing->GetDriverBindStatusResult(audit);
  ASSERT_TRUE(Told(audit));
  ASSERT_TRUE(processing->FDriverBindStatusResultDict.has_value());

  auto model = DriverInfoDataModel::ShareDriverInfoDataModel();
  model->FileNumber = QStringLiteral("990100777777");
  // The changed Number is neither sent nor stored, since its flag was not rejected. Only
  // ArchivesID changes in the row, and the photo keeps the submitted path.
  model->Number = QStringLiteral("不该发送");
  auto corrected = std::make_shared<BindingRecorder>();
  processing->UpdataDriverBindData(corrected);
  ASSERT_TRUE(Told(corrected));
  ASSERT_EQ(corrected->calls, QStringList{"UpdataDriverBindDataFinish"});
  EXPECT_TRUE(platform::BoolValue(corrected->reply.value("IsSuccess")));
  const platform::SimRequest update = LastRequest(kPostUpdate);
  EXPECT_EQ(TextPartNames(update), QStringList{"DocId"});
  EXPECT_TRUE(ImagePartNames(update).isEmpty());
  row = Row();
  EXPECT_EQ(row.value("ArchivesID").toString(), "990100777777");
  EXPECT_EQ(row.value("DriverNumber").toString(), kLicence);
  EXPECT_EQ(row.value("Isbound").toString(), "2");
  EXPECT_EQ(row.value("Driverphoto").toString(), photo);
  ASSERT_EQ(announced.size(), 2);
  EXPECT_EQ(announced.last(), (QVariantMap{{"binding", "driver"}, {"account", kWang}}));
}

TEST_F(DriverBindingTest, SampleAccountSyncStoresItsApprovedLicence) {
  LogIn(kZhang);
  auto recorder = Sync();
  // With no stored row, the sync asks for version 0.
  EXPECT_EQ(LastRequest(kGetDriver).Query("version"), "0");
  ASSERT_EQ(recorder->rows.size(), 1);
  const QVariantMap row = recorder->rows.first();
  EXPECT_EQ(row.value("Isbound").toString(), "3");
  EXPECT_EQ(row.value("QuasiDriving1").toString(), "C1");
  EXPECT_FALSE(row.value("Driverphoto").toString().isEmpty());
  EXPECT_EQ(row.value("AccountNumber").toString(), kZhang);
}

TEST_F(DriverBindingTest, SyncAppliesEachReplyShapeAndAlwaysTellsTheAsker) {
  LogIn(kZhang);
  // The record differs from the stored row in DocId, state and version, so each case shows which
  // source set those columns.
  const QVariantMap record{{"Number", kLicence}, {"ValidDate", "2021-01-01"}, {"DocId", "990100999999"},
                           {"TypeName1", "A1"}, {"TypeName2", platform::Null()}, {"BindingStateId", 3},
                           {"DriverImgUrl", ""}, {"Version", 9}};
  using platform::SimResponse;
  struct Case {
    const char* name;
    SimResponse response;
    int rows;          // the account's rows afterwards
    QString docId;     // ArchivesID of the row
    QString isbound;
    QString version;
  };
  // DriveInfo sets the record's DocId and Version, while DriverState sets only Isbound and wins
  // over the record's state when both come. A refusal, a null record or a dropped connection leave
  // the row as stored, and error 004 deletes it.
  const Case cases[] = {
      {"full record", SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"DriveInfo", record}}), 1, "990100999999", "3", "9"},
      {"state only", SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"DriverState", QVariantMap{{"BindingStateId", 2}}}}), 1,
       "990100654321", "2", "4"},
      {"both, the state winning",
       SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"DriveInfo", record}, {"DriverState", QVariantMap{{"BindingStateId", 2}}}}),
       1, "990100999999", "2", "9"},
      {"neither", SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"DriveInfo", platform::Null()}}), 1, "990100654321", "1", "4"},
      {"refused", SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"ErrorCode", "001"}, {"DriveInfo", record}}), 1,
       "990100654321", "1", "4"},
      {"no licence (004)", SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"ErrorCode", "004"}}), 0, "", "", ""},
      {"dropped connection", SimResponse::Dropped(), 1, "990100654321", "1", "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriverinformationTableObject::DeleteFromDriverinformationTable(kZhang);
    StoreRow({});
    service->Override(kGetDriver, c.response);
    auto recorder = Sync();
    // Every reply shape, failures included, ends in exactly one GetDriverStatusOver, and the rows
    // handed to the delegate match the table.
    EXPECT_EQ(recorder->calls, QStringList{"GetDriverStatusOver"});
    EXPECT_EQ(LastRequest(kGetDriver).Query("version"), "4");
    EXPECT_EQ(recorder->rows, Rows());
    ASSERT_EQ(recorder->rows.size(), c.rows);
    if (c.rows == 0) continue;
    const QVariantMap row = recorder->rows.first();
    EXPECT_EQ(row.value("ArchivesID").toString(), c.docId);
    EXPECT_EQ(row.value("Isbound").toString(), c.isbound);
    EXPECT_EQ(row.value("VersionNumber").toString(), c.version);
    // A null type and an empty photo path keep the stored columns.
    EXPECT_EQ(row.value("Driverphoto").toString(), "/Upload/old.jpg");
  }
}

TEST_F(DriverBindingTest, SeveralStoredRowsAskForVersionZeroAndAreReplacedOnlyByAnAnswer) {
  LogIn(kZhang);
  // Two rows for one account make the sync ask for version 0 instead of a stored version. A
  // dropped reply keeps both rows, and only an answer replaces them with one.
  StoreRow({{"VersionNumber", 2}});
  StoreRow({{"VersionNumber", 3}});
  service->Override(kGetDriver, platform::SimResponse::Dropped());
  auto failed = Sync();
  EXPECT_EQ(LastRequest(kGetDriver).Query("version"), "0");
  EXPECT_EQ(failed->rows.size(), 2);  // a failed request loses nothing

  service->ClearOverride(kGetDriver);
  auto answered = Sync();
  EXPECT_EQ(LastRequest(kGetDriver).Query("version"), "0");
  ASSERT_EQ(answered->rows.size(), 1);
  EXPECT_EQ(answered->rows.first().value("Isbound").toString(), "3");
}

TEST_F(DriverBindingTest, CorrectionBodiesFollowTheKeptFlags) {
  LogIn(kZhang);
  // Every flag is accepted here, with IsDocId given as 1 so a number must read like true. Each
  // case copies this map and changes one key.
  const QVariantMap accepted{{"IsNumber", true}, {"IsDocId", 1}, {"IsValidDate", true}, {"IsTypeId1", true}, {"IsPic", true}};
  auto with = [&](std::initializer_list<std::pair<const char*, QVariant>> changes) {
    QVariantMap record = accepted;
    for (const auto& [key, value] : changes) record.insert(key, value);
    return std::optional<QVariantMap>(record);
  };
  struct Case {
    const char* name;
    std::optional<QVariantMap> record;
    bool fullModel;
    QStringList texts;
    QStringList images;
    QStringList changedColumns;
  };
  // Rejecting the types sends all four TypeId parts and rewrites QuasiDriving1 and QuasiDriving2
  // from the model (B1 and D over C1 and B2). With no kept result, the body follows the fields the
  // model holds, here the file number and photo.
  const Case cases[] = {
      {"photo only", with({{"IsPic", false}}), true, {}, {"DriverImgUrl"}, {"Driverphoto"}},
      {"driving types", with({{"IsTypeId1", 0}}), true, {"TypeId1", "TypeId2", "TypeId3", "TypeId4"}, {},
       {"QuasiDriving1", "QuasiDriving2"}},
      {"absent flag reads as rejected", with({{"IsValidDate", QVariant()}}), true, {"ValidDate"}, {}, {"LicensingDate"}},
      {"no kept result: only the groups the model holds", std::nullopt, false, {"DocId"}, {"DriverImgUrl"},
       {"ArchivesID", "Driverphoto"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriverinformationTableObject::DeleteFromDriverinformationTable(kZhang);
    StoreRow({{"QuasiDriving2", "B2"}});
    const QVariantMap before = Row();
    // Releasing the model first means each case starts from an empty model. FillLicence then fills
    // the shared instance, and Number, date and type are changed so any group sent without a
    // rejected flag would show in the row.
    DriverInfoDataModel::DeallocDriverInfoDataModel();
    auto model = DriverInfoDataModel::ShareDriverInfoDataModel();
    if (c.fullModel) {
      FillLicence();
      model->Number = QStringLiteral("990102199003074581");
      model->RegistrationDate = QStringLiteral("2022-02-02");
      model->CarType = QStringLiteral("B1");
    } else {
      model->FileNumber = QStringLiteral("990100121212");
      model->DriverImgUrl = Photo(Qt::magenta);
    }
    auto processing = DriverDataProcessingObject::GetDriverDataProcessingObject();
    processing->FDriverBindStatusResultDict = c.record;
    service->Override(kPostUpdate, platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"DriverImgUrl", "/Upload/new.jpg"}}));
    auto recorder = std::make_shared<BindingRecorder>();
    processing->UpdataDriverBindData(recorder);
    ASSERT_TRUE(Told(recorder));
    const platform::SimRequest update = LastRequest(kPostUpdate);
    EXPECT_EQ(update.Query("userName"), kZhang);
    EXPECT_EQ(TextPartNames(update), c.texts);
    EXPECT_EQ(ImagePartNames(update), c.images);
    const QVariantMap after = Row();
    QStringList changed;
    // Diffs every column against the snapshot and sorts the names so they can be compared with the
    // expected list.
    for (auto it = after.begin(); it != after.end(); ++it) {
      if (it.value() != before.value(it.key())) changed << it.key();
    }
    changed.sort();
    EXPECT_EQ(changed, c.changedColumns);
    // The reply's new photo path is saved locally only when an image was sent. The file is removed
    // so the next case starts without it.
    EXPECT_EQ(PublicFunction::LoadLocalImage("/Upload/new.jpg").has_value(), c.images.contains("DriverImgUrl"));
    QFile::remove(platform::LibraryFolder() + "/Photos/Upload/new.jpg");
  }
}

TEST_F(DriverBindingTest, LicenceRowsReachTheConsoleMasked) {
  LogIn(kZhang);
  StoreRow({});
  // A rejected IsDocId makes the correction write the row, and that write is what reaches the log.
  DriverDataProcessingObject::GetDriverDataProcessingObject()->FDriverBindStatusResultDict = QVariantMap{{"IsDocId", false}};
  FillLicence();
  service->Override(kPostUpdate, platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}}));
  auto recorder = std::make_shared<BindingRecorder>();
  DriverDataProcessingObject::GetDriverDataProcessingObject()->UpdataDriverBindData(recorder);
  ASSERT_TRUE(Told(recorder));
  // The one logged row shows ArchivesID as *** while QuasiDriving1 stays readable, and the licence
  // number appears in no log line.
  const QStringList rows = lines.filter("Driverinformation_table---");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_TRUE(rows.first().contains("\"ArchivesID\":\"***\""));
  EXPECT_TRUE(rows.first().contains("\"QuasiDriving1\":\"C1\""));
  EXPECT_FALSE(lines.join('\n').contains(kLicence));
}

TEST_F(DriverBindingTest, ReleasedInstanceStillReachesItsAsker) {
  LogIn(kZhang);
  // The 2-second delay keeps the request running while the shared instance is released.
  service->Override(kGetDriver, [](const platform::SimRequest&) {
    platform::SimResponse response = platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"DriverState", QVariantMap{{"BindingStateId", 3}}}});
    response.delaySeconds = 2;
    return response;
  });
  StoreRow({});
  auto recorder = std::make_shared<BindingRecorder>();
  std::weak_ptr<DriverDataProcessingObject> released;
  {
    auto processing = DriverDataProcessingObject::GetDriverDataProcessingObject();
    released = processing;
    processing->GetDriverStatus(recorder);
    DriverDataProcessingObject::DriverDataProcessingObjectdealloc();
  }
  EXPECT_FALSE(released.expired());  // the running request holds it
  ASSERT_TRUE(Told(recorder));
  EXPECT_EQ(recorder->calls, QStringList{"GetDriverStatusOver"});
  ASSERT_EQ(recorder->rows.size(), 1);
  EXPECT_EQ(recorder->rows.first().value("Isbound").toString(), "3");
  Settle();
  // After settling, the finished request no longer holds the released instance.
  EXPECT_TRUE(released.expired());
  EXPECT_EQ(recorder.use_count(), 1);  // the slot let go of the asker
}

TEST_F(DriverBindingTest, SecondCallReplacesTheAskerAndBothAnswersStoreUnderTheAskingAccount) {
  LogIn(kZhang);
  auto processing = DriverDataProcessingObject::GetDriverDataProcessingObject();
  auto first = std::make_shared<BindingRecorder>();
  auto second = std::make_shared<BindingRecorder>();
  // The second call takes over the delegate slot: only it is told, though both requests reach the
  // service.
  processing->GetDriverStatus(first);
  processing->GetDriverStatus(second);
  ASSERT_TRUE(Told(second));
  Settle();
  EXPECT_TRUE(first->calls.isEmpty());
  EXPECT_EQ(second->calls, QStringList{"GetDriverStatusOver"});
  EXPECT_EQ(service->RequestsTo(kGetDriver).size(), 2u);
  // Each answer went to the account it was asked for: one row there, none without an owner.
  ASSERT_EQ(Rows().size(), 1);
  EXPECT_EQ(Row().value("DriverNumber").toString().size(), 18);
  EXPECT_TRUE(DriverinformationTableObject::SelectFromDriverinformationTableWithID(QString()).isEmpty());
}

TEST_F(DriverBindingTest, AnAnswerForAnAccountThatLoggedOutIsDropped) {
  LogIn(kZhang);
  service->Override(kGetDriver, [](const platform::SimRequest&) {
    platform::SimResponse response = platform::SimResponse::Json(
        QVariantMap{{"IsSuccess", true},
                    {"DriveInfo", QVariantMap{{"Number", kLicence}, {"DocId", "990100654321"}, {"ValidDate", "2020-06-01"},
                                              {"TypeName1", "C1"}, {"BindingStateId", 3}, {"Version", 7}}}});
    response.delaySeconds = 2;
    return response;
  });
  auto recorder = std::make_shared<BindingRecorder>();
  DriverDataProcessingObject::GetDriverDataProcessingObject()->GetDriverStatus(recorder);
  // Logs out before the delayed answer arrives. The loop then runs with a predicate that never
  // holds, so the answer has time to come in.
  user->LoginOut();
  testing_support::RunUntil([] { return false; }, 5);
  // The dropped answer neither tells the asker nor stores a row under the old account or under an
  // empty one.
  EXPECT_TRUE(recorder->calls.isEmpty());
  EXPECT_TRUE(DriverinformationTableObject::SelectFromDriverinformationTableWithID(kZhang).isEmpty());
  EXPECT_TRUE(DriverinformationTableObject::SelectFromDriverinformationTableWithID(QString()).isEmpty());
}

}  // namespace
