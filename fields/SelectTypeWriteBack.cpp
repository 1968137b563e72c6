/*
 * Maps each drop-down select-type code to a writer that puts the chosen text into one field class
 * through one setter. Write looks up the code once and offers the text to each field in the list,
 * counting those whose exact class matches. The table is built on first use and shared by all
 * calls.
 */
#include "fields/SelectTypeWriteBack.h"

#include <functional>
#include <map>

#include "fields/ApplyReasonIdSelectView.h"
#include "fields/EntrustedProvinceSelectView.h"
#include "fields/GetAddressEidtView.h"
#include "fields/HolderCardAddressEidtView.h"
#include "fields/IdCardTypeSelectView.h"
#include "fields/LicenceColorSelectView.h"
#include "fields/PermittedToDriveTypeSelectView.h"
#include "fields/PlateNumberEidtView.h"
#include "fields/PlateTypeIdSelectView.h"
#include "fields/RequestPlateTypeSelectView.h"
#include "fields/RequestPlateUnitSelectView.h"
#include "fields/RequestToDriveTypeSelectView.h"
#include "fields/RequestToTypeSelectView.h"
#include "fields/SendAddressEidtView.h"

namespace {

using Writer = std::function<bool(QWidget*, const QString&)>;

// A writer for fields of class T only.
template <class T>
Writer To(void (*write)(T*, const QString&)) {
  // The function pointer is captured by value, so the writer stands alone.
  return [write](QWidget* view, const QString& text) {
    // Exact class: the pick-up address is not a delivery address here.
    if (!view || typeid(*view) != typeid(T)) return false;
    // The typeid test above makes this cast exact; a subclass of T is refused rather than written.
    write(static_cast<T*>(view), text);
    return true;
  };
}

template <class T>
Writer EditContent() {
  // The captureless lambda converts to the function-pointer parameter, because T is named
  // explicitly and To deduces nothing from it.
  return To<T>([](T* field, const QString& text) { field->SetEditContent(text); });
}

// A function-local static is initialised once on first call and is thread-safe under C++11; code
// 10 and codes outside 7 to 31 have no entry.
const std::map<int, Writer>& Table() {
  static const std::map<int, Writer> table = {
      {7, EditContent<ApplyReasonIdSelectView>()},
      {8, To<GetAddressEidtView>([](GetAddressEidtView* f, const QString& t) { f->SetAreaEditContent(t); })},
      {9, To<SendAddressEidtView>([](SendAddressEidtView* f, const QString& t) { f->SetAreaEditContent(t); })},
      {11, EditContent<RequestToDriveTypeSelectView>()},
      {12, EditContent<PlateTypeIdSelectView>()},
      {13, To<PlateNumberEidtView>([](PlateNumberEidtView* f, const QString& t) { f->SetAreaEditContent(t); })},
      {14, EditContent<LicenceColorSelectView>()},
      {15, EditContent<RequestToTypeSelectView>()},
      {16, EditContent<IdCardTypeSelectView>()},
      {17, EditContent<RequestPlateUnitSelectView>()},
      {18, EditContent<RequestPlateTypeSelectView>()},
      {19, To<EntrustedProvinceSelectView>(
               [](EntrustedProvinceSelectView* f, const QString& t) { f->SetProvinceEditContent(t); })},
      {20, To<EntrustedProvinceSelectView>(
               [](EntrustedProvinceSelectView* f, const QString& t) { f->SetCityEditContent(t); })},
      {21, To<GetAddressEidtView>([](GetAddressEidtView* f, const QString& t) { f->SetProvinceEditContent(t); })},
      {22, To<GetAddressEidtView>([](GetAddressEidtView* f, const QString& t) { f->SetCityEditContent(t); })},
      {23, To<HolderCardAddressEidtView>(
               [](HolderCardAddressEidtView* f, const QString& t) { f->SetProvinceEditContent(t); })},
      {24, To<HolderCardAddressEidtView>(
               [](HolderCardAddressEidtView* f, const QString& t) { f->SetCityEditContent(t); })},
      {25, To<HolderCardAddressEidtView>(
               [](HolderCardAddressEidtView* f, const QString& t) { f->SetAreaEditContent(t); })},
      // A permitted type clears the positions after it.
      {26, To<PermittedToDriveTypeSelectView>([](PermittedToDriveTypeSelectView* f, const QString& t) {
         f->SetEditContent(t);
         f->SetSecondEditContent(QString());
         f->SetThirdEditContent(QString());
         f->SetFourthEditContent(QString());
       })},
      {27, To<PermittedToDriveTypeSelectView>([](PermittedToDriveTypeSelectView* f, const QString& t) {
         // Writing the second position also clears the third and fourth, in the same pattern as
         // code 26.
         f->SetSecondEditContent(t);
         f->SetThirdEditContent(QString());
         f->SetFourthEditContent(QString());
       })},
      {28, To<PermittedToDriveTypeSelectView>([](PermittedToDriveTypeSelectView* f, const QString& t) {
         // Only the fourth is cleared here; code 29 writes the fourth and clears nothing.
         f->SetThirdEditContent(t);
         f->SetFourthEditContent(QString());
       })},
      {29, To<PermittedToDriveTypeSelectView>(
               [](PermittedToDriveTypeSelectView* f, const QString& t) { f->SetFourthEditContent(t); })},
      {30, To<SendAddressEidtView>([](SendAddressEidtView* f, const QString& t) { f->SetProvinceEditContent(t); })},
      {31, To<SendAddressEidtView>([](SendAddressEidtView* f, const QString& t) { f->SetCityEditContent(t); })},
  };
  return table;
}

}  // namespace

// Null entries make the writer answer false and are skipped; a field listed twice is written and
// counted twice. For example, code 9 with a list of one SendAddressEidtView and one
// GetAddressEidtView returns 1.
int SelectTypeWriteBack::Write(const QList<QWidget*>& fields, int selectType, const QString& text) {
  const auto it = Table().find(selectType);
  // An unknown code returns 0 without touching any field.
  if (it == Table().end()) return 0;
  int written = 0;
  for (QWidget* field : fields)
    if (it->second(field, text)) ++written;
  return written;
}
