/*
 * Builds the application form from FItemArray. Each item's Key picks a row in the ItemKind table,
 * which says which field view to make and how to set it up for a new application or a correction
 * (FIsAuditBool). The same row gives the page flag it raises and how its value is read into the
 * request. AddItemViewToMainView creates the fields in item order, stacks them in the scroll view
 * and records each with its kind in FAddViewArray; SetNatureId tears them down and rebuilds them.
 * The bottom button reads every field in that order, applies two cross-field rules, and hands the
 * request with FStep to the current BusinessControlCenter; a correction sends only its rejected
 * items.
 */
#include "business/DataEditorMainViewController.h"

#include <algorithm>
#include <initializer_list>

#include "business/BusinessControlCenter.h"
#include "shell/BusinessMessageView.h"
#include "fields/AgentNameEidtView.h"
#include "fields/AgentNumberEidtView.h"
#include "fields/AgentTelephoneEidtView.h"
#include "fields/ApplyReasonIdSelectView.h"
#include "fields/CompanyNameEditView.h"
#include "fields/CompanyNumberEditView.h"
#include "fields/ContactAddressEditView.h"
#include "fields/DriveingSchoolEditView.h"
#include "fields/DriverFileNoEditView.h"
#include "fields/DriverLostSelectView.h"
#include "fields/EngineNumberEidtView.h"
#include "fields/EntrustedProvinceSelectView.h"
#include "fields/FrameNumberEidtView.h"
#include "fields/GetAddressEidtView.h"
#include "fields/GetZipCodeEditView.h"
#include "fields/HolderCardAddressEidtView.h"
#include "fields/HolderNameEditView.h"
#include "fields/HolderNatureIdSelectView.h"
#include "fields/HolderNumberEidtView.h"
#include "fields/IdCardTypeSelectView.h"
#include "fields/IdPlacesSelectView.h"
#include "fields/LicenceColorSelectView.h"
#include "fields/NewRecordTelephoneEditView.h"
#include "fields/OldRecordTelephoneEditView.h"
#include "fields/PermittedToDriveTypeSelectView.h"
#include "fields/PlateNumberEidtView.h"
#include "fields/PlateTypeIdSelectView.h"
#include "fields/RecordAddressEditView.h"
#include "fields/RecordEmailEditView.h"
#include "fields/RecordZipCodeEditView.h"
#include "fields/ReduceToDriveTypeEditView.h"
#include "fields/RequestPlateTypeSelectView.h"
#include "fields/RequestPlateUnitSelectView.h"
#include "fields/RequestToDriveTypeSelectView.h"
#include "fields/RequestToTypeSelectView.h"
#include "fields/SafeStartTimeEidtView.h"
#include "fields/SelectTypeWriteBack.h"
#include "fields/SendAddressEidtView.h"
#include "fields/SendZipCodeEditView.h"
#include "fields/TelEditView.h"
#include "fields/TransportNatureSelectView.h"
#include "platform/core/Log.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/ResourceList.h"
#include "shell/ScreenFeedback.h"

namespace {

// Only the fallback width, used when no main view controller supplies a size.
constexpr int kWidth = 320;
// Bottom button images: Next normally, Submit when the control centre marks a new application's
// page as the last.
const char* const kNextImage = "业务办理-按钮-下一步";
const char* const kSubmitImage = "业务办理-按钮-提交";
const QString kNoChoice = QStringLiteral("无选项");

const QStringList kDriveTypes = {"A1", "A2", "A3", "B1", "B2", "C1", "C2", "C3", "C4", "C5", "D", "E", "F"};
const QStringList kLicenceColors = {"蓝", "黄", "黑"};
const QStringList kRequestToTypes = {"整本", "正本", "副本"};
const QStringList kRequestPlateUnits = {"整副", "前牌", "后牌"};

// The centre may be absent; every caller here checks for null, using nature 1 or skipping the
// store.
std::shared_ptr<BusinessControlCenter> Centre() { return BusinessControlCenter::Current(); }

QString Text(const QVariantMap& item, const char* key) { return platform::TextOf(item.value(QString::fromUtf8(key))); }
bool IsMust(const QVariantMap& item) { return platform::BoolValue(item.value(QStringLiteral("IsMust"))); }
bool IsYes(const QVariantMap& item) { return platform::BoolValue(item.value(QStringLiteral("IsYes"))); }

// The non-empty parts of a default address.
QStringList DefaultParts(const QVariantMap& item) {
  // Example: DefualtValues "A||B|" gives [A, B]; empty pieces are dropped.
  QStringList parts;
  for (const QString& part : Text(item, "DefualtValues").split(QLatin1Char('|')))
    if (!part.isEmpty()) parts << part;
  return parts;
}

// Turned into a plain function pointer in the table, one instantiation per field class.
template <class T>
DataEditorItemView* Make() {
  return new T;
}

// The three set-ups most fields share: a new application says whether the field is required; a
// correction shows the stored value (as the value under review for a stored list) and the
// office's verdict.
void FinishTextOrList(DataEditorItemView* view, const QVariantMap& item, bool audit) {
  // A correction never sets the required mark; it shows the stored Value and passes Reason with
  // IsYes, whose 0 is what RejectedOnly treats as rejected.
  if (!audit) {
    view->SetISRequired(IsMust(item));
    return;
  }
  view->SetEditContent(Text(item, "Value"));
  view->SetTipString(Text(item, "Reason"), IsYes(item));
}

// Like FinishTextOrList, but the stored value goes to SetCheckContent, called on the concrete
// field class T.
template <class T>
void FinishStored(T* view, const QVariantMap& item, bool audit) {
  if (!audit) {
    view->SetISRequired(IsMust(item));
    return;
  }
  view->SetCheckContent(Text(item, "Value"));
  view->SetTipString(Text(item, "Reason"), IsYes(item));
}

// insert overwrites, so a later field writing the same key wins; HolderName and CompanyName share
// the "HolderName" key, and HolderNumber and CompanyNumber share "HolderNumber".
void Put(QVariantMap& request, const char* key, const QString& value) { request.insert(QString::fromUtf8(key), value); }

// Takes at most four keys, matched in order to province, city, area and address.
template <class T>
void PutAddress(QVariantMap& request, T* field, std::initializer_list<const char*> keys) {
  const QString values[] = {field->GetProvinceEditContent(), field->GetCityEditContent(), field->GetAreaEditContent(),
                            field->GetAddressEditContent()};
  int i = 0;
  for (const char* key : keys) Put(request, key, values[i++]);
}

// Which request keys a rejected item of a correction sends (none listed: the key itself).
struct RejectedKeys {
  const char* itemKey;
  // A listed item with no keys, such as HolderNatureId, sends nothing; only an item missing from
  // the table sends its own key.
  std::vector<const char*> keys;
};

// Built on first call and kept; RejectedOnly looks rows up by exact item key.
const std::vector<RejectedKeys>& RejectedTable() {
  static const std::vector<RejectedKeys> table = {
      {"HolderNatureId", {}},
      {"CompanyName", {"HolderName"}},
      {"CompanyNumber", {"HolderNumber"}},
      {"GetAddress", {"GetProvinces", "GetCity", "GetCitySubdivision", "GetAddress"}},
      {"SendAddress", {"PostWay"}},  // and the address when the way is 1
      {"HolderCardAddress", {"HolderCardProvince", "HolderCardCity", "HolderCardCitySubdivision", "HolderCardAddress"}},
      {"EntrustedProvince", {"EntrustedProvince", "EntrustedCity"}},
      {"IdPlaces", {"IdPlaces", "ResidenceNumber"}},
  };
  return table;
}

// Copied only when the request's PostWay reads 1, the same keys the SendAddress reader writes for
// that way.
const std::vector<const char*> kSendAddressKeys = {"SendProvinces", "SendCity", "SendCitySubdivision", "SendAddress"};

}  // namespace

// One form key: the field class it makes, how the page sets that field up, the page flag it
// sets, and how the field is read (checked first or not; the keys it writes).
struct DataEditorMainViewController::ItemKind {
  using Page = DataEditorMainViewController;
  const char* key;
  // Makes the field without a parent; CreateItemView adds it to the scroll view before setUp runs.
  DataEditorItemView* (*make)();
  // Called once per field with its FItemArray entry; each set-up casts the view to the class its
  // make built.
  void (*setUp)(Page& page, DataEditorItemView* view, const QVariantMap& item);
  // Presence flag raised when the field is made; null when the page keeps no flag for this key.
  bool Page::*flag;
  // When true, LoadNextData stops at this field if CheckSpecification fails, before reading it.
  bool check;
  // The request key of a field read by GetEditContent; null when `read` writes.
  const char* requestKey;
  // Writes keys itself and may also store answers on the centre; when null, GetEditContent goes
  // under requestKey.
  void (*read)(DataEditorItemView* view, QVariantMap& request, BusinessControlCenter* centre);

  static const std::vector<ItemKind>& All();
  // Linear search; the first row with the exact key wins, and unknown keys give null.
  static const ItemKind* ForKey(const QString& key);
};

// The table and its shared lambdas are function-local statics, built on first use and shared by
// every page.
const std::vector<DataEditorMainViewController::ItemKind>& DataEditorMainViewController::ItemKind::All() {
  using Page = DataEditorMainViewController;
  using V = DataEditorItemView;
  using M = QVariantMap;
  using C = BusinessControlCenter;
  // Text: the field keeps the page and the scroll view, then the common finish.
  static const auto text = [](Page& page, V* view, const M& item) {
    view->InitViewWithViewViewController(&page, page.FMainScrollView_);
    FinishTextOrList(view, item, page.FIsAuditBool);
  };
  // SafeStartTime also needs InitView between the common init and the finish.
  static const auto textWithDate = [](Page& page, V* view, const M& item) {
    auto* field = static_cast<SafeStartTimeEidtView*>(view);
    field->InitViewWithViewViewController(&page, page.FMainScrollView_);
    field->InitView();
    FinishTextOrList(field, item, page.FIsAuditBool);
  };
  static const auto list = [](Page& page, V* view, const M& item, const QStringList& rows) {
    static_cast<DataEditorChoiceItemView*>(view)->InitViewWithViewViewController(&page, page.FMainScrollView_, rows);
    FinishTextOrList(view, item, page.FIsAuditBool);
  };
  // The plate unit and plate delivery say whether they are required in both modes; a correction
  // gets its rows too, so a rejected choice can be changed.
  static const auto requiredList = [](Page& page, V* view, const M& item, const QStringList& rows) {
    // Unlike list, the required mark is set before init and in both modes.
    auto* field = static_cast<DataEditorChoiceItemView*>(view);
    field->SetISRequired(IsMust(item));
    field->InitViewWithViewViewController(&page, page.FMainScrollView_, rows);
    if (page.FIsAuditBool) {
      field->SetEditContent(Text(item, "Value"));
      field->SetTipString(Text(item, "Reason"), IsYes(item));
    }
  };
  // Reader for kinds that add nothing to the request; holder nature reaches the centre through
  // SetNatureId instead.
  static const auto nothingRead = [](V*, M&, C*) {};

  static const std::vector<ItemKind> table = {
      {"HolderNatureId", Make<HolderNatureIdSelectView>,
       [](Page& page, V* view, const M& item) {
         auto* field = static_cast<HolderNatureIdSelectView*>(view);
         // A correction shows the stored nature through the audit view; a new application starts
         // at the centre's nature (1 without a centre) and hands the field this page.
         if (page.FIsAuditBool) {
           field->SetDefaultHolderNatureID(platform::IntValue(item.value(QStringLiteral("Value"))));
           field->InitAuditView();
           return;
         }
         auto centre = Centre();
         field->SetDefaultHolderNatureID(centre ? centre->FNatureId : 1);
         field->SetHolderNatureIDSelectWithViewController(&page);
       },
       nullptr, false, nullptr, nothingRead},
      {"HolderName", Make<HolderNameEditView>, text, nullptr, true, "HolderName", nullptr},
      {"CompanyName", Make<CompanyNameEditView>, text, nullptr, true, "HolderName", nullptr},
      {"CompanyNumber", Make<CompanyNumberEditView>, text, nullptr, true, "HolderNumber", nullptr},
      {"HolderNumber", Make<HolderNumberEidtView>, text, nullptr, true, "HolderNumber", nullptr},
      {"HolderCardAddress", Make<HolderCardAddressEidtView>,
       [](Page& page, V* view, const M& item) {
         auto* field = static_cast<HolderCardAddressEidtView*>(view);
         field->InitDataWithViewController(&page, page.FMainScrollView_);
         FinishStored(field, item, page.FIsAuditBool);
       },
       nullptr, true, nullptr,
       [](V* view, M& request, C*) {
         PutAddress(request, static_cast<HolderCardAddressEidtView*>(view),
                    {"HolderCardProvince", "HolderCardCity", "HolderCardCitySubdivision", "HolderCardAddress"});
       }},
      {"IdPlaces", Make<IdPlacesSelectView>,
       [](Page& page, V* view, const M& item) {
         auto* field = static_cast<IdPlacesSelectView*>(view);
         field->SetHolderNatureIDSelectWithViewController(&page, page.FMainScrollView_);
         FinishStored(field, item, page.FIsAuditBool);
         // Only a new application gets IniteView, after FinishStored has set the required mark.
         if (!page.FIsAuditBool) field->IniteView();
       },
       nullptr, true, nullptr,
       [](V* view, M& request, C* centre) {
         auto* field = static_cast<IdPlacesSelectView*>(view);
         Put(request, "IdPlaces", field->GetSelectContent());
         Put(request, "ResidenceNumber", field->GetEditContent());
         // Also copies the field's IdPlaces flag onto the centre.
         if (centre) centre->FIsIdPlacesBool = field->GetIdPlacesBool();
       }},
      {"Telephone", Make<TelEditView>, text, nullptr, true, "Telephone", nullptr},
      {"AgentName", Make<AgentNameEidtView>, text, &Page::FIsHaveAgentName, true, "AgentName", nullptr},
      {"AgentNumber", Make<AgentNumberEidtView>, text, &Page::FIsHaveAgentNumber, true, "AgentNumber", nullptr},
      {"AgentTelephone", Make<AgentTelephoneEidtView>, text, &Page::FIsHaveAgentTelPhone, true, "AgentTelephone", nullptr},
      {"GetZipCode", Make<GetZipCodeEditView>, text, nullptr, true, "GetZipCode", nullptr},
      {"SendZipCode", Make<SendZipCodeEditView>, text, nullptr, true, "SendZipCode", nullptr},
      {"FrameNumber", Make<FrameNumberEidtView>, text, nullptr, true, "FrameNumber", nullptr},
      {"EngineNumber", Make<EngineNumberEidtView>, text, nullptr, true, "EngineNumber", nullptr},
      {"SafeStartTime", Make<SafeStartTimeEidtView>, textWithDate, nullptr, true, "SafeStartTime", nullptr},
      {"ContactAddress", Make<ContactAddressEditView>, text, nullptr, true, "ContactAddress", nullptr},
      {"OldRecordTelephone", Make<OldRecordTelephoneEditView>, text, nullptr, true, "OldRecordTelephone", nullptr},
      {"NewRecordTelephone", Make<NewRecordTelephoneEditView>, text, &Page::FIsHaveNewRecordTelephone, true,
       "NewRecordTelephone", nullptr},
      {"RecordAddress", Make<RecordAddressEditView>, text, &Page::FIsHaveRecordAddress, true, "RecordAddress", nullptr},
      {"RecordZipCode", Make<RecordZipCodeEditView>, text, &Page::FIsHaveRecordZipCode, true, "RecordZipCode", nullptr},
      {"RecordEmail", Make<RecordEmailEditView>, text, &Page::FIsHaveRecordEmail, true, "RecordEmail", nullptr},
      {"DriveingSchool", Make<DriveingSchoolEditView>, text, nullptr, true, "DriveingSchool", nullptr},
      {"DriverFileNo", Make<DriverFileNoEditView>, text, nullptr, true, "DriverFileNo", nullptr},
      {"ReduceToDriveType", Make<ReduceToDriveTypeEditView>, text, nullptr, true, "ReduceToDriveType", nullptr},
      {"RequestToType", Make<RequestToTypeSelectView>,
       [](Page& page, V* view, const M& item) { list(page, view, item, kRequestToTypes); }, nullptr, true,
       "RequestToType", nullptr},
      {"RequestPlateUnit", Make<RequestPlateUnitSelectView>,
       [](Page& page, V* view, const M& item) { requiredList(page, view, item, kRequestPlateUnits); }, nullptr, true,
       "RequestPlateUnit", nullptr},
      {"RequestPlateType", Make<RequestPlateTypeSelectView>,
       [](Page& page, V* view, const M& item) {
         // ChoicesOf refills FRequestPlateTypeArray from this item, and those are the tips ShowTip
         // uses for select code 18.
         requiredList(page, view, item, ChoicesOf(item, &page.FRequestPlateTypeArray));
       },
       nullptr, true, "RequestPlateType", nullptr},
      {"PapersType", Make<IdCardTypeSelectView>,
       [](Page& page, V* view, const M& item) { list(page, view, item, ResourceList::Texts(QStringLiteral("Credentials"))); },
       nullptr, true, "PapersType", nullptr},
      {"LicenceColor", Make<LicenceColorSelectView>,
       [](Page& page, V* view, const M& item) { list(page, view, item, kLicenceColors); }, nullptr, true,
       "LicenceColor", nullptr},
      {"PermittedToDriveType", Make<PermittedToDriveTypeSelectView>,
       [](Page& page, V* view, const M& item) {
         auto* field = static_cast<PermittedToDriveTypeSelectView*>(view);
         field->InitViewWithViewViewController(&page, page.FMainScrollView_, kDriveTypes);
         FinishStored(field, item, page.FIsAuditBool);
       },
       &Page::FIsHavePermittedToDriveType, true, nullptr,
       [](V* view, M& request, C*) {
         // The chosen drive types go as the single string JoinedContent returns.
         Put(request, "PermittedToDriveType", static_cast<PermittedToDriveTypeSelectView*>(view)->JoinedContent());
       }},
      {"RequestToDriveType", Make<RequestToDriveTypeSelectView>,
       [](Page& page, V* view, const M& item) {
         // Only a permitted-types field built before this one counts.
         static_cast<RequestToDriveTypeSelectView*>(view)->InitViewWithViewViewController(
             &page, page.FMainScrollView_, kDriveTypes, page.FIsHavePermittedToDriveType);
         FinishTextOrList(view, item, page.FIsAuditBool);
       },
       &Page::FIsHaveRequestToDriveType, true, "RequestToDriveType", nullptr},
      {"ApplyReasonId", Make<ApplyReasonIdSelectView>,
       [](Page& page, V* view, const M& item) {
         auto* field = static_cast<ApplyReasonIdSelectView*>(view);
         // Refills FApplyReasonIdArray, the tips shown when select code 7 is picked.
         const QStringList choices = ChoicesOf(item, &page.FApplyReasonIdArray);
         field->InitViewWithViewViewController(&page, page.FMainScrollView_, choices);
         // FApplyReasonIdString starts as the stored reason in a correction, or as the first
         // choice otherwise (无选项 when the item has no values). InitSendAdressHidden reads it once
         // every field is built.
         if (page.FIsAuditBool) {
           page.FApplyReasonIdString = Text(item, "Value");
           field->SetCheckContent(Text(item, "Value"));
           field->SetTipString(Text(item, "Reason"), IsYes(item));
         } else {
           page.FApplyReasonIdString = choices.value(0);
           field->SetISRequired(IsMust(item));
         }
       },
       &Page::FIsHaveApplyReasonId, true, nullptr,
       [](V* view, M& request, C* centre) {
         const QString reason = view->GetEditContent();
         Put(request, "ApplyReasonId", reason);
         // The centre gets the trimmed reason while the request gets it as read.
         if (centre) centre->FApplyReasonIdString = reason.trimmed();
       }},
      {"PlateNumber", Make<PlateNumberEidtView>,
       [](Page& page, V* view, const M& item) {
         auto* field = static_cast<PlateNumberEidtView*>(view);
         field->InitViewWithViewViewController(&page, page.FMainScrollView_, ResourceList::Texts(QStringLiteral("LicenseReferred")));
         FinishStored(field, item, page.FIsAuditBool);
       },
       nullptr, true, "PlateNumber", nullptr},
      {"PlateTypeId", Make<PlateTypeIdSelectView>,
       [](Page& page, V* view, const M& item) {
         // Tips are dropped; "无选项", or no choices at all, means the shipped plate types.
         QStringList rows;
         // Example: "X@tip|Y" gives rows [X, Y]; an absent or null value is replaced with the
         // shipped list below.
         for (const QString& part : Text(item, "DefualtValues").split(QLatin1Char('|')))
           rows << part.section(QLatin1Char('@'), 0, 0);
         if (!item.contains(QStringLiteral("DefualtValues")) || platform::IsNull(item.value(QStringLiteral("DefualtValues"))) ||
             rows.value(0) == kNoChoice)
           rows = ResourceList::Texts(QStringLiteral("PlateTypes"));
         auto* field = static_cast<PlateTypeIdSelectView*>(view);
         field->InitViewWithViewViewController(&page, page.FMainScrollView_, rows);
         FinishStored(field, item, page.FIsAuditBool);
       },
       nullptr, true, nullptr,
       [](V* view, M& request, C*) {
         // Sends the field's select ID as a decimal string.
         Put(request, "PlateTypeId", QString::number(static_cast<PlateTypeIdSelectView*>(view)->GetSelectID()));
       }},
      {"EntrustedProvince", Make<EntrustedProvinceSelectView>,
       [](Page& page, V* view, const M& item) {
         auto* field = static_cast<EntrustedProvinceSelectView*>(view);
         // Marked required in both modes, before init.
         field->SetISRequired(IsMust(item));
         field->InitDataWithViewController(&page, page.FMainScrollView_);
         FinishStored(field, item, page.FIsAuditBool);
       },
       nullptr, true, nullptr,
       [](V* view, M& request, C*) {
         auto* field = static_cast<EntrustedProvinceSelectView*>(view);
         Put(request, "EntrustedProvince", field->GetProvinceEditContent());
         Put(request, "EntrustedCity", field->GetCityEditContent());
       }},
      {"SendAddress", Make<SendAddressEidtView>,
       [](Page& page, V* view, const M& item) {
         auto* field = static_cast<SendAddressEidtView*>(view);
         field->InitDataWithViewController(&page, page.FMainScrollView_);
         // New application: required mark and default address parts. Correction: PostWay 1 or 2
         // shows the stored value and verdict with the way, and PostWay 0 hides the field; any
         // other way gets no further set-up.
         if (!page.FIsAuditBool) {
           field->SetISRequired(IsMust(item));
           field->InitViewWithData(DefaultParts(item));
         } else if (page.FPostWay == 1 || page.FPostWay == 2) {
           field->SetCheckContent(Text(item, "Value"));
           field->SetTipString(Text(item, "Reason"), IsYes(item), page.FPostWay);
         } else if (page.FPostWay == 0) {
           field->InitCheckHiddenView();
         }
       },
       &Page::FIsHaveSendAddress, true, nullptr,
       [](V* view, M& request, C*) {
         auto* field = static_cast<SendAddressEidtView*>(view);
         // A zero-height (hidden) field sends PostWay 0 and no address keys.
         if (field->height() <= 0) {
           Put(request, "PostWay", QStringLiteral("0"));
           return;
         }
         const int way = field->GetPostWay();
         Put(request, "PostWay", QString::number(way));
         // Only way 1 sends the four address keys; other ways send the way alone.
         if (way == 1) PutAddress(request, field, {"SendProvinces", "SendCity", "SendCitySubdivision", "SendAddress"});
       }},
      {"GetAddress", Make<GetAddressEidtView>,
       [](Page& page, V* view, const M& item) {
         auto* field = static_cast<GetAddressEidtView*>(view);
         field->InitDataWithViewController(&page, page.FMainScrollView_);
         if (page.FIsAuditBool) {
           field->SetCheckContent(Text(item, "Value"));
           field->SetTipString(Text(item, "Reason"), IsYes(item));
         } else {
           field->SetISRequired(IsMust(item));
           field->InitViewWithData(DefaultParts(item));
         }
       },
       nullptr, true, nullptr,
       [](V* view, M& request, C*) {
         PutAddress(request, static_cast<GetAddressEidtView*>(view), {"GetProvinces", "GetCity", "GetCitySubdivision", "GetAddress"});
       }},
      {"DriverLost", Make<DriverLostSelectView>,
       [](Page& page, V* view, const M& item) {
         auto* field = static_cast<DriverLostSelectView*>(view);
         field->SetViewController(&page);
         // A correction shows the stored answer; a new application starts fresh, and
         // InitSendAdressHidden takes that start to be 是.
         if (page.FIsAuditBool)
           field->InitAuditViewWithContent(Text(item, "Value"));
         else
           field->InitView();
       },
       &Page::FIsHaveDriverLost, false, nullptr,
       [](V* view, M& request, C* centre) {
         const QString answer = static_cast<DriverLostSelectView*>(view)->GetSelectContent();
         Put(request, "DriverLost", answer);
         if (centre) centre->FDriverLostString = answer;
       }},
      {"TransportNature", Make<TransportNatureSelectView>,
       [](Page& page, V* view, const M& item) {
         auto* field = static_cast<TransportNatureSelectView*>(view);
         if (page.FIsAuditBool)
           field->InitAuditViewWithContent(Text(item, "Value"));
         else
           field->InitView();
       },
       nullptr, false, nullptr,
       [](V* view, M& request, C* centre) {
         const QString answer = static_cast<TransportNatureSelectView*>(view)->GetSelectContent();
         Put(request, "TransportNature", answer);
         if (centre) centre->FTransportNatureString = answer;
       }},
  };
  return table;
}

const DataEditorMainViewController::ItemKind* DataEditorMainViewController::ItemKind::ForKey(const QString& key) {
  for (const ItemKind& kind : All())
    if (key == QLatin1String(kind.key)) return &kind;
  return nullptr;
}

DataEditorMainViewController::DataEditorMainViewController(const QString& nibName) : ViewController(nibName) {}

DataEditorMainViewController::~DataEditorMainViewController() {
  // The notice lies on the main view, outside this page.
  if (FTipView_) FTipView_->Dismiss();
}

void DataEditorMainViewController::LoadView() {
  // 568 - 64 is only the fallback size; normally the main view's size is used.
  QSize size(kWidth, 568 - 64);
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, Qt::white);
  FMainScrollView_ = new platform::ScrollView(QRect(QPoint(0, 0), size), root);
  platform::SetBackgroundColor(FMainScrollView_, Qt::white);
  // The button sits inside the scroll view under the last field; SetMainViewFram moves it down
  // there.
  FNextButton_ = new platform::Button(QRect(20, 0, 280, 39));
  FNextButton_->SetBackgroundImage(platform::Image::Named(QString::fromUtf8(kNextImage)));
  FNextButton_->AddAction([this] { NextButton(); });
  platform::AddSubview(FMainScrollView_, FNextButton_);
  SetView(root);
}

void DataEditorMainViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(QStringLiteral("申请信息"));
  auto centre = Centre();
  // Only a new application on the centre's last page shows Submit; a correction always shows Next.
  if (!FIsAuditBool && centre && centre->FisLastView)
    FNextButton_->SetBackgroundImage(platform::Image::Named(QString::fromUtf8(kSubmitImage)));
  // Taps on the form end editing and close the pop-up list; ShouldReceiveTouch filters which taps
  // count.
  auto* tap = new platform::TapGestureRecognizer(FMainScrollView_);
  tap->SetDelegate(this);
  AddItemViewToMainView();
}

QList<DataEditorItemView*> DataEditorMainViewController::Fields() const {
  QList<DataEditorItemView*> fields;
  // QPointer entries become null when their field is destroyed; such entries are skipped, not
  // removed.
  for (const Shown& shown : FAddViewArray)
    if (shown.view) fields << shown.view.data();
  return fields;
}

QList<QWidget*> DataEditorMainViewController::FieldWidgets() const {
  QList<QWidget*> widgets;
  for (DataEditorItemView* field : Fields()) widgets << field;
  return widgets;
}

// Every flag must drop before a rebuild, or a field from the old nature would still count. The
// list names all twelve flags the table can raise.
void DataEditorMainViewController::SetControlsBoolValue() {
  for (bool DataEditorMainViewController::*flag :
       {&DataEditorMainViewController::FIsHaveAgentName, &DataEditorMainViewController::FIsHaveAgentNumber,
        &DataEditorMainViewController::FIsHaveAgentTelPhone, &DataEditorMainViewController::FIsHaveNewRecordTelephone,
        &DataEditorMainViewController::FIsHaveRecordAddress, &DataEditorMainViewController::FIsHaveRecordZipCode,
        &DataEditorMainViewController::FIsHaveRecordEmail, &DataEditorMainViewController::FIsHaveRequestToDriveType,
        &DataEditorMainViewController::FIsHavePermittedToDriveType, &DataEditorMainViewController::FIsHaveApplyReasonId,
        &DataEditorMainViewController::FIsHaveSendAddress, &DataEditorMainViewController::FIsHaveDriverLost})
    this->*flag = false;
}

DataEditorItemView* DataEditorMainViewController::CreateItemView(const QVariantMap& item, const ItemKind** kind) {
  *kind = ItemKind::ForKey(Text(item, "Key"));
  // Unknown keys make no field and leave nothing in FAddViewArray.
  if (!*kind) return nullptr;
  DataEditorItemView* view = (*kind)->make();
  // The field joins the form before its set-up, so set-ups that look for the form find it.
  platform::AddSubview(FMainScrollView_, view);
  (*kind)->setUp(*this, view, item);
  if ((*kind)->flag) this->*((*kind)->flag) = true;
  return view;
}

void DataEditorMainViewController::AddItemViewToMainView() {
  SetControlsBoolValue();
  auto centre = Centre();
  // A new application shows only items of the current holder nature (1 without a centre); a
  // correction shows every item.
  const int nature = centre ? centre->FNatureId : 1;
  for (const QVariant& entry : FItemArray) {
    const QVariantMap item = entry.toMap();
    if (!FIsAuditBool && platform::IntValue(item.value(QStringLiteral("NatureId"))) != nature) continue;
    if (platform::IsNull(item.value(QStringLiteral("Key"))) || !item.contains(QStringLiteral("Key"))) continue;
    const ItemKind* kind = nullptr;
    // Each field is kept with its kind so LoadNextData and TextOfField know how to read it.
    if (DataEditorItemView* view = CreateItemView(item, &kind)) FAddViewArray.push_back({view, kind});
  }
  // The pop-up list is made once and kept across SetNatureId rebuilds.
  if (!FSelectPlateTypesTableView_) {
    FSelectPlateTypesTableView_ = new VehicleSelectPlateTypesTableView;
    FSelectPlateTypesTableView_->setDelegate(this);
  }
  // Above the fields, hidden until a choice field opens it.
  platform::AddSubview(FMainScrollView_, FSelectPlateTypesTableView_);
  FSelectPlateTypesTableView_->hide();
  // Layout must follow field creation, and InitSendAdressHidden needs the flags and
  // FApplyReasonIdString the set-ups just wrote.
  SetMainViewFram(0);
  InitSendAdressHidden();
}

void DataEditorMainViewController::RemoveItemViewFromMainView() {
  // Detaches each field from the scroll view; clearing the array makes the next build start empty.
  for (const Shown& shown : FAddViewArray)
    if (shown.view) platform::RemoveFromSuperview(shown.view);
  FAddViewArray.clear();
}

// The argument is ignored, and zero-height fields take no space. With heights 50 and 40, fields
// sit at kTop and kTop + 50 + kFieldGap. The button lands kFieldGap + 15 below the last field, and
// the content ends 15 below the button.
void DataEditorMainViewController::SetMainViewFram(int) {
  int y = kTop;
  for (DataEditorItemView* field : Fields()) {
    if (field->height() <= 0) continue;
    field->setGeometry(0, y, field->width(), field->height());
    y += field->height() + kFieldGap;
  }
  FNextButton_->move(FNextButton_->x(), y + 15);
  FMainScrollView_->SetContentSize(QSize(0, FNextButton_->y() + FNextButton_->height() + 15));
}

void DataEditorMainViewController::SetNatureId(int natureId) {
  platform::Log(QStringLiteral("%1").arg(natureId));
  // The nature is stored before the rebuild because AddItemViewToMainView filters items by the
  // centre's nature; without a centre the rebuild uses 1.
  if (auto centre = Centre()) centre->FNatureId = natureId;
  RemoveItemViewFromMainView();
  AddItemViewToMainView();
}

void DataEditorMainViewController::SetScrollViewOffset(double offset) {
  // Animated vertical scroll; fractional offsets are truncated.
  FMainScrollView_->SetContentOffset(QPoint(0, static_cast<int>(offset)), true);
}

void DataEditorMainViewController::SetFSelectPlateTypesTableViewFramWithOriginX(double x, double y, double width,
                                                                                double height, const QStringList& rows,
                                                                                int selectType) {
  // Rows are kept so SelectPlateTypesWithID can turn the picked index back into text; selectType
  // tells the write-back which field gets it.
  FSelectDataArray = rows;
  FSelectPlateTypesTableView_->setGeometry(QRectF(x, y, width, height).toRect());
  FSelectPlateTypesTableView_->setFSelectType(selectType);
  FSelectPlateTypesTableView_->InitWithData(FSelectDataArray);
  // raise keeps the list above fields added after it.
  FSelectPlateTypesTableView_->show();
  FSelectPlateTypesTableView_->raise();
}

void DataEditorMainViewController::SelectPlateTypesWithID(VehicleSelectPlateTypesTableView* list, int index) {
  // An index out of range gives an empty string.
  const QString text = FSelectDataArray.value(index);
  const int code = list->FSelectType();
  const int written = SelectTypeWriteBack::Write(FieldWidgets(), code, text);
  // Code 7 also updates FApplyReasonIdString and shows the reason's tip; when the reason field
  // exists, the send address is re-decided with the current lost answer. Code 18 only shows the
  // plate type's tip. The list hides either way.
  if (written > 0 && code == 7) {
    FApplyReasonIdString = text;
    ShowTip(FApplyReasonIdArray, text);
    if (FIsHaveApplyReasonId)
      TellSendAddress(text, FIsHaveDriverLost ? FDriverLostSelectString : QString());
  } else if (written > 0 && code == 18) {
    ShowTip(FRequestPlateTypeArray, text);
  }
  list->hide();
}

// A tip of a single space counts as none. Each match replaces the notice before it, so only the
// last matching tip stays shown.
void DataEditorMainViewController::ShowTip(const std::vector<ChoiceTip>& tips, const QString& chosen) {
  for (const ChoiceTip& tip : tips)
    if (tip.DataContent == chosen && tip.TipContent != QLatin1String(" ")) SetMessage(tip.TipContent);
}

// Example: "A@note|B" gives choices [A, B] and one tip (A, note); a piece with more than one @
// keeps its first part as a choice but gives no tip. An absent or null value gives the single
// choice 无选项 and no tips.
QStringList DataEditorMainViewController::ChoicesOf(const QVariantMap& item, std::vector<ChoiceTip>* tips) {
  tips->clear();
  const QVariant values = item.value(QStringLiteral("DefualtValues"));
  if (!values.isValid() || platform::IsNull(values)) return {kNoChoice};
  QStringList choices;
  for (const QString& part : platform::TextOf(values).split(QLatin1Char('|'))) {
    const QStringList pieces = part.split(QLatin1Char('@'));
    if (pieces.size() == 2) tips->push_back({pieces[0], pieces[1]});
    choices << pieces[0];
  }
  return choices;
}

bool DataEditorMainViewController::ShouldReceiveTouch(platform::GestureRecognizer*, const platform::Touch& touch) {
  // Touches inside the pop-up list are refused so this recogniser leaves them to the list; any
  // other touch in the form ends editing and hides the list.
  if (FSelectPlateTypesTableView_ && touch.view && platform::IsDescendant(touch.view, FSelectPlateTypesTableView_))
    return false;
  if (touch.view && platform::IsDescendant(touch.view, FMainScrollView_)) {
    platform::EndEditing(FMainScrollView_);
    if (FSelectPlateTypesTableView_) FSelectPlateTypesTableView_->hide();
  }
  return true;
}

void DataEditorMainViewController::TellSendAddress(const QString& reason, const QString& driverLost) {
  for (DataEditorItemView* field : Fields()) {
    // Exact type match: only SendAddressEidtView itself is told, never a subclass.
    if (typeid(*field) != typeid(SendAddressEidtView)) continue;
    auto* address = static_cast<SendAddressEidtView*>(field);
    // A null string means that question is not on the form: both present use the two-argument
    // rule, a reason alone uses the reason rule, otherwise the lost answer alone.
    if (!reason.isNull() && !driverLost.isNull())
      address->SetHiddenWithApplyReasonIdString(reason, driverLost);
    else if (!reason.isNull())
      address->SetHiddenWithApplyReasonIdString(reason);
    else
      address->SetHiddenWithDriverLostString(driverLost);
  }
}

void DataEditorMainViewController::InitSendAdressHidden() {
  // Only a new application that has a send-address field is set up here.
  if (FIsAuditBool || !FIsHaveSendAddress) return;
  // The licence-lost question starts at "是".
  if (FIsHaveApplyReasonId && !FIsHaveDriverLost) {
    // A null reason is turned into an empty one so TellSendAddress still treats the reason as
    // present.
    TellSendAddress(FApplyReasonIdString.isNull() ? QStringLiteral("") : FApplyReasonIdString, QString());
  } else if (FIsHaveDriverLost) {
    FDriverLostSelectString = QStringLiteral("是");
    TellSendAddress(FIsHaveApplyReasonId ? (FApplyReasonIdString.isNull() ? QStringLiteral("") : FApplyReasonIdString)
                                         : QString(),
                    FDriverLostSelectString);
  }
}

void DataEditorMainViewController::SetSendAdressHiddenWithString(const QString& answer) {
  // A 否 answer shows the mail-back notice before the address is re-decided.
  if (answer == QStringLiteral("否")) SetMessage(MailBackNotice());
  if (FIsHaveDriverLost && FIsHaveSendAddress)
    TellSendAddress(FIsHaveApplyReasonId ? (FApplyReasonIdString.isNull() ? QStringLiteral("") : FApplyReasonIdString)
                                         : QString(),
                    answer);
  // Stored after telling, so later reason picks in SelectPlateTypesWithID use the latest answer.
  FDriverLostSelectString = answer;
}

// Fixed notice text shown when the licence-lost answer is 否.
QString DataEditorMainViewController::MailBackNotice() {
  return QStringLiteral(
      "尊敬的用户，您好！\r\n"
      "您的驾驶证未遗失，请将原驾驶证通过挂号信或快递寄回车管所，车管所收到驾驶证后即开始办理您的业务。\r\n"
      "1.收件人：Veskor市车辆管理所网上业务组\r\n"
      "2.联系电话：0990-86640001\r\n"
      "3.邮寄地址：Veskor枫原区檀青路二段18号");
}

void DataEditorMainViewController::SetMessage(const QString& text) {
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  // One notice at a time: a newer one replaces what is still shown.
  if (FTipView_) FTipView_->Dismiss();
  // OK on any notice dismisses it; callers may add more actions to the same button after this
  // returns.
  FTipView_ = BusinessMessageView::Show(text, main->View());
  FTipView_->OkButton()->AddAction([this] { DefineButton(); });
}

void DataEditorMainViewController::DefineButton() {
  if (FTipView_) FTipView_->Dismiss();
  FTipView_.clear();
}

// Only a visible send-address field with way 2 and the default address asks first. Its OK both
// dismisses and reads the form; the second button only dismisses.
void DataEditorMainViewController::NextButton() {
  for (DataEditorItemView* field : Fields()) {
    if (typeid(*field) != typeid(SendAddressEidtView)) continue;
    auto* address = static_cast<SendAddressEidtView*>(field);
    if (address->height() <= 0 || address->GetPostWay() != 2 || !address->GetIsDefaultAddress()) continue;
    // Nothing is read until the user confirms the out-of-area notice.
    SetMessage(SendAddressEidtView::GetShowTipMessage());
    FTipView_->OkButton()->AddAction([this] { LoadNextData(); });
    FTipView_->SecondButton()->AddAction([this] { DefineButton(); });
    FTipView_->ShowSecondButton();
    return;
  }
  // Without such a field the form is read at once.
  LoadNextData();
}

QString DataEditorMainViewController::TextOfField(const char* formKey) const {
  for (const Shown& shown : FAddViewArray)
    if (shown.view && qstrcmp(shown.kind->key, formKey) == 0) return shown.view->GetEditContent();
  return QString();
}

// Example: name and number filled, telephone empty: the three are neither all empty nor all
// filled, so the result is false.
bool DataEditorMainViewController::FillCompleted() const {
  const QString texts[] = {TextOfField("AgentName"), TextOfField("AgentNumber"), TextOfField("AgentTelephone")};
  const bool allEmpty = std::all_of(std::begin(texts), std::end(texts), [](const QString& t) { return t.isEmpty(); });
  const bool allFilled = std::none_of(std::begin(texts), std::end(texts), [](const QString& t) { return t.isEmpty(); });
  return allEmpty || allFilled;
}

// Also checks RecordZipCode, which the caller's condition does not require to be on the form.
bool DataEditorMainViewController::AllEmpty() const {
  for (const char* key : {"NewRecordTelephone", "RecordAddress", "RecordZipCode", "RecordEmail"})
    if (!TextOfField(key).isEmpty()) return false;
  return true;
}

bool DataEditorMainViewController::LoadNextData() {
  auto centre = Centre();
  QVariantMap request;
  for (const Shown& shown : FAddViewArray) {
    DataEditorItemView* field = shown.view;
    if (!field) continue;
    // Checking and reading are interleaved in field order. A failing field stops the loop after
    // earlier readers have already stored answers on the centre, and nothing is sent.
    if (shown.kind->check && !field->CheckSpecification()) return false;
    if (shown.kind->read)
      shown.kind->read(field, request, centre.get());
    else
      Put(request, shown.kind->requestKey, field->GetEditContent());
  }
  // The pairing rule applies only when all three agent fields are on the form.
  if (FIsHaveAgentName && FIsHaveAgentNumber && FIsHaveAgentTelPhone && !FillCompleted()) {
    ScreenFeedback::ShortMessage(QStringLiteral("代理人姓名、身份证号和联系电话只能同时为空或同时不为空"), 3);
    return false;
  }
  // The at-least-one rule applies only when these three record fields are present.
  if (FIsHaveNewRecordTelephone && FIsHaveRecordAddress && FIsHaveRecordEmail && AllEmpty()) {
    ScreenFeedback::ShortMessage(QStringLiteral("需备案联系电话、联系地址、邮政编码、电子邮件必须填写一个"), 3);
    return false;
  }
  // The full request is kept even for a correction, whose hand-off is cut to rejected items.
  lastRequest_ = request;
  const QVariantMap handed = FIsAuditBool ? RejectedOnly(request) : request;
  // Without a centre nothing is sent, yet true is still returned.
  if (centre) centre->StarGetNextBusinessConfig(handed, FStep);
  return true;
}

// Example: a rejected GetAddress copies the four Get* keys. A rejected SendAddress copies PostWay,
// plus the four Send* keys when PostWay reads 1. A rejected item outside the table, such as
// Telephone, copies its own key.
QVariantMap DataEditorMainViewController::RejectedOnly(const QVariantMap& request) const {
  QVariantMap rejected;
  // A key with nothing read (a field the page does not know) sends nothing.
  auto copy = [&](const char* key) {
    const QString name = QString::fromUtf8(key);
    if (request.contains(name)) rejected.insert(name, request.value(name));
  };
  for (const QVariant& entry : FItemArray) {
    const QVariantMap item = entry.toMap();
    // Only items whose IsYes reads 0 are sent; any other value counts as passed.
    if (platform::IntValue(item.value(QStringLiteral("IsYes"))) != 0) continue;
    const QString key = Text(item, "Key");
    const auto special = std::find_if(RejectedTable().begin(), RejectedTable().end(),
                                      [&](const RejectedKeys& row) { return key == QLatin1String(row.itemKey); });
    if (special == RejectedTable().end()) {
      // The UTF-8 bytes are kept in a named array so the pointer stays valid during copy.
      const QByteArray name = key.toUtf8();
      copy(name.constData());
      continue;
    }
    for (const char* name : special->keys) copy(name);
    if (key == QLatin1String("SendAddress") && platform::IntValue(request.value(QStringLiteral("PostWay"))) == 1)
      for (const char* name : kSendAddressKeys) copy(name);
  }
  return rejected;
}
