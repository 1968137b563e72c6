#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "platform/core/Log.h"

using namespace platform;

TEST(Log, SecretsAreMaskedWhereverTheyStand) {
  QStringList lines;
  SetLogSink([&](const QString& line) { lines << line; });
  Log("URL---http://127.0.0.1/api/AccountApi/Login?userName=13800138000&password=s3cret&x=1");
  Log(R"(ahttpstr---{"UserName":"13800138000","Password":"s3 cret","VerificationCode":"123456"})");
  Log("ahttpstr---userName=1&pwd=abc%26def");
  Log("response--  sign=AbC+/=; partner=2088");
  ASSERT_EQ(lines.size(), 4);
  for (const QString& line : lines) {
    SCOPED_TRACE(line.toStdString());
    EXPECT_FALSE(line.contains("s3cret"));
    EXPECT_FALSE(line.contains("s3 cret"));
    EXPECT_FALSE(line.contains("123456"));
    EXPECT_FALSE(line.contains("abc"));
    EXPECT_FALSE(line.contains("AbC"));
  }
  EXPECT_EQ(lines[0], "URL---http://127.0.0.1/api/AccountApi/Login?userName=13800138000&password=***&x=1");
  EXPECT_TRUE(lines[1].contains(R"("UserName":"13800138000")"));
  EXPECT_TRUE(lines[3].contains("partner=2088"));
}

TEST(Log, IdentityNumbersAreMaskedInRecords) {
  const QString masked = MaskIdentity(R"({"IdCard":"990301199001011231","Name":"张三"} 99030119900101124X)");
  EXPECT_FALSE(masked.contains("990301199001011231"));
  EXPECT_FALSE(masked.contains("99030119900101124X"));
  EXPECT_TRUE(masked.contains("张三"));
}

TEST(Log, UserRowsShowNoPersonalFieldsAndLongLinesAreCut) {
  const QString row = MaskPersonal(
      R"({"AccountNumber":"13800138000","UserName":"林晓","Email":"lin@example.com","Address":"Veskor 5","PhoneNumber":"02812345678","ContactName":"周","VersionNumber":3})");
  for (const char* hidden : {"13800138000", "林晓", "lin@example.com", "Veskor 5", "02812345678", "周"}) {
    EXPECT_FALSE(row.contains(QString::fromUtf8(hidden))) << hidden;
  }
  EXPECT_TRUE(row.contains(R"("VersionNumber":3)"));

  QStringList lines;
  SetLogSink([&](const QString& line) { lines << line; });
  Log(QString(10000, QLatin1Char('a')));
  SetLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_LT(lines[0].size(), 4200);
  EXPECT_TRUE(lines[0].endsWith("(5904 more characters)"));
}

// Request addresses, server paths, forms and rows: the account (the citizen's mobile number) and
// its photo folder, the device token, names, phones, addresses, plates and engine numbers are
// masked; the rest stays readable.
TEST(Log, PersonalMaskingCoversAddressesPathsAndForms) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"URL---http://127.0.0.1/api/MessageOfUserApi/GetMessages?deviceToken=a1b2c3&username=13800138000",
       "URL---http://127.0.0.1/api/MessageOfUserApi/GetMessages?deviceToken=***&username=***"},
      {"URL---http://127.0.0.1/api/DriverApi/GetDriver?userName=13800138000&version=0",
       "URL---http://127.0.0.1/api/DriverApi/GetDriver?userName=***&version=0"},
      {"ahttpstr---Machineld=a1b2&MachineId=c3d4&BusinessId=7", "ahttpstr---Machineld=***&MachineId=***&BusinessId=7"},
      {"图片缓存目录无效---/Upload/13800138000/PapersFrontImgUrl-1.jpg", "图片缓存目录无效---/Upload/***/PapersFrontImgUrl-1.jpg"},
      {"保存图片 /home/x/Library/Photos/Upload/13800138000/a/b.jpg 成功!", "保存图片 /home/x/Library/Photos/Upload/***/a/b.jpg 成功!"},
      {"创建路径 /home/x/Library/Photos/Upload/13800138000 成功!", "创建路径 /home/x/Library/Photos/Upload/*** 成功!"},
      {"url---http://127.0.0.1/Upload/13800138000", "url---http://127.0.0.1/Upload/***"},
      {"保存图片 /home/x/Library/Photos/Upload/empty.jpg 不成功!", "保存图片 /home/x/Library/Photos/Upload/empty.jpg 不成功!"},
      {R"({"HolderName":"张伟","AgentTelephone":"13912345678","SendAddress":"Veskor 1号","PlateNumber":"A12345"})",
       R"({"HolderName":"***","AgentTelephone":"***","SendAddress":"***","PlateNumber":"***"})"},
      {R"(Vehicleinformation_table---[{"BrandModel":"XH7160","EngineId":"E7731","LicenseNumber":"A12345","VersionNumber":"2"}])",
       R"(Vehicleinformation_table---[{"BrandModel":"XH7160","EngineId":"***","LicenseNumber":"***","VersionNumber":"2"}])"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskPersonal(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
  }
}

// The key as written, in small and capital letters, and in snake case ("plate_number").
QStringList Spellings(const char* key) {
  const QString k = QString::fromLatin1(key);
  QString snake;
  for (qsizetype i = 0; i < k.size(); ++i) {
    if (i > 0 && k[i].isUpper() && k[i - 1].isLower()) snake += QLatin1Char('_');
    snake += k[i].toLower();
  }
  return {k, k.toLower(), k.toUpper(), snake};
}

// Every key of the lists is still masked, in both shapes, however it is spelled; a line holding
// no key comes back as it was. The personal keys are those the app's requests, forms, user rows
// and the office's replies use.
TEST(Log, EveryKeyIsMaskedAndLinesWithoutKeysPassUnchanged) {
  const char* const secretKeys[] = {"password", "Passwd", "pwd", "OldPassword", "newpwd", "UserPwd",
                                    "VerificationCode", "smscode", "code", "ActivationCode", "sign",
                                    "Signature", "PrivateKey", "secret", "validateCode"};
  const char* const identityKeys[] = {"IdCard", "idcardno", "IDNumber", "IdentityCardNo", "identityno", "sfzh",
                                      "idno", "CardNo", "NationalId", "PapersNumber", "CredentialsNumber",
                                      "HolderNumber", "AgentNumber", "ResidenceNumber"};
  const char* const personalKeys[] = {
      "NameOnId", "Email", "RecordEmail", "mail", "Mailbox", "PhoneNumber", "TelephoneNumber", "AgentPhoneNumber",
      "tel", "TelNo", "Linkman", "LinkmanTelephone", "ContactPhone", "NewRecordTelephone", "PapersNumber",
      "CredentialsNumber", "account", "AccountNumber", "UpsUserAccount", "DeviceToken", "MachineId", "Machineld",
      "userName", "Username", "CustomerName", "HolderName", "AgentName", "LinkmanName", "AgentTelephone", "MOBILE",
      "SendAddress", "ContactAddress", "HolderCardAddress", "RecordAddress", "GetAddress", "SendZipCode",
      "RecordZipCode", "Number", "DriverNumber", "FileNumber", "DriverFileNo", "DriverFileNumber", "DocId",
      "ArchivesID", "PlateNumber", "plateNumber", "PlateNo", "PlateNum", "LicenseNumber", "licenseNo",
      "VehicleNumber", "Vin", "VehicleCode", "IdentificationNumber", "VehicleIdentificationNumber", "FrameNumber",
      "vehicleFrameNo", "EngineId", "EngineNumber", "engineNo", "VehicleEngineNumber", "NationalId",
      "ResidenceNumber", "HolderNumber", "AgentNumber", "BloodType", "BloodTypeName", "Relation", "Relationship",
      "Area"};
  const auto check = [](const char* key, const std::function<QString(const QString&)>& mask) {
    for (const QString& k : Spellings(key)) {
      EXPECT_EQ(mask(QStringLiteral("GET /x?%1=v4lue&y=1").arg(k)), QStringLiteral("GET /x?%1=***&y=1").arg(k)) << k.toStdString();
      EXPECT_EQ(mask(QStringLiteral(R"({"%1":"v4lue","y":1})").arg(k)), QStringLiteral(R"({"%1":"***","y":1})").arg(k))
          << k.toStdString();
      // Blanks around the separator, as plists and hand-written forms have them.
      EXPECT_EQ(mask(QStringLiteral(R"({"%1" : "v4lue"})").arg(k)), QStringLiteral(R"({"%1" : "***"})").arg(k))
          << k.toStdString();
      EXPECT_EQ(mask(QStringLiteral("x %1 = v4lue;").arg(k)), QStringLiteral("x %1 = ***;").arg(k)) << k.toStdString();
    }
  };
  for (const char* key : secretKeys) check(key, MaskSecrets);
  for (const char* key : identityKeys) check(key, MaskIdentity);
  for (const char* key : personalKeys) check(key, MaskPersonal);

  const QString plain = QStringLiteral(R"(response--  {"Data":[{"Key":"base","Url":"http://127.0.0.1:8/"}],"IsSuccess":true})");
  EXPECT_EQ(MaskSecrets(plain), plain);
  EXPECT_EQ(MaskPersonal(plain), plain);
  // A key's word inside another name is no key; the key after it still is.
  const QString named = QStringLiteral("URL---http://127.0.0.1/api/VersionApi/GetVersionNumberApple?Number=7&code=1");
  EXPECT_EQ(MaskPersonal(named), "URL---http://127.0.0.1/api/VersionApi/GetVersionNumberApple?Number=***&code=1");
  EXPECT_EQ(MaskSecrets(named), "URL---http://127.0.0.1/api/VersionApi/GetVersionNumberApple?Number=7&code=***");
  // A bare identity number and a PEM key need no key before them.
  EXPECT_EQ(MaskIdentity("no 990301199001011231."), "no 990301********1231.");
  EXPECT_EQ(MaskIdentity("short 1234567890123456 stays"), "short 1234567890123456 stays");
  EXPECT_EQ(MaskSecrets("x -----BEGIN RSA PRIVATE KEY-----\nMIIB\n-----END RSA PRIVATE KEY----- y"), "x *** y");
}

// A value is masked whole: blanks and commas inside it are no end of it, only a separator ("&",
// ";", "}", a quote, the line's end) or another key after them is.
TEST(Log, ValuesAreMaskedWhole) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"plateNumber=A 12345", "plateNumber=***"},
      {"PlateNumber=A 12345&typeId=101", "PlateNumber=***&typeId=101"},
      {"Address=Veskor 5, Tirranel", "Address=***"},
      {"CustomerName=Lin  Xiao\nnext line", "CustomerName=***\nnext line"},
      {"plate_no: A 12345, version: 2", "plate_no: ***, version: 2"},
      {"a=1 b=2 Name=Lin Xiao c=3", "a=1 b=2 Name=*** c=3"},
      {"x EngineNumber = E77 31 99; y = 1", "x EngineNumber = ***; y = 1"},
      {R"({"TelNo": 139 1234 5678, "y": 1})", R"({"TelNo": "***", "y": 1})"},
      {"Relation=配偶 ", "Relation=*** "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskPersonal(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
  }
  EXPECT_EQ(MaskSecrets("Password=two words&x=1"), "Password=***&x=1");
}
