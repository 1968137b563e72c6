#include <QApplication>
#include <QFontMetrics>
#include <QWindow>

#include "account/login/LoginViewController.h"
#include "account/login/RegisterDataObject.h"
#include "account/login/RegisterMainViewController.h"
#include "account/login/RegisterVerifyViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/account/AccountScreensTest.h"

using testing_support::RunUntil;
using testing_support::VirtualClock;
using testing_support::WriteScreenshot;

namespace {

// What a new user ran into on the login and registration screens, tried with real events.
class NewUserTest : public AccountScreensTest {
 protected:
  // Where a screen's view starts below the title bar, in window coordinates.
  int TopBelowTitleBar(QWidget* view) {
    QWidget* window = Main().View()->window();
    return view->mapTo(window, QPoint(0, 0)).y() - Main().FMainView()->mapTo(window, QPoint(0, 0)).y();
  }
};

TEST_F(NewUserTest, KeysGoWhereTheFocusIsAfterATapOutside) {
  Show<RegisterMainViewController>();
  auto form = Top<RegisterMainViewController>();
  ASSERT_TRUE(form);
  QWidget* window = Main().View()->window();

  platform::UserActions::Tap(form->FPassWDTextField);
  platform::UserActions::TypeOnKeyboard(window, "secret1");
  EXPECT_EQ(form->FPassWDTextField->Text(), "secret1");

  // A tap outside ends editing and takes the focus away: keys typed now reach no field, also
  // when the window was not the active one as editing ended (the tap activates it again).
  QApplication::setActiveWindow(nullptr);
  platform::UserActions::Tap(form->View(), QPoint(160, 380));
  EXPECT_FALSE(form->FPassWDTextField->IsFirstResponder());
  QApplication::setActiveWindow(window);
  platform::UserActions::TypeOnKeyboard(window, "x");
  EXPECT_EQ(form->FPassWDTextField->Text(), "secret1");

  // A tap on a field gives it the focus.
  platform::UserActions::Tap(form->FEmailTextField);
  platform::UserActions::TypeOnKeyboard(window, "a@b.cn");
  EXPECT_EQ(form->FEmailTextField->Text(), "a@b.cn");
  EXPECT_EQ(form->FPassWDTextField->Text(), "secret1");
}

TEST_F(NewUserTest, FormsStartRightBelowTheTitleBar) {
  auto login = OpenLogin(LoginProcessObject::PersonalCenterAfterLogin, false);
  ASSERT_TRUE(login);
  VirtualClock().Advance(1);
  EXPECT_EQ(TopBelowTitleBar(login->FMainView), 0);
  WriteScreenshot(QStringLiteral("new-user-login"));

  Show<RegisterMainViewController>();
  auto form = Top<RegisterMainViewController>();
  ASSERT_TRUE(form);
  VirtualClock().Advance(1);
  EXPECT_EQ(TopBelowTitleBar(form->View()), 0);
  WriteScreenshot(QStringLiteral("new-user-registration"));

  RegisterDataObject::GetRegisterDataObject()->userName = QStringLiteral("13700137000");
  Show<RegisterVerifyViewController>();
  auto verify = Top<RegisterVerifyViewController>();
  ASSERT_TRUE(verify);
  VirtualClock().Advance(2);
  EXPECT_EQ(TopBelowTitleBar(verify->View()), 0);
  WriteScreenshot(QStringLiteral("new-user-verification"));

  // The countdown's whole text fits its button.
  platform::Label* countdown = verify->FGetVerificationLabel;
  EXPECT_EQ(countdown->Text(), "59秒后获取验证码");
  EXPECT_LE(QFontMetrics(countdown->font()).horizontalAdvance(QStringLiteral("60秒后获取验证码")), countdown->width());
  EXPECT_LE(countdown->width(), verify->FGetVerificationButton->width());
}

}  // namespace
