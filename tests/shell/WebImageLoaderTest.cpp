#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>
#include <QFile>
#include <QImage>
#include <memory>

#include "platform/core/Files.h"
#include "platform/core/Images.h"
#include "platform/core/Paths.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "shell/WebImageLoader.h"
#include "sim/OfficeService.h"
#include "tests/support/Pictures.h"
#include "tests/support/TestSupport.h"

using testing_support::RunUntil;

namespace {

QByteArray PictureBytes(int width, int height, const QColor& colour = Qt::red) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return platform::EncodeJpeg(image, 0.9);
}

// A picture answered after `seconds` of run-loop time: the test releases it by moving the clock.
platform::SimResponse Late(const QColor& colour, double seconds) {
  platform::SimResponse response = platform::SimResponse::Text(PictureBytes(4, 4, colour), 200, "image/jpeg");
  response.delaySeconds = seconds;
  return response;
}

bool ShowsBlue(const platform::ImageView& view) {
  if (!view.HasImage()) return false;
  const QColor shown = view.GetImage().Pixels().pixelColor(1, 1);
  return shown.blue() > 200 && shown.red() < 60;
}

// Pictures served by the stand-in; the test reads what the loader asked for.
class WebImageLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    service = testing_support::StartStandIn();
    service->Override("/pictures/car.jpg", platform::SimResponse::Text(PictureBytes(8, 6), 200, "image/jpeg"));
    service->Override("/pictures/page.html", platform::SimResponse::Text("<html>not a picture</html>", 200, "text/html"));
    service->Override("/pictures/missing.jpg", platform::SimResponse::Text("no such picture", 404));
    placeHolder = platform::Image::Named("minlmagePlaceholder.png");
  }

  QString Address(const char* path) const { return service->BaseUrl() + QString::fromLatin1(path); }
  size_t RequestsFor(const char* path) const { return service->RequestsTo(QString::fromLatin1(path)).size(); }

  // Loads into the view and waits for the result; returns the image the block got.
  QImage Load(platform::ImageView& view, const QString& address, const QString& folder) {
    bool done = false;
    QImage got;
    WebImageLoader::setWebImage(&view, address, placeHolder, folder, [&](const QImage& image) {
      done = true;
      got = image;
    });
    EXPECT_EQ(view.ImageName(), placeHolder.Name());
    EXPECT_TRUE(RunUntil([&] { return done; }));
    return got;
  }

  std::unique_ptr<platform::OfficeService> service;
  platform::Image placeHolder;
};

TEST_F(WebImageLoaderTest, ASecondLoadReadsTheCacheAndSendsNoRequest) {
  platform::ImageView first;
  const QImage image = Load(first, Address("/pictures/car.jpg"), "NewsImage");
  EXPECT_EQ(image.size(), QSize(8, 6));
  EXPECT_EQ(first.GetImage().Pixels().size(), QSize(8, 6));
  const auto cacheFile = WebImageLoader::CacheFilePath(Address("/pictures/car.jpg"), "NewsImage");
  ASSERT_TRUE(cacheFile);
  EXPECT_TRUE(cacheFile->startsWith(platform::LibraryFolder() + "/ImageCache/NewsImage/"));
  EXPECT_TRUE(QFile::exists(*cacheFile));
  EXPECT_EQ(RequestsFor("/pictures/car.jpg"), 1u);

  platform::ImageView second;
  EXPECT_EQ(Load(second, Address("/pictures/car.jpg"), "NewsImage").size(), QSize(8, 6));
  EXPECT_EQ(second.GetImage().Pixels().size(), QSize(8, 6));
  EXPECT_EQ(RequestsFor("/pictures/car.jpg"), 1u);
}

// A view that only shows the picture gets the cached file, decoded when drawn and at the size
// drawn; fetched or found in the cache alike. Data that is not a picture still shows nothing.
TEST_F(WebImageLoaderTest, WithoutABlockTheViewDrawsTheCachedFileAtItsOwnSize) {
  service->Override("/pictures/wide.jpg", platform::SimResponse::Text(PictureBytes(1280, 540), 200, "image/jpeg"));
  const auto cacheFile = WebImageLoader::CacheFilePath(Address("/pictures/wide.jpg"), "NewsImage");
  ASSERT_TRUE(cacheFile);
  for (const char* visit : {"fetched", "cached"}) {
    SCOPED_TRACE(visit);
    platform::ImageView view;
    view.setGeometry(0, 0, 320, 135);
    WebImageLoader::setWebImage(&view, Address("/pictures/wide.jpg"), placeHolder, "NewsImage");
    ASSERT_TRUE(RunUntil([&] { return view.ImageName() != placeHolder.Name(); }));
    EXPECT_TRUE(view.ImageName().isEmpty());
    EXPECT_EQ(view.GetImage().Size(), QSizeF(1280, 540));
    // Nothing was decoded before the view was drawn: a picture changed in the cache meanwhile is
    // the one drawn.
    QImage green(1280, 540, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(platform::WriteFileAtomically(*cacheFile, platform::EncodeJpeg(green, 0.9)));
    EXPECT_GT(view.grab().toImage().pixelColor(160, 67).green(), 200);
    EXPECT_EQ(view.GetImage().PixelsFor(QSize(320, 135)).size(), QSize(320, 135));
    ASSERT_TRUE(platform::WriteFileAtomically(*cacheFile, PictureBytes(1280, 540)));
  }
  EXPECT_EQ(RequestsFor("/pictures/wide.jpg"), 1u);

  platform::ImageView page;
  WebImageLoader::setWebImage(&page, Address("/pictures/page.html"), placeHolder, "NewsImage");
  ASSERT_TRUE(RunUntil([&] { return page.ImageName() != placeHolder.Name(); }));
  EXPECT_TRUE(page.GetImage().IsNull());
}

TEST_F(WebImageLoaderTest, TheSameAddressInTwoFoldersIsFetchedAndStoredTwice) {
  platform::ImageView view;
  Load(view, Address("/pictures/car.jpg"), "NewsImage");
  Load(view, Address("/pictures/car.jpg"), "ServiceOutletsImage");
  EXPECT_EQ(RequestsFor("/pictures/car.jpg"), 2u);
  EXPECT_TRUE(QFile::exists(*WebImageLoader::CacheFilePath(Address("/pictures/car.jpg"), "ServiceOutletsImage")));
}

TEST_F(WebImageLoaderTest, AFailedLoadEndsWithNoImageWritesNothingAndIsTriedAgain) {
  struct Case {
    const char* name;
    QString address;
  };
  const Case cases[] = {
      {"error status", Address("/pictures/missing.jpg")},
      {"refused connection", QStringLiteral("http://127.0.0.1:1/pictures/car.jpg")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int waiting = platform::ImageView::AwaitingCount();
    platform::ImageView view;
    EXPECT_TRUE(Load(view, c.address, "NewsImage").isNull());
    // The wait is over, though nothing came.
    EXPECT_EQ(platform::ImageView::AwaitingCount(), waiting);
    EXPECT_FALSE(view.HasImage());
    EXPECT_TRUE(view.ImageName().isEmpty());
    EXPECT_FALSE(QFile::exists(*WebImageLoader::CacheFilePath(c.address, "NewsImage")));
  }
  platform::ImageView view;
  Load(view, Address("/pictures/missing.jpg"), "NewsImage");
  EXPECT_EQ(RequestsFor("/pictures/missing.jpg"), 2u);
}

TEST_F(WebImageLoaderTest, DataThatIsNotAPictureIsCachedAndKeepsGivingNoImage) {
  platform::ImageView view;
  EXPECT_TRUE(Load(view, Address("/pictures/page.html"), "NewsImage").isNull());
  EXPECT_TRUE(QFile::exists(*WebImageLoader::CacheFilePath(Address("/pictures/page.html"), "NewsImage")));
  EXPECT_TRUE(Load(view, Address("/pictures/page.html"), "NewsImage").isNull());
  EXPECT_FALSE(view.HasImage());
  EXPECT_EQ(RequestsFor("/pictures/page.html"), 1u);
}

// A picture whose decoder would make more than any screen shows, whatever its header says, or
// one in a format the app does not read, is not decoded, fetched or cached: kept like any
// answer, it keeps giving no image.
TEST_F(WebImageLoaderTest, APictureMakingMoreThanAnyScreenShowsGivesNoImage) {
  QList<testing_support::NamedPicture> pictures{{"JPEG claiming 5000 x 4000", testing_support::JpegClaiming({5000, 4000})}};
  pictures += testing_support::PicturesBeyond(platform::kServerPictureLimits);
  pictures += testing_support::PicturesOfOtherFormats();
  for (qsizetype i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE(pictures[i].name.toStdString());
    const QByteArray path = "/pictures/huge" + QByteArray::number(i) + ".jpg";
    service->Override(QString::fromLatin1(path), platform::SimResponse::Text(pictures[i].bytes, 200, "image/jpeg"));
    platform::ImageView view;
    EXPECT_TRUE(Load(view, Address(path.constData()), "NewsImage").isNull());
    EXPECT_TRUE(QFile::exists(*WebImageLoader::CacheFilePath(Address(path.constData()), "NewsImage")));
    EXPECT_TRUE(Load(view, Address(path.constData()), "NewsImage").isNull());
    EXPECT_FALSE(view.HasImage());
    EXPECT_EQ(RequestsFor(path.constData()), 1u);
  }
}

TEST_F(WebImageLoaderTest, AViewDestroyedBeforeThePictureArrivesGetsNothing) {
  const int waiting = platform::ImageView::AwaitingCount();
  auto* view = new platform::ImageView;
  bool called = false;
  WebImageLoader::setWebImage(view, Address("/pictures/car.jpg"), placeHolder, "NewsImage",
                              [&](const QImage&) { called = true; });
  EXPECT_EQ(platform::ImageView::AwaitingCount(), waiting + 1);
  delete view;
  EXPECT_EQ(platform::ImageView::AwaitingCount(), waiting);
  const auto cacheFile = *WebImageLoader::CacheFilePath(Address("/pictures/car.jpg"), "NewsImage");
  ASSERT_TRUE(RunUntil([&] { return QFile::exists(cacheFile); }));
  RunUntil([] { return false; }, 1);
  EXPECT_FALSE(called);

  // A cache hit is delivered on a later turn too, and not to a view that has gone.
  view = new platform::ImageView;
  WebImageLoader::setWebImage(view, Address("/pictures/car.jpg"), placeHolder, "NewsImage",
                              [&](const QImage&) { called = true; });
  delete view;
  RunUntil([] { return false; }, 1);
  EXPECT_FALSE(called);
}

// A reused row: filled with a slow red picture, then refilled with a fast blue one. Whichever
// answer comes last, the row shows blue; the red picture is still cached and its block is not
// told, since the row no longer waits for it.
TEST_F(WebImageLoaderTest, ALatePictureGoesOnlyToAViewStillWaitingForItsAddress) {
  service->Override("/pictures/red.jpg", Late(Qt::red, 5));
  service->Override("/pictures/blue.jpg", Late(Qt::blue, 1));
  platform::ImageView row;
  QStringList told;
  WebImageLoader::setWebImage(&row, Address("/pictures/red.jpg"), placeHolder, "NewsImage", [&](const QImage&) { told << "red"; });
  WebImageLoader::setWebImage(&row, Address("/pictures/blue.jpg"), placeHolder, "NewsImage", [&](const QImage&) { told << "blue"; });
  EXPECT_EQ(row.ImageName(), placeHolder.Name());

  testing_support::VirtualClock().Advance(1);  // blue answers first
  ASSERT_TRUE(RunUntil([&] { return told.contains("blue"); }));
  EXPECT_TRUE(ShowsBlue(row));

  testing_support::VirtualClock().Advance(4);  // then the red one
  const auto redFile = *WebImageLoader::CacheFilePath(Address("/pictures/red.jpg"), "NewsImage");
  ASSERT_TRUE(RunUntil([&] { return QFile::exists(redFile); }));
  RunUntil([] { return false; }, 1);
  EXPECT_TRUE(ShowsBlue(row)) << "the late red picture must not replace the row's own";
  EXPECT_EQ(told, QStringList{"blue"});

  // Refilled with red again, the row shows red straight from the cache.
  WebImageLoader::setWebImage(&row, Address("/pictures/red.jpg"), placeHolder, "NewsImage", [&](const QImage&) { told << "red"; });
  ASSERT_TRUE(RunUntil([&] { return told.contains("red"); }));
  EXPECT_FALSE(ShowsBlue(row));
  EXPECT_EQ(RequestsFor("/pictures/red.jpg"), 1u);
}

// However a view is given a picture while it waits for one from the web (a fixed picture, none,
// a photo just taken), that is the picture it keeps: the late answer is cached, and neither the
// view nor the block hears of it.
TEST_F(WebImageLoaderTest, APictureGivenByOtherMeansEndsTheWait) {
  QImage photo(40, 30, QImage::Format_RGB32);
  photo.fill(Qt::green);
  struct Case {
    const char* name;
    platform::Image given;
  };
  const Case cases[] = {
      {"a fixed picture", platform::Image::Named("办事指南默认LOGO")},
      {"no picture", platform::Image()},
      {"a photo taken", platform::Image::WithImage(photo)},
  };
  int load = 0;
  for (const Case& c : cases) {
    for (const bool withBlock : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (withBlock ? ", with a block" : ", without a block"));
      const QString path = QStringLiteral("/pictures/late-%1.jpg").arg(++load);
      service->Override(path, Late(Qt::red, 5));
      platform::ImageView view;
      bool told = false;
      WebImageLoader::setWebImage(&view, service->BaseUrl() + path, placeHolder, "NewsImage",
                                  withBlock ? WebImageLoader::Block([&](const QImage&) { told = true; })
                                            : WebImageLoader::Block());
      EXPECT_EQ(view.ImageName(), placeHolder.Name());
      const int waiting = platform::ImageView::AwaitingCount();
      view.SetImage(c.given);
      EXPECT_EQ(platform::ImageView::AwaitingCount(), waiting - 1);

      testing_support::VirtualClock().Advance(5);
      const auto cacheFile = *WebImageLoader::CacheFilePath(service->BaseUrl() + path, "NewsImage");
      ASSERT_TRUE(RunUntil([&] { return QFile::exists(cacheFile); }));
      RunUntil([] { return false; }, 1);
      EXPECT_EQ(view.ImageName(), c.given.Name());
      EXPECT_EQ(view.HasImage(), !c.given.IsNull());
      if (view.HasImage()) {
        EXPECT_EQ(view.GetImage().Pixels().pixelColor(1, 1), c.given.Pixels().pixelColor(1, 1));
      }
      EXPECT_FALSE(told);
    }
  }
}

// A view showing a cached picture reads its file again whenever it shows anew (it lets go of the
// pixels while hidden). Should the file be gone by then, the view fetches the picture again,
// with the placeholder meanwhile, instead of drawing nothing.
TEST_F(WebImageLoaderTest, AViewWhoseCachedFileIsGoneFetchesThePictureAgain) {
  service->Override("/pictures/sky.jpg", platform::SimResponse::Text(PictureBytes(64, 64, Qt::blue), 200, "image/jpeg"));
  const QString address = Address("/pictures/sky.jpg");
  const QString cacheFile = *WebImageLoader::CacheFilePath(address, "NewsImage");
  QWidget window;
  window.resize(100, 100);
  auto* view = new platform::ImageView(QRect(0, 0, 100, 100), &window);
  window.show();
  auto drawn = [&] { return window.grab().toImage().pixelColor(50, 50); };
  WebImageLoader::setWebImage(view, address, placeHolder, "NewsImage");
  ASSERT_TRUE(RunUntil([&] { return view->HasImage() && view->ImageName().isEmpty(); }));
  EXPECT_GT(drawn().blue(), 200);

  view->hide();
  ASSERT_TRUE(QFile::remove(cacheFile));
  service->Override("/pictures/sky.jpg", Late(Qt::green, 5));
  view->show();
  drawn();
  ASSERT_TRUE(RunUntil([&] { return view->ImageName() == placeHolder.Name(); }, 1));

  testing_support::VirtualClock().Advance(5);
  ASSERT_TRUE(RunUntil([&] { return view->HasImage() && view->ImageName().isEmpty(); }));
  EXPECT_TRUE(QFile::exists(cacheFile));
  EXPECT_EQ(RequestsFor("/pictures/sky.jpg"), 2u);
  const QColor after = drawn();
  EXPECT_GT(after.green(), 200);
  EXPECT_LT(after.blue(), 60);
}

TEST_F(WebImageLoaderTest, FolderNamesStayInsideLibrary) {
  for (const QString& folder : {QStringLiteral("../Escaped"), QStringLiteral("/tmp/Escaped"), QStringLiteral("a\\b"),
                               QStringLiteral(".."), QStringLiteral("a/b")}) {
    SCOPED_TRACE(folder.toStdString());
    EXPECT_FALSE(WebImageLoader::CacheFilePath(Address("/pictures/car.jpg"), folder));
    platform::ImageView view;
    // The picture still shows; it is only not kept.
    EXPECT_EQ(Load(view, Address("/pictures/car.jpg"), folder).size(), QSize(8, 6));
  }
  EXPECT_FALSE(QDir(testing_support::HomeFolder() + "/Escaped").exists());
  EXPECT_FALSE(QDir("/tmp/Escaped").exists());
  EXPECT_EQ(RequestsFor("/pictures/car.jpg"), 5u);
}

TEST_F(WebImageLoaderTest, OnlyWebAddressesAreFetched) {
  const QString local = platform::LibraryFolder() + "/secret.jpg";
  ASSERT_TRUE(platform::WriteFileAtomically(local, PictureBytes(4, 4)));
  for (const QString& address : {"file://" + local, QStringLiteral("qrc:/resources/images/x.png"), QString()}) {
    SCOPED_TRACE(address.toStdString());
    platform::ImageView view;
    EXPECT_TRUE(Load(view, address, "NewsImage").isNull());
    EXPECT_FALSE(view.HasImage());
  }
}

TEST_F(WebImageLoaderTest, TheCacheNameIsAStableHashOfTheAddress) {
  EXPECT_EQ(WebImageLoader::AddressHash(""), 2166136261u);
  EXPECT_EQ(WebImageLoader::AddressHash("a"), 0xe40c292cu);
  const QString address = QStringLiteral("http://host/图片.png");
  EXPECT_EQ(WebImageLoader::CacheFilePath(address, "NewsImage"),
            platform::LibraryFolder() + "/ImageCache/NewsImage/" + QString::number(WebImageLoader::AddressHash(address)));
  EXPECT_NE(WebImageLoader::AddressHash("http://host/a.png"), WebImageLoader::AddressHash("http://host/b.png"));
}

TEST(WebImageLoaderAuditMarks, EachTypeShowsItsMarkAndOthersChangeNothing) {
  const std::pair<int, QString> marks[] = {
      {0, "text-area-2"},          {1, "text-area-3"},          {3, "sellection-right"},
      {4, "sellection-wrong"},     {5, "绑定审核-地址栏-绿色"}, {6, "绑定审核-地址栏-红色"},
      {7, "绑定审核-车牌号文本框yes"}, {8, "绑定审核-车牌号文本框no"},
  };
  for (const auto& [type, name] : marks) {
    platform::ImageView view;
    WebImageLoader::InitImageRightOrError(&view, type);
    EXPECT_EQ(view.ImageName(), name) << type;
  }
  for (const int type : {-1, 2, 9}) {
    platform::ImageView view(platform::Image::Named("current"));
    WebImageLoader::InitImageRightOrError(&view, type);
    EXPECT_EQ(view.ImageName(), "current") << type;
  }
}

}  // namespace
