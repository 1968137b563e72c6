/*
 * Checks how the chosen-value fields of application forms behave under the keyboard, and which of
 * their values go out when the business is posted. ChosenFieldsOf sorts a form's fields into text
 * fields filled from a list and date fields filled from a picker, and hands them with the form's
 * scroll view to ChosenFields, whose GoThroughWithTab walks the Tab stops. The fixture installs a
 * recording image picker in SetUp, so that SubmitMaterials can photograph every materials page and
 * move on until PostBusiness appears in the log. Each business run closes its notices, releases
 * the control centre and returns to the root page, so that the next run starts from scratch.
 */
#include <QImage>
#include <functional>

#include "business/PhotoMainViewController.h"
#include "fields/CascadeAddressView.h"
#include "fields/DataEditorChoiceItemView.h"
#include "fields/DataEditorTextItemView.h"
#include "fields/PermittedToDriveTypeSelectView.h"
#include "fields/PlateNumberEidtView.h"
#include "fields/SafeStartTimeEidtView.h"
#include "fields/SendAddressEidtView.h"
#include "platform/services/RecordingImagePicker.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UserActions.h"
#include "tests/business/DataEditorPageTest.h"
#include "tests/support/MaterialsSteps.h"
#include "tests/support/TabWalk.h"

namespace testing_support {
namespace {

// The fields of an application form whose values are chosen, by the kind of field that holds them.
ChosenFields ChosenFieldsOf(const DataEditorMainViewController& page) {
  // listed collects the fields whose value comes from a list, picked those whose value comes from
  // a date picker. Both keep the order of page.Fields().
  QList<platform::TextField*> listed;
  QList<platform::TextField*> picked;
  for (DataEditorItemView* field : page.Fields()) {
    if (auto* choice = dynamic_cast<DataEditorChoiceItemView*>(field)) listed << choice->FTextField();
    // On a plate field only the area code is chosen; the number itself is typed, so it is not
    // listed.
    if (auto* plate = dynamic_cast<PlateNumberEidtView*>(field)) listed << plate->FAreaCodeTextField();
    if (auto* address = dynamic_cast<CascadeAddressView*>(field))
      listed << address->FProvinceTextField() << address->FCityTextField() << address->FAreaTextField();
    if (auto* permitted = dynamic_cast<PermittedToDriveTypeSelectView*>(field)) {
      // A permitted-type field adds one text field for each of its kPositions positions.
      for (int position = 0; position < PermittedToDriveTypeSelectView::kPositions; ++position)
        listed << permitted->PositionField(position);
    }
    if (auto* date = dynamic_cast<SafeStartTimeEidtView*>(field)) picked << date->FTextField();
  }
  return ChosenFields(page.FMainScrollView(), listed, picked);
}

class BusinessChosenFieldsTest : public DataEditorPageTest {
 protected:
  void SetUp() override {
    DataEditorPageTest::SetUp();
    // The recording picker is installed after the base setup, and its pointer is kept so that
    // SubmitMaterials can feed it photos.
    picker_ = &platform::RecordingImagePicker::InstallNew();
  }

  // Closes the notices a step brought up, as the citizen would.
  void CloseNotices() {
    while (!Notices().isEmpty()) CloseNotice();
  }

  // From the form on: every materials page's photos taken and the page moved on, until the
  // business goes to the office.
  void SubmitMaterials() {
    // At most five materials pages are handled, and the loop ends as soon as a PostBusiness
    // request is logged. The ASSERT inside returns from this function on its own, so callers then
    // fail on the missing post.
    for (int pages = 0; pages < 5 && !LastRequest("/api/BusinessApi/PostBusiness"); ++pages) {
      auto photos = Top<PhotoMainViewController>();
      ASSERT_TRUE(photos) << "no materials page";
      CloseNotices();
      // One flat 1200 by 800 image serves as every material photo.
      QImage photo(1200, 800, QImage::Format_RGB32);
      photo.fill(QColor("#7aa0c8"));
      TakeAllMaterialPhotos(photos.get(), *picker_, photo);
      TapInPage(photos->FNextButton());
      Loaded();
    }
  }

  platform::RecordingImagePicker* picker_ = nullptr;
};

std::string Sent(const platform::SimRequest& request, const char* part) {
  return request.Part(part) ? request.Part(part)->body.trimmed().toStdString() : "<none>";
}

TEST_F(BusinessChosenFieldsTest, TabPassesOverTheChoicesStopsAtTheDateAndOnlyChosenValuesAreSent) {
  // The date picker defaults to the virtual clock's day, so the expected SafeStartTime is that day
  // as yyyy-MM-dd.
  const std::string today = VirtualClock().Now().date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  struct Business {
    const char* type;
    // What the citizen opens before going through the form (none: as it comes).
    std::function<void(const Page&)> open;
    // Valid values in the typed fields the form leaves empty; a date from its picker.
    std::function<void(const Page&)> fill;
    std::vector<std::pair<const char*, std::string>> sent;
    // The number of Tab stops GoThroughWithTab must find on the form, checked per business: 4, 7
    // and 5 below.
    int stops;  // where Tab stops on the form
  };
  const Business businesses[] = {
      {"101",  // 补领机动车号牌
       {},
       [](const Page& page) { Field<PlateNumberEidtView>(page)->FPlateNumberTextField()->SetText(QStringLiteral("A12345")); },
       {{"PlateTypeId", "2"}, {"PlateNumber", "京A12345"}, {"RequestPlateUnit", "整副"}, {"SendProvinces", "Tirranel"},
        {"SendCity", "Veskor"}, {"SendCitySubdivision", "松屏区"}},
       4},
      {"102",  // 机动车检验合格标志核发
       {},
       [](const Page& page) {
         Field<PlateNumberEidtView>(page)->FPlateNumberTextField()->SetText(QStringLiteral("A12345"));
         for (DataEditorItemView* field : page.Fields()) {
           auto* text = dynamic_cast<DataEditorTextItemView*>(field);
           // Fields are matched by object name, because the frame and engine numbers share one
           // text field class.
           if (text && (field->objectName() == "FrameNumber" || field->objectName() == "EngineNumber"))
             text->FTextField()->SetText(QStringLiteral("184847"));
         }
         platform::TextField* date = Field<SafeStartTimeEidtView>(page)->FTextField();
         // The date field is scrolled into view without animation before the picker is used, since
         // PickInWindow acts on what is shown.
         page.FMainScrollView()->ScrollViewToVisible(date, false);
         ASSERT_TRUE(PickInWindow(date));
       },
       {{"PlateTypeId", "2"}, {"PlateNumber", "京A12345"}, {"SafeStartTime", today}},
       7},
      {"201",  // 驾驶证期满换证, to another address
       [](const Page& page) { TapInPage(Field<SendAddressEidtView>(page)->FUserOtherAddressTipView()); },
       [this](const Page& page) {
         for (DataEditorItemView* field : page.Fields()) {
           if (field->objectName() == "DriverFileNo")
             static_cast<DataEditorTextItemView*>(field)->FTextField()->SetText(QStringLiteral("990100000002"));
         }
         Choose(page, Field<PermittedToDriveTypeSelectView>(page)->PositionButton(0), QStringLiteral("C1"));
         Field<SendAddressEidtView>(page)->FAddressTextView()->SetText(QStringLiteral("苑前街2号"));
       },
       {{"PermittedToDriveType", "C1"}, {"ApplyReasonId", "期满换证"}, {"SendProvinces", "Tirranel"}, {"SendCity", "Veskor"},
        {"SendCitySubdivision", "枫原区"}, {"SendAddress", "苑前街2号"}},
       5},
  };
  ASSERT_TRUE(LogIn());
  for (const Business& business : businesses) {
    SCOPED_TRACE(business.type);
    auto page = OpenBusiness(QString::fromLatin1(business.type));
    ASSERT_TRUE(page);
    CloseNotices();
    // The open step can add fields, as the other-address tip does; Turn lets the form lay them out
    // before the chosen fields are collected.
    if (business.open) business.open(*page);
    Turn();
    CloseNotices();
    const ChosenFields chosen = ChosenFieldsOf(*page);
    // A list left open closes as the keys move on.
    for (DataEditorItemView* field : page->Fields()) {
      if (auto* choice = dynamic_cast<DataEditorChoiceItemView*>(field)) {
        TapInPage(choice->FSelectButton());
        ASSERT_TRUE(page->FSelectPlateTypesTableView()->isVisible());
        break;
      }
    }

    chosen.GoThroughWithTab(QStringLiteral("Xz"), QStringLiteral("chosen-business-%1").arg(QString::fromLatin1(business.type)),
                            business.stops, [&](int index, QWidget*) {
                              EXPECT_FALSE(page->FSelectPlateTypesTableView()->isVisible())
                                  << "the list stayed open at stop " << index;
                            });
    business.fill(*page);
    // Clearing the log leaves only this business's requests, so LastRequest finds its own
    // PostBusiness.
    StandIn().ClearLog();
    TapInPage(page->FNextButton());
    Loaded();
    SubmitMaterials();
    const platform::SimRequest* post = LastRequest("/api/BusinessApi/PostBusiness");
    ASSERT_NE(post, nullptr);
    for (const auto& [key, value] : business.sent) EXPECT_EQ(Sent(*post, key), value) << key;
    CloseNotices();
    // Releasing the centre and returning to the root page without animation lets the next business
    // open as if it were the first.
    BusinessControlCenter::BusinessControlCenterdealloc();
    Main().BackRootView(false);
    Settle();
  }
}

// The other address's street box with the keyboard: Tab goes into it and on out of it as from any
// field, so the second typing lands in the next stop and no tab reaches the office.
TEST_F(BusinessChosenFieldsTest, TabGoesOnFromTheStreetBoxAndNoTabIsSent) {
  ASSERT_TRUE(LogIn());
  auto page = OpenBusiness(QStringLiteral("101"));  // 补领机动车号牌
  ASSERT_TRUE(page);
  CloseNotices();
  auto* address = Field<SendAddressEidtView>(*page);
  TapInPage(address->FUserOtherAddressTipView());  // 使用其他地址
  Turn();
  CloseNotices();
  platform::TextView* street = address->FAddressTextView();
  platform::TextField* plate = Field<PlateNumberEidtView>(*page)->FPlateNumberTextField();
  QWidget* window = page->View()->window();
  window->activateWindow();
  ProcessEvents();
  // Each Tab is followed by 0.6 virtual seconds, so that the scroll to the new stop finishes
  // before focus is read.
  const auto tab = [window] {
    platform::UserActions::PressOnKeyboard(window, Qt::Key_Tab);
    VirtualClock().Advance(0.6);  // the form scrolls the stop into sight
    ProcessEvents();
  };

  TapInPage(plate);
  // At most 20 Tabs from the plate field are tried; the assertion below fails if the street box
  // was never reached.
  for (int stop = 0; stop < 20 && window->focusWidget() != street; ++stop) tab();
  ASSERT_TRUE(street->IsFirstResponder());
  platform::UserActions::TypeOnKeyboard(window, QStringLiteral("Road9P9"));
  tab();
  // Tab must leave the street box for a single-line field. A tab character typed into the box
  // would have left focus where it was.
  auto* next = dynamic_cast<platform::TextField*>(window->focusWidget());
  ASSERT_NE(next, nullptr) << "Tab did not go on to a field";
  ASSERT_TRUE(next->IsFirstResponder());
  const QString before = next->Text();
  platform::UserActions::TypeOnKeyboard(window, QStringLiteral("X"));
  EXPECT_EQ(next->Text(), QStringLiteral("X"));  // Tab selected its text: typed over
  // The street keeps exactly what was typed, with no tab character added by the Tab that left it.
  EXPECT_EQ(street->Text(), QStringLiteral("Road9P9"));

  // The next field gets its value back, so the only change sent is the street.
  next->SetText(before);
  plate->SetText(QStringLiteral("A12345"));
  StandIn().ClearLog();
  TapInPage(page->FNextButton());
  Loaded();
  SubmitMaterials();
  const platform::SimRequest* post = LastRequest("/api/BusinessApi/PostBusiness");
  ASSERT_NE(post, nullptr);
  // The posted address is exactly the typed text, so no tab reached the office.
  EXPECT_EQ(Sent(*post, "SendAddress"), "Road9P9");
  CloseNotices();
}

}  // namespace
}  // namespace testing_support
