#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class ViewController;
}  // namespace platform

// What the vertical menu and the personal centre share on the road to the bindings: the licence
// state taken from the synced rows into the shared licence model, the licence screen for a
// state, and the real-name gate (its prompt for the personal-information state, and its
// one-button prompt as a plain message box).
class BindingGateRouting {
 public:
  static constexpr int kApproved = 3;
  static constexpr int kUnderExamination = 1;
  static const char kLicenceUnderExaminationMessage[];
  static const char kPersonalInformationUnderExaminationMessage[];

  // The real-name gate's operations. The gate is installed at launch; without one nothing shows.
  struct Gate {
    // Shows the prompt for the logged-in user's personal-information state (the caller says
    // whether it is the personal centre).
    std::function<void(bool isInPersonalView)> run;
    // The one-button prompt with a message.
    std::function<void(const QString& message)> secondPrompt;
    // Lets the shared gate go (the menu's end).
    std::function<void()> release;
  };
  static void SetGate(Gate gate);
  static void RunGate(bool isInPersonalView);
  static void ShowPrompt(const QString& message);
  static void ReleaseGate();

  // The account's licence rows after a sync, into the shared licence model: none -> state 0;
  // else the first row and its "Isbound". Returns the state, or nothing for an empty first row
  // (which changes nothing).
  static std::optional<int> TakeDriverRows(const QList<QVariantMap>& rows);
  // The screen for a licence state (0 the binding terms, 2 the rejection notes, 3 the approved
  // licence, the last two given the model's row); nullptr for other states.
  static std::shared_ptr<platform::ViewController> LicenceScreen(int state);
};
