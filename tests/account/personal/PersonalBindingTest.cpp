/*
 * Tests the personal real-name binding flow driven by `MyMessageDataProcessingObject`. It covers
 * submitting the entry held in the shared `PersonalInformationDataModel`, syncing the binding
 * state and version with the service, reading the audit result, and resending corrected groups.
 * `FillEntry` fills the shared model and `Sync` runs `GetMyMessageStatus` and waits for its
 * delegate. The tests check the multipart parts each request carries, the user record fields and
 * stored row updated from the replies, and the local images saved for the paths those replies
 * return.
 */
#include <QImage>

#include "platform/core/Values.h"
#include "platform/net/Reachability.h"
#include "shell/PublicFunction.h"
#include "store/UserTable.h"
#include "tests/account/BindingDataTest.h"

namespace {

const QString kPostUser = QStringLiteral("/api/AccountApi/PostUser");
const QString kGetUser = QStringLiteral("/api/AccountApi/GetUser");
const QString kPostUpdate = QStringLiteral("/api/AccountApi/PostUpdate");

class PersonalBindingTest : public BindingDataTest {
 protected:
  // Fills the shared model with every field of the entry, plus three photos of distinct colours so
  // stored images can be told apart. Submission reads this same instance.
  std::shared_ptr<PersonalInformationDataModel> FillEntry() {
    auto model = PersonalInformationDataModel::GetPersonalInformationDataModel();
    model->NameOnId = QStringLiteral("周明远");
    model->PapersTypeId = 1;
    model->NationalId = QStringLiteral("990102199003074573");
    model->TelephoneNumber = kWang;
    model->ProvinceName = QStringLiteral("Tirranel");
    model->CityName = QStringLiteral("Veskor");
    model->Address = QStringLiteral("澄星路8号");
    model->BloodTypeName = QStringLiteral("O型");
    model->PapersFrontImgUrl = Photo(Qt::red);
    model->PapersBackImgUrl = Photo(Qt::green);
    model->PapersHandheldImgUrl = Photo(Qt::blue);
    return model;
  }
  // Runs a state sync and waits until the recorder has been told, returning it so callers can
  // check which delegate calls arrived.
  std::shared_ptr<BindingRecorder> Sync() {
    auto recorder = std::make_shared<BindingRecorder>();
    MyMessageDataProcessingObject::GetMyMessageDataProcessingObject()->GetMyMessageStatus(recorder);
    EXPECT_TRUE(Told(recorder));
    return recorder;
  }
  // Returns the first row, or an empty map when the table is empty; unlike a strict single-row
  // check, it doesn't assert the row count.
  static QVariantMap StoredRow() {
    const auto rows = UserTable::SelectFromUserTable();
    return rows.isEmpty() ? QVariantMap() : rows.first();
  }
};

// Submission sets state 1 and version 1. A sync with version 1 keeps state 1. After the photo
// check is rejected, a sync moves the state to 2 and the audit result flags it, and the correction
// resends only the hand-held photo.
TEST_F(PersonalBindingTest, EntryIsSubmittedSyncedRejectedAndOnlyTheRejectedPhotoResent) {
  LogIn(kWang);
  FillEntry();
  auto processing = MyMessageDataProcessingObject::GetMyMessageDataProcessingObject();
  auto submitted = std::make_shared<BindingRecorder>();
  processing->SubMyMessageBindingDataWithDelegate(submitted);
  ASSERT_TRUE(Told(submitted));
  ASSERT_EQ(submitted->calls, QStringList{"SubMyMessageBindingFinish"});
  EXPECT_TRUE(platform::BoolValue(submitted->reply.value("IsSuccess")));
  // A successful submission makes exactly one announcement, naming the personal binding and the
  // account.
  EXPECT_EQ(announced, (QList<QVariantMap>{{{"binding", "personal"}, {"account", kWang}}}));

  const platform::SimRequest post = LastRequest(kPostUser);
  EXPECT_EQ(post.Query("userName"), kWang);
  // Text parts the entry left unset, such as the contact fields, are still sent. The hand-held
  // photo from `PapersHandheldImgUrl` goes out under the part name `HoldPapersImgUrl`.
  EXPECT_EQ(TextPartNames(post), QStringList({"Address", "BloodTypeName", "CityName", "LinkmanName", "LinkmanTelephone",
                                              "NameOnId", "PapersNumber", "PapersTypeId", "ProvinceName", "Relation",
                                              "TelephoneNumber"}));
  EXPECT_EQ(ImagePartNames(post), QStringList({"HoldPapersImgUrl", "PapersBackImgUrl", "PapersFrontImgUrl"}));
  EXPECT_EQ(post.Part("PapersTypeId")->body.trimmed(), "1");

  EXPECT_EQ(user->RealNameExamine, 1);
  EXPECT_EQ(user->VersionNumber, 1);
  EXPECT_EQ(user->UserName, QStringLiteral("周明远"));
  EXPECT_EQ(user->CredentialsID, 1);
  EXPECT_EQ(user->BloodType, QStringLiteral("O型"));
  // The record's `OneselfPhoto` takes the hand-held photo path returned in the reply.
  const QString holdPath = platform::TextOf(submitted->reply.value("HoldPapersImgUrl"));
  ASSERT_FALSE(holdPath.isEmpty());
  EXPECT_EQ(user->OneselfPhoto, holdPath);
  // Each of the three returned paths must have a locally stored copy of its image.
  for (const char* key : {"PapersFrontImgUrl", "PapersBackImgUrl", "HoldPapersImgUrl"}) {
    const auto stored = PublicFunction::LoadLocalImage(platform::TextOf(submitted->reply.value(key)));
    EXPECT_TRUE(stored.has_value()) << key;
  }

  // Sync with the stored version: still under examination.
  Sync();
  // The sync sends the version stored at submission.
  EXPECT_EQ(LastRequest(kGetUser).Query("version"), "1");
  EXPECT_EQ(user->RealNameExamine, 1);

  Examine("personal", {"IsIdPic"});
  Sync();
  EXPECT_EQ(user->RealNameExamine, 2);

  auto audit = std::make_shared<BindingRecorder>();
  processing->GetMyMessageBindStatusResult(audit);
  ASSERT_TRUE(Told(audit));
  ASSERT_TRUE(processing->FMyMessageBindStatusResultDict.has_value());
  EXPECT_FALSE(platform::BoolValue(processing->FMyMessageBindStatusResultDict->value("IsIdPic")));

  auto model = PersonalInformationDataModel::GetPersonalInformationDataModel();
  model->PapersHandheldImgUrl = Photo(Qt::yellow);
  // `NameOnId` belongs to a group the audit accepted, so the update must neither send it nor store
  // it over the record's name.
  model->NameOnId = QStringLiteral("不该发送");  // accepted group: neither sent nor stored
  auto corrected = std::make_shared<BindingRecorder>();
  processing->UpdataMyMessageBindData(corrected);
  ASSERT_TRUE(Told(corrected));
  ASSERT_EQ(corrected->calls, QStringList{"UpdataMyMessageBindDataFinish"});
  const platform::SimRequest update = LastRequest(kPostUpdate);
  EXPECT_TRUE(TextPartNames(update).isEmpty());
  EXPECT_EQ(ImagePartNames(update), QStringList{"HoldPapersImgUrl"});

  const QString newHoldPath = platform::TextOf(corrected->reply.value("HoldPapersImgUrl"));
  ASSERT_FALSE(newHoldPath.isEmpty());
  EXPECT_NE(newHoldPath, holdPath);
  EXPECT_EQ(user->OneselfPhoto, newHoldPath);
  EXPECT_EQ(user->UserName, QStringLiteral("周明远"));
  EXPECT_EQ(user->RealNameExamine, 2);  // until the next sync
  // The correction adds a second announcement to the one from the submission.
  EXPECT_EQ(announced.size(), 2);
  const auto stored = PublicFunction::LoadLocalImage(newHoldPath);
  ASSERT_TRUE(stored.has_value());
  // The stored hand-held image must be the yellow correction: strong red and little blue at that
  // pixel, where the earlier blue photo would fail.
  EXPECT_EQ(QColor(stored->pixel(10, 10)).blue() < 80 && QColor(stored->pixel(10, 10)).red() > 180, true);
}

// Each reply shape must deliver one `GetMyMessageStatusOver`. A full `InfoData` record sets the
// name, state 3 and version 7, and a `StateData` binding state overrides the state. Every other
// shape keeps state 1 and version 5, in both the record and the row.
TEST_F(PersonalBindingTest, SyncAppliesEachReplyShapeAndAlwaysTellsTheAsker) {
  LogIn(kZhang);
  struct Case {
    const char* name;
    platform::SimResponse response;
    QString userName;
    int state;
    int version;
  };
  const QVariantMap record{{"NameOnId", "林青"}, {"PapersTypeId", 2}, {"PapersNumber", "G12345678"},
                           {"TelephoneNumber", kZhang}, {"ProvinceName", "Tirranel"}, {"CityName", "Veskor"},
                           {"Address", "澄星路9号"}, {"LinkmanName", platform::Null()}, {"BindingStateId", 3},
                           {"Version", 7}};
  const Case cases[] = {
      {"full record", platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"InfoData", record}, {"StateData", platform::Null()}}),
       "林青", 3, 7},
      {"state only", platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"StateData", QVariantMap{{"BindingStateId", 2}}}}),
       "张伟", 2, 5},
      {"both, the state winning",
       platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"InfoData", record}, {"StateData", QVariantMap{{"BindingStateId", 2}}}}),
       "林青", 2, 7},
      {"neither", platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}}), "张伟", 1, 5},
      {"null state", platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"StateData", QVariantMap{{"BindingStateId", platform::Null()}}}}),
       "张伟", 1, 5},
      {"refused", platform::SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"InfoData", record}, {"Message", "系统繁忙"}}),
       "张伟", 1, 5},
      {"dropped connection", platform::SimResponse::Dropped(), "张伟", 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the row to state 1 and version 5 before each case, so every case sends version 5 and
    // starts from the same record.
    user->SaveDataToUserTable({{"AccountNumber", kZhang}, {"UserName", "张伟"}, {"ContactName", "李娜"},
                               {"RealNameExamine", 1}, {"VersionNumber", 5}});
    service->Override(kGetUser, c.response);
    auto recorder = Sync();
    EXPECT_EQ(recorder->calls, QStringList{"GetMyMessageStatusOver"});
    EXPECT_EQ(LastRequest(kGetUser).Query("version"), "5");
    EXPECT_EQ(user->UserName, c.userName);
    EXPECT_EQ(user->RealNameExamine, c.state);
    EXPECT_EQ(user->VersionNumber, c.version);
    EXPECT_EQ(platform::IntValue(StoredRow().value("RealNameExamine")), c.state);
    // A null contact in the record keeps the stored one.
    EXPECT_EQ(user->ContactName, QStringLiteral("李娜"));
  }
}

// After log-out the version of -1 is sent as 0, the delegate is still told, and the stored row is
// left unchanged.
TEST_F(PersonalBindingTest, ClearedRecordSyncsWithVersionZeroAndStoresNothingForNobody) {
  LogIn(kZhang);
  user->LoginOut();
  ASSERT_EQ(user->VersionNumber, -1);
  const QVariantMap before = StoredRow();
  auto recorder = Sync();
  EXPECT_EQ(LastRequest(kGetUser).Query("version"), "0");
  EXPECT_EQ(recorder->calls, QStringList{"GetMyMessageStatusOver"});
  EXPECT_EQ(StoredRow(), before);
}

// A refused submission reaches the delegate with the service's message, changes neither the record
// nor the announcements, and leaves the entry for another try. With no network the error arrives
// synchronously and the delegate is released.
TEST_F(PersonalBindingTest, RefusedOrUnreachableSubmissionStoresNothingAndReachesTheAsker) {
  LogIn(kWang);
  FillEntry();
  auto processing = MyMessageDataProcessingObject::GetMyMessageDataProcessingObject();
  service->Override(kPostUser, platform::SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"Message", "证件号码已被使用"}}));
  auto refused = std::make_shared<BindingRecorder>();
  processing->SubMyMessageBindingDataWithDelegate(refused);
  ASSERT_TRUE(Told(refused));
  EXPECT_EQ(refused->calls, QStringList{"SubMyMessageBindingFinish"});
  EXPECT_EQ(refused->reply.value("Message").toString(), QStringLiteral("证件号码已被使用"));
  EXPECT_NE(user->RealNameExamine, 1);
  EXPECT_FALSE(user->UserName && *user->UserName == QStringLiteral("周明远"));
  // The entry stays for another try.
  EXPECT_EQ(PersonalInformationDataModel::GetPersonalInformationDataModel()->NameOnId, QStringLiteral("周明远"));
  EXPECT_TRUE(announced.isEmpty());

  platform::Reachability::SetOverride(-1);
  auto offline = std::make_shared<BindingRecorder>();
  processing->SubMyMessageBindingDataWithDelegate(offline);
  EXPECT_EQ(offline->calls, QStringList{"SubMyMessageBindingError"});  // at once, before any turn of the loop
  EXPECT_FALSE(processing->myMessageBindingDelegate.Held());
  // Restores reachability so later tests reach the service.
  platform::Reachability::SetOverride(2);
}

// With no audit result kept, the correction sends every group the model holds something in. The
// address group goes whole, with an empty city, plus only the back photo. The row then takes those
// values and the reply's photo path, and its other columns stay as before.
TEST_F(PersonalBindingTest, CorrectionWithoutAKeptResultSendsOnlyGroupsTheModelHolds) {
  LogIn(kZhang);
  const QVariantMap before = StoredRow();
  auto model = PersonalInformationDataModel::GetPersonalInformationDataModel();
  model->ProvinceName = QStringLiteral("Tirranel");
  model->Address = QStringLiteral("澄星路10号");  // the city stays empty: the group still goes whole
  model->PapersBackImgUrl = Photo(Qt::cyan);
  service->Override(kPostUpdate, platform::SimResponse::Json(QVariantMap{
                                     {"IsSuccess", true}, {"PapersBackImgUrl", "/Upload/13800138000/back-new.jpg"}}));
  auto recorder = std::make_shared<BindingRecorder>();
  MyMessageDataProcessingObject::GetMyMessageDataProcessingObject()->UpdataMyMessageBindData(recorder);
  ASSERT_TRUE(Told(recorder));
  const platform::SimRequest update = LastRequest(kPostUpdate);
  EXPECT_EQ(update.Query("userName"), kZhang);
  EXPECT_EQ(TextPartNames(update), QStringList({"Address", "CityName", "ProvinceName"}));
  EXPECT_EQ(update.Part("CityName")->body.trimmed(), "");
  EXPECT_EQ(ImagePartNames(update), QStringList{"PapersBackImgUrl"});

  const QVariantMap after = StoredRow();
  EXPECT_EQ(after.value("Address").toString(), QStringLiteral("澄星路10号"));
  EXPECT_EQ(after.value("City").toString(), QString());
  EXPECT_EQ(after.value("Negativephoto").toString(), QStringLiteral("/Upload/13800138000/back-new.jpg"));
  for (const char* kept : {"UserName", "CredentialsNumber", "PhoneNumber", "Frontphoto", "OneselfPhoto", "RealNameExamine"})
    EXPECT_EQ(after.value(kept), before.value(kept)) << kept;
  EXPECT_TRUE(PublicFunction::LoadLocalImage("/Upload/13800138000/back-new.jpg").has_value());
}

}  // namespace
