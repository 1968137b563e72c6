/*
 * Builds the fixed table of document photo members and finds a member by its photo key. Plain
 * copies every text as given. WithNature derives the caption and all four presence-check messages
 * from the document's name, with bound 500, and fills the agent caption so that HasNature is true.
 * Table is a function-local static built on the first call, so every ForKey result points into one
 * list that lives until the program ends. Scaled picks one of three shared compression helpers by
 * the member's bound.
 */
#include "business/PhotoMember.h"

#include <QImage>

#include "shell/PublicFunction.h"

namespace {

// Own and agent captions and the agent messages stay empty, so a member built only here has
// HasNature false. Both message durations default to 2 seconds.
PhotoMember Plain(const char* key, const char* className, const char* title, const char* sample, int bound,
                  const char* missing, const char* retake, int missingSeconds = 2, int retakeSeconds = 2) {
  PhotoMember member;
  member.key = QString::fromUtf8(key);
  member.className = QString::fromUtf8(className);
  member.title = QString::fromUtf8(title);
  member.sample = QString::fromUtf8(sample);
  member.bound = bound;
  member.missing = QString::fromUtf8(missing);
  member.retake = QString::fromUtf8(retake);
  member.missingSeconds = missingSeconds;
  member.retakeSeconds = retakeSeconds;
  return member;
}

// Own and agent texts follow one pattern: "代理人" before the document's name.
PhotoMember WithNature(const char* key, const char* className, const char* document, const char* sample) {
  const QString name = QString::fromUtf8(document);
  // Plain gets empty messages because the lines below overwrite them; the document name also
  // serves as the title, and the bound is fixed at 500.
  PhotoMember member = Plain(key, className, document, sample, 500, "", "");
  member.ownCaption = name;
  // For example, "居民身份证正面" yields the agent caption "代理人居民身份证正面", the missing message
  // "请拍摄居民身份证正面照片" and the agent retake message "请重新拍摄代理人居民身份证正面照片".
  member.agentCaption = QStringLiteral("代理人") + name;
  member.missing = QStringLiteral("请拍摄") + name + QStringLiteral("照片");
  member.retake = QStringLiteral("请重新拍摄") + name + QStringLiteral("照片");
  member.agentMissing = QStringLiteral("请拍摄代理人") + name + QStringLiteral("照片");
  member.agentRetake = QStringLiteral("请重新拍摄代理人") + name + QStringLiteral("照片");
  return member;
}

}  // namespace

QImage PhotoMember::Scaled(const QImage& photo) const {
  // Only 500 and 1000 have their own helper. Every other bound, including the 750 used by most
  // members, falls to compressedImage2, so a new bound value gets no helper of its own unless a
  // case is added here.
  switch (bound) {
    case 500: return PublicFunction::compressedImage(photo);
    case 1000: return PublicFunction::compressedImage1(photo);
    default: return PublicFunction::compressedImage2(photo);
  }
}

const QList<PhotoMember>& PhotoMember::Table() {
  // Each key and each class name here is distinct. Longer messages override the default 2 seconds:
  // Organization and DriverLicenseLoss use 3/3, VehicleInvoices uses 4/4, and
  // InsuranceRetainedFile uses 3 for the missing message and 2 for the retake message.
  static const QList<PhotoMember> table = {
      WithNature("IdCardFrontImgUrl", "IdCardFrontPhotoView", "居民身份证正面", "业务办理样图-身份证正面.jpg"),
      WithNature("IdCardBackImgUrl", "IdCardBackPhotoView", "居民身份证背面", "业务办理样图-身份证背面.jpg"),
      Plain("DrivingLicenseImgUrl", "DrivingLicensePhotoView", "行驶证正页、副页正面", "业务办理样图-行驶证正本、副本正面.jpg", 750,
            "请拍摄行驶证正页，副页正面照片", "请重新拍摄行驶证正页，副页正面照片"),
      Plain("DrivingLicenseBackupImgUrl", "DrivingLicenseBackupPhotoView", "行驶证正页背面", "业务办理样图-行驶证正本背面.jpg", 750,
            "请拍摄行驶证正页背面照片", "请重新拍摄行驶证正页背面照片"),
      Plain("InsuranceImgUrl", "InsurancePhotoView", "交强险保险单", "业务办理样图-保险单.jpg", 1000, "请拍摄保险单照片",
            "请重新拍摄保险单照片"),
      Plain("OrganizationImgUrl", "OrganizationPhotoView", "单位组织机构代码证", "业务办理样图-单位组织机构代码证.jpg", 750,
            "请拍摄单位组织机构代码证照片", "请重新拍摄单位组织机构代码证照片", 3, 3),
      WithNature("ResidenceImgUrl", "ResidenceFrontPhotoView", "居住证正面", "业务办理样图-居住证正面.jpg"),
      WithNature("ResidenceBackupImgUrl", "ResidenceBackPhotoView", "居住证背面", "业务办理样图-居住证背面.jpg"),
      Plain("VehicleImgUrl", "VehiclePhotoView", "机动车照片", "业务办理样图-机动车照片.jpg", 750, "请拍摄机动车照片",
            "请重新拍摄机动车照片"),
      Plain("LostImgUrl", "LostPhotoView", "遗失声明", "拍照样图-手持身份证.jpg", 1000, "请拍摄遗失声明照片",
            "请重新拍摄遗失声明照片"),
      Plain("DamageImgUrl", "DamagePhotoView", "损毁声明", "业务办理样图-驾驶证遗失（损毁）声明.jpg", 1000, "请拍摄损毁声明照片",
            "请重新拍摄损毁声明照片"),
      Plain("WriteOffImgUrl", "WriteOffPhotoView", "注销声明", "业务办理样图-注销声明.jpg", 1000, "请拍摄注销声明照片",
            "请重新拍摄注销声明照片"),
      Plain("ConsetImgUrl", "ConsetPhotoView", "业务同意书", "业务办理样图-业务同意书.jpg", 1000, "请拍摄业务同意书照片",
            "请重新拍摄业务同意书照片"),
      Plain("OneWriteImgUrl", "OneWritePhotoView", "一寸白底近期彩照", "业务办理样图-一寸白底近期彩照.jpg", 500,
            "请拍摄一寸白底彩照照片", "请重新拍摄一寸白底彩照照片"),
      Plain("HospitalImgUrl", "HospitalPhotoView", "医院证明", "业务办理样图-医院证明.JPG", 1000, "请拍摄医院证明照片",
            "请重新拍摄医院证明照片"),
      Plain("SalesInvoiceImgUrl", "SalesInvoicePhotoView", "机动车销售发票", "业务办理样图-机动车销售发票.jpg", 750,
            "请拍摄机动车销售发票照片", "请重新拍摄机动车销售发票照片"),
      Plain("CertificateImgUrl", "CertificatePhotoView", "合格证", "业务办理样图-合格证.jpg", 750, "请拍摄合格证照片",
            "请重新拍摄合格证照片"),
      Plain("CompanyEntrustImgUrl", "CompanyEntrustPhotoView", "加盖单位公章的委托书", "业务办理样图-加盖单位公章的委托书.jpg", 1000,
            "请拍摄委托书加盖公章", "请重新拍摄委托书加盖公章"),
      Plain("VoluntaryDeclareImgUrl", "VoluntaryDeclarePhotoView", "自愿办理业务声明", "业务办理样图-自愿办理业务声明.jpg", 1000,
            "请拍摄自愿办理业务声明", "请重新拍摄自愿办理业务声明"),
      Plain("VehicleLostImgUrl", "VehicleLostPhotoView", "行驶证遗失（损毁）声明", "业务办理样图-机动车行驶证遗失&损毁声明.jpg", 1000,
            "请拍摄行驶证遗失（损毁）声明", "请重新拍摄行驶证遗失（损毁）声明"),
      Plain("DriverLostImgUrl", "DriverLostPhotoView", "驾驶证遗失声明", "业务办理样图-驾驶证遗失（损毁）声明.jpg", 1000,
            "请拍摄驾驶证遗失声明", "请重新拍摄驾驶证遗失声明"),
      Plain("VehicleInvoicesImgUrl", "VehicleInvoicesPhotoView", "当地加油或过路费发票",
            "业务办理样图-当地机动车加油发票或者机动车过路费发票.jpg", 750, "请拍当地机动车加油发票或者机动车过路费发票",
            "请重新拍摄当地机动车加油发票或者机动车过路费发票", 4, 4),
      Plain("DriverLicenseImgUrl", "DriverLicensePhotoView", "驾驶证正本", "业务办理样图-驾驶证正本.jpg", 750, "请拍摄驾驶证正本",
            "请重新拍摄驾驶证正本"),
      Plain("DriverLicenseBackImgUrl", "DriverLicenseBackPhotoView", "驾驶证副本", "业务办理样图-驾驶证副本.jpg", 750,
            "请拍摄驾驶证副本", "请重新拍摄驾驶证副本"),
      Plain("PlateFrontImgUrl", "PlateFrontPhotoView", "号牌（前牌）", "业务办理样图-号牌（前牌）.jpg", 750, "请拍摄号牌（前牌）",
            "请重新拍摄号牌（前牌）"),
      Plain("PlateBackImgUrl", "PlateBackPhotoView", "号牌（后牌）", "业务办理样图-号牌（后牌）.jpg", 750, "请拍摄号牌（后牌）",
            "请重新拍摄号牌（后牌）"),
      Plain("DriverLicenseLossImgUrl", "DriverLicenseLossPhotoView", "驾驶证遗失登报发票", "拍照样图-手持身份证.jpg", 750,
            "请拍摄驾驶证遗失登报发票", "请重新拍摄驾驶证遗失登报发票", 3, 3),
      Plain("VehiclePlateDamageImgUrl", "VehiclePlateDamagePhotoView", "机动车号牌损毁声明",
            "业务办理样图-机动车号牌遗失（损毁）声明.jpg", 1000, "请拍摄机动车号牌损毁声明照片", "请重新拍摄机动车号牌损毁声明照片"),
      Plain("DriverLicenseDemoteImgUrl", "DriverLicenseDemotePhotoView", "驾驶证自愿降级声明",
            "业务办理样图-机动车驾驶证自愿降级声明.jpg", 1000, "请拍摄驾驶证自愿降级声明", "请重新拍摄驾驶证自愿降级声明"),
      Plain("InsuranceRetainedFileImgUrl", "InsuranceRetainedFilePhotoView", "交强险凭证交管部门留存联", "业务办理样图-保险单.jpg",
            1000, "请拍摄机动车交通事故责任强制保险凭证》公安交管部门留存联",
            "请重新拍摄机动车交通事故责任强制保险凭证》公安交管部门留存联", 3, 2),
      Plain("TravelTaxImgUrl", "TravelTaxImgPhotoView", "车船税完税证明", "业务办理样图-车船税.jpg", 750, "请拍摄车船税照片",
            "请重新拍摄车船税照片"),
  };
  // Returns a reference to the static list, so all callers share the same members and pointers
  // into it never dangle.
  return table;
}

// Linear scan in table order. Keys match exactly and case-sensitively, and the first match wins.
const PhotoMember* PhotoMember::ForKey(const QString& key) {
  for (const PhotoMember& member : Table()) {
    if (member.key == key) return &member;
  }
  // Any key not in the table, including an empty one, ends here.
  return nullptr;
}
