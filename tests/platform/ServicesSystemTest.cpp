#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "platform/services/RecordingSystem.h"
#include "platform/services/System.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"

namespace {

struct OpenCase {
  const char* url;
  bool opened;
};

TEST(ServicesSystemTest, OpensOnlyHttpHttpsAndTel) {
  const OpenCase cases[] = {
      {"http://127.0.0.1:8808/StaticContent/Download", true},
      {"https://example.org/page?a=1", true},
      {"HTTPS://EXAMPLE.ORG/", true},
      {"tel:0755-12345678", true},
      {"tel:", false},
      {"http://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"sms:10086", false},
      {"mailto:someone@example.org", false},
      {"ftp://example.org/file", false},
      {"data:text/html,<b>x</b>", false},
      {"", false},
  };
  auto& system = platform::RecordingSystem::InstallNew();
  QList<QUrl> expected;
  for (const auto& c : cases) {
    const QUrl url(QString::fromUtf8(c.url));
    EXPECT_EQ(platform::System::Instance().OpenURL(url), c.opened) << c.url;
    if (c.opened) expected.append(url);
  }
  EXPECT_EQ(system.OpenedUrls(), expected);
}

TEST(ServicesSystemTest, CallDialsThroughATelAddress) {
  auto& system = platform::RecordingSystem::InstallNew();
  ASSERT_TRUE(platform::System::Instance().Call(QStringLiteral("0755-12345678")));
  ASSERT_EQ(system.OpenedUrls().size(), 1);
  EXPECT_EQ(system.OpenedUrls().first().toString(), QStringLiteral("tel:0755-12345678"));
}

TEST(ServicesSystemTest, ADeviceThatCannotCallSaysSo) {
  auto& system = platform::RecordingSystem::InstallNew();
  system.SetCanCall(false);
  EXPECT_FALSE(platform::System::Instance().Call(QStringLiteral("0755-12345678")));
  EXPECT_TRUE(platform::System::Instance().OpenURL(QUrl(QStringLiteral("https://example.org/"))));
  EXPECT_EQ(system.OpenedUrls(), QList<QUrl>{QUrl(QStringLiteral("https://example.org/"))});
}

// What the desktop registered for tel: addresses, as its dialler application would take them.
class DesktopDialler : public QObject {
  Q_OBJECT

 public:
  DesktopDialler() { QDesktopServices::setUrlHandler(QStringLiteral("tel"), this, "Dial"); }
  ~DesktopDialler() override { QDesktopServices::unsetUrlHandler(QStringLiteral("tel")); }
  Q_INVOKABLE void Dial(const QUrl& url) { dialled.append(url); }

  QList<QUrl> dialled;
};

// The desktop's xdg-mime, answering which application handles tel: addresses.
struct DesktopCase {
  const char* name;
  bool hasXdgMime;
  const char* handler;  // its answer; "" for none
  bool called;
};

TEST(ServicesSystemTest, ProductionCallsOnlyWhereTheDesktopHasSomethingForTel) {
  const DesktopCase cases[] = {
      {"a dialler registered", true, "dialler.desktop", true},
      {"nothing registered", true, "", false},
      {"no xdg-utils: Qt decides", false, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    if (c.hasXdgMime) {
      QFile script(bin.filePath(QStringLiteral("xdg-mime")));
      ASSERT_TRUE(script.open(QIODevice::WriteOnly));
      script.write(QStringLiteral("#!/bin/sh\n[ \"$*\" = \"query default x-scheme-handler/tel\" ] && echo '%1'\nexit 0\n")
                       .arg(QString::fromLatin1(c.handler))
                       .toUtf8());
      script.close();
      script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    testing_support::ScopedEnv path("PATH", bin.path().toLocal8Bit());
    platform::System::Install(platform::System::Production());
    DesktopDialler dialler;

    EXPECT_EQ(platform::System::Instance().Call(QStringLiteral("0755-12345678")), c.called);
    EXPECT_EQ(dialler.dialled, c.called ? QList<QUrl>{QUrl(QStringLiteral("tel:0755-12345678"))} : QList<QUrl>{});
  }
}

TEST(ServicesSystemTest, ComposerReportsTheUsersOutcomeOnce) {
  auto& system = platform::RecordingSystem::InstallNew();
  auto owner = std::make_shared<int>(0);
  QList<int> results;
  for (int outcome : {platform::System::MessageCancelled, platform::System::MessageSent, platform::System::MessageFailed}) {
    platform::System::Instance().ComposeMessage(QStringLiteral("请下载体验！  http://x"), owner,
                                                [&](int result) { results.append(result); });
    EXPECT_TRUE(system.IsComposing());
    EXPECT_TRUE(system.FinishComposer(outcome));
    EXPECT_FALSE(system.FinishComposer(outcome)) << "a composer answers once";
  }
  EXPECT_EQ(results, (QList<int>{0, 1, 2}));
  EXPECT_EQ(system.ComposedBodies().last(), QStringLiteral("请下载体验！  http://x"));
}

TEST(ServicesSystemTest, ComposerOutcomeNeverReachesAGoneOwner) {
  auto& system = platform::RecordingSystem::InstallNew();
  auto owner = std::make_shared<int>(0);
  bool called = false;
  platform::System::Instance().ComposeMessage(QStringLiteral("body"), owner, [&](int) { called = true; });
  owner.reset();
  EXPECT_TRUE(system.FinishComposer(platform::System::MessageSent));
  EXPECT_FALSE(called);
}

TEST(ServicesSystemTest, ProductionCannotSendTextAndSaysSoWhenAskedAnyway) {
  platform::System::Install(platform::System::Production());
  EXPECT_FALSE(platform::System::Instance().CanSendText());
  int result = -1;
  platform::System::Instance().ComposeMessage(QStringLiteral("body"), {}, [&](int r) { result = r; });
  EXPECT_EQ(result, -1) << "the answer comes later, not inside the call";
  testing_support::VirtualClock().Advance(0);
  EXPECT_EQ(result, platform::System::MessageFailed);
}

}  // namespace

#include "ServicesSystemTest.moc"
