/*
 * Drives the materials pages (the photo steps of a business) through their views, their layout and
 * full flows against the server that StandIn() returns, whose request log the tests read back.
 * SetUp installs a recording image picker, so photos are fed in by the tests rather than a camera.
 * A full flow always runs in the same order: GetBusinessControlCenter, then the fetch for a
 * business type or for audit data, a wait, StarGetNextBusinessConfig with page 1, and another
 * wait, after which the first materials page is on top. The view tests load single photo views
 * from nibs or build a page with StandalonePage, skipping the control centre. TearDown releases
 * the control centre so that each test starts with a new one.
 */
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>

#include "business/BusinessControlCenter.h"
#include "shell/BusinessMessageView.h"
#include "business/PhotoItemView.h"
#include "business/PhotoMainViewController.h"
#include "business/PhotoViewNibs.h"
#include "business/TravelTaxImgPhotoView.h"
#include "platform/core/Images.h"
#include "platform/core/Log.h"
#include "platform/core/Values.h"
#include "platform/services/FileImagePicker.h"
#include "platform/services/RecordingImagePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewBorder.h"
#include "platform/ui/ViewTools.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/MaterialsSteps.h"
#include "tests/support/Pictures.h"
#include "tests/support/WindowTaps.h"

namespace testing_support {
namespace {

// Border colours expected on a photo's image view: green for an approved photo, red for a rejected
// one.
const QColor kGreen(0x3c, 0xb0, 0x34);
const QColor kRed(0xe6, 0x00, 0x12);

// A solid RGB32 picture of the given size; a test passes its own colour when it must later
// recognise which photo was kept or sent.
QImage Photo(int width, int height, QColor colour = QColor("#7aa0c8")) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Fixture for one photo view, for a standalone page, or for a whole business whose later pages
// come from the server's answers.
class MaterialsPageTest : public MainScreenTest {
 protected:
  // The base setup runs first, and then the recording picker is installed; picker_ keeps it so
  // that Take, Cancel and the authorization answers reach the same picker the views use.
  void SetUp() override {
    MainScreenTest::SetUp();
    picker_ = &platform::RecordingImagePicker::InstallNew();
  }
  // The control centre is released before the base teardown, so the next test's
  // GetBusinessControlCenter creates a new one instead of reusing saved pages.
  void TearDown() override {
    BusinessControlCenter::BusinessControlCenterdealloc();
    MainScreenTest::TearDown();
  }

  // Waits until no loading overlay shows, meaning the exchange is over, and then lets the screen
  // it pushes settle.
  void WaitForServer() {
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Settle();
  }

  // A new application of the type, its form page handed in directly; the first materials page.
  std::shared_ptr<PhotoMainViewController> StartBusiness(const QString& typeId, const QVariantMap& formPage) {
    // Fetches the type's configuration and waits, then stores formPage as page 1, which moves on
    // to the first materials page. Top returns null when a photo page is not on top, so callers
    // assert on the result.
    auto centre = BusinessControlCenter::GetBusinessControlCenter();
    centre->FBusinessID = typeId;
    centre->StarGetBusinessConfig();
    WaitForServer();
    centre->StarGetNextBusinessConfig(formPage, 1);
    WaitForServer();
    return Top<PhotoMainViewController>();
  }

  // The returned business 902 opened for correction; its first materials page.
  std::shared_ptr<PhotoMainViewController> ReopenReturnedBusiness(const QVariantMap& formPage) {
    // The same two steps as StartBusiness, except that audit data for business 902 is fetched
    // first, so the page opens in audit mode with the office's earlier photos and verdicts.
    auto centre = BusinessControlCenter::GetBusinessControlCenter();
    centre->StarGetAuditDataWitdBusinessID(QStringLiteral("902"));
    WaitForServer();
    centre->StarGetNextBusinessConfig(formPage, 1);
    WaitForServer();
    return Top<PhotoMainViewController>();
  }

  // Returns whether the picker gave the view the photo; the default 1200x800 is larger than every
  // document bound, so it is always reduced.
  bool Take(PhotoItemView* view, const QImage& photo = Photo(1200, 800)) { return TakeMaterialPhoto(view, *picker_, photo); }
  // Fills every shown photo view on the page, so that the next tap is not held back by a missing
  // photo.
  void TakeAll(PhotoMainViewController* page) { TakeAllMaterialPhotos(page, *picker_, Photo(1200, 800)); }
  // Taps next inside the page and waits, because moving on or submitting goes through the server.
  void Next(PhotoMainViewController* page) {
    TapInPage(page->FNextButton());
    WaitForServer();
  }

  // Builds a page without the control centre, as step 2. View() is called so that the items are
  // turned into laid-out photo views before the test reads FAddViewArray.
  std::shared_ptr<PhotoMainViewController> StandalonePage(const QVariantList& items, bool audit = false) {
    auto page = std::make_shared<PhotoMainViewController>(QStringLiteral("PhotoMainViewController_iPhone"));
    page->setFIsAuditBool(audit);
    page->setFStep(2);
    page->SetItemArray(items);
    page->View();
    return page;
  }

  // Searches from the newest entry with a case-insensitive path and returns null when that path
  // was never asked for.
  const platform::SimRequest* LastRequest(const QString& path) {
    const auto& log = StandIn().RequestLog();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->path.compare(path, Qt::CaseInsensitive) == 0) return &*it;
    return nullptr;
  }
  // Sorted, so that comparisons do not depend on the order in which the parts were sent.
  static QStringList PartNames(const platform::SimRequest& request) {
    QStringList names;
    for (const auto& part : request.parts) names << QString::fromUtf8(part.name);
    names.sort();
    return names;
  }
  static QString PartText(const platform::SimRequest& request, const char* name) {
    const auto* part = request.Part(name);
    return part ? QString::fromUtf8(part->body).trimmed() : QStringLiteral("<none>");
  }

  // Set in SetUp; null until then.
  platform::RecordingImagePicker* picker_ = nullptr;
};

// Each case gives a nib, the size of the photo taken and the size kept. The kept size holds the
// aspect ratio and rounds to the nearest pixel: 3000x2000 becomes 750x500, 1600x1200 becomes
// 750x562.5, kept as 563, and 2000x3000 on the ID card becomes 333.3x500, kept as 333. A smaller
// 400x300 photo is kept as taken.
TEST_F(MaterialsPageTest, ANewPhotoIsReducedToItsDocumentsBound) {
  struct Case {
    const char* view;
    QSize taken;
    QSize kept;
  };
  const Case cases[] = {
      {"DrivingLicensePhotoView", {3000, 2000}, {750, 500}},
      {"DrivingLicensePhotoView", {400, 300}, {400, 300}},
      {"IdCardFrontPhotoView", {2000, 3000}, {333, 500}},
      {"InsurancePhotoView", {3000, 2000}, {1000, 667}},
      {"TravelTaxImgPhotoView", {1600, 1200}, {750, 563}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    std::unique_ptr<PhotoItemView> view(LoadPhotoViewNib(QString::fromLatin1(c.view)));
    ASSERT_TRUE(view);
    // The view is set up with no page. Before a photo is taken, the image and the enlarge button
    // are hidden.
    view->SetMainViewController(nullptr);
    EXPECT_FALSE(view->FImageView()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->FEnlargeButton()->isVisibleTo(view.get()));
    // Once a photo is taken, the camera tile gives way to the image with enlarge and retake.
    ASSERT_TRUE(Take(view.get(), Photo(c.taken.width(), c.taken.height())));
    EXPECT_EQ(view->GetImage().size(), c.kept);
    EXPECT_TRUE(view->FImageView()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->FPhotographButton()->isVisibleTo(view.get()));
    EXPECT_TRUE(view->FEnlargeButton()->isVisibleTo(view.get()));
    EXPECT_TRUE(view->FRetakeButton()->isVisibleTo(view.get()));
    EXPECT_TRUE(view->ImageIsLoad());
  }
}

TEST_F(MaterialsPageTest, TheCameraOpensAtOnceAndAsksForTheLibraryOnlyWhileUndecided) {
  std::unique_ptr<PhotoItemView> view(LoadPhotoViewNib(QStringLiteral("PlateFrontPhotoView")));
  // With the photo library either authorized or denied, the camera opens straight away and no
  // access request is made.
  for (int status : {platform::ImagePicker::Authorized, platform::ImagePicker::Denied}) {
    picker_->SetPhotoLibraryAuthorizationStatus(status);
    view->Camera();
    EXPECT_TRUE(picker_->IsPresented());
    EXPECT_EQ(picker_->Presentations().last().source, platform::ImagePicker::Source::Camera);
    picker_->Cancel();
  }
  EXPECT_EQ(picker_->AccessRequests(), 0);

  // Only while the status is undecided is access asked for, once. The camera is already open while
  // the question is pending.
  picker_->SetPhotoLibraryAuthorizationStatus(platform::ImagePicker::NotDetermined);
  view->Camera();
  EXPECT_EQ(picker_->AccessRequests(), 1);
  EXPECT_TRUE(picker_->IsPresented());  // not waiting for the answer
  picker_->AnswerAccess(false);         // a refusal closes the camera
  EXPECT_FALSE(picker_->IsPresented());
  // After the refusal, the view has no photo.
  EXPECT_FALSE(view->IsImageLoad());
}

TEST_F(MaterialsPageTest, ARejectedPhotoMustBeRetakenAndCancellingChangesNothing) {
  std::unique_ptr<PhotoItemView> view(LoadPhotoViewNib(QStringLiteral("IdCardFrontPhotoView")));
  // The height is read before the verdict, so the growth caused by the note can be measured.
  view->SetMainViewController(nullptr, 1);
  const int height = view->height();
  // A rejection verdict: the tip shows the rejected image, the border turns red at width 3, and
  // only retake is offered.
  view->SetTipString(QStringLiteral("身份证正面照片模糊，请重新拍摄"), false);
  EXPECT_EQ(view->FTipImageView()->ImageName(), PhotoItemView::kRejectedImage);
  EXPECT_EQ(platform::BorderColor(view->FImageView()), kRed);
  EXPECT_EQ(platform::BorderWidth(view->FImageView()), 3);
  EXPECT_TRUE(view->FRetakeButton()->isVisibleTo(view.get()));
  EXPECT_FALSE(view->FPhotographButton()->isVisibleTo(view.get()));
  // The note lies under the old bottom edge and the view grew by its height + 3.
  EXPECT_TRUE(view->FTipLabel()->isVisibleTo(view.get()));
  EXPECT_EQ(view->FTipLabel()->y(), height);
  EXPECT_GT(view->FTipLabel()->height(), 0);
  EXPECT_EQ(view->height(), height + view->FTipLabel()->height() + 3);
  // A rejected photo does not count as loaded; the message asks for a new photo of that document.
  EXPECT_FALSE(view->ImageIsLoad());
  EXPECT_EQ(LastMessage(), "请重新拍摄居民身份证正面照片");

  // Cancelling the retake leaves the rejection as it was: the view still needs editing, with a red
  // border and no photo.
  platform::UserActions::Tap(view->FRetakeButton());
  ASSERT_TRUE(picker_->Cancel());
  EXPECT_TRUE(view->IsNeedEidt());
  EXPECT_TRUE(view->FTipImageView()->isVisibleTo(view.get()));
  EXPECT_EQ(platform::BorderColor(view->FImageView()), kRed);
  EXPECT_FALSE(view->ImageIsLoad());

  // A new photo hides the tip image and makes the border transparent, while the width stays 3 so
  // the layout does not move. The 900x600 photo is kept at 500x333.
  ASSERT_TRUE(Take(view.get(), Photo(900, 600, Qt::darkGreen)));
  EXPECT_FALSE(view->FTipImageView()->isVisibleTo(view.get()));
  EXPECT_EQ(platform::BorderColor(view->FImageView()).alpha(), 0);
  EXPECT_EQ(platform::BorderWidth(view->FImageView()), 3);
  EXPECT_TRUE(view->FTipLabel()->isVisibleTo(view.get()));  // the note stays
  EXPECT_TRUE(view->ImageIsLoad());
  EXPECT_EQ(view->GetImage().size(), QSize(500, 333));
}

TEST_F(MaterialsPageTest, AnApprovedPhotoIsLockedAndPassesAtOnce) {
  std::unique_ptr<PhotoItemView> view(LoadPhotoViewNib(QStringLiteral("VehiclePhotoView")));
  view->SetMainViewController(nullptr);
  const int height = view->height();
  // Approval with no note: green border, no camera or retake, enlarge offered, height unchanged,
  // and the photo already counts as loaded.
  view->SetTipString(QString(), true);
  EXPECT_EQ(view->FTipImageView()->ImageName(), PhotoItemView::kApprovedImage);
  EXPECT_EQ(platform::BorderColor(view->FImageView()), kGreen);
  EXPECT_FALSE(view->FPhotographButton()->isVisibleTo(view.get()));
  EXPECT_FALSE(view->FRetakeButton()->isVisibleTo(view.get()));
  EXPECT_TRUE(view->FEnlargeButton()->isVisibleTo(view.get()));
  EXPECT_EQ(view->height(), height);
  EXPECT_TRUE(view->ImageIsLoad());
  // Set up again, it wants a photo once more.
  view->SetMainViewController(nullptr);
  // Setting up again clears the approval, and the missing-photo message names the vehicle photo.
  EXPECT_FALSE(view->ImageIsLoad());
  EXPECT_EQ(LastMessage(), "请拍摄机动车照片");
}

TEST_F(MaterialsPageTest, IdentityPhotosSpeakToTheHolderOnlyForNatureOne) {
  struct Case {
    QVariant nature;
    const char* caption;
    const char* missing;
  };
  // Only NatureId 1 gives the holder's own caption and prompt. The values 0 and 2, and a missing
  // NatureId, all give the agent's texts.
  const Case cases[] = {
      {1, "居民身份证背面", "请拍摄居民身份证背面照片"},
      {0, "代理人居民身份证背面", "请拍摄代理人居民身份证背面照片"},
      {2, "代理人居民身份证背面", "请拍摄代理人居民身份证背面照片"},
      {QVariant(), "代理人居民身份证背面", "请拍摄代理人居民身份证背面照片"},
  };
  // An empty page, used only to create item views.
  auto page = StandalonePage({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    QVariantMap item{{"Key", "IdCardBackImgUrl"}};
    // When the case's nature is invalid the key is left out entirely, so the missing-key path is
    // tested.
    if (c.nature.isValid()) item.insert("NatureId", c.nature);
    std::unique_ptr<PhotoItemView> view(page->CreateItemView(item));
    ASSERT_TRUE(view);
    // The caption label is found by its tag inside the view.
    EXPECT_EQ(platform::ViewWithTag<platform::Label>(view.get(), PhotoItemView::kCaptionTag)->Text(), c.caption);
    EXPECT_FALSE(view->ImageIsLoad());
    EXPECT_EQ(LastMessage(), c.missing);
  }
  // Documents without own and agent texts get no caption from the page.
  std::unique_ptr<PhotoItemView> plain(page->CreateItemView({{"Key", "PlateBackImgUrl"}, {"NatureId", 2}}));
  // No caption label is created at all for such a document.
  EXPECT_EQ(platform::ViewWithTag(plain.get(), PhotoItemView::kCaptionTag), nullptr);
}

TEST_F(MaterialsPageTest, ThePageNumbersAndSeparatesTheShownPhotosOnly) {
  // Of the five items, only the ID card front and the driving licence become views; the other
  // three are dropped for the reasons noted beside them.
  auto page = StandalonePage({QVariantMap{{"Key", "IdCardFrontImgUrl"}, {"NatureId", 1}},
                              QVariantMap{{"Key", "HospitalImgUrl"}, {"NatureId", 1}},  // no such reason given
                              QVariantMap{{"Key", "PlateFrontImgUrl"}, {"NatureId", 2}},  // another holder nature
                              QVariantMap{{"Key", "UnknownImgUrl"}, {"NatureId", 1}},
                              QVariantMap{{"Key", "DrivingLicenseImgUrl"}, {"NatureId", 1}}});
  ASSERT_EQ(page->FAddViewArray().size(), 2);
  PhotoItemView* first = page->FAddViewArray().at(0);
  PhotoItemView* second = page->FAddViewArray().at(1);
  // The first view starts at kFirstY, and each following view sits 10 below the previous one's
  // bottom edge.
  EXPECT_EQ(first->y(), PhotoMainViewController::kFirstY);
  EXPECT_EQ(second->y(), first->y() + first->height() + 10);
  // The numbers count only the views shown: "1、" and "2、".
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(first, PhotoItemView::kNumberTag)->Text(), "1、");
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(second, PhotoItemView::kNumberTag)->Text(), "2、");
  // A separator lies between the views: 259 wide, centred in a 320 width at x = 30, and 5 below
  // the first view's bottom edge, halfway into the 10 gap.
  auto* separator = platform::ViewWithTag<platform::ImageView>(page->FMainScrollView(), PhotoMainViewController::kSeparatorTagBase);
  ASSERT_NE(separator, nullptr);
  EXPECT_EQ(separator->geometry(), QRect((320 - 259) / 2, first->y() + first->height() + 5, 259, 1));
  // There is no separator after the last view.
  EXPECT_EQ(platform::ViewWithTag(page->FMainScrollView(), PhotoMainViewController::kSeparatorTagBase + 1), nullptr);
  // The next button sits 25 below the last view: the usual 10 gap plus 15.
  EXPECT_EQ(page->FNextButton()->y(), second->y() + second->height() + 10 + 15);
  // In Qt, geometry().bottom() is y + height - 1, so the +1 gives the button's lower edge, with 15
  // of margin below it.
  EXPECT_EQ(page->FMainScrollView()->ContentSize().height(), page->FNextButton()->geometry().bottom() + 1 + 15);

  // When no item is shown, the next button falls back to y 60 and the request dictionary is empty,
  // not absent.
  auto empty = StandalonePage({QVariantMap{{"Key", "HospitalImgUrl"}, {"NatureId", 1}}});
  EXPECT_TRUE(empty->FAddViewArray().isEmpty());
  EXPECT_EQ(empty->FNextButton()->y(), 60);
  EXPECT_EQ(empty->RequestDictionary(), QVariantMap());
}

// Pages 2 and 3 of the inspection-mark business, each after the insurer check of the plate.
TEST_F(MaterialsPageTest, EveryMaterialsPageOpensAndTheInsurersAnswerDecidesThePhotos) {
  struct Case {
    const char* plate;
    QStringList thirdPage;  // the photo keys page 3 shows
    bool choiceShown;
    bool contain;  // the travel tax is contained in the insurance
    QStringList sentPhotos;
    const char* isInsurance;
    const char* insuranceImg;
    const char* vehicleTaxFlag;
    const char* travelTaxImg;
    const char* url;  // "{base}" stands for the stand-in's address
  };
  const Case cases[] = {
      {"苏A12345", {"VehicleImgUrl"}, false, false, {"VehicleImgUrl"}, "1", "", "1", "<none>", "{base}/vovu/policy/12345"},
      {"闽A88888", {"TravelTaxImgUrl", "VehicleImgUrl"}, false, false, {"TravelTaxImgUrl", "VehicleImgUrl"}, "1", "", "0", "",
       "{base}/vovu/policy/88888"},
      {"浙A54321", {"InsuranceImgUrl", "TravelTaxImgUrl", "VehicleImgUrl"}, true, false,
       {"InsuranceImgUrl", "TravelTaxImgUrl", "VehicleImgUrl"}, "0", "<none>", "1", "<none>", "@"},
      {"浙A54321", {"InsuranceImgUrl", "TravelTaxImgUrl", "VehicleImgUrl"}, true, true, {"InsuranceImgUrl", "VehicleImgUrl"}, "0",
       "<none>", "1", "<none>", "@"},
      // Not known to the insurer: "IsSuccess" false is still an answer.
      {"湘A99999", {"InsuranceImgUrl", "TravelTaxImgUrl", "VehicleImgUrl"}, true, false,
       {"InsuranceImgUrl", "TravelTaxImgUrl", "VehicleImgUrl"}, "0", "<none>", "0", "", "@"},
  };
  // The account must be logged in before a business can be started.
  ASSERT_TRUE(LogIn());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.plate) + (c.contain ? " contained" : ""));
    // Each case returns to the root and, at its end, releases the control centre, so the pages
    // from the previous plate do not remain.
    Main().BackRootView(false);
    Settle();
    auto second = StartBusiness("102", {{"PlateNumber", c.plate}, {"FrameNumber", "LSVAM4187C2184847"}, {"EngineNumber", "B7632"}});
    ASSERT_TRUE(second);
    EXPECT_EQ(Title(), "材料信息");
    EXPECT_EQ(second->GetFStep(), 2);
    EXPECT_EQ(second->FNextButton()->BackgroundImage().Name(), PhotoMainViewController::kNextImage);
    // The materials page opens only after the insurer check, which is queried with this plate.
    EXPECT_EQ(LastRequest("/vovu/Api/InsuranceApi/CheckInsuranceInfo")->Query("licenseNo"), c.plate);
    // Page 2 always holds two photo views.
    ASSERT_EQ(second->FAddViewArray().size(), 2);
    TakeAll(second.get());
    Next(second.get());

    auto third = Top<PhotoMainViewController>();
    ASSERT_TRUE(third);
    ASSERT_NE(third, second);
    EXPECT_EQ(third->GetFStep(), 3);
    // The last page's button shows the submit image instead of next.
    EXPECT_EQ(third->FNextButton()->BackgroundImage().Name(), PhotoMainViewController::kSubmitImage);
    QStringList shown;
    // Each expected key must have a view; together with the size check, this rules out extra
    // views.
    for (const QString& key : c.thirdPage)
      if (third->ViewForKey(key)) shown << key;
    EXPECT_EQ(shown, c.thirdPage);
    EXPECT_EQ(third->FAddViewArray().size(), c.thirdPage.size());
    // The travel-tax view exists only on some pages. Its choice is shown only where the insurance
    // photo is also asked for, and it starts on "not contained".
    if (auto* travelTax = dynamic_cast<TravelTaxImgPhotoView*>(third->ViewForKey("TravelTaxImgUrl"))) {
      EXPECT_EQ(travelTax->FSelectView()->isVisibleTo(travelTax), c.choiceShown);
      if (c.choiceShown) {
        EXPECT_EQ(travelTax->FNoContainImageView()->ImageName(), TravelTaxImgPhotoView::kChosenImage);
      }
      // Tapping "contained" shrinks the view to kSelectHeight and pulls the vehicle view up to 10
      // below it. The vehicle view is then numbered "2、", so the travel-tax photo no longer
      // counts, and it is left out of sentPhotos.
      if (c.contain) {
        TapInPage(travelTax->FContainButton());
        EXPECT_EQ(travelTax->height(), TravelTaxImgPhotoView::kSelectHeight);
        PhotoItemView* vehicle = third->ViewForKey("VehicleImgUrl");
        EXPECT_EQ(vehicle->y(), travelTax->y() + travelTax->height() + 10);
        EXPECT_EQ(platform::ViewWithTag<platform::Label>(vehicle, PhotoItemView::kNumberTag)->Text(), "2、");
      }
    }
    TakeAll(third.get());
    Next(third.get());

    // The submission carries the plate in its query.
    const platform::SimRequest* post = LastRequest("/api/BusinessApi/PostBusiness");
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->Query("plateNumber"), c.plate);
    QStringList photos;
    // Only photo parts are compared. The two driving-licence photos from page 2 are expected in
    // every case.
    for (const QString& name : PartNames(*post))
      if (name.endsWith("ImgUrl")) photos << name;
    QStringList expected = c.sentPhotos + QStringList{"DrivingLicenseBackupImgUrl", "DrivingLicenseImgUrl"};
    expected.sort();
    EXPECT_EQ(photos, expected);
    EXPECT_EQ(PartText(*post, "Isinsurance"), c.isInsurance);
    EXPECT_EQ(PartText(*post, "InsuranceImg"), c.insuranceImg);
    EXPECT_EQ(PartText(*post, "VehicleTaxFlag"), c.vehicleTaxFlag);
    EXPECT_EQ(PartText(*post, "TravelTaxImg"), c.travelTaxImg);
    EXPECT_EQ(PartText(*post, "Url"), QString::fromUtf8(c.url).replace("{base}", StandIn().BaseUrl()));
    // Exactly one notice follows the submission. It is dismissed so that the next case starts
    // without it.
    const QList<BusinessMessageView*> notices = FindViews<BusinessMessageView>(Main().View());
    ASSERT_EQ(notices.size(), 1);
    notices.first()->Dismiss();
    BusinessControlCenter::BusinessControlCenterdealloc();
  }
}

TEST_F(MaterialsPageTest, BackFromTheLastPageAndOnAgainReplacesThePagesBetween) {
  ASSERT_TRUE(LogIn());
  auto second = StartBusiness("102", {{"PlateNumber", "苏A12345"}, {"FrameNumber", "LSVAM4187C2184847"}, {"EngineNumber", "B7632"}});
  ASSERT_TRUE(second);
  auto centre = BusinessControlCenter::Current();
  // The stack depth on page 2, used to check that going on again stacks only one page.
  const int depth = Main().Depth();
  TakeAll(second.get());
  // A double tap on next stacks the next page once.
  second->NextButton();
  second->NextButton();
  WaitForServer();
  // The second tap stacked nothing more.
  EXPECT_EQ(Main().Depth(), depth + 1);
  ASSERT_TRUE(Top<PhotoMainViewController>());
  EXPECT_EQ(Top<PhotoMainViewController>()->GetFStep(), 3);
  // While page 3 shows, the centre's Step reads 2, one behind the page's own step.
  EXPECT_EQ(centre->Step(), 2);

  // Going back returns to the same page-2 object, and the centre's step drops to 1.
  Main().Back();
  Settle();
  EXPECT_EQ(Top<PhotoMainViewController>(), second);
  EXPECT_EQ(centre->Step(), 1);
  // The retaken 600x450 photo is already inside the licence bound, so it is kept at that size.
  ASSERT_TRUE(Take(second->ViewForKey("DrivingLicenseImgUrl"), Photo(600, 450)));
  Next(second.get());
  auto third = Top<PhotoMainViewController>();
  ASSERT_TRUE(third);
  EXPECT_EQ(third->GetFStep(), 3);
  // The depth is unchanged, so the earlier page 3 was replaced rather than stacked on top.
  EXPECT_EQ(Main().Depth(), depth + 1);
  // The saved page 2 now holds the retaken photo.
  EXPECT_EQ(centre->SavedPages().value("2").toMap().value("DrivingLicenseImgUrl").value<QImage>().size(), QSize(600, 450));

  // Page 1 stored again drops every later page.
  centre->StarGetNextBusinessConfig({{"PlateNumber", "苏A12345"}, {"FrameNumber", "LSVAM4187C2184847"}, {"EngineNumber", "B7632"}}, 1);
  WaitForServer();
  // Only page 1 is left in the saved pages.
  EXPECT_EQ(centre->SavedPages().keys(), QStringList{"1"});
}

TEST_F(MaterialsPageTest, AReturnedBusinessShowsTheVerdictsAndSendsOnlyTheRejectedPhoto) {
  QStringList console;
  // Collects every logged line, so the test can check what the correction prints.
  platform::SetLogSink([&console](const QString& line) { console << line; });
  ASSERT_TRUE(LogIn());
  auto page = ReopenReturnedBusiness({{"HolderName", "张伟"}});
  ASSERT_TRUE(page);
  // The returned business opens in audit mode with a submit button.
  EXPECT_TRUE(page->GetFIsAuditBool());
  EXPECT_EQ(page->FNextButton()->BackgroundImage().Name(), PhotoMainViewController::kSubmitImage);
  PhotoItemView* front = page->ViewForKey("IdCardFrontImgUrl");
  PhotoItemView* back = page->ViewForKey("IdCardBackImgUrl");
  ASSERT_TRUE(front && back);
  EXPECT_EQ(page->FAddViewArray().size(), 3);  // no hospital proof or loss notice asked for
  // The earlier uploads come from the full addresses the office gives.
  auto arrived = [](PhotoItemView* view) {
    // A photo has arrived once the image view holds an image other than the placeholder.
    return view->FImageView()->HasImage() && view->FImageView()->ImageName() != PhotoItemView::kPlaceholderImage;
  };
  // The downloads are asynchronous, so the test waits for both before reading the verdicts.
  ASSERT_TRUE(RunUntil([&] { return arrived(front) && arrived(back); }));
  // The downloaded 320x200 image is shown as served.
  EXPECT_EQ(front->GetImage().size(), QSize(320, 200));
  EXPECT_EQ(front->FTipImageView()->ImageName(), PhotoItemView::kRejectedImage);
  EXPECT_EQ(front->FTipLabel()->Text(), "身份证正面照片模糊，请重新拍摄");
  EXPECT_EQ(back->FTipImageView()->ImageName(), PhotoItemView::kApprovedImage);
  // The back view sits 10 below the front view, whose height already includes its note.
  EXPECT_EQ(back->y(), front->y() + front->height() + 10);

  // Tapping submit while the rejected photo has not been retaken shows the prompt and sends no
  // request, so the log size stays the same.
  const size_t before = StandIn().RequestLog().size();
  TapInPage(page->FNextButton());
  EXPECT_EQ(LastMessage(), "请重新拍摄居民身份证正面照片");
  EXPECT_EQ(StandIn().RequestLog().size(), before);

  // The new 1500x1000 photo is reduced to 500x333 for the ID card.
  ASSERT_TRUE(Take(front, Photo(1500, 1000)));
  Next(page.get());
  const platform::SimRequest* update = LastRequest("/api/BusinessApi/PostUpdateBusiness");
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->Query("id"), "902");
  // Only the form field and the retaken photo are sent; the approved back photo is not sent again.
  EXPECT_EQ(PartNames(*update), (QStringList{"HolderName", "IdCardFrontImgUrl"}));
  EXPECT_EQ(QImage::fromData(update->Part("IdCardFrontImgUrl")->body).size(), QSize(500, 333));
  // The corrected form is printed without the applicant's name, the account or its photo paths.
  platform::SetLogSink({});
  // The form is printed, with its key, yet no line may contain the holder's name or the other
  // checked value.
  ASSERT_FALSE(console.filter(QStringLiteral("\"HolderName\"")).isEmpty());
  for (const QString& line : console) {
    EXPECT_FALSE(line.contains(QStringLiteral("张伟"))) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("13800138000"))) << line.toStdString();
  }
}

// The rejected photo is retaken while the earlier upload is still on its way: the new photo
// stays when the upload comes late, and it is the one the correction sends.
TEST_F(MaterialsPageTest, APhotoRetakenBeforeTheEarlierUploadArrivesStaysAndIsSent) {
  // Every upload answers with a red 320x200 JPEG held back for 30 seconds, so the retake comes
  // first.
  platform::SimResponse upload =
      platform::SimResponse::Text(platform::EncodeJpeg(Photo(320, 200, Qt::red), 0.9), 200, "image/jpeg");
  upload.delaySeconds = 30;  // held back well within the loader's idle time-out
  StandIn().Override(QStringLiteral("/Upload/*"), upload);
  ASSERT_TRUE(LogIn());
  auto page = ReopenReturnedBusiness({{"HolderName", "张伟"}});
  ASSERT_TRUE(page);
  PhotoItemView* front = page->ViewForKey("IdCardFrontImgUrl");
  PhotoItemView* back = page->ViewForKey("IdCardBackImgUrl");
  ASSERT_TRUE(front && back);
  // The front view shows the placeholder while its upload is pending.
  EXPECT_EQ(front->FImageView()->ImageName(), PhotoItemView::kPlaceholderImage);
  // Counts the upload requests made so far.
  auto uploadsAsked = [this] {
    int asked = 0;
    for (const auto& request : StandIn().RequestLog()) asked += request.path.startsWith(QStringLiteral("/Upload/"));
    return asked;
  };
  // The test waits until every view on the page has asked for its upload, so the retake happens
  // while all of them are pending.
  ASSERT_TRUE(RunUntil([&] { return uploadsAsked() == page->FAddViewArray().size(); }));
  // A dark-cyan retake, which can be told apart from the red upload.
  ASSERT_TRUE(Take(front, Photo(1500, 1000, Qt::darkCyan)));

  // Advancing the virtual clock by 30 lets the held-back uploads be delivered.
  VirtualClock().Advance(30);
  // The approved photo's upload comes; the rejected one's comes too, and changes nothing.
  ASSERT_TRUE(RunUntil([&] {
    return back->FImageView()->HasImage() && back->FImageView()->ImageName() != PhotoItemView::kPlaceholderImage;
  }));
  // A condition that never holds, with a limit of 1, gives the late front upload time to arrive
  // before the colour check.
  RunUntil([] { return false; }, 1);
  // The retake is still shown.
  EXPECT_EQ(front->GetImage().pixelColor(10, 10), QColor(Qt::darkCyan));

  Next(page.get());
  const platform::SimRequest* update = LastRequest("/api/BusinessApi/PostUpdateBusiness");
  ASSERT_NE(update, nullptr);
  ASSERT_NE(update->Part("IdCardFrontImgUrl"), nullptr);
  // The photo is sent as JPEG, so its colour is checked loosely: red stays low while green and
  // blue stay high, as for dark cyan; the red upload would fail this.
  const QColor sent = QImage::fromData(update->Part("IdCardFrontImgUrl")->body).pixelColor(20, 20);
  EXPECT_LT(sent.red(), 40);
  EXPECT_GT(sent.green(), 100);
  EXPECT_GT(sent.blue(), 100);
}

// A finger that comes down on a photo's controls and drags moves the page, as from anywhere
// else on it: neither the drag nor a short swipe opens the camera or enlarges the photo; a tap
// still does. On a new business the camera tile, on the correction of a returned one 放大.
TEST_F(MaterialsPageTest, ADragFromAPhotosControlsMovesThePageAndOpensNothing) {
  ASSERT_TRUE(LogIn());
  // Two cases: a new business pressed on its camera tile, and a returned one pressed on the
  // approved photo's enlarge button.
  const struct {
    const char* name;
    bool returned;
  } cases[] = {{"点击拍照 of a new business", false}, {"放大 of a returned business", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Main().BackRootView(false);
    Settle();
    auto page = c.returned ? ReopenReturnedBusiness({{"HolderName", "张伟"}})
                           : StartBusiness("101", {{"HolderNatureId", "1"}, {"HolderName", "张伟"}});
    ASSERT_TRUE(page);
    // On the returned business, the approved back photo is used, since it shows enlarge rather
    // than the camera.
    PhotoItemView* photo = c.returned ? page->ViewForKey("IdCardBackImgUrl") : page->FAddViewArray().first();
    if (c.returned) {
      // Enlarge appears only once the photo has downloaded.
      RunUntil([&] { return photo->FImageView()->ImageName() != PhotoItemView::kPlaceholderImage; });
    }
    platform::Button* control = c.returned ? photo->FEnlargeButton() : photo->FPhotographButton();
    ASSERT_TRUE(control->isVisible());
    platform::ScrollView* scroll = page->FMainScrollView();
    // The scrollable range must be at least 40 for the drag to move anything. The drag is capped
    // at 100, so a larger page still moves by exactly the distance dragged.
    const int room = scroll->ContentSize().height() - scroll->height();
    ASSERT_GE(room, 40) << "the page must have somewhere to go";
    const int distance = std::min(room, 100);
    // The press lands on the shown part of the control, so a partly hidden control is still hit.
    const QPoint at = ShownPart(control).center();
    // Something opened if the picker is presented or the main screen shows the enlarged image.
    const auto opened = [&] { return picker_->IsPresented() || Main().FScrollView(); };

    // Dragging up by the distance scrolls the content offset down by exactly that amount.
    DragInWindow(control, at, at - QPoint(0, distance));
    // The clock is advanced, so anything waiting on time would have fired before the check.
    VirtualClock().Advance(1);
    EXPECT_EQ(scroll->ContentOffset(), QPoint(0, distance));
    EXPECT_FALSE(opened());
    if (!c.returned) {
      WriteScreenshot(QStringLiteral("business-materials-dragged-from-camera-tile"));
    }

    const QPoint moved = ShownPart(control).center();
    // A short sideways swipe, which must not count as a tap either.
    DragInWindow(control, moved, moved + QPoint(24, 0), 3);
    VirtualClock().Advance(1);
    EXPECT_FALSE(opened());

    // A plain tap on the same control does open it.
    TapInWindow(control, ShownPart(control).center());
    EXPECT_TRUE(opened());
    // Whichever thing opened is closed, and the centre is released before the next case.
    if (picker_->IsPresented()) picker_->Cancel();
    if (Main().FScrollView()) Main().CloseImageView();
    ProcessEvents();
    BusinessControlCenter::BusinessControlCenterdealloc();
  }
}

// The camera tile on the desktop opens the file chooser. It offers only the formats the app
// reads; a file chosen all the same that the app cannot take (another format, more pixels than a
// camera takes, a photo cut short in any format or broken, which the decoder would fill grey, even
// where it ends as a whole one does, or where the decoder first warns of what loses nothing: a JFIF
// revision it does not know, a stray byte before a marker) is explained in an alert, and the tile
// stays as it was. The same photos whole are taken.
TEST_F(MaterialsPageTest, AChosenFileTheAppCannotTakeIsExplainedAndTheTileStays) {
  ASSERT_TRUE(LogIn());
  // The production picker replaces the recording one, so the tap opens the real file chooser.
  platform::ImagePicker::Install(platform::ImagePicker::Production());
  // Writes the bytes into the home folder and returns the file's path.
  const auto write = [](const QString& name, const QByteArray& bytes) {
    const QString path = HomeFolder() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  };
  // A file in a format that the chooser's filter does not list.
  QByteArray webp("RIFF\x24\0\0\0WEBPVP8 \x18\0\0\0", 20);
  webp.append(24, '\0');
  // A gradient, so that a region lost or filled grey in a broken file differs from the real
  // picture.
  const QImage shot = Gradient({640, 480});
  const QByteArray png = Encoded(shot, "PNG");
  const QByteArray jpeg = Encoded(shot, "JPEG");
  const QByteArray progressive = ProgressiveJpeg(shot);
  const QByteArray revised = WithJfifRevision(jpeg, 2, 1);
  // A GIF holds a palette of the shot's colours.
  const QImage paletted = shot.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  const QByteArray gif = GifOf(paletted);
  const QByteArray bmp = Encoded(shot, "BMP");
  // An empty told means the photo is taken. When set, sent is what the taken photo should show;
  // the GIF case uses it because a palette changes the colours.
  const struct {
    QString file;
    const char* told;  // "" when the photo is taken
    QImage sent = {};  // what a taken photo shows, when not the shot
  } cases[] = {
      {write(QStringLiteral("photo.webp"), webp), platform::FileImagePicker::kOtherFormatText},
      {write(QStringLiteral("broken.jpg"), QByteArray("\xff\xd8\xff\xe0 not the rest of a picture")),
       platform::FileImagePicker::kRefusedText},
      {write(QStringLiteral("huge.jpg"), JpegClaiming({9000, 8000})), platform::FileImagePicker::kRefusedText},
      {write(QStringLiteral("half.jpg"), jpeg.left(jpeg.size() / 2)), platform::FileImagePicker::kRefusedText},
      {write(QStringLiteral("start-of-progressive.jpg"), progressive.left(progressive.size() / 3)),
       platform::FileImagePicker::kRefusedText},
      {write(QStringLiteral("half-ended.jpg"), jpeg.left(jpeg.size() / 2) + QByteArray("\xff\xd9", 2)),
       platform::FileImagePicker::kRefusedText},
      {write(QStringLiteral("half-ended-jfif-2.01.jpg"), revised.left(revised.size() / 2) + QByteArray("\xff\xd9", 2)),
       platform::FileImagePicker::kRefusedText},
      {write(QStringLiteral("stray-byte-zeros-inside.jpg"), WithBytesBefore(WithZerosInScan(jpeg, 0.5, 64), 0xdb, QByteArray(1, '\x7f'))),
       platform::FileImagePicker::kRefusedText},
      {write(QStringLiteral("progressive-scan-dropped.jpg"), WithScansDropped(progressive, {1})),
       platform::FileImagePicker::kRefusedText},
      {write(QStringLiteral("half.png"), png.left(png.size() / 2)), platform::FileImagePicker::kRefusedText},
      {write(QStringLiteral("half.gif"), gif.left(gif.size() / 2)), platform::FileImagePicker::kRefusedText},
      {write(QStringLiteral("half.bmp"), bmp.left(bmp.size() / 2)), platform::FileImagePicker::kRefusedText},
      {write(QStringLiteral("photo.png"), png), ""},
      {write(QStringLiteral("photo.jpg"), jpeg), ""},
      {write(QStringLiteral("progressive.jpg"), progressive), ""},
      // Both harmless at once.
      {write(QStringLiteral("jfif-2.01-stray-byte.jpg"), WithBytesBefore(revised, 0xdb, QByteArray(1, '\x7f'))), ""},
      {write(QStringLiteral("photo.gif"), gif), "", paletted},
      {write(QStringLiteral("photo.bmp"), bmp), ""},
  };
  // A JPEG's colours come back within a few steps.
  const auto near = [](const QColor& a, const QColor& b) {
    // Each channel may differ by up to 4, allowing for JPEG loss.
    return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4 && std::abs(a.blue() - b.blue()) <= 4;
  };
  auto page = StartBusiness("101", {{"HolderNatureId", "1"}, {"HolderName", "张伟"}});
  ASSERT_TRUE(page);
  // Refused files leave a tile as it was; a photo taken fills it, and the next goes to the next
  // (on a new application's page once this one's are full).
  QList<PhotoItemView*> tiles = page->FAddViewArray();
  // Only a taken photo fills a tile, so tile moves on only in the taken branch.
  qsizetype tile = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    // Once every tile is full, a new business is started to get fresh tiles.
    if (tile == tiles.size()) {
      page = StartBusiness("101", {{"HolderNatureId", "1"}, {"HolderName", "张伟"}});
      ASSERT_TRUE(page);
      tiles = page->FAddViewArray();
      tile = 0;
    }
    ASSERT_LT(tile, tiles.size());
    PhotoItemView* photo = tiles[tile];
    // The camera tile is scrolled into view before it is tapped, as a user would do.
    page->FMainScrollView()->ScrollViewToVisible(photo->FPhotographButton(), false);
    ProcessEvents();
    TapInWindow(photo->FPhotographButton());
    QFileDialog* chooser = nullptr;
    // The chooser is found among the top-level widgets by its dialog name and visibility.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(platform::FileImagePicker::kDialogName) && w->isVisible())
        chooser = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(chooser, nullptr);
    // The filter offers only jpg, jpeg, png, gif and bmp.
    EXPECT_EQ(chooser->nameFilters(), QStringList{QStringLiteral("图片 (*.jpg *.jpeg *.png *.gif *.bmp)")});
    // The file is selected and Return is pressed in the name field, accepting the file as a user
    // would.
    auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    chooser->selectFile(c.file);
    platform::UserActions::PressReturn(name);
    ProcessEvents();
    // After either outcome, the chooser is no longer presented.
    EXPECT_FALSE(platform::ImagePicker::Instance().IsPresented());
    // A refused file gives one alert with the expected text. After it is dismissed, the tile still
    // shows its camera button and no image.
    if (*c.told) {
      ASSERT_EQ(AlertMessages(), QStringList{QString::fromUtf8(c.told)});
      if (c.file.endsWith(QLatin1String(".webp"))) WriteScreenshot(QStringLiteral("business-materials-format-refused"));
      if (c.file.endsWith(QLatin1String("half.jpg"))) WriteScreenshot(QStringLiteral("business-materials-cut-off-refused"));
      TapInWindow(LastAlert()->ButtonAt(0));
      Settle();
      EXPECT_TRUE(AlertMessages().isEmpty());
      EXPECT_FALSE(photo->FImageView()->isVisibleTo(photo));
      EXPECT_TRUE(ShownWhole(photo->FPhotographButton()));
    } else {
      EXPECT_TRUE(AlertMessages().isEmpty());
      EXPECT_TRUE(photo->FImageView()->isVisibleTo(photo));
      // Low in the picture, where a photo cut short would be grey.
      const QImage taken = photo->GetImage();
      // The pixel is sampled five sixths of the way down, where a file cut short would have been
      // filled grey.
      const QColor seen = taken.pixelColor(taken.width() / 2, taken.height() * 5 / 6);
      const QImage& made = c.sent.isNull() ? shot : c.sent;
      const QColor sent = made.pixelColor(made.width() / 2, made.height() * 5 / 6);
      EXPECT_TRUE(near(seen, sent)) << seen.name().toStdString() << " for " << sent.name().toStdString();
      ++tile;
    }
  }
}

TEST_F(MaterialsPageTest, AReturnedBusinessAsksForResidencePhotosItsPageLacks) {
  ASSERT_TRUE(LogIn());
  auto centre = BusinessControlCenter::GetBusinessControlCenter();
  centre->StarGetAuditDataWitdBusinessID(QStringLiteral("902"));
  WaitForServer();
  // The residence flag is set after the audit data loads and before page 1 is stored, so the page
  // adds residence photos that the returned business lacked.
  centre->FIsIdPlacesBool = true;
  // Page 1 is stored with an empty form.
  centre->StarGetNextBusinessConfig({}, 1);
  WaitForServer();
  auto page = Top<PhotoMainViewController>();
  ASSERT_TRUE(page);
  PhotoItemView* residence = page->ViewForKey("ResidenceImgUrl");
  ASSERT_TRUE(residence && page->ViewForKey("ResidenceBackupImgUrl"));
  // No earlier photo and no verdict; the items carry no nature, so the agent's texts.
  EXPECT_FALSE(residence->FTipImageView()->isVisibleTo(residence));
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(residence, PhotoItemView::kCaptionTag)->Text(), "代理人居住证正面");
  // One residence photo is taken, so the screenshot shows a taken tile beside an empty one.
  Take(residence);
  // The whole page: a rejected photo with its note, approved ones, a taken one and an empty one.
  PhotoItemView* front = page->ViewForKey("IdCardFrontImgUrl");
  // The test waits for the rejected front photo to download before taking the screenshot.
  RunUntil([&] { return front->FImageView()->ImageName() != PhotoItemView::kPlaceholderImage; });
  // The whole scroll content is captured, and then the screen after scrolling back to the top.
  WriteScreenshot(QStringLiteral("business-materials"), page->FMainScrollView()->ContentView());
  page->FMainScrollView()->SetContentOffset(QPoint(0, 0));
  WriteScreenshot(QStringLiteral("business-materials-screen"));
  // The rejected front photo is retaken, and the residence back photo is filled.
  Take(front);
  Take(page->ViewForKey("ResidenceBackupImgUrl"));
  // Only the three photos taken here are in the request; the approved earlier photos are not. The
  // keys come out in sorted order, as QVariantMap keeps them.
  const std::optional<QVariantMap> request = page->RequestDictionary();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->keys(), (QStringList{"IdCardFrontImgUrl", "ResidenceBackupImgUrl", "ResidenceImgUrl"}));
}

}  // namespace
}  // namespace testing_support
