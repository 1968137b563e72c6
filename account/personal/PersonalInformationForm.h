#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

class QWidget;

namespace platform {
class Button;
class ImageView;
class Label;
class ScrollView;
class TextField;
class TextView;
}  // namespace platform

// The personal-information form shared by the entry screen and the display: the required part
// (with the audit marks and notes of the four examined groups), the optional part that folds
// away, and the next-button part, stacked in FMainView inside FScrollView.
class PersonalInformationForm {
 public:
  // Builds the views into `scrollView`; `nextTitle` empty leaves the next-button part empty.
  void Build(platform::ScrollView* scrollView, const QString& nextTitle);
  // The fold switch: unfolds while IsUnfoldBool is YES, else folds; answers whether it unfolded.
  bool UnfoldButton();
  // The document type name at a stored type (1-based); outside the list, the first entry.
  static QString CredentialsName(int type);
  static QStringList CredentialsNames();

  platform::ScrollView* FScrollView = nullptr;
  QWidget* FMainView = nullptr;
  QWidget* FRequiredInfoView = nullptr;
  QWidget* FOtherView = nullptr;
  QWidget* FNextButtonView = nullptr;
  platform::Label* FUnfolLabel = nullptr;
  platform::Button* FUnfolButton = nullptr;
  platform::Button* FNextButton = nullptr;
  platform::TextField* FNameTextField = nullptr;
  platform::TextField* FCredentialsTypeTextField = nullptr;
  platform::Button* FCredentialsTypeButton = nullptr;
  platform::TextField* FCredentialsNumberTextField = nullptr;
  platform::TextField* FPhoneTextField = nullptr;
  platform::TextField* FProvincesTextField = nullptr;
  platform::Button* FProvincesButton = nullptr;
  platform::TextField* FCityTextField = nullptr;
  platform::Button* FCityButton = nullptr;
  platform::TextView* FAddressTextView = nullptr;
  platform::TextField* FUrgentNameTextField = nullptr;
  platform::TextField* FUrgentPhoneTextField = nullptr;
  platform::TextField* FUrgentRelationsTextField = nullptr;
  platform::TextField* FUrgentBloodTypeTextField = nullptr;
  platform::ImageView* FNameImageView = nullptr;
  platform::ImageView* FCredentialsNumberImageView = nullptr;
  platform::ImageView* FPhoneImageView = nullptr;
  platform::ImageView* FAddressImageView = nullptr;
  platform::Label* FNameErrorMessagesLabel = nullptr;
  platform::Label* FCredentialsNumberErrorMessagesLabel = nullptr;
  platform::Label* FPhoneErrorMessagesLabel = nullptr;
  platform::Label* FAddresMessagesLabel = nullptr;
  bool IsUnfoldBool = false;
};
