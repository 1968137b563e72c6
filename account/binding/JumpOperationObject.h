#pragma once

#include <QPointer>
#include <QString>
#include <memory>

class QWidget;

// The real-name gate: before a licence or vehicle binding, tells the citizen where his personal
// information stands and, on request, opens the step that is due (terms, personal centre,
// rejection reasons). Its one-button prompt also serves as a plain message box.
class JumpOperationObject : public std::enable_shared_from_this<JumpOperationObject> {
 public:
  static std::shared_ptr<JumpOperationObject> GetJumpOperationObject();
  static void JumpOperationObjectdealloc();

  ~JumpOperationObject();

  // Shows the prompt for the logged-in user's RealNameExamine.
  void JumpOperationFunction();
  void AddFirstPromptViewWithMessage(const QString& message);
  void AddSecondPromptViewWithMessage(const QString& message);
  void CloseView();
  void NextView();

  bool IsInPersonalViewBool = false;
  int FStepInteger = 0;
  QPointer<QWidget> FShadowLayerView;
  QPointer<QWidget> FPromptView;

 private:
  void ShowPrompt(const QString& message, bool twoButtons);
};
