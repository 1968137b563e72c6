#include <gtest/gtest.h>

#include <functional>

#include "reservation/ReservationInformationViewController.h"
#include "account/vehicle/VehicleDataProcessingObject.h"
#include "account/vehicle/VehicleExamineSuccessViewController.h"
#include "account/vehicle/VehicleInfoDataModel.h"
#include "account/vehicle/VehicleInfoViewController.h"
#include "account/vehicle/VehiclePhotoViewController.h"
#include "fields/PlateNumberEidtView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/ResourceList.h"
#include "shell/ScreenDirectory.h"
#include "tests/business/DataEditorPageTest.h"
#include "tests/support/DropDownList.h"

namespace testing_support {
namespace {

// Every form that takes a plate reads the prefixes from "LicenseReferred": the prefix is the
// province character, the number field holds the letter and the rest, and a stored plate is
// split after its first character, whichever prefix list it was entered under.
class PlateRuleTest : public DataEditorPageTest {
 protected:
  void SetUp() override {
    DataEditorPageTest::SetUp();
    ASSERT_TRUE(LogIn());
  }
  void TearDown() override {
    VehicleDataProcessingObject::VehicleDataProcessingObjectdealloc();
    VehicleInfoDataModel::DeallocVehicleInfoDataModel();
    DataEditorPageTest::TearDown();
  }

  // One face for every screen: what it shows, how a prefix is chosen and the rest typed, and
  // what it hands on when the citizen goes on ("" when it refuses or sends nothing).
  struct Form {
    std::shared_ptr<platform::ViewController> screen;
    platform::TextField* prefix = nullptr;
    platform::TextField* number = nullptr;
    std::function<void(int row)> choose = {};
    std::function<QString()> goOn = {};
  };

  enum class Screen { NewEntry, Correction, Approved, NewBusiness, ReturnedBusiness, Booking };

  // Lets every short message of the form before go.
  static void ClearMessages() {
    VirtualClock().Advance(5);
    ProcessEvents();
  }

  static void TypeInto(platform::TextField* field, const QString& text) {
    field->SetText(QString());
    platform::UserActions::Tap(field);
    platform::UserActions::TypeText(field, text);
  }

  static QVariantMap VehicleRow(const QString& plate) {
    return {{"LicenseNumber", plate},           {"VehicleType", "2"},      {"UseNature", "1"},
            {"BrandModel", "东风牌DFL7160"},    {"VehicleCode", "K12345"}, {"EngineId", "E54321"},
            {"RegistrationDate", "2020-05-01 00:00:00"}};
  }

  Form OpenVehicleForm(const std::shared_ptr<VehicleInfoViewController>& page) {
    Main().PushViewController(page);
    Settle();
    Form form{page, page->VehicleNumberType, page->VehicleNumber};
    VehicleInfoViewController* raw = page.get();
    form.choose = [raw](int row) {
      raw->SelectVehicleNumberTypeButton();
      testing_support::ChoosePullDownRow(raw->FSelectPlateTypesTableView, row);
    };
    form.goOn = [this, raw] {
      VehicleInfoDataModel::ShareVehicleInfoDataModel()->Number.clear();
      ClearMessages();
      raw->NextButton();
      Settle();
      return LastMessage().isEmpty() ? VehicleInfoDataModel::ShareVehicleInfoDataModel()->Number : QString();
    };
    return form;
  }

  Form OpenBusinessForm(const QVariantMap& item, bool returned) {
    auto page = Open({item}, returned);
    EXPECT_TRUE(page);
    if (!page) return {};
    auto* plate = Field<PlateNumberEidtView>(*page);
    Form form{page, plate->FAreaCodeTextField(), plate->FPlateNumberTextField()};
    Page* raw = page.get();
    form.choose = [this, raw, plate](int row) {
      Choose(*raw, platform::ViewWithTag<platform::Button>(plate, 1), ResourceList::Texts(QStringLiteral("LicenseReferred")).at(row));
    };
    form.goOn = [this, raw] {
      ClearMessages();
      platform::EndEditing(raw->View());
      Next(*raw);
      ProcessEvents();
      // What the page reads from its fields for the office (a refused page reads nothing).
      return raw->LastRequest().value(QStringLiteral("PlateNumber")).toString();
    };
    return form;
  }

  Form OpenScreen(Screen screen, const QString& stored) {
    Main().BackRootView(false);
    Settle();
    switch (screen) {
      case Screen::NewEntry: {
        auto page = std::dynamic_pointer_cast<VehicleInfoViewController>(
            ScreenDirectory::Shared().Make(QStringLiteral("VehicleInfoViewController")));
        Form form = OpenVehicleForm(page);
        page->VehicleModel->SetText(QStringLiteral("东风牌DFL7160"));
        page->VehicleIdentificationNumber->SetText(QStringLiteral("K12345"));
        page->VehicleEngineNumber->SetText(QStringLiteral("E54321"));
        page->VehicleRegistrationDate->SetText(QStringLiteral("2020-05-01"));
        return form;
      }
      case Screen::Correction: {
        // Only the plate was rejected.
        QVariantMap examination{{"IsNoPlateTypeId", 1}, {"IsPlateNumber", 0}, {"PlateNumberNote", "号牌有误"},
                                {"IsVehicleUsageTypeId", 1}, {"IsVehicleModel", 1}, {"IsVin", 1}, {"IsEngineId", 1},
                                {"IsRegoDate", 1}};
        auto page = std::dynamic_pointer_cast<VehicleInfoViewController>(ScreenDirectory::Shared().Make(
            QStringLiteral("VehicleInfoExamineViewController"), QVariantMap{{"values", VehicleRow(stored)}, {"examination", examination}}));
        return OpenVehicleForm(page);
      }
      case Screen::Approved: {
        auto page = std::dynamic_pointer_cast<VehicleExamineSuccessViewController>(
            ScreenDirectory::Shared().Make(QStringLiteral("VehicleExamineSuccessViewController"), VehicleRow(stored)));
        Main().PushViewController(page);
        Settle();
        return {page, page->Field(QStringLiteral("VehicleNumberType")), page->Field(QStringLiteral("VehicleNumber"))};
      }
      case Screen::NewBusiness:
        return OpenBusinessForm(Item(QStringLiteral("PlateNumber")), false);
      case Screen::ReturnedBusiness:
        return OpenBusinessForm({{"Key", "PlateNumber"}, {"NatureId", 1}, {"Value", stored}, {"IsYes", 0}, {"Reason", "号牌有误"}}, true);
      case Screen::Booking: {
        auto page = std::dynamic_pointer_cast<ReservationInformationViewController>(ScreenDirectory::Shared().Make(
            QStringLiteral("ReservationInformationViewController"), QVariantMap{{"BusinessID", "2"}, {"Business", "23"}}));
        Main().PushViewController(page);
        Settle();
        Form form{page, page->FPlateNumTypeTextField, page->FPlateNumTextField};
        ReservationInformationViewController* raw = page.get();
        form.choose = [raw](int row) {
          raw->SelectPlateNumTypeButtonDown();
          raw->SelectTypeTableView(raw->FSelectPlateTypesTableView, row);
        };
        form.goOn = [raw] {
          platform::EndEditing(raw->View());
          return raw->FirstFault().isEmpty() ? raw->ApplicantDictionary().value(QStringLiteral("PlateNum")).toString() : QString();
        };
        return form;
      }
    }
    return {};
  }
};

TEST_F(PlateRuleTest, EveryFormTakesTheProvinceAsPrefixAndTheLetterWithTheNumber) {
  const QStringList prefixes = ResourceList::Texts(QStringLiteral("LicenseReferred"));
  ASSERT_FALSE(prefixes.isEmpty());
  const QString start = prefixes.first();
  struct Case {
    const char* name;
    Screen screen;
    QString stored;       // the plate on record, none for a new form
    QString shownPrefix;  // as the form opens
    QString shownNumber;
    QString chosen;  // a prefix chosen from the list, none keeps the one shown
    QString typed;   // typed into the number field, none keeps the one shown
    QString sent;    // none: refused, or the screen sends nothing
  };
  // "川B12345" was stored under the earlier list of two-character prefixes ("川A" ... "川Z"):
  // it reads back as the province and the letter with the number like any other plate.
  const Case cases[] = {
      {"new entry, the hint's example typed", Screen::NewEntry, {}, start, {}, {}, "A12345", start + "A12345"},
      {"new entry, another province", Screen::NewEntry, {}, start, {}, "苏", "e24680", "苏E24680"},
      {"new entry, the digits alone", Screen::NewEntry, {}, start, {}, {}, "12345", {}},
      {"correction, another province keeps the letter", Screen::Correction, "浙B12345", "浙", "B12345", "闽", {}, "闽B12345"},
      {"correction of an old plate", Screen::Correction, "川B12345", "川", "B12345", "黑", {}, "黑B12345"},
      {"correction, another letter", Screen::Correction, "川B12345", "川", "B12345", {}, "C12345", "川C12345"},
      {"approved view", Screen::Approved, "鲁C67890", "鲁", "C67890", {}, {}, {}},
      {"approved view of an old plate", Screen::Approved, "川B12345", "川", "B12345", {}, {}, {}},
      {"new business form", Screen::NewBusiness, {}, start, {}, "晋", "a13579", "晋A13579"},
      {"returned business form", Screen::ReturnedBusiness, "粤D24680", "粤", "D24680", "桂", {}, "桂D24680"},
      {"returned business form of an old plate", Screen::ReturnedBusiness, "川B12345", "川", "B12345", "渝", {}, "渝B12345"},
      {"booking form", Screen::Booking, {}, start, {}, "冀", "f13579", "冀F13579"},
      {"booking form, the digits alone", Screen::Booking, {}, start, {}, {}, "13579", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form form = OpenScreen(c.screen, c.stored);
    ASSERT_TRUE(form.screen && form.prefix && form.number);
    EXPECT_EQ(form.prefix->Text(), c.shownPrefix);
    EXPECT_EQ(form.number->Text(), c.shownNumber);
    if (!form.goOn) continue;  // the approved view only shows
    // Where the number field gives an example, it is the letter and the rest.
    EXPECT_EQ(form.number->placeholderText(), QStringLiteral("如A12345"));
    if (!c.chosen.isEmpty()) {
      ASSERT_TRUE(prefixes.contains(c.chosen));
      form.choose(static_cast<int>(prefixes.indexOf(c.chosen)));
      EXPECT_EQ(form.prefix->Text(), c.chosen);
      EXPECT_EQ(form.number->Text(), c.shownNumber);  // the letter stays with the number
    }
    if (!c.typed.isEmpty()) TypeInto(form.number, c.typed);
    EXPECT_EQ(form.goOn(), c.sent);
  }
}

// The form a citizen fills in first, as it opens: the prefix box and the number beside it.
TEST_F(PlateRuleTest, NewEntryShowsTheStartProvinceBesideTheHint) {
  Form form = OpenScreen(Screen::NewEntry, {});
  ASSERT_TRUE(form.prefix && form.number);
  EXPECT_EQ(form.prefix->Text(), ResourceList::Texts(QStringLiteral("LicenseReferred")).value(0));
  EXPECT_TRUE(form.number->Text().isEmpty());
  EXPECT_EQ(form.prefix->y(), form.number->y());
  EXPECT_LT(form.prefix->geometry().right(), form.number->x());
  WriteScreenshot(QStringLiteral("vehicle-entry"));
}

}  // namespace
}  // namespace testing_support
