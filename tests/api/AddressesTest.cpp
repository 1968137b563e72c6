/*
 * Checks the process-wide address holder, the mapping of reachability codes to network results,
 * and the file download against the loopback service. It covers base addresses that are joined
 * without repair, downloads that land only in the library's Advertising folder, older files kept
 * after empty or failed answers, names that send no request at all, and endless bodies cut at the
 * picture limit. The AddressesTest fixture adds Download, which starts one download and returns
 * it, and WaitForWorker, which runs a local event loop until that download's worker thread ends.
 * Every download test waits on the worker before it looks at files.
 */
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include "api/DownFileFormServer.h"
#include "api/InvokingServices.h"
#include "api/NetworkVerification.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/net/Reachability.h"
#include "tests/api/ApiTestFixture.h"
#include "tests/support/FloodServer.h"

using platform::SimResponse;

TEST(BaseURLObjectTest, SetURLDataReplacesAllFourAndMissingKeysBecomeAbsent) {
  BaseURLObject urls;
  urls.SetURLData({{"base", "http://a"}, {"vovu", "http://v"}, {"fenxiang", "http://f"}, {"zhifubao", "http://z"}});
  urls.SetURLData({{"base", "http://b"}, {"vovu", "http://w"}, {"fenxiang", "http://g"}});
  EXPECT_EQ(urls.FBaseURLString(), "http://b");
  EXPECT_EQ(urls.FVovuURLString(), "http://w");
  EXPECT_EQ(urls.FFenxiangURLString(), "http://g");
  EXPECT_TRUE(urls.FzhifubaoString().isNull());
}

// After SetCurrent(nullptr), Current() still returns a non-null instance and keeps returning that
// same one until SetCurrent installs another. The final reset leaves no adopted instance behind
// for later tests.
TEST(BaseURLObjectTest, OneProcessWideInstanceUntilTheOwnerReplacesIt) {
  BaseURLObject::SetCurrent(nullptr);
  const auto first = BaseURLObject::Current();
  ASSERT_TRUE(first);
  EXPECT_EQ(BaseURLObject::Current(), first);
  auto adopted = std::make_shared<BaseURLObject>();
  BaseURLObject::SetCurrent(adopted);
  EXPECT_EQ(BaseURLObject::Current(), adopted);
  BaseURLObject::SetCurrent(nullptr);
}

TEST(NetworkVerificationTest, MapsReachability) {
  // Each pair maps an overridden reachability status to the expected result. Only 1 and 2 pass
  // through unchanged; -1, 0 and 3 all come out as -1.
  for (const auto& [status, expected] : std::vector<std::pair<int, int>>{{-1, -1}, {0, -1}, {1, 1}, {2, 2}, {3, -1}}) {
    platform::Reachability::SetOverride(status);
    EXPECT_EQ(NetworkVerification::VerificationCurrentNetwork(), expected) << status;
  }
}

class AddressesTest : public ApiTest {
 protected:
  // Serves the stand-in until the download's worker has ended.
  static bool WaitForWorker(const std::shared_ptr<DownFileFormServer>& download) {
    // A QPointer turns null if the thread object has been deleted, so a worker that already ended
    // and was cleaned up counts as finished without any wait.
    QPointer<QThread> worker = download->thread;
    if (!worker) return true;
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    // Both connections are made before the isFinished check, so a worker that ends in between
    // still quits the loop. An already finished worker skips exec entirely.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);  // a cap, not a pause
    if (!worker->isFinished()) loop.exec();
    // Returns false only when the 20 s cap ran out while the worker was still running.
    return !worker || worker->isFinished();
  }
  // The caller keeps the returned object alive while its worker runs and passes it to
  // WaitForWorker.
  static std::shared_ptr<DownFileFormServer> Download(const QString& path, const QString& name) {
    auto download = std::make_shared<DownFileFormServer>();
    download->DownFileWithURL(path, name);
    return download;
  }
};

// The base ends in "/" and the client appends "/api/" unchanged, so the request path keeps the
// doubled slash.
TEST_F(AddressesTest, BaseAddressEndingInSlashIsNotRepaired) {
  BaseURLObject::Current()->setFBaseURLString(service->BaseUrl() + "/x/");
  auto [invoker, recorder] = MakeInvoker<InvokingServices>();
  invoker->InvokingServicesWithMethodName("VersionApi/GetVersionNumberApple", {});
  ASSERT_TRUE(testing_support::RunUntil([r = recorder] { return r->calls > 0; }));
  EXPECT_EQ(OnlyRequest().rawPath, "/x//api/VersionApi/GetVersionNumberApple");
}

// The file is named by the second argument and stored under LibraryFolder()/Advertising, whatever
// folders the server path holds.
TEST_F(AddressesTest, DownloadStoresTheFileInLibrarysAdvertisingFolder) {
  service->Override("/Upload/ad/start.jpg", SimResponse::Text("JPEGBYTES", 200, "image/jpeg"));
  auto download = Download("/Upload/ad/start.jpg", "start.jpg");
  ASSERT_TRUE(WaitForWorker(download));
  EXPECT_EQ(platform::ReadFile(platform::LibraryFolder() + "/Advertising/start.jpg"), QByteArray("JPEGBYTES"));
  EXPECT_EQ(OnlyRequest().rawPath, "/Upload/ad/start.jpg");
}

// A download given the same name as the library's database file goes into Advertising and leaves
// the database's own bytes untouched.
TEST_F(AddressesTest, DownloadNamedLikeTheDatabaseLeavesTheDatabaseAlone) {
  const QString database = platform::LibraryFolder() + "/Dorvantisdata.sqlite";
  ASSERT_TRUE(platform::WriteFileAtomically(database, "DATABASE"));
  service->Override("/Upload/ad/start.jpg", SimResponse::Text("JPEGBYTES", 200, "image/jpeg"));
  auto download = Download("/Upload/ad/start.jpg", "Dorvantisdata.sqlite");
  ASSERT_TRUE(WaitForWorker(download));
  EXPECT_EQ(platform::ReadFile(database), QByteArray("DATABASE"));
  EXPECT_EQ(platform::ReadFile(platform::LibraryFolder() + "/Advertising/Dorvantisdata.sqlite"), QByteArray("JPEGBYTES"));
}

TEST_F(AddressesTest, DownloadWithoutDataLeavesTheOlderFile) {
  const QString target = platform::LibraryFolder() + "/Advertising/start.jpg";
  ASSERT_TRUE(platform::WriteFileAtomically(target, "OLD"));
  // An empty 200 body, a 404 and a dropped connection are each expected to leave "OLD" in place.
  // The file is checked after every response, not only at the end.
  for (const SimResponse& response : {SimResponse::Text("", 200), SimResponse::Text("Not Found", 404), SimResponse::Dropped()}) {
    service->Override("/Upload/start.jpg", response);
    auto download = Download("/Upload/start.jpg", "start.jpg");
    ASSERT_TRUE(WaitForWorker(download));
    EXPECT_EQ(platform::ReadFile(target), QByteArray("OLD"));
  }
  // The network layer may resend a GET whose connection was dropped.
  EXPECT_GE(service->RequestLog().size(), 3u);
}

TEST_F(AddressesTest, DownloadRefusesNamesOutsideLibrary) {
  // The catch-all override answers any path with "EVIL", so an empty request log at the end shows
  // that every name was refused before any request went out.
  service->Override("/*", SimResponse::Text("EVIL"));
  for (const QString& name : {QStringLiteral("../escape.jpg"), QStringLiteral("/tmp/escape.jpg"),
                              QStringLiteral("a\\b.jpg"), QStringLiteral("ad/start.jpg"), QStringLiteral(".."),
                              QStringLiteral("."), QString()}) {
    SCOPED_TRACE(name.toStdString());
    auto download = Download("/Upload/x.jpg", name);
    ASSERT_TRUE(WaitForWorker(download));
  }
  EXPECT_TRUE(service->RequestLog().empty());
  EXPECT_FALSE(QFile::exists(testing_support::HomeFolder() + "/escape.jpg"));
}

// An advertising answer without a length that never ends: the worker stops reading at the
// picture limit and keeps nothing.
TEST_F(AddressesTest, AnEndlessDownloadIsReadOnlyToTheLimitAndKeepsNothing) {
  // 8 MiB is 8,388,608 bytes. The server offers the limit plus 256 MiB, so a worker that read
  // everything would push the sent count far beyond the 16 MiB allowance for socket buffers.
  constexpr qint64 kLimit = 8 * 1024 * 1024;
  constexpr qint64 kSlack = 16 * 1024 * 1024;  // loopback's socket buffers
  const QString target = platform::LibraryFolder() + "/Advertising/start.jpg";
  ASSERT_TRUE(platform::WriteFileAtomically(target, "OLD"));
  testing_support::FloodServer server(kLimit + 256LL * 1024 * 1024);
  BaseURLObject::Current()->setFBaseURLString(server.Url(QString()));
  auto download = Download("/Upload/ad/start.jpg", "start.jpg");
  ASSERT_TRUE(WaitForWorker(download));
  // Finish reports how many bytes the server pushed before the client stopped reading; a negative
  // value is a server failure and fails the ASSERT below.
  const qint64 sent = server.Finish();
  ASSERT_GE(sent, 0);
  EXPECT_GT(sent, kLimit);
  EXPECT_LE(sent, kLimit + kSlack);
  EXPECT_EQ(platform::ReadFile(target), QByteArray("OLD"));
}
