/*
 * Drives the driver-licence binding screens through a MainScreenTest fixture: the terms page, the
 * data page with its chained type lists, the photo page, and the correction page that the
 * examination wizard makes by name. Each test pushes or makes a screen, acts through taps, text
 * and pull-down rows, settles the UI, then checks widgets, toast messages, prompts and the request
 * log of StandIn(). StoredLicence and Examination build the values and examination record the
 * correction page receives, and the correction checks compare against them. TearDown calls the
 * dealloc functions of DriverDataProcessingObject and DriverInfoDataModel before the base
 * teardown.
 */
#include <QImage>

#include "account/licence/DriverBindingInfoViewController.h"
#include "account/licence/DriverDataProcessingObject.h"
#include "account/licence/DriverInfoDataModel.h"
#include "account/licence/DriverInfoViewController.h"
#include "account/licence/DriverPhotoViewController.h"
#include "platform/services/RecordingImagePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingOverlay.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/PromptDialogView.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/DropDownList.h"
#include "tests/support/MainScreenTest.h"

namespace {

using testing_support::RunUntil;
using testing_support::VirtualClock;

// Used for the log-in, and expected back as the userName query of the licence post.
const QString kWang = QStringLiteral("13900139000");
// 18 characters with a valid check character.
const QString kLicence = QStringLiteral("990100199001011234");

// The stored licence of a rejected binding, as the correction wizard hands it over.
QVariantMap StoredLicence() {
  // The date field shows only the date part of LicensingDate (2019-03-01), and the correction
  // checks treat these values as unchanged, e.g. file number 990100000001 fails as the same.
  return {{"DriverNumber", kLicence}, {"ArchivesID", "990100000001"}, {"QuasiDriving1", "C1"}, {"QuasiDriving2", "D"},
          {"QuasiDriving3", ""},      {"QuasiDriving4", ""},           {"LicensingDate", "2019-03-01 00:00:00"}};
}

// An examination record with the given flags rejected (with a note each) and the others accepted.
QVariantMap Examination(const QStringList& rejected) {
  // Worked example: rejected = {"IsDocId"} gives IsDocId = 0 and DocIdNote = "DocId" plus the
  // fixed suffix, while every other flag gets 1 and a null note.
  QVariantMap record;
  for (const char* flag : {"IsNumber", "IsDocId", "IsValidDate", "IsTypeId1", "IsPic"}) {
    // mid(2) drops the leading "Is", so each note key is the flag's tail plus "Note".
    const QString name = QString::fromLatin1(flag);
    record.insert(name, rejected.contains(name) ? 0 : 1);
    record.insert(name.mid(2) + QStringLiteral("Note"), rejected.contains(name) ? QVariant(name.mid(2) + QStringLiteral("有误"))
                                                                               : QVariant::fromValue(nullptr));
  }
  return record;
}

class DriverScreensTest : public testing_support::MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    // A fresh picker for each test lets the photo step's camera call be answered with HandIn and
    // checked with IsPresented.
    picker = &platform::RecordingImagePicker::InstallNew();
  }
  void TearDown() override {
    // Both releases run before the base TearDown, which stays last.
    DriverDataProcessingObject::DriverDataProcessingObjectdealloc();
    DriverInfoDataModel::DeallocDriverInfoDataModel();
    MainScreenTest::TearDown();
  }
  std::shared_ptr<DriverInfoViewController> OpenData() {
    return Push<DriverInfoViewController>(QStringLiteral("DriverInfoViewController"));
  }
  // The correction page as its wizard opens it: by name, with the stored licence and the record.
  std::shared_ptr<DriverInfoViewController> OpenCorrection(const QVariantMap& examination) {
    // The page is made by the wizard's name and cast down; a page of another type casts to null,
    // which the EXPECT records and the early return hands back.
    auto page = std::dynamic_pointer_cast<DriverInfoViewController>(ScreenDirectory::Shared().Make(
        QStringLiteral("DriverInfoExamineViewController"), QVariantMap{{"values", StoredLicence()}, {"examination", examination}}));
    EXPECT_TRUE(page);
    if (!page) return page;
    Main().PushViewController(page);
    // Settling before returning means callers see the laid-out page.
    Settle();
    return page;
  }
  // Chooses a type from the open list as a finger would, and lets the list fade.
  void Choose(DriverInfoViewController& page, int driverType, const QString& type) {
    page.OpenTypeList(driverType);
    // The row is looked up in FQuasiDrivingArray, which OpenTypeList has just filled; ASSERT_GE in
    // a void helper only leaves the helper, not the test.
    const int row = page.FQuasiDrivingArray.indexOf(type);
    ASSERT_GE(row, 0) << type.toStdString();
    testing_support::ChoosePullDownRow(page.FSelectPlateTypesTableView, row);
    Settle();
  }
  static void FillValid(DriverInfoViewController& page) {
    page.DriverNumber->SetText(kLicence);
    page.DriverFileNumber->SetText(QStringLiteral("990100000002"));
    page.DriverCarType->SetText(QStringLiteral("C2"));
    page.DriverRegistrationDate->SetText(QStringLiteral("2020-05-01"));
  }
  // Enabled state of the four type buttons, first type first; tests compare it against
  // four-element lists.
  static QList<bool> TypeControls(const DriverInfoViewController& page) {
    return {page.TypeButton(0)->isEnabled(), page.TypeButton(1)->isEnabled(), page.TypeButton(2)->isEnabled(),
            page.TypeButton(3)->isEnabled()};
  }
  static QStringList Types(const DriverInfoViewController& page) {
    return {page.TypeField(0)->Text(), page.TypeField(1)->Text(), page.TypeField(2)->Text(), page.TypeField(3)->Text()};
  }
  PromptDialogView* Prompt() {
    // Scans every descendant widget of the main view and returns the first visible
    // PromptDialogView, or null when none is shown.
    for (QWidget* widget : Main().View()->findChildren<QWidget*>()) {
      if (auto* prompt = dynamic_cast<PromptDialogView*>(widget); prompt && prompt->isVisible()) return prompt;
    }
    return nullptr;
  }

  platform::RecordingImagePicker* picker = nullptr;
};

TEST_F(DriverScreensTest, TermsDataAndPhotoBindALicence) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  auto terms = Push<DriverBindingInfoViewController>(QStringLiteral("DriverBindingInfoViewController"));
  // Waits until no loading overlay is visible, so the terms page has finished loading before its
  // agreement key is checked.
  RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
  EXPECT_EQ(terms->Page().agreementKey, QStringLiteral("jiashizhengbangdingtiaokuan"));
  auto* next = platform::ViewWithTag<platform::Button>(terms->View(), BindingTermsViewController::kNextButtonTag);
  // Next before agreeing only shows a message, and the terms page stays on top.
  platform::UserActions::Tap(next);
  EXPECT_EQ(LastMessage(), QStringLiteral("需同意条款才能下一步"));
  EXPECT_EQ(Top<DriverBindingInfoViewController>(), terms);
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(terms->View(), BindingTermsViewController::kAgreeButtonTag));
  platform::UserActions::Tap(next);
  Settle();

  auto data = Top<DriverInfoViewController>();
  ASSERT_TRUE(data);
  EXPECT_EQ(Title(), QStringLiteral("驾驶证信息"));
  // Only the first type control starts enabled.
  EXPECT_EQ(TypeControls(*data), QList<bool>({true, false, false, false}));

  // The first list offers every type, under its field: same left edge, 2 points over its lower
  // edge, 84 x 150.
  platform::UserActions::Tap(data->SelectCarTypeButton);
  ASSERT_TRUE(data->FSelectPlateTypesTableView->isVisible());
  EXPECT_EQ(data->FQuasiDrivingArray.size(), 13);
  const QRect field = data->DriverCarType->geometry();
  // Example: a field at y 100 with height 30 puts the list's top at 128.
  EXPECT_EQ(data->FSelectPlateTypesTableView->geometry(), QRect(field.x(), field.y() + field.height() - 2, 84, 150));
  testing_support::ChoosePullDownRow(data->FSelectPlateTypesTableView, data->FQuasiDrivingArray.indexOf("C1"));
  Settle();
  EXPECT_FALSE(data->FSelectPlateTypesTableView->isVisible());
  // Choosing a first type enables the second control only.
  EXPECT_EQ(TypeControls(*data), QList<bool>({true, true, false, false}));
  platform::UserActions::Tap(data->FDriverFirstButton);
  // After C1 the list for the second type holds exactly D, E and F.
  EXPECT_EQ(data->FQuasiDrivingArray, QStringList({"D", "E", "F"}));
  // Waits, with a limit of 10, until no toast is visible, so the screenshot shows the list alone.
  RunUntil([] { return platform::Toast::VisibleMessages().isEmpty(); }, 10);
  Settle();  // the message's fade
  testing_support::WriteScreenshot(QStringLiteral("driver-info-types"));
  // Row 0 is D, which the post later carries as TypeId2.
  testing_support::ChoosePullDownRow(data->FSelectPlateTypesTableView, 0);
  Settle();

  data->DriverNumber->SetText(kLicence);
  data->DriverFileNumber->SetText(QStringLiteral("990100000002"));
  // Today, as the picker opens on it.
  ASSERT_TRUE(testing_support::PickInWindow(data->DriverRegistrationDate));
  EXPECT_EQ(data->DriverRegistrationDate->Text(), VirtualClock().Now().date().toString(QStringLiteral("yyyy-MM-dd")));
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(data->View(), DriverInfoViewController::kNextButtonTag));
  Settle();

  auto photo = Top<DriverPhotoViewController>();
  ASSERT_TRUE(photo);
  EXPECT_EQ(Title(), QStringLiteral("驾驶证信息"));
  ASSERT_EQ(photo->flow.Slots().size(), 1);
  EXPECT_EQ(photo->flow.Slots().first().spec.samplePicture, QStringLiteral("注册绑定-驾驶证拍照样图.jpg"));
  auto* submit = platform::ViewWithTag<platform::Button>(photo->View(), DriverPhotoViewController::kSubmitButtonTag);
  // Submitting without a photo only shows a message.
  platform::UserActions::Tap(submit);
  EXPECT_EQ(LastMessage(), QStringLiteral("请拍摄驾驶证照片"));
  // Camera(1) presents the installed picker, which HandIn then answers.
  photo->flow.Camera(1);
  ASSERT_TRUE(picker->IsPresented());
  QImage image(1600, 1000, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(picker->HandIn(image));
  // Clearing the log leaves only the requests made by the coming submit.
  StandIn().ClearLog();
  platform::UserActions::Tap(submit);
  // A visible prompt is taken as the end of the submit.
  ASSERT_TRUE(RunUntil([this] { return Prompt() != nullptr; }));

  const auto posts = StandIn().RequestsTo("/api/DriverApi/PostDriver");
  ASSERT_EQ(posts.size(), 1u);
  const platform::SimRequest& post = posts.front();
  EXPECT_EQ(post.Query("userName"), kWang);
  // TypeId3 is empty because no third type was chosen; bodies are trimmed before comparing.
  const std::pair<const char*, QByteArray> sent[] = {
      {"Number", kLicence.toUtf8()}, {"DocId", "990100000002"}, {"TypeId1", "C1"}, {"TypeId2", "D"}, {"TypeId3", ""},
  };
  for (const auto& [key, value] : sent) {
    ASSERT_TRUE(post.Part(key)) << key;
    EXPECT_EQ(post.Part(key)->body.trimmed(), value) << key;
  }
  ASSERT_TRUE(post.Part("DriverImgUrl"));
  // The 1600-pixel-wide image arrives 750 wide.
  EXPECT_EQ(QImage::fromData(post.Part("DriverImgUrl")->body).width(), 750);  // scaled before it is sent
}

TEST_F(DriverScreensTest, DataChecksStopAtTheFirstFailureInOrder) {
  auto entry = OpenData();
  const QString today = VirtualClock().Now().date().toString(QStringLiteral("yyyy-MM-dd"));
  const QString tomorrow = VirtualClock().Now().date().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
  using D = DriverInfoViewController;
  struct Case {
    const char* name;
    std::function<void(D&)> change;
    QString message;
    // Member pointer to the field expected to receive focus; null means the check names no field.
    platform::TextField* D::*field;
  };
  // Each case breaks one field of an otherwise valid form; the cases follow the order in which the
  // checks run, and an empty message means all checks passed.
  const Case cases[] = {
      {"17 characters", [](D& d) { d.DriverNumber->SetText(kLicence.left(17)); }, QStringLiteral("驾驶证号码为18位！"), &D::DriverNumber},
      {"19 characters", [](D& d) { d.DriverNumber->SetText(kLicence + "1"); }, QStringLiteral("驾驶证号码为18位！"), &D::DriverNumber},
      {"wrong check character", [](D& d) { d.DriverNumber->SetText(kLicence.left(17) + "6"); },
       QStringLiteral("请输入正确的驾驶证号码！"), &D::DriverNumber},
      {"no file number", [](D& d) { d.DriverFileNumber->SetText(QString()); }, QStringLiteral("请输入档案编号！"), &D::DriverFileNumber},
      {"11-character file number", [](D& d) { d.DriverFileNumber->SetText(QStringLiteral("99010000000")); },
       QStringLiteral("档案编号为12位！"), &D::DriverFileNumber},
      {"file number with a blank", [](D& d) { d.DriverFileNumber->SetText(QStringLiteral("990100 00002")); },
       QStringLiteral("档案编号只能包含字母和数字！"), &D::DriverFileNumber},
      {"no type", [](D& d) { d.DriverCarType->SetText(QString()); }, QStringLiteral("请选择准驾车型！"), &D::DriverCarType},
      {"no date", [](D& d) { d.DriverRegistrationDate->SetText(QString()); }, QStringLiteral("请选择有效起始日期！"),
       &D::DriverRegistrationDate},
      {"today passes", [today](D& d) { d.DriverRegistrationDate->SetText(today); }, QString(), nullptr},
      {"tomorrow", [tomorrow](D& d) { d.DriverRegistrationDate->SetText(tomorrow); }, QStringLiteral("有效起始日期不能大于今天日期！"),
       nullptr},
  };
  // FillValid resets the form before each case, so exactly one field differs from valid input.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillValid(*entry);
    c.change(*entry);
    platform::TextField* field = nullptr;
    EXPECT_EQ(entry->FirstFailure(&field), c.message);
    // (*entry).*c.field reads the expected field pointer from the page through the member pointer.
    EXPECT_EQ(field, c.field ? (*entry).*c.field : nullptr);
  }

  // A failing check shows its message for its field and keeps the page.
  FillValid(*entry);
  entry->DriverFileNumber->SetText(QStringLiteral("99010000000"));
  // NextButton is called directly, bypassing the tap, to show the failing check's message and
  // focus.
  entry->NextButton();
  EXPECT_EQ(LastMessage(), QStringLiteral("档案编号为12位！"));
  EXPECT_TRUE(entry->DriverFileNumber->IsFirstResponder());
  EXPECT_EQ(Top<DriverInfoViewController>(), entry);

  // The correction page puts the cursor into the file number for a missing type or date, and
  // compares the rejected fields with the stored licence (only the first type counts).
  auto correction = OpenCorrection(Examination({"IsNumber", "IsDocId", "IsTypeId1", "IsValidDate"}));
  // Each value here differs from the stored one: 990100199001011242, 990100000002, C2 and
  // 2020-05-01.
  auto valid = [](D& d) {
    d.DriverNumber->SetText(QStringLiteral("990100199001011242"));
    d.DriverFileNumber->SetText(QStringLiteral("990100000002"));
    d.DriverCarType->SetText(QStringLiteral("C2"));
    d.DriverRegistrationDate->SetText(QStringLiteral("2020-05-01"));
  };
  // Unlike the plain page, a missing type or date focuses the file number.
  const Case corrections[] = {
      {"no type", [](D& d) { d.DriverCarType->SetText(QString()); }, QStringLiteral("请选择准驾车型！"), &D::DriverFileNumber},
      {"no date", [](D& d) { d.DriverRegistrationDate->SetText(QString()); }, QStringLiteral("请选择有效起始日期！"),
       &D::DriverFileNumber},
      {"tomorrow", [tomorrow](D& d) { d.DriverRegistrationDate->SetText(tomorrow); }, QStringLiteral("有效起始日期不能大于今天日期！"),
       nullptr},
      {"same number", [](D& d) { d.DriverNumber->SetText(kLicence); }, QStringLiteral("请正确输入驾驶证号码！"), &D::DriverNumber},
      {"same file number", [](D& d) { d.DriverFileNumber->SetText(QStringLiteral("990100000001")); }, QStringLiteral("请正确输入档案编号！"),
       &D::DriverFileNumber},
      {"same first type, other second", [](D& d) {
         // C1 matches the stored first type, so changing the second type to E still fails.
         d.DriverCarType->SetText(QStringLiteral("C1"));
         d.DriverAddOneCarType->SetText(QStringLiteral("E"));
       },
       QStringLiteral("请正确选择准驾车型！"), &D::DriverCarType},
      {"same date", [](D& d) { d.DriverRegistrationDate->SetText(QStringLiteral("2019-03-01")); }, QStringLiteral("请正确选择起始日期！"),
       &D::DriverRegistrationDate},
      {"all changed", [](D&) {}, QString(), nullptr},
  };
  for (const Case& c : corrections) {
    SCOPED_TRACE(c.name);
    valid(*correction);
    c.change(*correction);
    platform::TextField* field = nullptr;
    EXPECT_EQ(correction->FirstFailure(&field), c.message);
    EXPECT_EQ(field, c.field ? (*correction).*c.field : nullptr);
  }
}

TEST_F(DriverScreensTest, TypeListsChainOverWhatMayBeHeldTogether) {
  auto page = OpenData();
  QStringList asked;
  // Keys are the earlier types joined by commas; the empty key answers the first list.
  const QMap<QString, QStringList> fixture = {
      {"", {"A1", "C1", "C5"}}, {"A1", {"D"}}, {"C1", {"D", "E"}}, {"C1,D", {"E", "F"}}, {"C1,D,E", {"F"}},
  };
  page->DrivingTypes = [&](const QString& types) -> std::optional<QStringList> {
    asked << types;
    // Unknown keys give nullopt, which leaves a list shut.
    if (!fixture.contains(types)) return std::nullopt;
    return fixture.value(types);
  };

  // A first type that goes with nothing: the second list stays shut and no later type can be added.
  Choose(*page, 0, QStringLiteral("C5"));
  EXPECT_EQ(TypeControls(*page), QList<bool>({true, true, false, false}));
  // The second control is enabled after C5, but with nothing to offer its list does not open.
  page->OpenTypeList(1);
  EXPECT_FALSE(page->FSelectPlateTypesTableView->isVisible());
  EXPECT_EQ(TypeControls(*page), QList<bool>({true, true, false, false}));

  // Each later list holds what goes with the earlier types, under its own field.
  Choose(*page, 0, QStringLiteral("C1"));
  Choose(*page, 1, QStringLiteral("D"));
  EXPECT_EQ(TypeControls(*page), QList<bool>({true, true, true, false}));
  Choose(*page, 2, QStringLiteral("E"));
  EXPECT_EQ(TypeControls(*page), QList<bool>({true, true, true, true}));
  page->OpenTypeList(3);
  const QRect fourth = page->DriverAddThreeCarType->geometry();
  EXPECT_EQ(page->FSelectPlateTypesTableView->geometry().topLeft(), QPoint(fourth.x(), fourth.y() + fourth.height() - 2));
  Choose(*page, 3, QStringLiteral("F"));
  EXPECT_EQ(Types(*page), QStringList({"C1", "D", "E", "F"}));
  // Trace: "" opens list 0 for C5, "C5" is the failed second list, then "" for C1, "C1" for D,
  // "C1,D" for E, and "C1,D,E" twice, once for OpenTypeList(3) and once inside Choose; choosing a
  // row asks nothing.
  EXPECT_EQ(asked, QStringList({"", "C5", "", "C1", "C1,D", "C1,D,E", "C1,D,E"}));

  // The third list empty: the fourth control goes off, the types stay.
  page->DrivingTypes = [](const QString&) { return std::optional<QStringList>(); };
  page->OpenTypeList(2);
  EXPECT_EQ(TypeControls(*page), QList<bool>({true, true, true, false}));
  EXPECT_EQ(Types(*page), QStringList({"C1", "D", "E", "F"}));
  // fixture.value returns an empty list rather than nullopt for unknown keys.
  page->DrivingTypes = [&](const QString& types) -> std::optional<QStringList> { return fixture.value(types); };

  // A new first type clears the other three and shuts the third and fourth controls again.
  Choose(*page, 0, QStringLiteral("A1"));
  EXPECT_EQ(Types(*page), QStringList({"A1", "", "", ""}));
  EXPECT_EQ(TypeControls(*page), QList<bool>({true, true, false, false}));
}

TEST_F(DriverScreensTest, CorrectionOpensOnlyTheRejectedFieldsWithMarksAndNotes) {
  struct Case {
    const char* rejected;
    // Number, file number, first type control, date: open or not.
    QList<bool> open;
    QStringList marks;
  };
  // Rejected text fields get text-area-2 and a rejected type control sellection-wrong; accepted
  // fields get text-area-3 or sellection-right.
  const Case cases[] = {
      {"IsDocId", {false, true, false, false}, {"text-area-3", "text-area-2", "sellection-right", "text-area-3"}},
      {"IsTypeId1", {false, false, true, false}, {"text-area-3", "text-area-3", "sellection-wrong", "text-area-3"}},
      {"IsValidDate", {false, false, false, true}, {"text-area-3", "text-area-3", "sellection-right", "text-area-2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rejected);
    auto page = OpenCorrection(Examination({c.rejected}));
    EXPECT_EQ(Title(), QStringLiteral("驾驶证信息"));
    EXPECT_EQ(page->DriverNumber->Text(), kLicence);
    // The third and fourth types come from the empty QuasiDriving3 and QuasiDriving4.
    EXPECT_EQ(Types(*page), QStringList({"C1", "D", "", ""}));
    EXPECT_EQ(page->DriverRegistrationDate->Text(), QStringLiteral("2019-03-01"));
    EXPECT_EQ(QList<bool>({page->DriverNumber->isEnabled(), page->DriverFileNumber->isEnabled(), page->SelectCarTypeButton->isEnabled(),
                           page->DriverRegistrationDate->isEnabled()}),
              c.open);
    // The type controls open and shut together.
    EXPECT_EQ(TypeControls(*page), QList<bool>(4, c.open.at(2)));
    EXPECT_EQ(QStringList({page->DriverBgImageView->ImageName(), page->DriverFileBgImageView->ImageName(),
                           page->DriverCarTypeGgImageView->ImageName(), page->DriverDateBgImageView->ImageName()}),
              c.marks);
    // The rejected field's note sits right-aligned over its mark; accepted fields have none.
    ASSERT_EQ(page->NoteLabels.keys(), QStringList{c.rejected});
    platform::Label* note = page->NoteLabels.value(c.rejected);
    EXPECT_EQ(note->Text(), QString::fromLatin1(c.rejected).mid(2) + QStringLiteral("有误"));
    EXPECT_EQ(note->Font(), platform::SystemFont(13));
    EXPECT_EQ(note->x(), 140);
    // Returning to the root between cases means each OpenCorrection pushes onto the root.
    Main().BackRootView(false);
    Settle();
  }

  // A null note shows no text; a changed rejected field turns accepted as it passes.
  QVariantMap record = Examination({"IsDocId"});
  // Overwrites the note that Examination set, so the label has null text.
  record.insert("DocIdNote", QVariant::fromValue(nullptr));
  auto page = OpenCorrection(record);
  EXPECT_EQ(page->NoteLabels.value("IsDocId")->Text(), QString());
  const QRect mark = page->DriverFileBgImageView->geometry();
  // The label is 153 by 15 and ends at the mark's top; a mark at y 200 puts it at y 185.
  EXPECT_EQ(page->NoteLabels.value("IsDocId")->geometry(), QRect(140, mark.y() - 15, 153, 15));
  page->DriverFileNumber->SetText(QStringLiteral("990100000009"));
  page->NextButton();
  // Once the changed file number passes, its mark shows the accepted image.
  EXPECT_EQ(page->DriverFileBgImageView->ImageName(), QStringLiteral("text-area-3"));
  EXPECT_EQ(DriverInfoDataModel::ShareDriverInfoDataModel()->FileNumber, QStringLiteral("990100000009"));
  // The unchanged first type comes from the stored licence.
  EXPECT_EQ(DriverInfoDataModel::ShareDriverInfoDataModel()->CarType, QStringLiteral("C1"));
}

}  // namespace
