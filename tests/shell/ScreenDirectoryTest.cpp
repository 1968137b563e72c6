/*
 * Tests ScreenDirectory, which makes screens by registered name. Each test uses a fresh directory
 * with a captured log to check that a factory receives the argument, that every Make builds a new
 * object, and that an unknown name gives nullptr and one log line. A repeated name is refused,
 * recorded in Duplicates and leaves the first factory in use. The last test runs AssembleApp twice
 * on the shared directory and expects the same names and no duplicates both times.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/core/Log.h"
#include "platform/ui/ViewController.h"
#include "shell/ScreenDirectory.h"
#include "app/AppAssembly.h"

namespace {

class ArgumentScreen : public platform::ViewController {
 public:
  // Keeps the argument it was built with, so a test can tell which factory made it and with what
  // input.
  explicit ArgumentScreen(QVariant argument) : argument(std::move(argument)) {}
  QVariant argument;
};

class ScreenDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetLogSink([this](const QString& line) { log_.append(line); });
  }
  // A member, so each test gets an empty directory apart from the shared one.
  ScreenDirectory directory_;
  QStringList log_;
};

TEST_F(ScreenDirectoryTest, MakesARegisteredScreenWithItsArgument) {
  ASSERT_TRUE(directory_.Register("ArgumentScreen", [](const QVariant& argument) {
    return std::make_shared<ArgumentScreen>(argument);
  }));
  auto screen = std::dynamic_pointer_cast<ArgumentScreen>(directory_.Make("ArgumentScreen", QStringLiteral("提示文字")));
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->argument.toString(), QStringLiteral("提示文字"));
  // Each call makes a new screen.
  EXPECT_NE(directory_.Make("ArgumentScreen"), directory_.Make("ArgumentScreen"));
}

TEST_F(ScreenDirectoryTest, AnUnregisteredNameMakesNothingAndIsLogged) {
  EXPECT_EQ(directory_.Make("NoSuchViewController"), nullptr);
  ASSERT_EQ(log_.size(), 1);
  EXPECT_TRUE(log_.first().contains("NoSuchViewController"));
}

TEST_F(ScreenDirectoryTest, ASecondRegistrationOfANameIsRefusedAndRemembered) {
  auto first = [](const QVariant&) { return std::make_shared<ArgumentScreen>(QVariant(1)); };
  auto second = [](const QVariant&) { return std::make_shared<ArgumentScreen>(QVariant(2)); };
  ASSERT_TRUE(directory_.Register("Twice", first));
  EXPECT_FALSE(directory_.Register("Twice", second));
  EXPECT_EQ(directory_.Duplicates(), QStringList({"Twice"}));
  // The factory registered first still serves Make, because it returns 1, not 2.
  EXPECT_EQ(std::dynamic_pointer_cast<ArgumentScreen>(directory_.Make("Twice"))->argument.toInt(), 1);
}

TEST(AppAssemblyTest, EveryFolderRegistersEachScreenOnceAndAgainAfterARestart) {
  AssembleApp();
  // Duplicates being empty after the second AssembleApp shows that assembling again does not
  // register the same names twice.
  EXPECT_EQ(ScreenDirectory::Shared().Duplicates(), QStringList());
  const QStringList names = ScreenDirectory::Shared().Names();
  EXPECT_TRUE(names.contains("ShareViewController"));
  EXPECT_TRUE(names.contains("FeedbackViewController"));
  AssembleApp();
  EXPECT_EQ(ScreenDirectory::Shared().Duplicates(), QStringList());
  EXPECT_EQ(ScreenDirectory::Shared().Names(), names);
}

}  // namespace
