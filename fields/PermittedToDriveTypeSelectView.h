#pragma once

#include <QStringList>
#include <array>

#include "fields/DataEditorItemView.h"

namespace platform {
class Button;
class TextField;
}  // namespace platform

// Up to four permitted driving types, chosen one after another: each list offers only the
// types that may stand with those already chosen (PublicFunction::GetDrivingType); a choice
// clears the positions after it (the page does that through the setters). Sent joined by "|".
class PermittedToDriveTypeSelectView : public DataEditorItemView {
 public:
  static constexpr int kPositions = 4;

  explicit PermittedToDriveTypeSelectView(QWidget* parent = nullptr);

  void InitViewWithViewViewController(DataEditorItemViewOwner* owner, platform::ScrollView* scrollView,
                                      const QStringList& rows);
  // Opens the list of position 0 to 3.
  void SelectButtonAt(int position);
  void SelectButton() { SelectButtonAt(0); }
  void SecondSelectButton() { SelectButtonAt(1); }
  void ThirdSelectButton() { SelectButtonAt(2); }
  void FouthrSelectButton() { SelectButtonAt(3); }

  bool CheckSpecification() override;
  QString GetEditContent() const override { return PositionText(0); }
  QString GetSecondEditContent() const { return PositionText(1); }
  QString GetThirdEditContent() const { return PositionText(2); }
  QString GetFourthEditContent() const { return PositionText(3); }
  // The filled positions joined by "|", as the page sends them.
  QString JoinedContent() const;

  void SetEditContent(const QString& text) override { SetPosition(0, text); }
  void SetSecondEditContent(const QString& text) { SetPosition(1, text); }
  void SetThirdEditContent(const QString& text) { SetPosition(2, text); }
  void SetFourthEditContent(const QString& text) { SetPosition(3, text); }
  void SetCheckContent(const QString& text);
  void SetSignImageViewWithImage(const platform::Image& image) override;

  platform::TextField* PositionField(int position) const { return fields_[position]; }
  platform::Button* PositionButton(int position) const { return buttons_[position]; }

 protected:
  void Lock() override;

 private:
  QString PositionText(int position) const;
  void SetPosition(int position, const QString& text);
  bool AllUnchanged() const;

  std::array<platform::TextField*, kPositions> fields_{};
  std::array<platform::Button*, kPositions> buttons_{};
  std::array<QString, kPositions> checkContents_;
  QStringList FDataArray;
};
