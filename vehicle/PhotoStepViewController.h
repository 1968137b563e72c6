#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "api/RequestCatalogue.h"
#include "platform/ui/ViewController.h"

class QWidget;

namespace platform {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace platform

enum class InspectionStep;
enum class EnvironmentalStep;

// One photo step of a vehicle application: the citizen looks at a sample, photographs the
// document (one side or two), may enlarge or retake the photo and goes on. The seven steps are
// thin classes over this one, each given its row of the member table (title, samples, size
// limit, missing-photo texts, record fields and what follows); the last steps submit.
//
// They stay seven classes: the main view controller refuses a push of the class on top, so one
// class would stop every chain at its second step.
class PhotoStepViewController : public platform::ViewController,
                                public PostVehicleInspectionDelegate,
                                public PostEnvironmentalDelegate {
 public:
  // What a step does when the citizen goes on.
  enum class Next {
    Open,                // open `nextScreen`
    InspectionFlags,     // by the insurer check's flags: insurance step, tax step, or submit
    EnvironmentalUnits,  // a unit owner: the organisation code step; a person: submit
    InsuranceChoice,     // the certificate includes the tax: submit; otherwise the tax step
    Submit,              // submit the application
  };
  enum class Chain { Inspection, Environmental };
  struct Slot {
    const char* sample;
    const char* missing;
    const char* recordField;
  };
  struct Member {
    const char* className;
    const char* title;
    Chain chain;
    int limit;                // longest side kept: 500, 750 or 1000
    std::vector<Slot> photos;  // one or two
    int missingSeconds;
    Next next;
    const char* nextScreen;   // for Next::Open, InspectionFlags, EnvironmentalUnits, InsuranceChoice
    const char* choiceMissing = nullptr;  // the insurance step's choice
  };
  // The photo slot's views and state.
  struct SlotState {
    bool taken = false;
    QImage photo;
    platform::ImageView* imageView = nullptr;
    platform::Button* capture = nullptr;
    platform::Button* enlarge = nullptr;
    platform::Button* retake = nullptr;
    platform::Button* sample = nullptr;
  };

  static constexpr int kNextButtonTag = 88888;
  static constexpr const char* kNextImage = "业务办理-按钮-下一步";
  static constexpr const char* kSubmitImage = "业务办理-按钮-提交";

  ~PhotoStepViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  const Member& Row() const { return member_; }
  // Set by the applicant screen before the push (the two identity-card steps).
  bool FIsFillAgents = false;
  int FCurrentOperateInteger = 0;
  platform::Label* FPromptLabel = nullptr;
  platform::ScrollView* FMainScrollView = nullptr;
  platform::View* FMainView = nullptr;
  platform::Button* FNextButton = nullptr;
  platform::ImageView* FIncludeImageView = nullptr;
  platform::ImageView* FNotIncludeImageView = nullptr;
  SlotState& SlotAt(int index) { return slots_.at(index); }
  int SlotCount() const { return static_cast<int>(slots_.size()); }
  // The insurance step's choice: 0 none yet, 1 includes the tax, 2 does not.
  int IncludeChoice() const { return includeChoice_; }

  // The layout's actions.
  void FPositivePhotoAction();
  void FNegativePhotoAction();
  void Camera(int senderTag);
  void EnlargePositiveAction();
  void EnlargeNegativeAction();
  void IsInclude(int senderTag);
  void setIncludeImageWithButtonTag(int tag);
  void NextButton();

  // The camera's answers (the picker calls these).
  void DidFinishPickingImage(const QImage& image);
  void DidCancel() {}

  // Submission.
  void PostVehicleInfoData();
  void PostVehicleEnvironmentalData();
  void PostVehicleInspectionFinish(const QVariantMap& reply) override;
  void PostVehicleInspectionError(const platform::Error& error) override;
  void PostEnvironmentalFinish(const QVariantMap& reply) override;
  void PostEnvironmentalError(const platform::Error& error) override;

 protected:
  PhotoStepViewController(const QString& nibName, const Member& member);

 private:
  void ShowSample(int slot);
  void Enlarge(int slot);
  void LoadImagePickerController();
  void SetNextImage(const char* image);
  void WritePhotosToRecord();
  void Open(const QString& className);
  InspectionStep SubmittingInspectionStep() const;
  EnvironmentalStep SubmittingEnvironmentalStep() const;

  const Member& member_;
  std::vector<SlotState> slots_;
  int includeChoice_ = 0;
};

#define VO_PHOTO_STEP(Class_)                                     \
  class Class_ : public PhotoStepViewController {                 \
   public:                                                        \
    explicit Class_(const QString& nibName);                      \
  };

VO_PHOTO_STEP(InspectionIDcardViewController)
VO_PHOTO_STEP(InspectionDrivingLicenseViewController)
VO_PHOTO_STEP(InspectionInsuranceViewController)
VO_PHOTO_STEP(InspectionTraveltaxViewController)
VO_PHOTO_STEP(EnvironmentalIDcardViewController)
VO_PHOTO_STEP(EnvironmentalDrivingLicenseViewController)
VO_PHOTO_STEP(EnvironmentalOrganizationCodeViewController)

#undef VO_PHOTO_STEP
