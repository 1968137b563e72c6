#pragma once

#include <QString>
#include <functional>
#include <memory>

class MessageHandleObject;
class QWidget;
class TitleStrip;
class UserInformationObject;

// What the shell's core needs done by feature objects whose classes it must not know: the core
// stands below the feature folders and never includes their headers. Feature folders that must
// not include each other hand work over the same way (the account's login, the news folder's
// message handler). The launch assembly (app/AppAssembly.cpp) fills these in; until then
// each is empty and the caller does without (nobody logged in, no messages, no weather strip).
// Screens are opened by name through ScreenDirectory instead.
struct FeatureHooks {
  // The user record and the message handler the application delegate holds.
  std::function<std::shared_ptr<UserInformationObject>()> MakeUserRecord;
  std::function<std::shared_ptr<MessageHandleObject>()> MakeMessageHandler;

  // Whether someone is logged in, and the account ("" when none is known).
  std::function<bool()> IsLoggedIn;
  std::function<QString()> LoggedInAccount;
  // Logs the current user out (the settings centre's last row).
  std::function<void()> LogOut;
  // Opens the login screen of the given login view type (after the login 0 opens the personal
  // centre, 1 returns to the asking screen).
  std::function<void(int loginViewType, bool needBackRootView)> ShowLoginView;

  // Pending messages are wanted (a push arrived, or the app was started from one): the handler
  // notes it and fetches at once when the main screen is already up.
  std::function<void(MessageHandleObject&)> WantMessages;
  // The main screen is up: the handler fetches what was wanted meanwhile.
  std::function<void(MessageHandleObject&)> MainViewEntered;
  // Someone logged in (the user record's login succeeded): the handler fetches their messages.
  std::function<void(MessageHandleObject&)> UserLoggedIn;

  // The weather strip of the title bar.
  std::function<TitleStrip*(QWidget* parent)> MakeTitleStrip;

  static FeatureHooks& Shared();
};
