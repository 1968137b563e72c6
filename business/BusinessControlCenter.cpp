/*
 * Drives one business application from its configuration to its submission through a process-wide
 * singleton held in a static shared_ptr. A start call wipes earlier state and sends a request, and
 * ConfigArrived stores the list of pages and opens page 1 through LoadPage. Each page hands its
 * request back through StarGetNextBusinessConfig, which stores it under its step number. It then
 * opens the next page, runs the insurer check first, or submits once the last page is done. Each
 * network reply comes back through a delegate method here, and each one ends the loading overlay
 * before it acts.
 */
#include "business/BusinessControlCenter.h"

#include <QPointer>

#include "account/login/UserInformationObject.h"
#include "shell/BusinessMessageView.h"
#include "business/BusinessNotesViewController.h"
#include "business/BusinessPage.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/core/Values.h"
#include "shell/AppDelegate.h"
#include "shell/ScreenDirectory.h"
#include "shell/ScreenFeedback.h"

namespace {

// This is the only slot read by GetBusinessControlCenter, BusinessControlCenterdealloc and
// Current. It stays empty until GetBusinessControlCenter first fills it.
std::shared_ptr<BusinessControlCenter>& Singleton() {
  static std::shared_ptr<BusinessControlCenter> centre;
  return centre;
}

QString AccountNumber() {
  auto app = AppDelegate::Shared();
  return app && app->FUserInformationObject ? app->FUserInformationObject->AccountNumber.value_or(QString()) : QString();
}

QString Message(const QVariantMap& reply) { return ScreenFeedback::Text(reply, QStringLiteral("Message")); }

}  // namespace

// Registration as back delegate happens only when the centre is created, not on later calls that
// return the existing centre.
std::shared_ptr<BusinessControlCenter> BusinessControlCenter::GetBusinessControlCenter() {
  auto& centre = Singleton();
  if (!centre) {
    centre = std::make_shared<BusinessControlCenter>();
    if (auto main = AppDelegate::SharedMainViewController()) main->BackDelegate = centre;
  }
  return centre;
}

void BusinessControlCenter::BusinessControlCenterdealloc() {
  auto& centre = Singleton();
  if (!centre) return;
  // The back delegate is cleared only while it still points at this centre; any other delegate is
  // left in place.
  if (auto main = AppDelegate::SharedMainViewController(); main && main->BackDelegate == centre) main->BackDelegate.reset();
  centre.reset();
}

std::shared_ptr<BusinessControlCenter> BusinessControlCenter::Current() { return Singleton(); }

void BusinessControlCenter::StarShowNotesWiew() {
  auto notes = std::make_shared<BusinessNotesViewController>(NibNameForScreen(QStringLiteral("BusinessNotesViewController")));
  notes->SetTitleString(FBusinessTitle);
  ScreenFeedback::Push(notes);
}

// FBusinessID, FBusinessTitle, FSixInspectionTermsKey, FIsVerifyInsurance and the page list
// survive this reset. The id and title are set by the caller before a start call.
void BusinessControlCenter::StartClean() {
  FStep = 0;
  FisLastView = false;
  ASaveDict.clear();
  IsInsuranceBool = 0;
  IsVehicleTaxFlagBool = 0;
  Url.clear();
  FDriverLostString.clear();
  FTransportNatureString.clear();
  FApplyReasonIdString.clear();
  FIsIdPlacesBool = false;
  configLoaded_ = false;
}

void BusinessControlCenter::StarGetBusinessConfig() {
  StartClean();
  ScreenFeedback::StartLoading(QStringLiteral("正在读取数据..."));
  // The reply comes to GetConfigFinish or GetConfigError. shared_from_this needs the centre to be
  // owned by a shared_ptr, as the singleton's is.
  GetConfig::Send({{QStringLiteral("typeId"), FBusinessID}, {QStringLiteral("userName"), AccountNumber()}},
                  shared_from_this());
}

void BusinessControlCenter::StarGetAuditDataWitdBusinessID(const QString& businessId) {
  StartClean();
  FBusinessID = businessId;
  ScreenFeedback::StartLoading(QStringLiteral("正在读取数据..."));
  // The audit path runs the same way, replying through GetAuditDataFinish or GetAuditDataError
  // into ConfigArrived with audit set.
  GetAuditData::Send({{QStringLiteral("Id"), businessId}}, shared_from_this());
}

void BusinessControlCenter::ConfigArrived(const QVariantMap& reply, bool audit) {
  ScreenFeedback::EndLoading();
  // A reply for a centre that is no longer the business in progress only ends the overlay.
  if (Singleton().get() != this) return;
  // On failure nothing is stored, and the page list from any earlier configuration has not been
  // touched yet.
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(Message(reply));
    return;
  }
  FPerDataArray.clear();
  const QVariantList pages = reply.value(QStringLiteral("Data")).toList();
  // An empty list leaves configLoaded_ false, so StarGetNextBusinessConfig ignores every page
  // handed back afterwards.
  if (pages.isEmpty()) {
    ScreenFeedback::Alert(audit ? QStringLiteral("读取数据错误") : QStringLiteral("该项业务尚未启用"));
    return;
  }
  FPerDataArray = pages;
  // Each accepted configuration resets the holder nature to 1. The audit path keeps whatever
  // FIsVerifyInsurance already held.
  FNatureId = 1;
  if (!audit) FIsVerifyInsurance = platform::BoolValue(reply.value(QStringLiteral("IsVerifyInsurance")));
  // With a single page, the form is already the last page, so FisLastView is true before it opens.
  if (pages.size() == 1) FisLastView = true;
  FIsAuditBool = audit;
  FPostWay = platform::IntValue(reply.value(QStringLiteral("PostWay")));
  configLoaded_ = true;
  LoadPage();
}

void BusinessControlCenter::GetConfigFinish(const QVariantMap& reply) { ConfigArrived(reply, false); }
void BusinessControlCenter::GetAuditDataFinish(const QVariantMap& reply) { ConfigArrived(reply, true); }

void BusinessControlCenter::GetConfigError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}
void BusinessControlCenter::GetAuditDataError(const platform::Error& error) { GetConfigError(error); }

// FStep 0 opens the form and any later step opens a materials page. The page gets its 1-based
// number and the item list at index FStep, so FStep 1 opens page 2 with FPerDataArray[1]. A screen
// that is not a BusinessPage is never pushed.
void BusinessControlCenter::LoadPage() {
  const QString name = FStep == 0 ? QStringLiteral("DataEditorMainViewController") : QStringLiteral("PhotoMainViewController");
  auto screen = ScreenDirectory::Shared().Make(name);
  auto* page = dynamic_cast<BusinessPage*>(screen.get());
  if (!page) return;
  if (FStep == 0) {
    // Only the form page receives the post way and the title.
    page->SetPostWay(FPostWay);
    page->SetTitleString(FBusinessTitle);
  }
  page->setFIsAuditBool(FIsAuditBool);
  page->setFStep(FStep + 1);
  page->SetItemArray(FPerDataArray.value(FStep).toList());
  ScreenFeedback::Push(screen);
}

void BusinessControlCenter::BackViewControllerViewController(const std::shared_ptr<platform::ViewController>& top) {
  // Going back from a business page lowers FStep by one, never below 0, so the next LoadPage
  // matches the page now on top.
  if (dynamic_cast<BusinessPage*>(top.get()) && FStep >= 1) --FStep;
}

void BusinessControlCenter::StarGetNextBusinessConfig(const QVariantMap& request, int step) {
  // Nothing is sent without a configuration or for a page that does not exist.
  if (!configLoaded_ || step < 1) return;
  // Step 1 clears every stored page, so continuing from the form again drops the answers from
  // later pages.
  if (step == 1) ASaveDict.clear();
  ASaveDict.insert(QString::number(step), request);
  FStep = step;
  const int pages = static_cast<int>(FPerDataArray.size());
  // With 3 pages, steps 1 and 2 open further pages, and step 2 sets FisLastView because 3 == 2 +
  // 1. Step 3 submits.
  if (step >= pages) {
    Submit();
    return;
  }
  if (pages == step + 1) FisLastView = true;
  // The insurer fields are zeroed before each check, so results from an earlier check never carry
  // into this one.
  if (FIsVerifyInsurance) {
    IsInsuranceBool = 0;
    IsVehicleTaxFlagBool = 0;
    Url.clear();
    CheckInsuranceInfo();
  } else {
    LoadPage();
  }
}

// Pages are merged in the order 1 to N, so a key on a later page overwrites the same key from an
// earlier one. The plate number is therefore the last page's PlateNumber, and stored steps above
// the page count are not merged.
QVariantMap BusinessControlCenter::BusinessApplicationForm(QString* plateNumber) const {
  QVariantMap merged;
  for (int page = 1; page <= FPerDataArray.size(); ++page) {
    const QVariantMap request = ASaveDict.value(QString::number(page)).toMap();
    for (auto it = request.begin(); it != request.end(); ++it) {
      merged.insert(it.key(), it.value());
      if (plateNumber && it.key() == QLatin1String("PlateNumber")) *plateNumber = platform::TextOf(it.value());
    }
  }
  // An audit resubmission carries only the fields of its pages.
  if (FIsAuditBool) return merged;
  merged.insert(QStringLiteral("HolderNatureId"), FNatureId);
  // The insurer results go out as text, with "0" for a result the check left unset. Url falls back
  // to a fixed placeholder when it is empty.
  merged.insert(QStringLiteral("Isinsurance"), IsInsuranceBool ? QString::number(IsInsuranceBool) : QStringLiteral("0"));
  if (IsInsuranceBool) merged.insert(QStringLiteral("InsuranceImg"), QString());
  if (IsVehicleTaxFlagBool) {
    merged.insert(QStringLiteral("VehicleTaxFlag"), QString::number(IsVehicleTaxFlagBool));
  } else {
    merged.insert(QStringLiteral("VehicleTaxFlag"), QStringLiteral("0"));
    merged.insert(QStringLiteral("TravelTaxImg"), QString());
  }
  merged.insert(QStringLiteral("Url"), Url.isEmpty() ? QStringLiteral("@") : Url);
  return merged;
}

void BusinessControlCenter::Submit() {
  ScreenFeedback::StartLoading(QStringLiteral("正在提交数据..."));
  QString plateNumber;
  const QVariantMap form = BusinessApplicationForm(&plateNumber);
  if (FIsAuditBool) {
    // Only the audit path logs the form, and it passes through MaskPersonal first.
    platform::Log(platform::MaskPersonal(QString::fromUtf8(platform::ToJson(form))));
    PostUpdateBusiness::Send(form, AccountNumber(), FBusinessID, shared_from_this());
  } else {
    BusinessApi::Send(form, AccountNumber(), plateNumber, FBusinessID, shared_from_this());
  }
}

// Both submit paths end here. On failure only the message is shown, and the screens stay as they
// are.
void BusinessControlCenter::BusinessApiFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(Message(reply));
    return;
  }
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  QPointer<BusinessMessageView> box = BusinessMessageView::Show(Message(reply), main->View());
  box->OkButton()->AddAction([box] {
    if (box) box->Dismiss();
    DefineButton();
  });
}

void BusinessControlCenter::DefineButton() {
  // The home menu pops every business screen; the centre goes with its owner screen, so
  // nothing of it is used from here on.
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  main->BackRootView(false);
  // The personal centre is pushed after the stack has gone back to its root.
  ScreenFeedback::Push(ScreenDirectory::Shared().Make(QStringLiteral("PersonalViewController")));
}

// Every request except the insurer check shares GetConfigError's handling: end the overlay, then
// show the error alert.
void BusinessControlCenter::BusinessApiError(const platform::Error& error) { GetConfigError(error); }
void BusinessControlCenter::PostUpdateBusinessFinish(const QVariantMap& reply) { BusinessApiFinish(reply); }
void BusinessControlCenter::PostUpdateBusinessError(const platform::Error& error) { GetConfigError(error); }

// The frame, engine and plate numbers all come from the request stored for page 1. An empty frame
// or engine number, or a missing plate key, shows an alert, and the next page is not opened.
void BusinessControlCenter::CheckInsuranceInfo() {
  const QVariantMap first = ASaveDict.value(QStringLiteral("1")).toMap();
  const QString frame = platform::TextOf(first.value(QStringLiteral("FrameNumber")));
  const QString engine = platform::TextOf(first.value(QStringLiteral("EngineNumber")));
  if (frame.isEmpty() || engine.isEmpty() || !first.contains(QStringLiteral("PlateNumber"))) {
    ScreenFeedback::Alert(QStringLiteral("验证vu用户数据出错"));
    return;
  }
  ScreenFeedback::StartLoading(QStringLiteral("正在提交数据..."));
  CheckInsuranceInfo::Send({{QStringLiteral("vehicleFrameNo"), frame}, {QStringLiteral("engineNo"), engine}},
                           platform::TextOf(first.value(QStringLiteral("PlateNumber"))), shared_from_this());
}

void BusinessControlCenter::CheckInsuranceInfoFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  // Any reply that carries an IsSuccess key counts as answered, whatever its value. Without that
  // key the message is shown and no page opens.
  if (!reply.contains(QStringLiteral("IsSuccess"))) {
    ScreenFeedback::Alert(Message(reply));
    return;
  }
  // A null entry keeps the value as it was; a missing one reads as 0 or no text.
  if (!platform::IsNull(reply.value(QStringLiteral("IsInsurance"))))
    IsInsuranceBool = platform::IntValue(reply.value(QStringLiteral("IsInsurance")));
  if (!platform::IsNull(reply.value(QStringLiteral("VehicleTaxFlag"))))
    IsVehicleTaxFlagBool = platform::IntValue(reply.value(QStringLiteral("VehicleTaxFlag")));
  if (!platform::IsNull(reply.value(QStringLiteral("Url")))) Url = platform::TextOf(reply.value(QStringLiteral("Url")));
  // The page opened here is the one for the FStep already set by StarGetNextBusinessConfig.
  LoadPage();
}

void BusinessControlCenter::CheckInsuranceInfoError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  // The error's domain becomes the alert text, and no page opens.
  ScreenFeedback::Alert(error.domain);
}
