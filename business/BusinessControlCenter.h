#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

#include "api/RequestCatalogue.h"
#include "shell/MainViewController.h"

// The business application in progress, from the chosen type to its submission: it asks for the
// type's page configuration, opens page 1 (the application form) and the materials pages one
// after another, keeps each page's request dictionary, runs the insurer check before a materials
// page when the configuration asks for it, merges the pages into one multipart submission and
// tells the user the result. One per process while the business type page (or the business list)
// is up; the main view controller holds it as its back delegate.
class BusinessControlCenter : public std::enable_shared_from_this<BusinessControlCenter>,
                              public BackViewControllerDeleagte,
                              public GetConfigDelegate,
                              public GetAuditDataDelegate,
                              public BusinessApiDelegate,
                              public PostUpdateBusinessDelegate,
                              public CheckInsuranceInfoDelegate {
 public:
  static std::shared_ptr<BusinessControlCenter> GetBusinessControlCenter();
  static void BusinessControlCenterdealloc();
  // The singleton if one exists (no creation).
  static std::shared_ptr<BusinessControlCenter> Current();

  void SetBusinessTitle(const QString& title) { FBusinessTitle = title; }
  void StarShowNotesWiew();
  void StarGetBusinessConfig();
  void StarGetAuditDataWitdBusinessID(const QString& businessId);
  void StarGetNextBusinessConfig(const QVariantMap& request, int step);
  void CheckInsuranceInfo();
  // The notice box's button: home, then the personal centre.
  static void DefineButton();

  void BackViewControllerViewController(const std::shared_ptr<platform::ViewController>& top) override;
  void GetConfigFinish(const QVariantMap& reply) override;
  void GetConfigError(const platform::Error& error) override;
  void GetAuditDataFinish(const QVariantMap& reply) override;
  void GetAuditDataError(const platform::Error& error) override;
  void BusinessApiFinish(const QVariantMap& reply) override;
  void BusinessApiError(const platform::Error& error) override;
  void PostUpdateBusinessFinish(const QVariantMap& reply) override;
  void PostUpdateBusinessError(const platform::Error& error) override;
  void CheckInsuranceInfoFinish(const QVariantMap& reply) override;
  void CheckInsuranceInfoError(const platform::Error& error) override;

  // The merged submission of the stored pages, with the plate number met last.
  QVariantMap BusinessApplicationForm(QString* plateNumber = nullptr) const;

  QString FBusinessTitle;
  QString FBusinessID;
  QString FSixInspectionTermsKey;
  int FNatureId = 1;
  bool FIsVerifyInsurance = false;
  bool FisLastView = false;
  int IsInsuranceBool = 0;
  int IsVehicleTaxFlagBool = 0;
  QString Url;
  QString FDriverLostString;
  QString FTransportNatureString;
  QString FApplyReasonIdString;
  bool FIsIdPlacesBool = false;
  bool FIsAuditBool = false;

  const QVariantList& Pages() const { return FPerDataArray; }
  const QVariantMap& SavedPages() const { return ASaveDict; }
  int Step() const { return FStep; }
  int PostWay() const { return FPostWay; }

 private:
  void ConfigArrived(const QVariantMap& reply, bool audit);
  void LoadPage();
  void Submit();
  // Starts a business from clean values: nothing of an earlier business on this centre is sent.
  void StartClean();

  QVariantList FPerDataArray;
  QVariantMap ASaveDict;
  int FStep = 0;
  int FPostWay = 0;
  bool configLoaded_ = false;
};
