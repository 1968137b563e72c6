/*
 * Tests the booking information form. Category and service decide which plate fields appear, which
 * fields are checked and which are sent. The tests also cover the fixed order of checks, the
 * drop-down lists that fill the plate type and prefix, and the hand-off to the service station
 * screen. Each case opens a fresh form by name with a category and service id, and returns to the
 * root afterwards. FirstFault is read directly, while DetermineButtonDown is driven to see the
 * alert or the next screen. The applicant fields start from the logged-in user's data.
 */
#include <gtest/gtest.h>

#include "reservation/ReservationInformationViewController.h"
#include "reservation/SelectServiceStationViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/DropDownList.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/WindowTaps.h"

using testing_support::RunUntil;

namespace {

class BookingFormTest : public testing_support::MainScreenTest {
 protected:
  // Builds the form by name with "BusinessID" as the category and "Business" as the service,
  // pushes it and lets the layout settle; a failed cast is reported but the null result is still
  // returned.
  std::shared_ptr<ReservationInformationViewController> OpenForm(const char* category, const char* service) {
    auto form = std::dynamic_pointer_cast<ReservationInformationViewController>(ScreenDirectory::Shared().Make(
        QStringLiteral("ReservationInformationViewController"),
        QVariantMap{{"BusinessID", QString::fromLatin1(category)}, {"Business", QString::fromLatin1(service)}}));
    EXPECT_TRUE(form);
    Main().PushViewController(form);
    Settle();
    return form;
  }
  // Visibility relative to the parent works whether or not the window is shown. A null view counts
  // as hidden, since some fields are never created.
  static bool Shown(QWidget* view) { return view && view->isVisibleTo(view->parentWidget()); }
};

TEST_F(BookingFormTest, CategoryAndServiceDecideWhatIsShownCheckedAndSent) {
  ASSERT_TRUE(LogIn());
  struct Case {
    const char* category;
    const char* service;
    bool plateType, choice, number;
    QVariant plateTypes;  // sent, or invalid when absent
    bool plateNum;
  };
  // Category "5" service "51" shows the prefix button and number field and sends "PlateNum" as
  // prefix plus number, "京AB7C8D" here. Category "3" shows the same fields yet sends neither plate
  // value.
  const Case cases[] = {
      {"1", "11", false, false, false, QVariant(), false},
      {"1", "24", false, false, false, QVariant(), false},  // category "1" shows no plate field for any service
      {"2", "22", true, true, false, 2, false},
      {"2", "24", true, false, false, 2, false},
      {"5", "51", true, true, true, 2, true},
      {"3", "31", true, true, true, QVariant(), false},  // shown, but neither checked nor sent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.category << "/" << c.service);
    auto form = OpenForm(c.category, c.service);
    EXPECT_EQ(Title(), QStringLiteral("预约信息填写"));
    EXPECT_EQ(Shown(form->FPlateTypesField), c.plateType);
    EXPECT_EQ(Shown(form->FPlateTypesTipLabel), c.plateType);
    EXPECT_EQ(Shown(form->FSelectItemButton), c.choice);
    EXPECT_EQ(Shown(form->FPlateNumTextField), c.number);
    EXPECT_EQ(Shown(form->FSelectPlateNumButton), c.number);
    // The plate-type list exists only on forms that show a plate type.
    EXPECT_EQ(form->FSelectPlateTypesTableView.isNull(), !c.plateType);
    if (c.plateType) {
      EXPECT_EQ(form->FPlateTypesField->Text(), QStringLiteral("小型汽车"));
    }
    // Every case gets a valid six-character number, so any fault would come from the visibility
    // rules alone.
    form->FPlateNumTextField->SetText(QStringLiteral("AB7C8D"));
    EXPECT_EQ(form->FirstFault(), QString());
    // The name, ID and phone come prefilled from the logged-in user.
    const QVariantMap applicant = form->ApplicantDictionary();
    EXPECT_EQ(applicant.value("Name"), QVariant(QStringLiteral("张伟")));
    EXPECT_EQ(applicant.value("ID"), QVariant(QStringLiteral("990104198805124315")));
    EXPECT_EQ(applicant.value("Phone"), QVariant(QStringLiteral("13800138000")));
    EXPECT_EQ(applicant.value("PlateTypes"), c.plateTypes);
    EXPECT_EQ(applicant.contains("PlateNum"), c.plateNum);
    if (c.plateNum) {
      EXPECT_EQ(applicant.value("PlateNum"), QVariant(QStringLiteral("京AB7C8D")));
    }
    // Popping to the root without animation gives the next case a fresh form.
    Main().BackRootView(false);
    Settle();
  }
}

// Every case differs from a valid applicant in one field or in the plate type. The expected text
// is always the fault of the earliest check that fails: name, then ID, then phone, then plate
// number.
TEST_F(BookingFormTest, ChecksRunInOrderAndStopAtTheFirstFault) {
  ASSERT_TRUE(LogIn());
  struct Case {
    const char* name;
    const char* id;
    const char* phone;
    int plateRow;  // row of "PlateTypes" chosen, -1 keeps "小型汽车"
    const char* number;
    const char* fault;
  };
  // The same number "AB7C8" fails for the default type but passes for row 5, while "AB7C8D" fails
  // for row 5, so the accepted length depends on the chosen type.
  const Case cases[] = {
      {"Zhang", "990104198805124315", "13800138000", -1, "AB7C8D", "请以正确格式输入姓名"},
      {"张伟", "9901041988", "13800138000", -1, "AB7C8D", "请输入正确的身份证号码"},
      {"张伟", "99010419880512012x", "13800138000", -1, "AB7C8D", ""},  // "x" is its check character
      {"张伟", "99010419880512013x", "13800138000", -1, "AB7C8D", "请输入正确的身份证号码"},
      {"张伟", "990104198805124315", "0990-123", -1, "AB7C8D", "请输入正确的手机号码"},
      {"张伟", "990104198805124315", "13800138000", -1, "AB7C8", "请输入正确的号牌号码"},
      {"张伟", "990104198805124315", "13800138000", 5, "AB7C8", ""},  // "挂车": the letter and four characters
      {"张伟", "990104198805124315", "13800138000", 5, "AB7C8D", "请输入正确的号牌号码"},
  };
  auto form = OpenForm("2", "23");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    form->FNameTextField->SetText(QString::fromUtf8(c.name));
    form->FIDTextField->SetText(QString::fromUtf8(c.id));
    form->FPhoneTextField->SetText(QString::fromUtf8(c.phone));
    // Tapping the choice button opens the shared list in plate-type mode, FType 1.
    testing_support::TapInWindow(form->FSelectItemButton);
    ASSERT_TRUE(form->FSelectPlateTypesTableView->isVisible());
    EXPECT_EQ(form->FSelectPlateTypesTableView->FType(), 1);
    // A plateRow of -1 re-picks row 1 so the type is set the same way each time; picking a row
    // also hides the list.
    testing_support::ChooseListRow(form->FSelectPlateTypesTableView, c.plateRow < 0 ? 1 : c.plateRow);
    EXPECT_FALSE(form->FSelectPlateTypesTableView->isVisible());
    form->FPlateNumTextField->SetText(QString::fromUtf8(c.number));
    EXPECT_EQ(form->FirstFault(), QString::fromUtf8(c.fault));
  }
  EXPECT_EQ(form->FPlateTypesField->Text(), QStringLiteral("挂车"));
  // The last case chose row 5, and the form then holds 6 as its plate type id.
  EXPECT_EQ(form->FNoPlateTypeIdInteger, 6);

  // No plate type at all in a vehicle category.
  form->FPlateTypesField->SetText(QString());
  // Clearing the type text alone is enough to make a vehicle category fail before any other check.
  EXPECT_EQ(form->FirstFault(), QStringLiteral("请选择号牌种类"));
  // Submitting with a fault shows that fault as the only alert and leaves the form on top.
  form->DetermineButtonDown();
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("请选择号牌种类")});
  EXPECT_EQ(Top<ReservationInformationViewController>(), form);
}

// A stored phone of "5" is not used; the field shows the login number instead.
TEST_F(BookingFormTest, PhoneFallsBackToTheLoginNumberAndThePlateIsUpperCasedBeforeTheStations) {
  ASSERT_TRUE(LogIn());
  User().PhoneNumber = QStringLiteral("5");
  auto form = OpenForm("2", "23");
  EXPECT_EQ(form->FPhoneTextField->Text(), QStringLiteral("13800138000"));
  testing_support::TapInWindow(form->FSelectPlateNumButton);
  // The prefix button reuses the same list in prefix mode, FType 2, at a height of 100.
  EXPECT_EQ(form->FSelectPlateTypesTableView->FType(), 2);
  EXPECT_EQ(form->FSelectPlateTypesTableView->height(), 100);
  testing_support::ChooseListRow(form->FSelectPlateTypesTableView, 1);
  EXPECT_EQ(form->FPlateNumTypeTextField->Text(), QStringLiteral("津"));
  // The last prefix too, once the list is dragged to it.
  testing_support::TapInWindow(form->FSelectPlateNumButton);
  // Choosing by text scrolls the list so that a prefix below the fold can still be tapped.
  testing_support::ChooseListRow(form->FSelectPlateTypesTableView, QStringLiteral("琼"));
  EXPECT_EQ(form->FPlateNumTypeTextField->Text(), QStringLiteral("琼"));
  form->FPlateNumTextField->SetText(QStringLiteral("a12c56"));
  // The upper-casing happens when editing ends, so it is called directly here before submitting.
  form->DidEndEditing(form->FPlateNumTextField);
  EXPECT_EQ(form->FPlateNumTextField->Text(), QStringLiteral("A12C56"));
  // A valid submit pushes the station screen with the applicant map, prefix plus upper-cased
  // number, and the service id.
  form->DetermineButtonDown();
  Settle();
  auto stations = Top<SelectServiceStationViewController>();
  ASSERT_TRUE(stations);
  EXPECT_EQ(stations->FUserInformationDict.value("PlateNum"), QVariant(QStringLiteral("琼A12C56")));
  EXPECT_EQ(stations->FBusinessIDString, QStringLiteral("23"));
  // The station screen starts its own request; waiting here keeps its overlay from outliving the
  // test.
  RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
}

// With a field typing, its "隐藏键盘" bar shows where the keyboard would start; the desktop draws
// no keyboard under it, so the part of 下一步 that shows there takes the tap.
TEST_F(BookingFormTest, TheVisiblePartOfNextUnderTheKeyboardBarTakesATap) {
  ASSERT_TRUE(LogIn());
  auto form = OpenForm("5", "51");
  form->FPlateNumTextField->SetText(QStringLiteral("AB7C8D"));
  testing_support::TapInWindow(form->FPhoneTextField);
  ASSERT_TRUE(form->FPhoneTextField->IsFirstResponder());
  platform::Button* next = testing_support::ButtonTitled(form->View(), QStringLiteral("下一步"));
  ASSERT_NE(next, nullptr);
  QWidget* window = next->window();
  const QRect keyboard = platform::Keyboard::Frame();
  // The keyboard frame includes a 44-high bar on top of the keyboard height; the bar is that top
  // strip.
  ASSERT_EQ(keyboard.height(), platform::Keyboard::kHeight + 44);
  const QRect bar(keyboard.topLeft(), QSize(keyboard.width(), 44));
  const QRect nextInWindow(next->mapTo(window, QPoint(0, 0)), next->size());
  ASSERT_TRUE(nextInWindow.intersects(bar)) << "the bar covers part of 下一步";
  // The button must straddle the bar's lower edge, or the tap below would miss it.
  ASSERT_GT(nextInWindow.bottom(), bar.bottom()) << "and part of it shows under the bar";
  testing_support::WriteScreenshot(QStringLiteral("booking-form-keyboard-bar"));

  // Only the part of the button below the bar is tapped, at its centre mapped back into the
  // button's own coordinates.
  const QRect below = nextInWindow.intersected(QRect(0, bar.bottom() + 1, window->width(), window->height()));
  testing_support::TapInWindow(next, next->mapFrom(window, below.center()));
  Settle();
  EXPECT_TRUE(Top<SelectServiceStationViewController>());
  // The field typing on the form gave the keyboard up as the form went out of sight, so no bar
  // lies over the station list.
  EXPECT_FALSE(form->FPhoneTextField->IsFirstResponder());
  EXPECT_FALSE(platform::Keyboard::IsVisible());
  RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
}

}  // namespace
