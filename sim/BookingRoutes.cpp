/*
 * Registers simulated booking endpoints on an OfficeService and keeps their bookings in the shared
 * SimState booking list. BookingBook reads the "booking" data set and counts free places for two
 * forms. The calendar form uses weekday slots with a per-slot capacity. The office form uses named
 * times on the next two days. Every write goes through StoreBooking, which appends to
 * state->Bookings(), and every count reads that list again, so a new booking or a cancellation
 * changes the next availability answer straight away. Sample bookings are stored first, before any
 * route is registered.
 */
#include <algorithm>

#include "sim/SimRoutes.h"
#include "sim/SimState.h"

namespace platform {

namespace {

// Date format used both to parse posted calendar dates and to write DateBooked; SlotTaken and
// OfficeTaken match bookings by comparing these strings, so every stored date must use this one
// format.
const QString kDay = QStringLiteral("yyyy-MM-dd");

// Days, slotRows and capacities of both booking forms, counted against the bookings made so far.
class BookingBook {
 public:
  // data_ is a QVariantMap member, so it is a snapshot of the "booking" data taken when the object
  // is built, while state_ is kept by reference so that bookings and today's date are read fresh
  // on every call.
  explicit BookingBook(SimState& state) : state_(state), data_(state.Data(QStringLiteral("booking"))) {}

  QVariant Value(const QString& key) const { return data_.value(key); }

  // The service row and the title of its category.
  std::pair<QVariantMap, QString> Service(int serviceId) const {
    // Services is keyed by the text of a category Id. Categories are walked in order and the first
    // service with a matching Id wins; if none matches, an empty map and title come back, which
    // callers test with first.isEmpty().
    const QVariantMap services = data_.value(QStringLiteral("Services")).toMap();
    for (const QVariant& category : data_.value(QStringLiteral("Categories")).toList()) {
      const QVariantMap row = category.toMap();
      for (const QVariant& service : services.value(TextOf(row.value(QStringLiteral("Id")))).toList()) {
        if (IntValue(service.toMap().value(QStringLiteral("Id"))) == serviceId) return {service.toMap(), TextOf(row.value(QStringLiteral("Title")))};
      }
    }
    return {};
  }

  // Calendar reservations: the next working days from tomorrow.
  QList<QDate> CalendarDays() const {
    // Saturdays and Sundays (dayOfWeek 6 and 7) are skipped. For example, on a Thursday with
    // DaysAhead 3 the result is Friday, Monday, Tuesday. DaysAhead of zero or less gives an empty
    // list.
    QList<QDate> days;
    const int wanted = IntValue(data_.value(QStringLiteral("DaysAhead")));
    for (QDate day = state_.Today().addDays(1); days.size() < wanted; day = day.addDays(1)) {
      if (day.dayOfWeek() <= 5) days.append(day);
    }
    return days;
  }

  // Counts PreBooked rows plus live calendar bookings (TypeId 54, StateId 2) for one centre, day
  // and slot. PreBooked rows name their day by position in CalendarDays(), not by date, and carry
  // no centre, so they count against every centre. A day outside the calendar gets index -1 and
  // matches only PreBooked rows whose Day is -1.
  int SlotTaken(int centreId, const QDate& day, const QString& slotValue) const {
    int taken = 0;
    const int dayIndex = static_cast<int>(CalendarDays().indexOf(day));
    for (const QVariant& item : data_.value(QStringLiteral("PreBooked")).toList()) {
      const QVariantMap pre = item.toMap();
      if (IntValue(pre.value(QStringLiteral("Day"))) == dayIndex && TextOf(pre.value(QStringLiteral("Slot"))) == slotValue)
        taken += IntValue(pre.value(QStringLiteral("Count")));
    }
    for (const QVariantMap& booking : state_.Bookings()) {
      if (IntValue(booking.value(QStringLiteral("TypeId"))) == 54 && IntValue(booking.value(QStringLiteral("StateId"))) == 2 &&
          IntValue(booking.value(QStringLiteral("CentreId"))) == centreId &&
          TextOf(booking.value(QStringLiteral("DateBooked"))) == day.toString(kDay) &&
          TextOf(booking.value(QStringLiteral("SlotValue"))) == slotValue)
        ++taken;
    }
    return taken;
  }

  // Clamped at zero, so extra PreBooked counts can never give a negative number of free places.
  int SlotFree(int centreId, const QDate& day, const QString& slotValue) const {
    return std::max(0, IntValue(data_.value(QStringLiteral("SlotCapacity"))) - SlotTaken(centreId, day, slotValue));
  }

  // Builds one calendar day for the client. Each slot gets its own free count and a display name
  // marked full or showing what is left, and the day is full only when the total over all slots is
  // zero. For example, with capacity 5 and 2 taken in each of three slots, free is 9.
  QVariantMap Day(int centreId, const QDate& day) const {
    QVariantList slotRows;
    int free = 0;
    for (const QVariant& item : data_.value(QStringLiteral("Slots")).toList()) {
      const QVariantMap slot = item.toMap();
      const int left = SlotFree(centreId, day, TextOf(slot.value(QStringLiteral("Value"))));
      free += left;
      const QString name = TextOf(slot.value(QStringLiteral("Name")));
      slotRows.append(QVariantMap{{"Name", name},
                               {"Value", slot.value(QStringLiteral("Value"))},
                               {"Full", left == 0},
                               {"FullName", left == 0 ? name + QStringLiteral("（已约满）") : name + QStringLiteral("（剩余%1）").arg(left)}});
    }
    return {{"Date", day.toString(kDay)},
            {"IsFull", free == 0},
            {"Tip", free == 0 ? QStringLiteral("当日已约满") : QStringLiteral("当日剩余可预约名额%1个").arg(free)},
            {"TimeData", slotRows}};
  }

  // Total free calendar places for a centre, summed over every calendar day and every slot;
  // GetBookingCaps shows it as LastCount.
  int CalendarFree(int centreId) const {
    int free = 0;
    for (const QDate& day : CalendarDays()) {
      for (const QVariant& slot : data_.value(QStringLiteral("Slots")).toList())
        free += SlotFree(centreId, day, TextOf(slot.toMap().value(QStringLiteral("Value"))));
    }
    return free;
  }

  // Office bookings: tomorrow (BookDay 1) and the day after (BookDay 2).
  bool OfficeSlotFull(int centreId, int bookDay, const QString& time) const {
    // A slot listed in OfficeFullSlots for this centre and day is full whatever has been booked;
    // otherwise it is full once live bookings reach OfficeSlotCapacity.
    for (const QVariant& item : data_.value(QStringLiteral("OfficeFullSlots")).toList()) {
      const QVariantMap full = item.toMap();
      if (IntValue(full.value(QStringLiteral("CentreId"))) == centreId && IntValue(full.value(QStringLiteral("BookDay"))) == bookDay &&
          TextOf(full.value(QStringLiteral("BookTime"))) == time)
        return true;
    }
    return OfficeTaken(centreId, bookDay, time) >= IntValue(data_.value(QStringLiteral("OfficeSlotCapacity")));
  }

  // bookDay is an offset from today, so 1 means tomorrow. Only live office bookings (TypeId 53,
  // StateId 2) count, and an empty time counts bookings in every time slot of that day.
  int OfficeTaken(int centreId, int bookDay, const QString& time) const {
    const QString date = state_.Today().addDays(bookDay).toString(kDay);
    int taken = 0;
    for (const QVariantMap& booking : state_.Bookings()) {
      if (IntValue(booking.value(QStringLiteral("TypeId"))) == 53 && IntValue(booking.value(QStringLiteral("StateId"))) == 2 &&
          IntValue(booking.value(QStringLiteral("CentreId"))) == centreId && TextOf(booking.value(QStringLiteral("DateBooked"))) == date &&
          (time.isEmpty() || TextOf(booking.value(QStringLiteral("TimeSlot"))) == time))
        ++taken;
    }
    return taken;
  }

  // Sums places left in slots that are not full, over both office days. A slot counts only when it
  // is not full, and then taken is below capacity, so each amount added is positive.
  int OfficeRemaining(int centreId) const {
    const QStringList slotRows = data_.value(QStringLiteral("OfficeSlots")).toStringList();
    const int capacity = IntValue(data_.value(QStringLiteral("OfficeSlotCapacity")));
    int remaining = 0;
    for (int bookDay = 1; bookDay <= 2; ++bookDay) {
      for (const QString& time : slotRows) {
        if (!OfficeSlotFull(centreId, bookDay, time)) remaining += capacity - OfficeTaken(centreId, bookDay, time);
      }
    }
    return remaining;
  }

  // A user may hold at most one live booking per service, whichever form it came from. Cancelled
  // bookings (StateId 3) no longer block.
  bool HasActiveBooking(const QString& userName, int serviceId) const {
    for (const QVariantMap& booking : state_.Bookings()) {
      if (TextOf(booking.value(QStringLiteral("UserName"))) == userName && IntValue(booking.value(QStringLiteral("StateId"))) == 2 &&
          IntValue(booking.value(QStringLiteral("ServiceTypeId"))) == serviceId)
        return true;
    }
    return false;
  }

 private:
  // Shared state, held by reference; the SimState must outlive this object and every route lambda
  // that captures it.
  SimState& state_;
  QVariantMap data_;
};

// An account that exists but is not active is refused the same way as one that does not exist.
bool KnownUser(SimState& state, const QString& userName) {
  const SimState::Account* account = state.FindAccount(userName);
  return account && account->active;
}

// What both booking forms refuse first: an unknown user, then a missing field. Empty when neither.
QString FirstBookingRefusal(SimState& state, const QVariantMap& body) {
  // The user check comes first, so an unknown user with an incomplete form gets the account
  // message, not the missing-field one.
  if (!KnownUser(state, TextOf(body.value(QStringLiteral("UserName"))))) return QStringLiteral("账号不存在");
  // Stops at the first empty field; every missing field gives the same message, so the reply does
  // not say which field was empty.
  for (const char* key : {"CustomerName", "NationalId", "TelNo", "LicensingCentreId", "ServiceTypeId", "DateBooked", "TimeSlot"}) {
    if (TextOf(body.value(QLatin1String(key))).isEmpty()) return QStringLiteral("预约信息不完整");
  }
  return {};
}

// Keeps a booking of either form: what was posted (less the device field, which the caller
// drops) with the office's own fields; answers the centre's name.
QString StoreBooking(SimState& state, QVariantMap booking, int typeId, int centreId, const QVariantMap& serviceRow,
                     const QString& categoryTitle, const QDate& day) {
  // StateId is always set to 2 (live), so even sample rows start out live. BusinessId comes from
  // NextBookingId, which CancelBooking then uses to find the booking.
  const QString centreName = TextOf(state.Station(centreId).value(QStringLiteral("Title")));
  booking.insert("BusinessId", state.NextBookingId());
  booking.insert("TypeId", typeId);
  booking.insert("StateId", 2);
  booking.insert("CentreId", centreId);
  booking.insert("CentreName", centreName);
  booking.insert("ParentTypeName", categoryTitle);
  booking.insert("TypeName", serviceRow.value(QStringLiteral("Title")));
  booking.insert("DateBooked", day.toString(kDay));
  booking.insert("CreateTime", state.Now());
  state.Bookings().append(booking);
  return centreName;
}

// Turns a stored booking into the list row for "my reservations". The four info lines show centre,
// date with the slot name, the customer, and status: StateId 2 reads as success and any other
// value as cancelled.
QVariantMap ReservationRow(const QVariantMap& booking) {
  return {{"CreateTime", booking.value(QStringLiteral("CreateTime"))},
          {"ParentTypeName", booking.value(QStringLiteral("ParentTypeName"))},
          {"TypeName", booking.value(QStringLiteral("TypeName"))},
          {"UserBusinessInfos", QVariantList{
              QVariantMap{{"Content", QStringLiteral("预约网点：%1").arg(TextOf(booking.value(QStringLiteral("CentreName"))))}},
              QVariantMap{{"Content", QStringLiteral("预约时间：%1 %2").arg(TextOf(booking.value(QStringLiteral("DateBooked"))),
                                                                            TextOf(booking.value(QStringLiteral("TimeSlot"))))}},
              QVariantMap{{"Content", QStringLiteral("预约人：%1").arg(TextOf(booking.value(QStringLiteral("CustomerName"))))}},
              QVariantMap{{"Content", IntValue(booking.value(QStringLiteral("StateId"))) == 2 ? QStringLiteral("状态：预约成功")
                                                                                              : QStringLiteral("状态：已取消")}}}},
          {"StateId", booking.value(QStringLiteral("StateId"))},
          {"TypeId", booking.value(QStringLiteral("TypeId"))},
          {"BusinessId", booking.value(QStringLiteral("BusinessId"))}};
}

}  // namespace

// The order matters: the sample bookings are stored before any route answers, so the first
// availability reply already counts them.
void InstallBookingRoutes(OfficeService& service, const SimStatePtr& state) {
  // One BookingBook is shared by all route lambdas through the shared pointer, so every route
  // reads the same data snapshot.
  auto book = std::make_shared<BookingBook>(*state);

  // The sample bookings, on days counted from today.
  for (const QVariant& item : book->Value(QStringLiteral("SampleBookings")).toList()) {
    // DayOffset is taken out of the row so it is not stored with the booking. It turns into a real
    // date counted from today, for example 1 gives tomorrow.
    QVariantMap booking = item.toMap();
    // TypeId and CentreId come from the sample row itself, so samples can belong to either form.
    const auto [serviceRow, categoryTitle] = book->Service(IntValue(booking.value(QStringLiteral("ServiceTypeId"))));
    const QDate day = state->Today().addDays(IntValue(booking.take(QStringLiteral("DayOffset"))));
    StoreBooking(*state, booking, IntValue(booking.value(QStringLiteral("TypeId"))), IntValue(booking.value(QStringLiteral("CentreId"))),
                 serviceRow, categoryTitle, day);
  }

  // Calendar reservation.
  RouteMethods(service, "POST", "/api/bookingapi/GetParents", [state, book](const SimRequest& r) {
    // Category data is passed through SimState::Expand with the request's base before it is
    // returned.
    return OfficeReply(true, QString(), SimState::Expand(book->Value(QStringLiteral("Categories")), state->BaseFor(r)));
  });
  // A missing ParentId or an unknown one answers success with an empty list rather than an error.
  RouteMethods(service, "POST", "/api/bookingapi/GetListByParentId", [book](const SimRequest& r) {
    const QString parent = TextOf(r.JsonBody().value(QStringLiteral("ParentId")));
    return OfficeReply(true, QString(), book->Value(QStringLiteral("Services")).toMap().value(parent, QVariantList()));
  });
  // Answers in this order: unknown service, then an existing live booking (Code 2), then the
  // per-service rule from Enable.
  RouteMethods(service, "POST", "/api/bookingapi/GetIsEnableBooking", [book](const SimRequest& r) {
    const QVariantMap body = r.JsonBody();
    const int serviceId = IntValue(body.value(QStringLiteral("ServiceId")));
    if (book->Service(serviceId).first.isEmpty()) return OfficeReply(false, QStringLiteral("业务不存在"));
    if (book->HasActiveBooking(TextOf(body.value(QStringLiteral("UserName"))), serviceId))
      return OfficeReply(true, QStringLiteral("您已有该业务的有效预约，可在“我的预约”中查看。"), Null(), {{"IsEnable", false}, {"Code", 2}});
    // Rules are keyed by the service id as text; a service with no rule gets an empty map.
    const QVariantMap rule = book->Value(QStringLiteral("Enable")).toMap().value(QString::number(serviceId)).toMap();
    // IsEnable defaults to true when the rule does not set it, so services without a rule are
    // bookable.
    return OfficeReply(true, TextOf(rule.value(QStringLiteral("Message"))), Null(),
                       {{"IsEnable", rule.contains(QStringLiteral("IsEnable")) ? BoolValue(rule.value(QStringLiteral("IsEnable"))) : true},
                        {"Code", IntValue(rule.value(QStringLiteral("Code")))}});
  });
  // This request uses a lower-case serviceId key, unlike the other booking requests.
  RouteMethods(service, "POST", "/api/bookingapi/GetDetailByServiceId", [book](const SimRequest& r) {
    const QString id = TextOf(r.JsonBody().value(QStringLiteral("serviceId")));
    const QVariantMap details = book->Value(QStringLiteral("Details")).toMap();
    if (!details.contains(id)) return OfficeReply(false, QStringLiteral("业务说明不存在"));
    return OfficeReply(true, QString(), Null(), {{"Content", details.value(id)}});
  });
  // An unknown agreement id still answers success, with a null payload.
  RouteMethods(service, "POST", "/api/agreementapi/GetAgreement", [book](const SimRequest& r) {
    const QString id = TextOf(r.JsonBody().value(QStringLiteral("Id")));
    return OfficeReply(true, QString(), book->Value(QStringLiteral("Agreements")).toMap().value(id, Null()));
  });
  // Prefills the booking form for a user, trying sources in order: examined personal information
  // first, then the latest calendar booking, otherwise no data.
  RouteMethods(service, "POST", "/api/bookingapi/GetUserBookingInfo", [state](const SimRequest& r) {
    const QString userName = TextOf(r.JsonBody().value(QStringLiteral("UserName")));
    if (!KnownUser(*state, userName)) return OfficeReply(false, QStringLiteral("账号不存在"));
    // Examined personal information fills the form for good; an earlier booking only suggests.
    if (state->HasPersonal(userName) && state->Personal(userName).state == 3) {
      // Personal values are renamed to the booking form's field names; IdPlaces and
      // ResidenceNumber are fixed here.
      const QVariantMap values = state->Personal(userName).values;
      return OfficeReply(true, QString(),
                         QVariantMap{{"CustomerName", values.value(QStringLiteral("NameOnId"))},
                                     {"PapersTypeId", values.value(QStringLiteral("PapersTypeId"))},
                                     {"NationalId", values.value(QStringLiteral("PapersNumber"))},
                                     {"TelNo", values.value(QStringLiteral("TelephoneNumber"))},
                                     {"IdPlaces", 1},
                                     {"ResidenceNumber", QString()}},
                         {{"HaveData", 1}, {"NotCanUpdate", true}});
    }
    // Bookings are appended, so walking backwards finds the newest first. Only calendar bookings
    // (TypeId 54) are used, whatever their state, so a cancelled one still prefills.
    for (auto it = state->Bookings().crbegin(); it != state->Bookings().crend(); ++it) {
      if (TextOf(it->value(QStringLiteral("UserName"))) != userName || IntValue(it->value(QStringLiteral("TypeId"))) != 54) continue;
      QVariantMap data;
      for (const char* key : {"CustomerName", "PapersTypeId", "NationalId", "TelNo", "IdPlaces", "ResidenceNumber"})
        data.insert(QLatin1String(key), it->value(QLatin1String(key)));
      return OfficeReply(true, QString(), data, {{"HaveData", 1}, {"NotCanUpdate", false}});
    }
    return OfficeReply(true, QString(), Null(), {{"HaveData", 0}, {"NotCanUpdate", false}});
  });
  // One row per calendar station, with LastCount computed from the live booking list on each call.
  RouteMethods(service, "POST", "/api/bookingapi/GetBookingCaps", [state, book](const SimRequest& r) {
    QVariantList rows;
    for (const QVariant& id : book->Value(QStringLiteral("CalendarStations")).toList()) {
      QVariantMap row = state->Station(IntValue(id));
      row.insert("LastCount", book->CalendarFree(IntValue(id)));
      rows.append(row);
    }
    return OfficeReply(true, QString(), rows);
  });
  // Unknown centres are refused before any day is built; otherwise one Day entry is returned per
  // calendar day.
  RouteMethods(service, "POST", "/api/bookingapi/GetBookingCount", [book](const SimRequest& r) {
    const QVariantMap body = r.JsonBody();
    const int centreId = IntValue(body.value(QStringLiteral("CentreId")));
    // Contains compares QVariants, so a CalendarStations entry stored as text may not match the
    // int centreId.
    if (!book->Value(QStringLiteral("CalendarStations")).toList().contains(centreId)) return OfficeReply(false, QStringLiteral("网点不存在"));
    QVariantList days;
    for (const QDate& day : book->CalendarDays()) days.append(book->Day(centreId, day));
    return OfficeReply(true, QString(), days);
  });
  // Checks run in a fixed order and the first failure answers: form, papers type, service, centre,
  // date, slot, capacity, duplicate. Only when all pass is the booking stored.
  RouteMethods(service, "POST", "/api/bookingapi/PostBookingData", [state, book](const SimRequest& r) {
    const QVariantMap body = r.JsonBody();
    const QString userName = TextOf(body.value(QStringLiteral("UserName")));
    if (const QString refusal = FirstBookingRefusal(*state, body); !refusal.isEmpty()) return OfficeReply(false, refusal);
    // Only papers types "1", "2" and "7" are accepted here; the office form does not check this
    // field.
    if (!QStringList{"1", "2", "7"}.contains(TextOf(body.value(QStringLiteral("PapersTypeId")))))
      return OfficeReply(false, QStringLiteral("证件类型不正确"));
    const int serviceId = IntValue(body.value(QStringLiteral("ServiceTypeId")));
    const auto [serviceRow, categoryTitle] = book->Service(serviceId);
    if (serviceRow.isEmpty()) return OfficeReply(false, QStringLiteral("业务不存在"));
    const int centreId = IntValue(body.value(QStringLiteral("LicensingCentreId")));
    if (!book->Value(QStringLiteral("CalendarStations")).toList().contains(centreId)) return OfficeReply(false, QStringLiteral("网点不存在"));
    // A date that is not in yyyy-MM-dd form parses to an invalid QDate, which no calendar day
    // equals, so it is refused.
    const QDate day = QDate::fromString(TextOf(body.value(QStringLiteral("DateBooked"))), kDay);
    if (!book->CalendarDays().contains(day)) return OfficeReply(false, QStringLiteral("该日期不可预约"));
    const QString slotValue = TextOf(body.value(QStringLiteral("TimeSlot")));
    QString slotName;
    // Turns the posted slot value into its display name. If several slots share a value, the last
    // one's name is kept.
    for (const QVariant& slot : book->Value(QStringLiteral("Slots")).toList()) {
      if (TextOf(slot.toMap().value(QStringLiteral("Value"))) == slotValue) slotName = TextOf(slot.toMap().value(QStringLiteral("Name")));
    }
    if (slotName.isEmpty()) return OfficeReply(false, QStringLiteral("预约时段不正确"));
    // Capacity is checked against this centre, day and slot only; other slots on the same day may
    // still be free.
    if (book->SlotFree(centreId, day, slotValue) == 0) return OfficeReply(false, QStringLiteral("该时段已约满，请选择其他时段"));
    if (book->HasActiveBooking(userName, serviceId)) return OfficeReply(false, QStringLiteral("您已预约该业务，请勿重复预约"));
    // The posted body is stored as is, so any extra client fields go into the booking as well.
    QVariantMap booking = body;
    booking.remove(QStringLiteral("MachineId"));
    // SlotValue keeps the raw value that SlotTaken matches on, while TimeSlot is replaced by the
    // display name that ReservationRow and the reply show.
    booking.insert("SlotValue", slotValue);
    booking.insert("TimeSlot", slotName);
    const QString centreName = StoreBooking(*state, booking, 54, centreId, serviceRow, categoryTitle, day);
    return OfficeReply(true, QStringLiteral("预约成功！请于%1 %2携带有效证件到%3办理。").arg(day.toString(kDay), slotName, centreName));
  });

  // Office booking: both questions go to the bare controller and differ by their parameters.
  RouteMethods(service, "GET", "/api/BookingApi", [book](const SimRequest& r) {
    // A missing or non-numeric serviceTypeId gives 0, which fails the service check unless a
    // service has Id 0.
    const int serviceId = r.Query(QStringLiteral("serviceTypeId")).toInt();
    if (book->Service(serviceId).first.isEmpty()) return OfficeReply(false, QStringLiteral("业务不存在"));
    const QVariantList centres = book->Value(QStringLiteral("OfficeStations")).toList();
    // With centreId the reply lists free (BookDay, BookTime) pairs for that centre; without it,
    // the reply gives remaining totals for every office station.
    if (r.HasQuery(QStringLiteral("centreId"))) {
      const int centreId = r.Query(QStringLiteral("centreId")).toInt();
      if (!centres.contains(centreId)) return OfficeReply(false, QStringLiteral("网点不存在"));
      QVariantList codes;
      for (int bookDay = 1; bookDay <= 2; ++bookDay) {
        for (const QString& time : book->Value(QStringLiteral("OfficeSlots")).toStringList()) {
          if (!book->OfficeSlotFull(centreId, bookDay, time)) codes.append(QVariantMap{{"BookDay", bookDay}, {"BookTime", time}});
        }
      }
      return OfficeReply(true, QString(), Null(), {{"TimeCodes", codes}});
    }
    // Each AllCaps entry is computed from OfficeRemaining on every request.
    QVariantList caps;
    for (const QVariant& centre : centres)
      caps.append(QVariantMap{{"CentreId", IntValue(centre)}, {"RemainingCap", book->OfficeRemaining(IntValue(centre))}});
    return OfficeReply(true, QString(), Null(), {{"AllCaps", caps}});
  });
  // Office form checks: form, service, centre, date limited to tomorrow or the day after, a known
  // time, capacity, then duplicate.
  RouteMethods(service, "POST", "/api/BookingApi/PostBooking", [state, book](const SimRequest& r) {
    const QVariantMap body = r.JsonBody();
    const QString userName = TextOf(body.value(QStringLiteral("UserName")));
    if (const QString refusal = FirstBookingRefusal(*state, body); !refusal.isEmpty()) return OfficeReply(false, refusal);
    const int serviceId = IntValue(body.value(QStringLiteral("ServiceTypeId")));
    const auto [serviceRow, categoryTitle] = book->Service(serviceId);
    if (serviceRow.isEmpty()) return OfficeReply(false, QStringLiteral("业务不存在"));
    const int centreId = IntValue(body.value(QStringLiteral("LicensingCentreId")));
    if (!book->Value(QStringLiteral("OfficeStations")).toList().contains(centreId)) return OfficeReply(false, QStringLiteral("网点不存在"));
    const QString dateText = TextOf(body.value(QStringLiteral("DateBooked")));
    // Only the part before 'T' is parsed as the date; the time part is checked separately just
    // below.
    const QDate day = QDate::fromString(dateText.section(QLatin1Char('T'), 0, 0), kDay);
    const int bookDay = static_cast<int>(state->Today().daysTo(day));
    // The date text must end in exactly T00:00:00, and day must be 1 or 2 days after today. For
    // example, posting tomorrow's date gives bookDay 1, and today's date gives 0 and is refused.
    if (!dateText.endsWith(QLatin1String("T00:00:00")) || bookDay < 1 || bookDay > 2)
      return OfficeReply(false, QStringLiteral("只能预约明天或后天"));
    const QString time = TextOf(body.value(QStringLiteral("TimeSlot")));
    if (!book->Value(QStringLiteral("OfficeSlots")).toStringList().contains(time)) return OfficeReply(false, QStringLiteral("预约时段不正确"));
    if (book->OfficeSlotFull(centreId, bookDay, time)) return OfficeReply(false, QStringLiteral("该时段已约满，请选择其他时段"));
    if (book->HasActiveBooking(userName, serviceId)) return OfficeReply(false, QStringLiteral("您已预约该业务，请勿重复预约"));
    QVariantMap booking = body;
    booking.remove(QStringLiteral("Machineld"));
    const QString centreName = StoreBooking(*state, booking, 53, centreId, serviceRow, categoryTitle, day);
    return OfficeReply(true, QStringLiteral("预约成功！请于%1 %2到%3办理。").arg(day.toString(kDay), time, centreName));
  });

  // The user's reservations, newest first.
  RouteMethods(service, "GET", "/api/UserBusinessApi/GetBooking", [state](const SimRequest& r) {
    // Gathers all of the user's bookings of both forms, live and cancelled, newest first, before
    // paging.
    const QString userName = r.Query(QStringLiteral("username"));
    QVariantList rows;
    for (auto it = state->Bookings().crbegin(); it != state->Bookings().crend(); ++it) {
      if (TextOf(it->value(QStringLiteral("UserName"))) == userName) rows.append(ReservationRow(*it));
    }
    // Missing, zero or negative paging values become 1. For example, pageIndex 2 with pageSize 10
    // returns rows 10 to 19, and Total is always the unpaged count.
    const int pageSize = std::max(1, r.Query(QStringLiteral("pageSize")).toInt());
    const int pageIndex = std::max(1, r.Query(QStringLiteral("pageIndex")).toInt());
    // A page past the end gives an empty list, because mid returns nothing when its start is
    // beyond the size.
    return OfficeReply(true, QString(), rows.mid((pageIndex - 1) * pageSize, pageSize), {{"Total", rows.size()}});
  });
  // Cancelling sets StateId to 3 and keeps the row, so the booking still shows in the user's list
  // and stops counting toward capacity and duplicate checks.
  RouteMethods(service, "POST", "/api/bookingapi/CancelBooking", [state](const SimRequest& r) {
    const QVariantMap body = r.JsonBody();
    const int bookingId = IntValue(body.value(QStringLiteral("BookingId")));
    for (QVariantMap& booking : state->Bookings()) {
      if (IntValue(booking.value(QStringLiteral("BusinessId"))) != bookingId) continue;
      // A booking owned by another user ends the search and answers as if it did not exist.
      if (TextOf(booking.value(QStringLiteral("UserName"))) != TextOf(body.value(QStringLiteral("UserName")))) break;
      if (IntValue(booking.value(QStringLiteral("StateId"))) != 2) return OfficeReply(false, QStringLiteral("该预约已取消"));
      booking.insert("StateId", 3);
      return OfficeReply(true, QStringLiteral("预约已取消"));
    }
    return OfficeReply(false, QStringLiteral("预约不存在"));
  });

  // Weekend stations.
  auto weekendDays = [state, book] {
    // Counts from tomorrow, so a weekend that has already started today is skipped.
    QList<QDate> days;
    const int weekends = IntValue(book->Value(QStringLiteral("WeekendCount")));
    // From tomorrow, moves forward to the next Saturday; for example, asked on a Friday it starts
    // tomorrow, while asked on a Saturday it starts six days on.
    QDate day = state->Today().addDays(1);
    while (day.dayOfWeek() != 6) day = day.addDays(1);
    // Adds each Saturday and the following Sunday, then jumps a week, giving WeekendCount × 2
    // dates in all.
    for (int i = 0; i < weekends; ++i, day = day.addDays(7)) days << day << day.addDays(1);
    return days;
  };
  // Dates are recomputed from today on every request.
  RouteMethods(service, "GET", "/api/QueryWeekendWorkApi/GetDates", [weekendDays](const SimRequest&) {
    QVariantList dates;
    for (const QDate& day : weekendDays()) dates.append(QVariantMap{{"Date", day.toString(kDay)}});
    return OfficeReply(true, QString(), dates);
  });
  // Refuses a missing or unparsable date. A valid date that is not an open weekend day still
  // answers success, with an empty list and a notice.
  RouteMethods(service, "GET", "/api/QueryWeekendWorkApi/GetStations", [state, book, weekendDays](const SimRequest& r) {
    const QString text = r.Query(QStringLiteral("date"));
    if (text.isEmpty()) return OfficeReply(false, QStringLiteral("请选择日期"));
    // The single-letter format accepts months and days with or without a leading zero, so the
    // yyyy-MM-dd text sent by GetDates also parses.
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-M-d"));
    if (!day.isValid()) return OfficeReply(false, QStringLiteral("日期格式不正确"));
    // Every open weekend day returns the same WeekendStations list; stations do not vary by date.
    if (!weekendDays().contains(day)) return OfficeReply(true, QStringLiteral("该日期没有开放的网点"), QVariantList());
    return OfficeReply(true, QString(), state->Stations(book->Value(QStringLiteral("WeekendStations")).toList()));
  });

  // Service outlets: path-style categories and outlets, and the outlets of a guide entry.
  RouteMethods(service, "GET", "/api//serviceguide/station/*", [state](const SimRequest& r) {
    // The path prefix is matched exactly as registered, double slash included, when splitting off
    // the segments.
    const QStringList segments = SegmentsAfter(r.path, QStringLiteral("/api//serviceguide/station"));
    const QVariantMap news = state->Data(QStringLiteral("news"));
    // The "category" segment is matched without regard to case and returns the outlet categories;
    // any other first segment is read as a station kind.
    if (segments.value(0).compare(QLatin1String("category"), Qt::CaseInsensitive) == 0)
      return PathReply(true, SimState::Expand(news.value(QStringLiteral("OutletCategories")), state->BaseFor(r)));
    // A non-numeric segment gives kind 0, so only stations whose Kinds list holds 0 are returned.
    const int kind = segments.value(0).toInt();
    QVariantList ids;
    for (const QVariant& item : state->Data(QStringLiteral("stations")).value(QStringLiteral("Stations")).toList()) {
      if (item.toMap().value(QStringLiteral("Kinds")).toList().contains(kind)) ids.append(item.toMap().value(QStringLiteral("Id")));
    }
    return PathReply(true, state->Stations(ids));
  });
  // Only paths shaped as <guide entry>/station are answered, with "station" in any case; every
  // other shape gets a plain 404.
  RouteMethods(service, "GET", "/api/serviceGuide/*", [state](const SimRequest& r) {
    const QStringList segments = SegmentsAfter(r.path, QStringLiteral("/api/serviceGuide"));
    if (segments.size() != 2 || segments[1].compare(QLatin1String("station"), Qt::CaseInsensitive) != 0)
      return SimResponse::Text("Not Found", 404);
    // An unknown guide entry gives an empty id list, so success with no stations.
    const QVariantList ids = state->Data(QStringLiteral("news")).value(QStringLiteral("GuideOutlets")).toMap().value(segments[0]).toList();
    // Answered through the query invoker, yet the list travels under the path-style "data".
    return OfficeReply(true, QString(), Null(), {{"success", true}, {"data", state->Stations(ids)}, {"message", QString()}});
  });
}

}  // namespace platform
