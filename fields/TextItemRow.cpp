/*
 * Builds the shared table of text-field rules and runs one step of it. Each row pairs a form key
 * with its request key, caption, control, prefill, case option, live-mark step and three step
 * lists for the rejected, required and optional states. TextItemStep::Passes judges one step
 * against the text and the value under review. The table is built once on the first call to All,
 * and ForKey scans it by form key.
 */
#include "fields/TextItemRow.h"

#include "shell/PublicFunction.h"
#include "shell/ResourceList.h"

namespace {

using S = TextItemStep;

// Each helper fills only the members its kind uses; the rest keep their defaults.
S Empty(const char* message) { return {S::Empty, message}; }
S Length(int n, const char* message) { return {S::Length, message, n}; }
// The length is 0 and unused for this kind.
S Valid(bool (*validator)(const QString&), const char* message) { return {S::Validator, message, 0, validator}; }
S Unchanged(const char* message) { return {S::Unchanged, message}; }
// A step with no message, used only as a live mark, where a pass or fail is all that counts.
S NotEmpty() { return {S::Empty}; }

// The reduced driving types the office accepts; read at each use.
bool InReduceList(const QString& text) {
  // The list is fetched on every call, so a changed list takes effect without rebuilding the
  // table.
  return ResourceList::Texts(QStringLiteral("ReduceToDriveType")).contains(text);
}

std::vector<TextItemRow> MakeRows() {
  // Each validator must convert to bool(*)(const QString&) for Valid.
  const auto name = &PublicFunction::validatename;
  const auto id = &PublicFunction::verificationID;
  const auto tel = &PublicFunction::checkTel;
  const auto mail = &PublicFunction::validateEmail;
  const auto company = &PublicFunction::validateCompanyNumber;
  const auto companyTruth = &PublicFunction::CheckCompanyNumberTruth;
  using R = TextItemRow;
  // The row members are positional: form key, request key, caption, text view, prefill, upper
  // case, live mark, rejected, required, optional, then seconds. Only CompanyNumber sets seconds,
  // to 3; CompanyName and CompanyNumber send under the holder request keys. The live mark for the
  // 6-length rows passes only on exactly 6 characters.
  return {
      {"HolderName", "HolderName", "姓名", false, R::UserName, false, Valid(name, ""),
       {Empty("姓名不能为空"), Valid(name, "您填写的姓名不符合规范"), Unchanged("请修改姓名内容")},
       {Empty("姓名不能为空"), Valid(name, "您填写的姓名不符合规范")},
       {Valid(name, "您填写的姓名不符合规范")}},
      {"HolderNumber", "HolderNumber", "身份证号", false, R::CredentialsNumber, false, Valid(id, ""),
       {Empty("身份证号不能为空"), Length(18, "身份证号大于或小于18位"), Valid(id, "请填写正确的身份证号"),
        Unchanged("请修改身份证号内容")},
       {Empty("身份证号不能为空"), Length(18, "身份证号大于或小于18位"), Valid(id, "请填写正确的身份证号")},
       {Length(18, "身份证号大于或小于18位"), Valid(id, "请填写正确的身份证号")}},
      {"CompanyName", "HolderName", "单位名称", false, R::NoPrefill, false, NotEmpty(),
       {Empty("单位名称不能为空"), Unchanged("请修改单位名称内容")},
       {Empty("单位名称不能为空")},
       {}},
      {"CompanyNumber", "HolderNumber", "组织机构代码", false, R::NoPrefill, true, NotEmpty(),
       {Empty("组织机构代码证号不能为空"), Valid(company, "您填写的组织机构代码证号不符合规范"),
        Valid(companyTruth, "请填写正确的组织机构代码证号"), Unchanged("请修改组织机构代码证号内容")},
       {Empty("组织机构代码证号不能为空"), Valid(company, "您填写的组织机构代码证号不符合规范"),
        Valid(companyTruth, "请填写正确的组织机构代码证号")},
       {},
       3},
      {"AgentName", "AgentName", "代理人姓名", false, R::NoPrefill, false, Valid(name, ""),
       {Empty("代理人姓名不能为空"), Valid(name, "您填写的代理人姓名不符合规范"), Unchanged("请修改代理人姓名内容")},
       {Empty("代理人姓名不能为空"), Valid(name, "您填写的代理人姓名不符合规范")},
       {Valid(name, "您填写的代理人姓名不符合规范")}},
      {"AgentNumber", "AgentNumber", "代理人身份证号", false, R::NoPrefill, false, Valid(id, ""),
       {Empty("代理人身份证号不能为空"), Length(18, "代理人身份证号大于或小于18位"),
        Valid(id, "请填写正确的代理人身份证号"), Unchanged("请修改代理人身份证号内容")},
       {Empty("代理人身份证号不能为空"), Length(18, "代理人身份证号大于或小于18位"),
        Valid(id, "请填写正确的代理人身份证号")},
       {Length(18, "代理人身份证号大于或小于18位"), Valid(id, "请填写正确的代理人身份证号")}},
      {"Telephone", "Telephone", "联系电话", false, R::PhoneOrAccount, false, Valid(tel, ""),
       {Empty("联系电话不能为空"), Valid(tel, "请输入正确的联系电话"), Unchanged("请修改联系电话内容")},
       {Empty("联系电话不能为空"), Valid(tel, "请输入正确的联系电话")},
       {}},
      {"AgentTelephone", "AgentTelephone", "代理人电话", false, R::NoPrefill, false, Valid(tel, ""),
       {Empty("代理人电话号码不能为空"), Valid(tel, "请输入正确的代理人电话号码"), Unchanged("请修改代理人电话号码内容")},
       {Empty("代理人电话号码不能为空"), Valid(tel, "请输入正确的代理人电话号码")},
       {Valid(tel, "请输入正确的代理人电话号码")}},
      {"OldRecordTelephone", "OldRecordTelephone", "原备案电话", false, R::NoPrefill, false, Valid(tel, ""),
       {Empty("原备案联系电话不能为空"), Valid(tel, "请输入正确的原备案联系电话"), Unchanged("请修改原备案联系电话内容")},
       {Empty("原备案联系电话不能为空"), Valid(tel, "请输入正确的原备案联系电话")},
       {}},
      {"NewRecordTelephone", "NewRecordTelephone", "需备案电话", false, R::NoPrefill, false, Valid(tel, ""),
       {Valid(tel, "请输入正确的需备案联系电话"), Unchanged("请修改需备案联系电话内容")},
       {Empty("需备案联系电话不能为空"), Valid(tel, "请输入正确的需备案联系电话")},
       {Valid(tel, "请输入正确的需备案联系电话")}},
      {"RecordAddress", "RecordAddress", "需备案地址", true, R::NoPrefill, false, NotEmpty(),
       {Unchanged("请修改需备案联系地址内容")},
       {Empty("需备案联系地址不能为空")},
       {}},
      {"RecordZipCode", "RecordZipCode", "需备案邮编", false, R::NoPrefill, false, Length(6, ""),
       {Length(6, "需备案邮政编码大于或小于6位"), Unchanged("请修改需备案邮政编码内容")},
       {Length(6, "需备案邮政编码大于或小于6位")},
       {Length(6, "需备案邮政编码大于或小于6位")}},
      {"RecordEmail", "RecordEmail", "需备案邮箱", false, R::NoPrefill, false, Valid(mail, ""),
       {Valid(mail, "请填写正确的需备案电子邮件"), Unchanged("请修改收需备案电子邮件内容")},
       {Empty("需备案电子邮件不能为空"), Valid(mail, "请填写正确的需备案电子邮件")},
       {Valid(mail, "请填写正确的需备案电子邮件")}},
      {"GetZipCode", "GetZipCode", "派件邮编", false, R::NoPrefill, false, Length(6, ""),
       {Empty("派件邮编不能为空"), Length(6, "派件邮编大于或小于6位"), Unchanged("请修改派件邮编内容")},
       {Empty("派件邮编不能为空"), Length(6, "派件邮编大于或小于6位")},
       {Length(6, "派件邮编大于或小于6位")}},
      {"SendZipCode", "SendZipCode", "收件邮编", false, R::NoPrefill, false, Length(6, ""),
       {Empty("收件邮编不能为空"), Length(6, "收件邮编大于或小于6位"), Unchanged("请修改收件邮编内容")},
       {Empty("收件邮编不能为空"), Length(6, "收件邮编大于或小于6位")},
       {Length(6, "收件邮编大于或小于6位")}},
      {"FrameNumber", "FrameNumber", "车架号后6位", false, R::NoPrefill, true, Length(6, ""),
       {Unchanged("请修改车架号后6位内容")},
       {Empty("车架号后6位不能为空"), Length(6, "车架号后6位大于或小于6位")},
       {}},
      {"EngineNumber", "EngineNumber", "发动机号后6位", false, R::NoPrefill, true, Length(6, ""),
       {Empty("发动机号后6位不能为空"), Length(6, "发动机号后6位大于或小于6位"), Unchanged("请修改发动机号后6位内容")},
       {Empty("发动机号后6位不能为空"), Length(6, "发动机号后6位大于或小于6位")},
       {}},
      {"DriverFileNo", "DriverFileNo", "档案编号", false, R::NoPrefill, false, Length(12, ""),
       {Empty("驾驶证档案编号不能为空"), Length(12, "驾驶证档案编号大于或小于12位"), Unchanged("请修改驾驶证档案编号内容")},
       {Empty("驾驶证档案编号不能为空"), Length(12, "驾驶证档案编号大于或小于12位")},
       {Length(12, "驾驶证档案编号大于或小于12位")}},
      {"ContactAddress", "ContactAddress", "联系地址", true, R::NoPrefill, false, NotEmpty(),
       {Empty("联系地址不能为空"), Unchanged("请修改证件地址内容")},
       {Empty("联系地址不能为空")},
       {}},
      {"DriveingSchool", "DriveingSchool", "驾校名称", false, R::NoPrefill, false, NotEmpty(),
       {Empty("驾校名称不能为空"), Unchanged("请修改驾校名称内容")},
       {Empty("驾校名称不能为空")},
       {}},
      // The typed members with rules of their own (their classes add them).
      {"ReduceToDriveType", "ReduceToDriveType", "降低准驾车型", false, R::NoPrefill, true, Length(2, ""),
       {Empty("申请降低的准驾车型不能为空"), Unchanged("请修改申请降低的准驾车型内容"),
        Valid(InReduceList, "自愿降低准驾车型格式不正确")},
       {Empty("申请降低的准驾车型不能为空"), Valid(InReduceList, "自愿降低准驾车型格式不正确")},
       {}},
      {"SafeStartTime", "SafeStartTime", "保险生效日期", false, R::NoPrefill, false, NotEmpty(),
       {Unchanged("请修改保险生效日期内容")},
       {Empty("保险生效日期不能为空")},
       {}},
  };
}

}  // namespace

// For example, Length 18 fails on a 17-character text, Empty fails on "", and Unchanged fails when
// the text equals checkContent.
bool TextItemStep::Passes(const QString& text, const QString& checkContent) const {
  switch (kind) {
    case Empty: return !text.isEmpty();
    case Length: return text.size() == length;
    // A step with no validator fails rather than crashing.
    case Validator: return validator && validator(text);
    case Unchanged: return text != checkContent;
  }
  // Reached only when kind holds a value outside the enum.
  return true;
}

const std::vector<TextItemRow>& TextItemRow::All() {
  // A function-local static builds the rows once, thread-safely, on first use.
  static const std::vector<TextItemRow> rows = MakeRows();
  return rows;
}

const TextItemRow& TextItemRow::ForKey(const QString& formKey) {
  // The fallback's live mark is value-initialised to an Empty step, so an unknown key's live mark
  // fails only on empty text; its step lists are empty.
  static const TextItemRow none{"", "", "", false, NoPrefill, false, {}, {}, {}, {}, 2};
  for (const TextItemRow& row : All())
    if (formKey == QLatin1String(row.formKey)) return row;
  return none;
}
