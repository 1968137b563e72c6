/*
 * Simulates the office's business-handling API on top of the shared SimState, where each business
 * is a QVariantMap in state->Businesses(). InstallBusinessRoutes registers routes that submit,
 * list, detail, correct, withdraw, refund and pay businesses. One BusinessCatalogue, built from
 * the "business" sample data, gives every route that needs them the types, page configs, fee
 * sections and state names. In these routes a business's StateId moves like this: submission
 * creates it at 1; the /sim/business tester route moves 1 or 13 to 6 (rejected) or 3 (payable with
 * an order); the payment notification moves 3 to 4; correction, express posting, withdrawal and
 * refund move it on from there.
 */
#include <algorithm>
#include <optional>

#include <QMap>
#include <QRegularExpression>

#include "sim/SimRoutes.h"
#include "sim/SimState.h"

namespace platform {

namespace {

// Reads the business sample data: classes, types, page configurations, fees and state names.
class BusinessCatalogue {
 public:
  // Keeps its own QVariantMap of the "business" data, taken when it is constructed.
  // InstallBusinessRoutes builds one catalogue, and all its routes share it.
  explicit BusinessCatalogue(const SimState& state) : data_(state.Data(QStringLiteral("business"))) {}

  QVariant Value(const QString& key) const { return data_.value(key); }
  // Configs are keyed by type id as text. An unknown id gives an empty map, which the routes treat
  // as a type with no pages.
  QVariantMap Config(const QString& typeId) const { return data_.value(QStringLiteral("Configs")).toMap().value(typeId).toMap(); }
  QString StateName(int stateId) const {
    // Unknown state ids fall back to the default name given here, so a reply never carries an
    // empty state name.
    return data_.value(QStringLiteral("States")).toMap().value(QString::number(stateId), QStringLiteral("处理中")).toString();
  }
  // listRows uses this to keep only businesses whose state id appears in NotHandledStates when the
  // caller asks for the unfinished list.
  bool IsOpen(int stateId) const { return data_.value(QStringLiteral("NotHandledStates")).toList().contains(stateId); }

  // Type row and the name of its class, by type id.
  std::pair<QVariantMap, QString> Type(int typeId) const {
    // Types maps each class's TypeCode, as text, to that class's list of type rows. Classes are
    // walked in order, and the first type whose Id matches gives the pair of type row and class
    // TypeName.
    const QVariantMap types = data_.value(QStringLiteral("Types")).toMap();
    for (const QVariant& cls : data_.value(QStringLiteral("Classes")).toList()) {
      const QVariantMap classRow = cls.toMap();
      for (const QVariant& type : types.value(TextOf(classRow.value(QStringLiteral("TypeCode")))).toList()) {
        if (IntValue(type.toMap().value(QStringLiteral("Id"))) == typeId)
          return {type.toMap(), TextOf(classRow.value(QStringLiteral("TypeName")))};
      }
    }
    // With no match, callers get an empty type row and an empty class name, so they show empty
    // names instead of failing.
    return {};
  }

  // The list row of a business.
  QVariantMap Row(const QVariantMap& business) const {
    const int stateId = IntValue(business.value(QStringLiteral("StateId")));
    const auto [type, className] = Type(IntValue(business.value(QStringLiteral("TypeId"))));
    const QVariantMap values = business.value(QStringLiteral("Values")).toMap();
    QVariantList infos;
    // States 3, 4 and 16 report a payment status, which is pending only for 3. State 5 reports an
    // approved review. Any other state reports its catalogue name.
    if (stateId == 3 || stateId == 4 || stateId == 16)
      infos.append(QVariantMap{{"Title", QStringLiteral("支付状态")}, {"Content", stateId == 3 ? QStringLiteral("待支付") : QStringLiteral("已支付")}});
    else if (stateId == 5)
      infos.append(QVariantMap{{"Title", QStringLiteral("审核状态")}, {"Content", QStringLiteral("已通过")}});
    else
      infos.append(QVariantMap{{"Title", QStringLiteral("办理状态")}, {"Content", StateName(stateId)}});
    // Holder name and plate number are added only when the submission stored non-empty text for
    // them, each titled through FieldTitles.
    for (const char* key : {"HolderName", "PlateNumber"}) {
      const QString text = TextOf(values.value(QLatin1String(key)));
      if (!text.isEmpty())
        infos.append(QVariantMap{{"Title", FieldTitle(QLatin1String(key))}, {"Content", text}});
    }
    // The withdrawal tip is set only for states 13 and 1. A missing PostWay becomes null and a
    // missing OrderNumber becomes empty text.
    return {{"Id", business.value(QStringLiteral("Id"))},
            {"StateId", stateId},
            {"CreateTime", business.value(QStringLiteral("CreateTime"))},
            {"ParentTypeName", className},
            {"TypeName", type.value(QStringLiteral("TypeName"))},
            {"UserBusinessInfos", infos},
            {"PostWay", business.value(QStringLiteral("PostWay"), Null())},
            {"OrderNumber", business.value(QStringLiteral("OrderNumber"), QString())},
            {"BackOfficeTip", stateId == 13 || stateId == 1 ? QStringLiteral("撤销后可重新申请") : QString()}};
  }

  // A key without a title gives an empty string, which GetBusinessInfo uses to leave that field
  // out of the form section.
  QString FieldTitle(const QString& key) const {
    return data_.value(QStringLiteral("FieldTitles")).toMap().value(key).toString();
  }

 private:
  QVariantMap data_;
};

// True only for an existing business whose UserName matches. A null pointer gives false, so routes
// check both the lookup and the ownership in one call.
bool Owns(const QVariantMap* business, const QString& userName) {
  return business && TextOf(business->value(QStringLiteral("UserName"))) == userName;
}

// Searches the list in order for the caller's business with this order number. An empty order
// never matches, so businesses that have no order yet can't be found this way.
QVariantMap* BusinessByOrder(SimState& state, const QString& order, const QString& userName) {
  for (QVariantMap& business : state.Businesses()) {
    if (!order.isEmpty() && TextOf(business.value(QStringLiteral("OrderNumber"))) == order && Owns(&business, userName))
      return &business;
  }
  return nullptr;
}

// Stores the text and photo parts of a submission into the business's values.
// Items that travel as several parts come back, as the office gives them, as one value with the
// parts joined by "|": an address as province, city, county and street, the entrusted office as
// province and city, the identity place as the answer and the residence permit number.
std::optional<QString> JoinedAddress(const QString& itemKey, const QVariantMap& values) {
  // Each key is an item's Key in the page config, and its list gives the submitted part names in
  // the order they are joined.
  static const QMap<QString, QStringList> kParts = {
      {QStringLiteral("GetAddress"), {"GetProvinces", "GetCity", "GetCitySubdivision", "GetAddress"}},
      {QStringLiteral("SendAddress"), {"SendProvinces", "SendCity", "SendCitySubdivision", "SendAddress"}},
      {QStringLiteral("HolderCardAddress"),
       {"HolderCardProvince", "HolderCardCity", "HolderCardCitySubdivision", "HolderCardAddress"}},
      {QStringLiteral("EntrustedProvince"), {"EntrustedProvince", "EntrustedCity"}},
      {QStringLiteral("IdPlaces"), {"IdPlaces", "ResidenceNumber"}},
  };
  // Items not in the table keep their single stored value; nullopt tells the caller so.
  const auto it = kParts.constFind(itemKey);
  if (it == kParts.constEnd()) return std::nullopt;
  QStringList parts;
  bool any = false;
  // A missing part still takes a slot as empty text, so the joined value always has one field per
  // part. For example, sending only GetProvinces "P" and GetAddress "A" gives "P|||A".
  for (const QString& part : *it) {
    any = any || values.contains(part);
    parts << TextOf(values.value(part));
  }
  // Nothing was sent for the item (an address of another post way): it keeps its empty value.
  if (!any) return std::nullopt;
  return parts.join(QLatin1Char('|'));
}

// Text parts are written over any existing values, so on correction a resent key replaces its old
// value and keys that are not sent keep theirs. Each photo part goes to StoreUpload, and the value
// it returns is stored under the part's name.
void TakeSubmission(SimState& state, const QString& userName, const SimRequest& r, QVariantMap& values) {
  const QVariantMap texts = TextParts(r);
  for (auto it = texts.begin(); it != texts.end(); ++it) values.insert(it.key(), it.value());
  const auto images = ImageParts(r);
  for (auto it = images.begin(); it != images.end(); ++it)
    values.insert(it.key(), state.StoreUpload(userName, it.key(), it.value()));
}

// The fee sections of a business: its own (set by the tester route) or its type's.
QVariantList FeeSections(const BusinessCatalogue& catalogue, const QVariantMap& business) {
  // Fees stored on the business itself come first. Otherwise the catalogue's Fees map is looked up
  // by type id as text, and an unknown type gives an empty list.
  if (business.contains(QStringLiteral("Fees"))) return business.value(QStringLiteral("Fees")).toList();
  return catalogue.Value(QStringLiteral("Fees")).toMap().value(TextOf(business.value(QStringLiteral("TypeId")))).toList();
}

// The order's amount in whole cents: the last section's "Amount" (the sum).
qint64 OrderCents(const BusinessCatalogue& catalogue, const QVariantMap& business) {
  const QVariantList sections = FeeSections(catalogue, business);
  if (sections.isEmpty()) return 0;
  // The amount in yuan is scaled and rounded to the nearest cent, so 12.5 gives 1250. An empty
  // section list gives 0.
  return qRound64(DoubleValue(sections.last().toMap().value(QStringLiteral("Amount"))) * 100);
}

// A notification's "total_fee" (yuan, at most two decimals) in cents; -1 when it is not one.
qint64 FeeTextCents(const QString& text) {
  // Allows one to twelve integer digits and an optional one- or two-digit fraction. Signs,
  // exponents, spaces, a third decimal and a bare dot all fail to match.
  static const QRegularExpression pattern(QStringLiteral("^(\\d{1,12})(?:\\.(\\d{1,2}))?$"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return -1;
  // The fraction is padded on the right, so "12.5" gives 1200 + 50 = 1250. For "12" the fraction
  // capture is empty, pads to "00" and adds 0.
  return match.captured(1).toLongLong() * 100 + match.captured(2).leftJustified(2, QLatin1Char('0')).toLongLong();
}

// Fee sections for a tester-given amount: one fee and the sum.
QVariantList TesterFees(double amount) {
  // Both sections carry the same amount, so OrderCents, which reads the last section, sees the
  // tester's amount. The text has two decimals, so 12.5 is shown as "12.50元".
  const QString text = QString::number(amount, 'f', 2) + QStringLiteral("元");
  return {QVariantMap{{"Header", QStringLiteral("业务费用")}, {"DetailList", QVariantList{QVariantMap{{"Title", QStringLiteral("工本费")}, {"Content", text}}}}, {"Amount", amount}},
          QVariantMap{{"Header", QStringLiteral("费用合计")}, {"DetailList", QVariantList{QVariantMap{{"Title", QStringLiteral("应付金额")}, {"Content", text}}}}, {"Amount", amount}}};
}

// Copies the extra fields and adds the order number, the type name and the total. The fee sections
// go out as the data part of the reply.
SimResponse OrderReply(const BusinessCatalogue& catalogue, const QVariantMap& business, const QVariantMap& extra) {
  const QString typeId = TextOf(business.value(QStringLiteral("TypeId")));
  const QVariantList sections = FeeSections(catalogue, business);
  QVariantMap reply = extra;
  reply.insert("OrderNumber", business.value(QStringLiteral("OrderNumber")));
  // Type() takes an int, so the text type id is converted back before the lookup.
  reply.insert("Name", catalogue.Type(typeId.toInt()).first.value(QStringLiteral("TypeName")));
  // The total is the last section's Amount, the same value OrderCents reads. With no sections it
  // is 0.
  reply.insert("TotalAmount", sections.isEmpty() ? QVariant(0) : sections.last().toMap().value(QStringLiteral("Amount")));
  return OfficeReply(true, QString(), sections, reply);
}

}  // namespace

// Registers every business route on the service. All the lambdas capture the same state and
// catalogue pointers, so what one route sets (an order, rejections, fees, express data) is seen by
// the others.
void InstallBusinessRoutes(OfficeService& service, const SimStatePtr& state) {
  auto catalogue = std::make_shared<BusinessCatalogue>(*state);

  // A user may submit only when the account exists and is marked active.
  auto activeUser = [state](const QString& userName) {
    const SimState::Account* account = state->FindAccount(userName);
    return account && account->active;
  };

  RouteMethods(service, "GET", "/api/BusinessApi/GetType", [state, catalogue](const SimRequest& r) {
    const QString code = r.Query(QStringLiteral("Code"));
    // Code "0" asks for the class list. Any other code asks for that class's type rows, or for an
    // empty list when the code is unknown. The rows are expanded with the request's base before
    // replying.
    const QVariant rows = code == QLatin1String("0") ? catalogue->Value(QStringLiteral("Classes"))
                                                     : catalogue->Value(QStringLiteral("Types")).toMap().value(code, QVariantList());
    return OfficeReply(true, QString(), SimState::Expand(rows, state->BaseFor(r)));
  });
  RouteMethods(service, "GET", "/api/BusinessApi/GetAgreement", [catalogue](const SimRequest& r) {
    const QVariantMap agreements = catalogue->Value(QStringLiteral("Agreements")).toMap();
    const QString id = r.Query(QStringLiteral("agreementId"));
    // An unknown agreement id still gives a successful reply, only without data.
    if (!agreements.contains(id)) return OfficeReply(true, QString());
    return OfficeReply(true, QString(), agreements.value(id));
  });
  RouteMethods(service, "GET", "/api/BusinessApi/GetConfig", [catalogue](const SimRequest& r) {
    const QVariantMap config = catalogue->Config(r.Query(QStringLiteral("typeId")));
    // A type without pages is one the office has not opened for online handling yet.
    return OfficeReply(true, QString(), config.value(QStringLiteral("Pages"), QVariantList()),
                       {{"IsVerifyInsurance", BoolValue(config.value(QStringLiteral("IsVerifyInsurance")))},
                        {"PostWay", IntValue(config.value(QStringLiteral("PostWay")))}});
  });
  // Rebuilds the page config for a business waiting for correction, filling each item with its
  // stored value and its rejection status.
  RouteMethods(service, "GET", "/api/BusinessApi/GetAuditData", [state, catalogue](const SimRequest& r) {
    const QVariantMap* business = state->FindBusiness(r.Query(QStringLiteral("Id")).toInt());
    if (!business) return OfficeReply(false, QStringLiteral("业务不存在"));
    const int stateId = IntValue(business->value(QStringLiteral("StateId")));
    // Only businesses in state 6 or 9 can be corrected.
    if (stateId != 6 && stateId != 9) return OfficeReply(false, QStringLiteral("该业务当前不需要修改"));
    const QVariantMap values = business->value(QStringLiteral("Values")).toMap();
    const QVariantMap rejected = business->value(QStringLiteral("Rejected")).toMap();
    // Without a stored HolderNatureId the nature defaults to 1. Only page items whose NatureId
    // equals it are kept.
    const int nature = values.contains(QStringLiteral("HolderNatureId")) ? IntValue(values.value(QStringLiteral("HolderNatureId"))) : 1;
    const QVariantMap config = catalogue->Config(TextOf(business->value(QStringLiteral("TypeId"))));
    const QString base = state->BaseFor(r);
    QVariantList pages;
    for (const QVariant& page : config.value(QStringLiteral("Pages")).toList()) {
      QVariantList items;
      for (const QVariant& entry : page.toList()) {
        QVariantMap item = entry.toMap();
        if (IntValue(item.value(QStringLiteral("NatureId"))) != nature) continue;
        const QString key = TextOf(item.value(QStringLiteral("Key")));
        // The HolderNatureId item reports the nature number itself. Other keys take their stored
        // value or empty text. Any multi-part item is then replaced by its "|"-joined form.
        QVariant value = key == QLatin1String("HolderNatureId") ? QVariant(nature) : values.value(key, QString());
        if (const std::optional<QString> joined = JoinedAddress(key, values)) value = *joined;
        // Earlier photos go out as full addresses, as the office gives them.
        if (TextOf(value).startsWith(QLatin1String("/Upload/"))) value = base + TextOf(value);
        item.insert("Value", value);
        // IsYes is 0 for a rejected key and 1 for any other key. Reason carries the tester's note,
        // or empty text.
        item.insert("IsYes", rejected.contains(key) ? 0 : 1);
        item.insert("Reason", rejected.value(key, QString()));
        items.append(item);
      }
      // Each page stays a separate list, even when all of its items were filtered out.
      pages.append(QVariant(items));
    }
    // PostWay defaults to 0 when the business has none.
    return OfficeReply(true, QString(), pages, {{"PostWay", business->value(QStringLiteral("PostWay"), 0)}});
  });

  // Creates a new business in state 1 from a multipart submission by an active account.
  RouteMethods(service, "POST", "/api/BusinessApi/PostBusiness", [state, catalogue, activeUser](const SimRequest& r) {
    const QString userName = r.Query(QStringLiteral("userName"));
    const QString typeId = r.Query(QStringLiteral("typeId"));
    if (!activeUser(userName)) return OfficeReply(false, QStringLiteral("账号不存在"));
    const QVariantMap config = catalogue->Config(typeId);
    // A type whose config has no pages can't be applied for.
    if (config.value(QStringLiteral("Pages")).toList().isEmpty()) return OfficeReply(false, QStringLiteral("该项业务尚未启用"));
    QVariantMap values;
    TakeSubmission(*state, userName, r, values);
    // HolderNatureId is the one field every submission must carry.
    if (!values.contains(QStringLiteral("HolderNatureId"))) return OfficeReply(false, QStringLiteral("提交数据不完整"));
    const QString plate = r.Query(QStringLiteral("plateNumber"));
    // The plate query is checked only when both it and a PlateNumber part were sent. For example,
    // query "A1" against part "A2" is refused.
    if (!plate.isEmpty() && values.contains(QStringLiteral("PlateNumber")) && TextOf(values.value(QStringLiteral("PlateNumber"))) != plate)
      return OfficeReply(false, QStringLiteral("号牌号码不一致"));
    // Ids come from the state's counter. The new business has no order number until the tester
    // route gives it one.
    const int id = state->NextBusinessId();
    // A PostWay sent with the submission overrides the config's default.
    state->Businesses().append({{"Id", id},
                                {"UserName", userName},
                                {"TypeId", typeId.toInt()},
                                {"StateId", 1},
                                {"PostWay", values.contains(QStringLiteral("PostWay")) ? IntValue(values.value(QStringLiteral("PostWay")))
                                                                                      : IntValue(config.value(QStringLiteral("PostWay")))},
                                {"OrderNumber", QString()},
                                {"CreateTime", state->Now()},
                                {"Values", values}});
    return OfficeReply(true, QStringLiteral("您的业务申请已提交，请等待审核。可在个人中心“我的业务”中查看办理进度。"));
  });
  // Lets the owner resubmit a business in state 6 or 9. New parts are merged over the old values,
  // the rejections are cleared, and the business goes back to state 1 for review.
  RouteMethods(service, "POST", "/api/BusinessApi/PostUpdateBusiness", [state](const SimRequest& r) {
    const QString userName = r.Query(QStringLiteral("userName"));
    QVariantMap* business = state->FindBusiness(r.Query(QStringLiteral("id")).toInt());
    if (!Owns(business, userName)) return OfficeReply(false, QStringLiteral("业务不存在"));
    const int stateId = IntValue(business->value(QStringLiteral("StateId")));
    if (stateId != 6 && stateId != 9) return OfficeReply(false, QStringLiteral("该业务当前不能修改"));
    QVariantMap values = business->value(QStringLiteral("Values")).toMap();
    TakeSubmission(*state, userName, r, values);
    business->insert("Values", values);
    business->remove("Rejected");
    business->insert("StateId", 1);
    return OfficeReply(true, QStringLiteral("修改已提交，请等待审核。"));
  });

  // Walks the list backwards, so businesses appended later come first. When all is false, only
  // businesses in open states are kept. Other users' businesses are skipped.
  auto listRows = [state, catalogue](const QString& userName, bool all) {
    QVariantList rows;
    for (auto it = state->Businesses().crbegin(); it != state->Businesses().crend(); ++it) {
      if (TextOf(it->value(QStringLiteral("UserName"))) != userName) continue;
      if (!all && !catalogue->IsOpen(IntValue(it->value(QStringLiteral("StateId"))))) continue;
      rows.append(catalogue->Row(*it));
    }
    return rows;
  };
  RouteMethods(service, "GET", "/api/UserBusinessApi/GetBusiness", [listRows](const SimRequest& r) {
    // Any type value other than "false", including none at all, lists all of the user's
    // businesses.
    const QVariantList rows = listRows(r.Query(QStringLiteral("username")), r.Query(QStringLiteral("type")) != QLatin1String("false"));
    // Missing or invalid paging values are raised to 1. For example, pageIndex 2 with pageSize 10
    // takes rows 10 to 19. Total is the count before paging, and a page past the end gives an
    // empty list.
    const int pageSize = std::max(1, r.Query(QStringLiteral("pageSize")).toInt());
    const int pageIndex = std::max(1, r.Query(QStringLiteral("pageIndex")).toInt());
    return OfficeReply(true, QString(), rows.mid((pageIndex - 1) * pageSize, pageSize), {{"Total", rows.size()}});
  });
  RouteMethods(service, "GET", "/api/UserBusinessApi/GetUserBusiness", [listRows](const SimRequest& r) {
    // Both spellings of the user-name parameter are accepted; "userName" is checked first.
    const QString userName = r.HasQuery(QStringLiteral("userName")) ? r.Query(QStringLiteral("userName")) : r.Query(QStringLiteral("username"));
    const QVariantList rows = listRows(userName, true);
    return OfficeReply(true, QString(), rows, {{"Total", rows.size()}});
  });

  // Builds the sections for one business: info and form always, then review notes, a pickup note
  // and express details when they apply.
  RouteMethods(service, "GET", "/api/UserBusinessApi/GetBusinessInfo", [state, catalogue](const SimRequest& r) {
    const QVariantMap* business = state->FindBusiness(r.Query(QStringLiteral("Id")).toInt());
    if (!business) return OfficeReply(false, QStringLiteral("业务不存在"));
    const int stateId = IntValue(business->value(QStringLiteral("StateId")));
    const int postWay = IntValue(business->value(QStringLiteral("PostWay")));
    const QVariantMap values = business->value(QStringLiteral("Values")).toMap();
    const auto [type, className] = catalogue->Type(IntValue(business->value(QStringLiteral("TypeId"))));
    QVariantList sections;
    sections.append(QVariantMap{{"Header", QStringLiteral("业务信息")}, {"Key", QStringLiteral("Info")}, {"Note", Null()},
                                {"BusinessInfoDetails", QVariantList{
                                    QVariantMap{{"Title", QStringLiteral("业务类型")}, {"Content", className + QStringLiteral(" - ") + TextOf(type.value(QStringLiteral("TypeName")))}},
                                    QVariantMap{{"Title", QStringLiteral("申请时间")}, {"Content", business->value(QStringLiteral("CreateTime"))}},
                                    QVariantMap{{"Title", QStringLiteral("办理状态")}, {"Content", catalogue->StateName(stateId)}}}}});
    QVariantList details;
    // The form section lists only values that have a catalogue title and non-empty text, in the
    // map's key order.
    for (auto it = values.begin(); it != values.end(); ++it) {
      const QString title = catalogue->FieldTitle(it.key());
      if (!title.isEmpty() && !TextOf(it.value()).isEmpty()) details.append(QVariantMap{{"Title", title}, {"Content", TextOf(it.value())}});
    }
    sections.append(QVariantMap{{"Header", QStringLiteral("申请信息")}, {"Key", QStringLiteral("Form")}, {"Note", Null()},
                                {"BusinessInfoDetails", details}});
    const QVariantMap rejected = business->value(QStringLiteral("Rejected")).toMap();
    if (!rejected.isEmpty()) {
      QStringList notes;
      // Rejection notes are joined in key order into one note, separated by a full-width
      // semicolon.
      for (auto it = rejected.begin(); it != rejected.end(); ++it) notes.append(it.value().toString());
      sections.append(QVariantMap{{"Header", QStringLiteral("审核意见")}, {"Key", QStringLiteral("Error")},
                                  {"Note", notes.join(QStringLiteral("；"))}, {"BusinessInfoDetails", Null()}});
    }
    // A business with post way 0 gets a note telling the user to collect in person.
    if (postWay == 0)
      sections.append(QVariantMap{{"Header", QStringLiteral("领取方式")}, {"Key", QStringLiteral("NoPostWay")},
                                  {"Note", QStringLiteral("请凭受理凭证到受理网点领取。")}, {"BusinessInfoDetails", Null()}});
    const QVariantMap express = business->value(QStringLiteral("Express")).toMap();
    if (!express.isEmpty())
      sections.append(QVariantMap{{"Header", QStringLiteral("快递信息")}, {"Key", QStringLiteral("Express")}, {"Note", Null()},
                                  {"BusinessInfoDetails", QVariantList{
                                      QVariantMap{{"Title", QStringLiteral("快递公司")}, {"Content", express.value(QStringLiteral("ExpressName"))}},
                                      QVariantMap{{"Title", QStringLiteral("快递单号")}, {"Content", express.value(QStringLiteral("ExpressNumber"))}}}}});
    // Tips come from the catalogue by state id. The one exception is state 4 with a post way other
    // than 2, which gets no tip.
    const QString tips = stateId == 4 && postWay != 2 ? QString()
                                                        : catalogue->Value(QStringLiteral("Tips")).toMap().value(QString::number(stateId)).toString();
    return OfficeReply(true, QString(), sections,
                       {{"StateId", stateId}, {"PostWay", business->value(QStringLiteral("PostWay"), Null())},
                        {"Tips", tips}, {"OrderNumber", business->value(QStringLiteral("OrderNumber"), QString())}});
  });

  // Withdrawal: an unpaid business is simply withdrawn; a paid one hands back its order for a refund.
  RouteMethods(service, "POST", "/api/BusinessApi/PostBackBusiness", [state](const SimRequest& r) {
    QVariantMap* business = state->FindBusiness(r.Query(QStringLiteral("id")).toInt());
    if (!Owns(business, r.Query(QStringLiteral("userName")))) return OfficeReply(false, QStringLiteral("业务不存在"));
    const int stateId = IntValue(business->value(QStringLiteral("StateId")));
    // States 4 and 15 move to 16 and return the order number, so that a refund can be requested.
    // PostRefundOrder then moves 16 to 17.
    if (stateId == 4 || stateId == 15) {
      business->insert("StateId", 16);
      return OfficeReply(true, QStringLiteral("该业务已支付，请申请退款"), Null(), {{"OrderNumber", business->value(QStringLiteral("OrderNumber"))}});
    }
    // States 1, 3, 6, 9 and 13 move to 8 with an empty order number. Any other state is refused
    // and left unchanged.
    if (stateId == 1 || stateId == 3 || stateId == 6 || stateId == 9 || stateId == 13) {
      business->insert("StateId", 8);
      return OfficeReply(true, QStringLiteral("业务已撤销"), Null(), {{"OrderNumber", QString()}});
    }
    return OfficeReply(false, QStringLiteral("该业务当前不能撤销"));
  });
  RouteMethods(service, "POST", "/api/UserBusinessApi/PostRefundOrder", [state](const SimRequest& r) {
    QVariantMap* business = state->FindBusiness(r.Query(QStringLiteral("id")).toInt());
    if (!Owns(business, r.Query(QStringLiteral("userName")))) return OfficeReply(false, QStringLiteral("业务不存在"));
    // Only a business withdrawn after payment, in state 16, can be refunded.
    if (IntValue(business->value(QStringLiteral("StateId"))) != 16) return OfficeReply(false, QStringLiteral("该业务当前不能退款"));
    business->insert("StateId", 17);
    return OfficeReply(true, QStringLiteral("退款申请已提交"));
  });
  RouteMethods(service, "GET", "/api/UserBusinessApi/GetBusinessOrderDetails", [state, catalogue](const SimRequest& r) {
    // The order must belong to the user named in the query.
    const QVariantMap* business = BusinessByOrder(*state, r.Query(QStringLiteral("orderNumber")), r.Query(QStringLiteral("userName")));
    if (!business) return OfficeReply(false, QStringLiteral("订单不存在"));
    return OrderReply(*catalogue, *business, {});
  });
  RouteMethods(service, "GET", "/api/UserBusinessApi/GetBackBusinessOrderDetails", [state, catalogue](const SimRequest& r) {
    const QVariantMap* business = BusinessByOrder(*state, r.Query(QStringLiteral("orderNumber")), r.Query(QStringLiteral("userName")));
    if (!business) return OfficeReply(false, QStringLiteral("订单不存在"));
    // The refund view adds the catalogue's refund tips to the same order answer.
    return OrderReply(*catalogue, *business, {{"Tips", catalogue->Value(QStringLiteral("RefundTips"))}});
  });

  RouteMethods(service, "POST", "/api/BusinessApi/PostExpressNumber", [state](const SimRequest& r) {
    // This route reads a JSON body, not query parameters.
    const QVariantMap body = r.JsonBody();
    QVariantMap* business = state->FindBusiness(IntValue(body.value(QStringLiteral("Id"))));
    if (!Owns(business, TextOf(body.value(QStringLiteral("UserName"))))) return OfficeReply(false, QStringLiteral("业务不存在"));
    const QString name = TextOf(body.value(QStringLiteral("ExpressName")));
    const QString number = TextOf(body.value(QStringLiteral("ExpressNumber")));
    if (name.isEmpty() || number.isEmpty()) return OfficeReply(false, QStringLiteral("快递公司和快递单号不能为空"));
    // Express details are accepted only in state 4 with post way 2. They are stored for
    // GetBusinessInfo, and the business moves to 15.
    if (IntValue(business->value(QStringLiteral("StateId"))) != 4 || IntValue(business->value(QStringLiteral("PostWay"))) != 2)
      return OfficeReply(false, QStringLiteral("该业务不需要邮寄材料"));
    business->insert("Express", QVariantMap{{"ExpressName", name}, {"ExpressNumber", number}});
    business->insert("StateId", 15);
    return OfficeReply(true, QStringLiteral("快递单号已提交"));
  });

  // The payment service's notification: the right amount for a waiting order moves its business
  // from 3 to 4; a repeat changes nothing; anything else is refused.
  RouteMethods(service, "POST", "/zhifubao/notify", [state, catalogue](const SimRequest& r) {
    // Unlike most routes, this one reads form fields.
    const QString order = r.Form(QStringLiteral("out_trade_no"));
    const QString status = r.Form(QStringLiteral("trade_status"));
    QVariantMap* business = nullptr;
    // Every business is scanned, and the last one with this order number is kept.
    for (QVariantMap& candidate : state->Businesses()) {
      if (!order.isEmpty() && TextOf(candidate.value(QStringLiteral("OrderNumber"))) == order) business = &candidate;
    }
    // Answers "fail" when no business matches, when the status is neither success status, or when
    // the amounts in cents differ. For example, "12.5" is 1250 cents and matches an order of 12.5
    // yuan, while "12.505" fails the pattern and gives -1.
    if (!business || (status != QLatin1String("TRADE_SUCCESS") && status != QLatin1String("TRADE_FINISHED")) ||
        FeeTextCents(r.Form(QStringLiteral("total_fee"))) != OrderCents(*catalogue, *business))
      return SimResponse::Text("fail");
    // A correct notification for a business not in state 3 still answers success but changes
    // nothing, so a repeated notification leaves the state as it is.
    if (IntValue(business->value(QStringLiteral("StateId"))) == 3) business->insert(QStringLiteral("StateId"), 4);
    return SimResponse::Text("success");
  });

  // Testers' switch: /sim/business?id=N&state=6&reject=Key:note&reject=Key2:note2 returns a
  // submitted business with those keys rejected; state=3 (optional order=..., amount=12.5) makes
  // it payable with an order.
  RouteMethods(service, "GET,POST", "/sim/business", [state](const SimRequest& r) {
    QVariantMap* business = state->FindBusiness(r.Query(QStringLiteral("id")).toInt());
    if (!business) return OfficeReply(false, QStringLiteral("业务不存在"));
    const int from = IntValue(business->value(QStringLiteral("StateId")));
    // The tester can move only businesses in state 1 or 13.
    if (from != 1 && from != 13) return OfficeReply(false, QStringLiteral("该业务不在审核中"));
    const QString to = r.Query(QStringLiteral("state"));
    if (to == QLatin1String("6")) {
      QVariantMap rejected;
      // Each reject value is split at its first colon: the text before it is the key, and the
      // rest, colons included, is the note. So "Name:a:b" rejects Name with the note "a:b". A
      // value without a colon gets the default note, and an empty key is skipped.
      for (const auto& [key, value] : r.query) {
        if (key != QLatin1String("reject")) continue;
        const QString field = value.section(QLatin1Char(':'), 0, 0);
        const QString note = value.section(QLatin1Char(':'), 1);
        if (!field.isEmpty()) rejected.insert(field, note.isEmpty() ? QStringLiteral("请核对后重新提交") : note);
      }
      // At least one rejected key is required; otherwise the business stays as it was.
      if (rejected.isEmpty()) return OfficeReply(false, QStringLiteral("没有退回的项目"));
      business->insert(QStringLiteral("Rejected"), rejected);
      business->insert(QStringLiteral("StateId"), 6);
    } else if (to == QLatin1String("3")) {
      QString order = r.Query(QStringLiteral("order"));
      // Without an order number, one is built from "CG", today's date as yyyyMMdd and the id
      // padded to six digits. For example, id 42 gives CG, then the date, then 000042.
      if (order.isEmpty())
        order = QStringLiteral("CG%1%2").arg(state->Today().toString(QStringLiteral("yyyyMMdd"))).arg(IntValue(business->value(QStringLiteral("Id"))), 6, 10, QLatin1Char('0'));
      business->insert(QStringLiteral("OrderNumber"), order);
      // An amount replaces the type's fees with TesterFees. Text that can't be read as a number
      // gives 0.
      if (r.HasQuery(QStringLiteral("amount"))) business->insert(QStringLiteral("Fees"), TesterFees(r.Query(QStringLiteral("amount")).toDouble()));
      // Earlier rejections are dropped, so the business no longer shows review notes.
      business->remove(QStringLiteral("Rejected"));
      business->insert(QStringLiteral("StateId"), 3);
    } else {
      return OfficeReply(false, QStringLiteral("state 只能是 6 或 3"));
    }
    // Replies with the business's new state and order number.
    return OfficeReply(true, QString(), Null(), {{"StateId", business->value(QStringLiteral("StateId"))}, {"OrderNumber", business->value(QStringLiteral("OrderNumber"))}});
  });
}

}  // namespace platform
