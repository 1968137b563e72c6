/*
 * Tests the vehicle correction page that opens over a rejected vehicle: which fields it opens for
 * editing, how it shows stored codes and examination notes, and which checks it applies before
 * going on. Each test builds the page the way its wizard does, by registered name with the stored
 * row and an examination result, then pushes it on the main screen. Examination turns a list of
 * rejected flags into that result. The checks are read through FirstFailure, which returns the
 * first failing message and sets the field it would focus.
 */
#include "account/vehicle/VehicleDataProcessingObject.h"
#include "account/vehicle/VehicleInfoDataModel.h"
#include "account/vehicle/VehicleInfoViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/MainScreenTest.h"

namespace {

using testing_support::VirtualClock;

// The stored row of a rejected vehicle, as the correction wizard hands it over.
QVariantMap StoredVehicle() {
  return {{"LicenseNumber", "黑A12345"}, {"VehicleType", "2"},     {"UseNature", "1"},
          {"BrandModel", "东风牌DFL7160"}, {"VehicleCode", "K12345"}, {"EngineId", "E54321"},
          {"RegistrationDate", "2020-05-01 00:00:00"}};
}

// The nine examination flags; each name without its leading Is forms its note key.
const char* const kFlags[] = {"IsNoPlateTypeId", "IsPlateNumber", "IsVehicleUsageTypeId", "IsVehicleModel",
                              "IsVin",           "IsEngineId",    "IsRegoDate",           "IsVehiclePic12", "IsVehiclePic34"};

// An examination result with the given flags rejected (with a note each) and the others accepted.
QVariantMap Examination(const QStringList& rejected) {
  // A rejected flag is stored as 0 with a note and an accepted one as 1 with a null note; for
  // IsVin, mid(2) drops the first two characters, so the key is VinNote and the note text starts
  // with Vin.
  QVariantMap record;
  for (const char* flag : kFlags) {
    const QString name = QString::fromLatin1(flag);
    record.insert(name, rejected.contains(name) ? 0 : 1);
    record.insert(name.mid(2) + QStringLiteral("Note"), rejected.contains(name) ? QVariant(name.mid(2) + QStringLiteral("有误"))
                                                                               : QVariant::fromValue(nullptr));
  }
  return record;
}

class VehicleCorrectionTest : public testing_support::MainScreenTest {
 protected:
  // Releases the shared processing object and data model before the base teardown, so values set
  // by one test do not reach the next.
  void TearDown() override {
    VehicleDataProcessingObject::VehicleDataProcessingObjectdealloc();
    VehicleInfoDataModel::DeallocVehicleInfoDataModel();
    MainScreenTest::TearDown();
  }
  std::shared_ptr<VehicleInfoViewController> Open(const QVariantMap& row, const QVariantMap& examination) {
    // Returns to the root first so each call, repeated ones in a loop included, pushes onto the
    // same base.
    Main().BackRootView(false);
    Settle();
    // As its wizard opens it: by name, with the stored row and the result.
    auto page = std::dynamic_pointer_cast<VehicleInfoViewController>(ScreenDirectory::Shared().Make(
        QStringLiteral("VehicleInfoExamineViewController"), QVariantMap{{"values", row}, {"examination", examination}}));
    // Null when the made screen is not a VehicleInfoViewController; the failure is recorded and
    // nothing is pushed.
    EXPECT_TRUE(page);
    if (!page) return page;
    Main().PushViewController(page);
    Settle();
    return page;
  }
};

TEST_F(VehicleCorrectionTest, OnlyTheRejectedFieldsOpenWithTheirMarksAndNotes) {
  // Only IsVin is rejected.
  auto page = Open(StoredVehicle(), Examination({"IsVin"}));
  EXPECT_EQ(Title(), QStringLiteral("机动车信息"));
  const QStringList shown = {page->VehicleType->Text(),  page->VehicleNumberType->Text(),           page->VehicleNumber->Text(),
                             page->VehicleUseNature->Text(), page->VehicleModel->Text(),           page->VehicleIdentificationNumber->Text(),
                             page->VehicleEngineNumber->Text(), page->VehicleRegistrationDate->Text()};
  // Codes from the row read as names (type 2, use 1), the plate splits into prefix and number, and
  // the stored date shows without its time.
  EXPECT_EQ(shown, QStringList({"小型汽车", "黑", "A12345", "非营运", "东风牌DFL7160", "K12345", "E54321", "2020-05-01"}));
  const QList<QWidget*> controls = {page->VehicleTypeSelectButton, page->VehicleNumberTypeButton, page->VehicleNumber,
                                    page->VehicleUseNatureSelectButton, page->VehicleModel, page->VehicleIdentificationNumber,
                                    page->VehicleEngineNumber, page->VehicleRegistrationDate};
  QList<bool> open;
  for (QWidget* control : controls) open << control->isEnabled();
  // Only the VIN field, the one rejected, is enabled.
  EXPECT_EQ(open, QList<bool>({false, false, false, false, false, true, false, false}));
  const QStringList marks = {page->VehicleTypeImage->ImageName(),    page->VehicleNumberImage->ImageName(),
                             page->VehicleUseNatureImage->ImageName(), page->VehicleModelImage->ImageName(),
                             page->VehicleIdentificationNumberImage->ImageName(), page->VehicleEngineNumberImage->ImageName(),
                             page->VehicleRegistrationDateImage->ImageName()};
  EXPECT_EQ(marks, QStringList({"sellection-right", "绑定审核-车牌号文本框yes", "sellection-right", "text-area-3", "text-area-2",
                                "text-area-3", "text-area-3"}));
  // Notes are kept per rejected flag, so accepted flags get no label.
  ASSERT_EQ(page->NoteLabels.keys(), QStringList{"IsVin"});
  EXPECT_EQ(page->NoteLabels.value("IsVin")->Text(), QStringLiteral("Vin有误"));
  // QRect::bottom() is top plus height minus 1, so bottom() + 1 equal to the image's y puts the
  // note directly above the VIN field's image.
  EXPECT_EQ(page->NoteLabels.value("IsVin")->geometry().bottom() + 1, page->VehicleIdentificationNumberImage->y());
  testing_support::WriteScreenshot(QStringLiteral("vehicle-correction"));

  // Keeping the old code is refused; a new one passes, turns its mark accepted and is kept.
  page->NextButton();
  EXPECT_EQ(LastMessage(), QStringLiteral("请正确输入车辆识别号码！"));
  EXPECT_TRUE(page->VehicleIdentificationNumber->IsFirstResponder());
  page->VehicleIdentificationNumber->SetText(QStringLiteral("K99999"));
  page->NextButton();
  EXPECT_EQ(page->VehicleIdentificationNumberImage->ImageName(), QStringLiteral("text-area-3"));
  auto model = VehicleInfoDataModel::ShareVehicleInfoDataModel();
  // The model takes the new code and, for fields not rejected, the stored values: the plate joined
  // back from prefix and number, type and use as codes.
  EXPECT_EQ(model->IdentificationNumber, QStringLiteral("K99999"));
  EXPECT_EQ(model->Number, QStringLiteral("黑A12345"));
  EXPECT_EQ(model->Type, 2);
  EXPECT_EQ(model->UseNature, 1);
}

TEST_F(VehicleCorrectionTest, StoredCodesOutsideTheirListsLeaveTheFieldsEmpty) {
  struct Case {
    QVariant plateType;
    QVariant use;
    QString plateTypeName;
    QString useName;
  };
  // Codes 0 and 99 for plate type and 3 and -1 for use fall outside their lists and show empty; 8
  // and 2 are inside and show their names.
  const Case cases[] = {
      {"0", "3", "", ""},
      {"99", "-1", "", ""},
      {"8", "2", "警用摩托车", "营运"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plateType.toString().toStdString());
    QVariantMap row = StoredVehicle();
    row.insert("VehicleType", c.plateType);
    row.insert("UseNature", c.use);
    auto page = Open(row, Examination({"IsNoPlateTypeId"}));
    EXPECT_EQ(page->VehicleType->Text(), c.plateTypeName);
    EXPECT_EQ(page->VehicleUseNature->Text(), c.useName);
  }
}

TEST_F(VehicleCorrectionTest, ChecksInsistThatEveryRejectedFieldChanges) {
  const QStringList everything(std::begin(kFlags), std::end(kFlags));
  // Every flag is rejected, so every field must differ from the stored row.
  auto page = Open(StoredVehicle(), Examination(everything));
  const QString tomorrow = VirtualClock().Now().date().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
  using V = VehicleInfoViewController;
  // Sets every field to a valid value that differs from the stored row; each case starts from this
  // and breaks one thing, so the first failure is that case's own.
  auto changed = [](V& v) {
    v.VehicleType->SetText(QStringLiteral("大型汽车"));
    v.VehicleNumberType->SetText(QStringLiteral("黑"));
    v.VehicleNumber->SetText(QStringLiteral("A54321"));
    v.VehicleUseNature->SetText(QStringLiteral("营运"));
    v.VehicleModel->SetText(QStringLiteral("东风牌DFL7161"));
    v.VehicleIdentificationNumber->SetText(QStringLiteral("K99999"));
    v.VehicleEngineNumber->SetText(QStringLiteral("E99999"));
    v.VehicleRegistrationDate->SetText(QStringLiteral("2021-06-01"));
  };
  struct Case {
    const char* name;
    std::function<void(V&)> change;
    QString message;
    // Pointer to the member expected to be focused, or null where the failing check names no
    // field, as for a date later than today.
    platform::TextField* V::*field;
  };
  const Case cases[] = {
      // The correction page words these three differently and focuses the date.
      {"code with a dash", [](V& v) { v.VehicleIdentificationNumber->SetText(QStringLiteral("K1-345")); },
       QStringLiteral("车辆识别代号只能包含字母和数字！"), &V::VehicleIdentificationNumber},
      {"5-character engine", [](V& v) { v.VehicleEngineNumber->SetText(QStringLiteral("E5432")); }, QStringLiteral("请输入发动机号后6位！"),
       &V::VehicleEngineNumber},
      {"7-character engine", [](V& v) { v.VehicleEngineNumber->SetText(QStringLiteral("E543210")); }, QStringLiteral("发动机号不能大于6位！"),
       &V::VehicleEngineNumber},
      {"no date", [](V& v) { v.VehicleRegistrationDate->SetText(QString()); }, QStringLiteral("请输入注册日期！"),
       &V::VehicleRegistrationDate},
      {"same plate type", [](V& v) { v.VehicleType->SetText(QStringLiteral("小型汽车")); }, QStringLiteral("请正确选择车辆型号！"),
       &V::VehicleType},
      {"same plate", [](V& v) {
         // The plate counts as unchanged only when prefix and number both match the stored row.
         v.VehicleNumberType->SetText(QStringLiteral("黑"));
         v.VehicleNumber->SetText(QStringLiteral("A12345"));
       },
       QStringLiteral("请正确输入车牌号码！"), &V::VehicleNumber},
      {"same use", [](V& v) { v.VehicleUseNature->SetText(QStringLiteral("非营运")); }, QStringLiteral("请正确选择车辆使用性质！"),
       &V::VehicleUseNature},
      {"same model", [](V& v) { v.VehicleModel->SetText(QStringLiteral("东风牌DFL7160")); }, QStringLiteral("请正确输入车辆型号！"),
       &V::VehicleModel},
      {"same code", [](V& v) { v.VehicleIdentificationNumber->SetText(QStringLiteral("K12345")); }, QStringLiteral("请正确输入车辆识别号码！"),
       &V::VehicleIdentificationNumber},
      {"same engine", [](V& v) { v.VehicleEngineNumber->SetText(QStringLiteral("E54321")); }, QStringLiteral("请正确输入车辆发动机号码！"),
       &V::VehicleEngineNumber},
      {"same date", [](V& v) { v.VehicleRegistrationDate->SetText(QStringLiteral("2020-05-01")); }, QStringLiteral("请正确输入车辆注册时间！"),
       &V::VehicleRegistrationDate},
      {"tomorrow", [tomorrow](V& v) { v.VehicleRegistrationDate->SetText(tomorrow); }, QStringLiteral("注册日期不能大于今天日期！"), nullptr},
      {"all changed", [](V&) {}, QString(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    changed(*page);
    c.change(*page);
    platform::TextField* field = nullptr;
    EXPECT_EQ(page->FirstFailure(&field), c.message);
    // The returned field is compared with the member the case names, read from this page.
    EXPECT_EQ(field, c.field ? (*page).*c.field : nullptr);
  }

  // An accepted date is not compared with today.
  auto accepted = Open(StoredVehicle(), Examination({"IsVin"}));
  accepted->VehicleIdentificationNumber->SetText(QStringLiteral("K99999"));
  accepted->VehicleRegistrationDate->SetText(tomorrow);
  platform::TextField* field = nullptr;
  EXPECT_EQ(accepted->FirstFailure(&field), QString());
}

}  // namespace
