#include "platform/ui/LoadingOverlay.h"
#include "tests/account/AccountScreensTest.h"
#include "tests/support/Pictures.h"

using testing_support::RunUntil;

namespace {

const QString kLoginPath = QStringLiteral("/api/AccountApi/Login");

// A multipart answer of `count` picture parts, each claiming `size`.
QByteArray PictureParts(int count, const QSize& size) {
  QByteArray body;
  for (int i = 0; i < count; ++i) {
    body += "--Bnd\r\nContent-Type: image/png\r\nContent-Disposition: form-data; filename=p" + QByteArray::number(i) +
            ".png\r\n\r\n" + testing_support::JpegClaiming(size) + "\r\n";
  }
  return body + "--Bnd--\r\n";
}

class HostileAnswersTest : public AccountScreensTest {};

// Answers no office sends, at the login: each ends as a failed login with its alert, the overlay
// gone and the screen as the citizen left it; the next, sound answer logs in.
TEST_F(HostileAnswersTest, TheLoginSurvivesThemAndWorksAfterwards) {
  struct Case {
    const char* name;
    platform::SimResponse answer;
    const char* alert;
  };
  const Case cases[] = {
      // Read up to the size limit, then a failed connection.
      {"an endless answer without a length", platform::SimResponse::Endless(), "网络错误，请检查网络!"},
      // Not text, so read as parts; the login expects no picture and decodes none: a reply
      // without "IsSuccess" or "Message".
      {"twelve picture parts claiming 30000 x 30000",
       platform::SimResponse::Text(PictureParts(12, {30000, 30000}), 200, "multipart/mixed; boundary=Bnd"), ""},
  };
  auto login = OpenLogin(LoginProcessObject::PersonalCenterAfterLogin, false);
  ASSERT_TRUE(login);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIn().Override(kLoginPath, c.answer);
    SubmitLogin(*login, QStringLiteral("13800138000"), QStringLiteral("123456"));
    ASSERT_TRUE(RunUntil([] { return LastAlert() != nullptr && platform::LoadingOverlay::VisibleOverlays().isEmpty(); }));
    EXPECT_EQ(LastAlert()->Message(), QString::fromUtf8(c.alert));
    LastAlert()->TapButton(0);
    testing_support::ProcessEvents();
    EXPECT_EQ(Top<LoginViewController>(), login);
    EXPECT_EQ(login->FPhoneNumberTextField->Text(), QStringLiteral("13800138000"));
    EXPECT_FALSE(User().GetIsLogin());
  }
  StandIn().ClearOverride(kLoginPath);
  SubmitLogin(*login, QStringLiteral("13800138000"), QStringLiteral("123456"));
  EXPECT_TRUE(RunUntil([this] { return User().GetIsLogin() && platform::LoadingOverlay::VisibleOverlays().isEmpty(); }));
}

}  // namespace
