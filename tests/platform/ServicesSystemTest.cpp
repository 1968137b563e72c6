/*
 * Checks the system services seam: which URLs OpenURL lets through, how Call and ComposeMessage
 * answer through a callback tied to an owner, and how the production desktop system decides
 * whether a call can be placed. The recording system, installed fresh where needed, records opened
 * URLs and composers and says whether the device can call. Answers are queued and arrive only when
 * the virtual clock is advanced, even by zero. The desktop fixture points PATH at a temporary
 * directory holding a scripted xdg-mime and registers a Qt handler for tel:, so a placed call
 * shows up as a dialled URL.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/services/DesktopSystem.h"
#include "platform/services/RecordingSystem.h"
#include "platform/services/System.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"

namespace {

struct OpenCase {
  const char* url;
  bool opened;
};

TEST(ServicesSystemTest, OpensOnlyHttpAndHttps) {
  // Only the http and https schemes open, in any letter case, and only with a host; every other
  // scheme and the empty URL are refused.
  const OpenCase cases[] = {
      {"http://127.0.0.1:8808/StaticContent/Download", true},
      {"https://example.org/page?a=1", true},
      {"HTTPS://EXAMPLE.ORG/", true},
      {"tel:0755-12345678", false},  // a call goes through Call, which answers whether it was placed
      {"TEL:0755-12345678", false},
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
  // Refused URLs never reach the recorder, so the opened list is exactly the accepted ones in
  // order.
  EXPECT_EQ(system.OpenedUrls(), expected);
}

struct CallCase {
  const char* number;
  bool deviceCalls;
  bool placed;
};

TEST(ServicesSystemTest, ACallIsAnsweredAfterTheAskAndOnlyWithANumberTheDeviceTakes) {
  const CallCase cases[] = {
      {"0755-12345678", true, true},
      {"0755-12345678", false, false},
      {"", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.number) + (c.deviceCalls ? " on a phone" : " on a device that cannot call"));
    // A fresh recorder per case keeps earlier cases' opened URLs out of this case's check.
    auto& system = platform::RecordingSystem::InstallNew();
    system.SetCanCall(c.deviceCalls);
    QList<bool> answers;
    platform::System::Instance().Call(QString::fromUtf8(c.number), {}, [&](bool placed) { answers.append(placed); });
    EXPECT_TRUE(answers.isEmpty()) << "the answer comes later, not inside the call";
    // Advancing by zero runs the queued answer without moving time.
    testing_support::VirtualClock().Advance(0);
    EXPECT_EQ(answers, QList<bool>{c.placed});
    // A placed call opens the tel: URL built from the number as given; an empty number or a device
    // that cannot call opens nothing.
    EXPECT_EQ(system.OpenedUrls(), c.placed ? QList<QUrl>{QUrl(QStringLiteral("tel:") + QString::fromUtf8(c.number))} : QList<QUrl>{});
  }
}

TEST(ServicesSystemTest, ACallsAnswerNeverReachesAGoneOwner) {
  platform::RecordingSystem::InstallNew().SetCanCall(false);
  // The owner is only a lifetime token: once it has been released, Call delivers nothing to the
  // callback.
  auto owner = std::make_shared<int>(0);
  bool answered = false;
  platform::System::Instance().Call(QStringLiteral("0755-12345678"), owner, [&](bool) { answered = true; });
  owner.reset();
  testing_support::VirtualClock().Advance(0);
  EXPECT_FALSE(answered);
}

// What the desktop registered for tel: addresses, as its dialler application would take them.
class DesktopDialler : public QObject {
  Q_OBJECT

 public:
  // Qt calls Dial by name for each tel: URL opened through QDesktopServices while this object is
  // registered; the destructor removes the handler so the next fixture can register its own.
  DesktopDialler() { QDesktopServices::setUrlHandler(QStringLiteral("tel"), this, "Dial"); }
  ~DesktopDialler() override { QDesktopServices::unsetUrlHandler(QStringLiteral("tel")); }
  Q_INVOKABLE void Dial(const QUrl& url) { dialled.append(url); }

  QList<QUrl> dialled;
};

// A desktop whose xdg-mime (when it has one) runs `body` as its shell script, with the
// production system in place and a dialler registered with Qt.
class DesktopSystemTest : public testing::Test {
 protected:
  // Every helper writes into bin_, so the test stops at once if the directory could not be made.
  void SetUp() override { ASSERT_TRUE(bin_.isValid()); }

  void UseXdgMime(const QString& body) {
    QFile script(bin_.filePath(QStringLiteral("xdg-mime")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The body runs under /bin/sh with whatever arguments the production system passes, so scripts
    // compare $* against the query they answer.
    script.write(QStringLiteral("#!/bin/sh\n%1\n").arg(body).toUtf8());
    script.close();
    // Without the owner execute bit the script could not be run from PATH.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // The desktop's answer waits for a line the test writes here.
  QString Fifo() const { return bin_.filePath(QStringLiteral("answer")); }
  void UseXdgMimeAnsweringThroughFifo() {
    // 0600 keeps the fifo to the test's user; a failed mkfifo stops the test.
    ASSERT_EQ(mkfifo(Fifo().toLocal8Bit().constData(), 0600), 0);
    // The script blocks on reading the fifo until the test writes a line, then echoes that line
    // only for the tel: default query, and always exits 0.
    UseXdgMime(QStringLiteral("read answer < '%1'\n[ \"$*\" = \"query default x-scheme-handler/tel\" ] && echo \"$answer\"\nexit 0")
                   .arg(Fifo()));
  }
  // Waits until the desktop is being asked, then gives its answer.
  bool DesktopAnswers(const QByteArray& line) {
    int fd = -1;
    const bool asked = testing_support::PumpRealEventsUntil(
        [&] { return (fd = ::open(Fifo().toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK)) >= 0; }, 30);
    if (!asked) return false;
    // A short write counts as no answer; the descriptor is closed either way so the script's read
    // ends.
    const bool written = ::write(fd, line.constData(), line.size()) == line.size();
    ::close(fd);
    return written;
  }
  // Starts the call on the production system; its answer lands in `answers`.
  void Call() {
    // A new production system is installed for every call, so no earlier system is asked.
    platform::System::Install(platform::System::Production());
    platform::System::Instance().Call(QStringLiteral("0755-12345678"), owner_, [this](bool placed) { answers.append(placed); });
  }
  bool WaitForAnswer() {
    return testing_support::PumpRealEventsUntil(
        [this] {
          // The answer is handed over through the virtual clock, so each pump of real events also
          // runs the timers that are due now.
          testing_support::VirtualClock().Advance(0);
          return !answers.isEmpty();
        },
        30);
  }

  QTemporaryDir bin_;
  // bin_ is declared first so it exists when path_ reads its path; PATH then names only this
  // directory, so the only xdg-mime to be found is the scripted one.
  testing_support::ScopedEnv path_{"PATH", bin_.path().toLocal8Bit()};
  // Given to each call as its owner; tests reset it to show that the answer is then dropped.
  std::shared_ptr<int> owner_ = std::make_shared<int>(0);
  DesktopDialler dialler;
  QList<bool> answers;
  const QList<QUrl> dialled_{QUrl(QStringLiteral("tel:0755-12345678"))};
};

struct DesktopCase {
  const char* name;
  const char* xdgMime;  // the script's body; nullptr for no xdg-mime
  bool called;
};

TEST_F(DesktopSystemTest, CallsOnlyWhereTheDesktopHasSomethingForTel) {
  // A nonzero exit outweighs a handler name printed before it; with no xdg-mime at all, the
  // dialler registered with Qt decides, and the call goes through.
  const DesktopCase cases[] = {
      {"a dialler registered", "[ \"$*\" = \"query default x-scheme-handler/tel\" ] && echo dialler.desktop\nexit 0", true},
      {"nothing registered", "exit 0", false},
      {"xdg-mime fails", "echo dialler.desktop\nexit 2", false},
      {"no xdg-utils: Qt decides", nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no xdg-mime, so the last case really runs without one.
    QFile::remove(bin_.filePath(QStringLiteral("xdg-mime")));
    if (c.xdgMime) UseXdgMime(QString::fromUtf8(c.xdgMime));
    answers.clear();
    dialler.dialled.clear();
    Call();
    EXPECT_TRUE(answers.isEmpty()) << "the answer comes later, not inside the call";
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_EQ(answers, QList<bool>{c.called});
    // A placed call shows up in the dialler once; a refused one dials nothing.
    EXPECT_EQ(dialler.dialled, c.called ? dialled_ : QList<QUrl>{});
  }
}

// The window goes on while the desktop is asked: the call returns at once and its answer comes
// when the desktop has given one.
TEST_F(DesktopSystemTest, AskingTheDesktopDoesNotHoldTheWindow) {
  UseXdgMimeAnsweringThroughFifo();
  Call();
  EXPECT_TRUE(answers.isEmpty());
  // The window takes its events while the desktop has yet to answer.
  ASSERT_TRUE(DesktopAnswers("dialler.desktop\n"));
  // Writing the answer does not deliver it; it arrives only after events are pumped and the clock
  // has run.
  EXPECT_TRUE(answers.isEmpty());
  ASSERT_TRUE(WaitForAnswer());
  EXPECT_EQ(answers, QList<bool>{true});
  EXPECT_EQ(dialler.dialled, dialled_);
}

// A desktop that never answers: after the longest wait Qt's own answer stands, once.
TEST_F(DesktopSystemTest, ADesktopThatDoesNotAnswerInTimeLeavesItToQt) {
  UseXdgMimeAnsweringThroughFifo();
  Call();
  // 0.1 s short of the limit the desktop, still blocked on the fifo, has not answered, and neither
  // has the system.
  testing_support::VirtualClock().Advance(platform::DesktopSystem::kQuerySeconds - 0.1);
  testing_support::ProcessEvents();
  EXPECT_TRUE(answers.isEmpty());
  testing_support::VirtualClock().Advance(0.1);
  // At the limit the fallback dials through Qt's registered handler and answers true.
  EXPECT_EQ(answers, QList<bool>{true});
  EXPECT_EQ(dialler.dialled, dialled_);
  // A further full wait gives no second answer, though the script is still waiting.
  testing_support::VirtualClock().Advance(platform::DesktopSystem::kQuerySeconds);
  testing_support::ProcessEvents();
  EXPECT_EQ(answers.size(), 1);
}

// Neither a caller gone nor the system itself gone before the desktop answers hears anything.
TEST_F(DesktopSystemTest, AnAnswerAfterItsAskerOrTheSystemIsGoneReachesNobody) {
  UseXdgMimeAnsweringThroughFifo();
  Call();
  owner_.reset();
  ASSERT_TRUE(DesktopAnswers("dialler.desktop\n"));
  // The dialler is still reached after the owner is gone; only the answer is dropped.
  ASSERT_TRUE(testing_support::PumpRealEventsUntil([&] { return !dialler.dialled.isEmpty(); }, 30));
  EXPECT_TRUE(answers.isEmpty());

  owner_ = std::make_shared<int>(0);
  dialler.dialled.clear();
  Call();
  // Installing nothing removes the system while its query is pending; when the wait runs out,
  // nothing is dialled and nothing is answered.
  platform::System::Install(nullptr);
  testing_support::VirtualClock().Advance(platform::DesktopSystem::kQuerySeconds);
  testing_support::ProcessEvents();
  EXPECT_TRUE(answers.isEmpty());
  EXPECT_TRUE(dialler.dialled.isEmpty());
}

TEST(ServicesSystemTest, ComposerReportsTheUsersOutcomeOnce) {
  auto& system = platform::RecordingSystem::InstallNew();
  auto owner = std::make_shared<int>(0);
  QList<int> results;
  // Each outcome opens its own composer, and the callback receives the outcome's value: 0, 1 and 2
  // in this order.
  for (int outcome : {platform::System::MessageCancelled, platform::System::MessageSent, platform::System::MessageFailed}) {
    platform::System::Instance().ComposeMessage(QStringLiteral("请下载体验！  http://x"), owner,
                                                [&](int result) { results.append(result); });
    EXPECT_TRUE(system.IsComposing());
    EXPECT_TRUE(system.FinishComposer(outcome));
    // FinishComposer reports whether a composer was open to finish; the second call finds none.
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
  // The composer still finishes after its owner is gone, but the outcome goes nowhere.
  EXPECT_TRUE(system.FinishComposer(platform::System::MessageSent));
  EXPECT_FALSE(called);
}

TEST(ServicesSystemTest, ProductionCannotSendTextAndSaysSoWhenAskedAnyway) {
  platform::System::Install(platform::System::Production());
  // Production says it cannot send text, yet ComposeMessage still answers, with MessageFailed and
  // through the clock.
  EXPECT_FALSE(platform::System::Instance().CanSendText());
  int result = -1;
  platform::System::Instance().ComposeMessage(QStringLiteral("body"), {}, [&](int r) { result = r; });
  EXPECT_EQ(result, -1) << "the answer comes later, not inside the call";
  testing_support::VirtualClock().Advance(0);
  EXPECT_EQ(result, platform::System::MessageFailed);
}

}  // namespace

#include "ServicesSystemTest.moc"
