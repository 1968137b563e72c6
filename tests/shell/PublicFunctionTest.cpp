/*
 * Checks the helper functions of PublicFunction by giving them inputs and comparing the results:
 * text validators, image downscaling, the local photo store, hex colour parsing, licence class
 * choices, the rich-text page wrapper and the coordinate pass-through. Validators are looked up by
 * name in one table, so each validator test is a list of name, text and expected result that
 * RunCases checks in order. The photo tests install a log sink in SetUp and check both the files
 * written under the library folder and the exact log lines. The licence tests check fixed answers
 * and also walk every chain of choices to show that no class already held is offered again.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <functional>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "shell/PublicFunction.h"
#include "tests/support/TestSupport.h"

namespace {

using Validator = std::function<bool(const QString&)>;

// One validator check: the key into Validators(), the text to test, and whether the validator must
// accept it.
struct Case {
  const char* validator;
  QString text;
  bool expected;
};

// The function-local static builds the table once, on first use, and every later call returns the
// same map. The plate entries bind validateCarNo to a vehicle-type string, so each type gets its
// own name here.
const std::map<std::string, Validator>& Validators() {
  static const std::map<std::string, Validator> validators = {
      {"checkTelWithRod", PublicFunction::checkTelWithRod},
      {"checkTel", PublicFunction::checkTel},
      {"validateEmail", PublicFunction::validateEmail},
      {"validateExpressNumber", PublicFunction::validateExpressNumber},
      {"validatePrice", PublicFunction::validatePrice},
      {"validateIdentityCard", PublicFunction::validateIdentityCard},
      {"verificationID", PublicFunction::verificationID},
      {"validateMilitaryID", PublicFunction::validateMilitaryID},
      {"validatename", PublicFunction::validatename},
      {"validateenglishname", PublicFunction::validateenglishname},
      {"validateAccountName", PublicFunction::validateAccountName},
      {"ValidateOnlyNumbersAndLetters", PublicFunction::ValidateOnlyNumbersAndLetters},
      {"validateCompanyNumber", PublicFunction::validateCompanyNumber},
      {"CheckCompanyNumberTruth", PublicFunction::CheckCompanyNumberTruth},
      {"plate of a trailer", [](const QString& t) { return PublicFunction::validateCarNo(t, QStringLiteral("挂车")); }},
      {"plate of a coach car", [](const QString& t) { return PublicFunction::validateCarNo(t, QStringLiteral("教练汽车")); }},
      {"plate of a police motorcycle",
       [](const QString& t) { return PublicFunction::validateCarNo(t, QStringLiteral("警用摩托")); }},
      {"plate of a police motorcycle as listed",
       [](const QString& t) { return PublicFunction::validateCarNo(t, QStringLiteral("警用摩托车")); }},
      {"plate of a small car", [](const QString& t) { return PublicFunction::validateCarNo(t, QStringLiteral("小型汽车")); }},
      {"plate without a type", [](const QString& t) { return PublicFunction::validateCarNo(t, QString()); }},
  };
  return validators;
}

// Shifts each ASCII digit into the full-width block, e.g. '1' (0x31) becomes 0x31 - 0x30 + 0xFF10
// = U+FF11. The input must hold only '0' to '9', because any other character is shifted off into
// unrelated code points.
QString FullWidth(const QString& asciiDigits) {
  QString out;
  for (QChar c : asciiDigits) out += QChar(c.unicode() - u'0' + 0xFF10);
  return out;
}

// Runs the cases in order and reports each failure with the validator's name and the quoted text.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const auto it = Validators().find(c.validator);
    // An unknown name is a typo in the case table, not a validator result. ASSERT returns from
    // RunCases at that point, so the cases after it in the same list are not run.
    ASSERT_NE(it, Validators().end()) << c.validator;
    EXPECT_EQ(it->second(c.text), c.expected) << c.validator << "(\"" << c.text.toStdString() << "\")";
  }
}

// The cases pin checkTel to exactly eleven ASCII digits, with no trimming. For checkTelWithRod
// they show one to eight digits, optionally followed by a hyphen and up to eight more digits, or
// an eleven-digit mobile number. A null string and an empty string are both refused.
TEST(PublicFunctionTest, TelephoneForms) {
  RunCases({
      {"checkTel", QStringLiteral("13812345678"), true},
      {"checkTel", QStringLiteral("1381234567"), false},
      {"checkTel", QStringLiteral("138123456789"), false},
      {"checkTel", QStringLiteral("1381234567a"), false},
      {"checkTel", QStringLiteral(" 13812345678"), false},  // no trimming
      {"checkTel", QString(""), false},
      {"checkTel", QString(), false},
      {"checkTelWithRod", QStringLiteral("1"), true},
      {"checkTelWithRod", QStringLiteral("12345678"), true},
      {"checkTelWithRod", QStringLiteral("0755-"), true},
      {"checkTelWithRod", QStringLiteral("0755-12345678"), true},
      {"checkTelWithRod", QStringLiteral("12345678-12345678"), true},
      {"checkTelWithRod", QStringLiteral("13812345678"), true},
      {"checkTelWithRod", QStringLiteral("123456789"), false},
      {"checkTelWithRod", QStringLiteral("1234567890"), false},
      {"checkTelWithRod", QStringLiteral("123456789-1"), false},
      {"checkTelWithRod", QStringLiteral("0755-123456789"), false},
      {"checkTelWithRod", QStringLiteral("-123"), false},
      {"checkTelWithRod", QString(""), false},
  });
}

// The rules are ICU patterns, where \d is any Unicode decimal digit: full-width digits pass
// wherever a rule says \d, and nowhere that spells out [0-9].
TEST(PublicFunctionTest, FullWidthDigitsCountAsDigitsWhereTheRuleSaysBackslashD) {
  // These full-width cases are expected to pass: checkTel, checkTelWithRod, validateIdentityCard
  // and validatePrice. These are expected to fail: validateenglishname, validateMilitaryID,
  // ValidateOnlyNumbersAndLetters and the small-car plate.
  RunCases({
      {"checkTel", FullWidth(QStringLiteral("13812345678")), true},
      {"checkTel", FullWidth(QStringLiteral("1381234567")), false},
      {"checkTelWithRod", FullWidth(QStringLiteral("0755")) + QStringLiteral("-") + FullWidth(QStringLiteral("1234")), true},
      {"validateIdentityCard", FullWidth(QStringLiteral("99010519491231004")) + QStringLiteral("X"), true},
      {"validatePrice", FullWidth(QStringLiteral("12")) + QStringLiteral(".") + FullWidth(QStringLiteral("50")), true},
      {"validateenglishname", QStringLiteral("Tom") + FullWidth(QStringLiteral("12")), false},
      {"validateMilitaryID", FullWidth(QStringLiteral("12345")), false},
      {"ValidateOnlyNumbersAndLetters", FullWidth(QStringLiteral("12")), false},
      {"plate of a small car", QStringLiteral("京A") + FullWidth(QStringLiteral("12345")), false},
  });
  // The check character is computed from ASCII digits only: a full-width number never checks out.
  EXPECT_FALSE(PublicFunction::verificationID(FullWidth(QStringLiteral("99010519491231004")) + QStringLiteral("X")));
}

// validateIdentityCard checks only the shape: seventeen digits, then a digit, X or x.
// verificationID also checks the last character against the first seventeen, so the 1204 and 1206
// neighbours of a good number fail.
TEST(PublicFunctionTest, IdentityNumbers) {
  RunCases({
      {"verificationID", QStringLiteral("99010519491231004X"), true},
      {"verificationID", QStringLiteral("99010519491231004x"), true},
      {"verificationID", QStringLiteral("990307199001011205"), true},
      {"verificationID", QStringLiteral("990106198503152815"), true},
      {"verificationID", QStringLiteral("990307199001011204"), false},  // check character one off
      {"verificationID", QStringLiteral("990307199001011206"), false},
      {"verificationID", QStringLiteral("990105194912310040"), false},
      {"verificationID", QStringLiteral("99010519491231004"), false},     // 17 characters
      {"verificationID", QStringLiteral("99010519491231004XX"), false},   // 19 characters
      {"verificationID", QString(), false},
      {"validateIdentityCard", QStringLiteral("99010519491231004X"), true},
      {"validateIdentityCard", QStringLiteral("99010519491231004x"), true},
      {"validateIdentityCard", QStringLiteral("990105194912310041"), true},  // shape only
      {"validateIdentityCard", QStringLiteral("99010519491231004Y"), false},
      {"validateIdentityCard", QStringLiteral("9901051949123100"), false},
      {"validateIdentityCard", QString(""), false},
  });
}

// validateCompanyNumber wants eight upper-case letters or digits, a hyphen, then a digit or X. A
// lower-case letter or a misplaced hyphen is refused. The CheckCompanyNumberTruth cases cover all
// three outcomes of the check value: a plain digit, 10 written as X, and 11 written as 0.
TEST(PublicFunctionTest, OrganisationCodes) {
  RunCases({
      {"validateCompanyNumber", QStringLiteral("D2143569-X"), true},
      {"validateCompanyNumber", QStringLiteral("12345678-8"), true},
      {"validateCompanyNumber", QStringLiteral("d2143569-X"), false},
      {"validateCompanyNumber", QStringLiteral("D2143569X"), false},
      {"validateCompanyNumber", QStringLiteral("D214356-9X"), false},
      {"CheckCompanyNumberTruth", QStringLiteral("D2143569-X"), true},    // expected value 10
      {"CheckCompanyNumberTruth", QStringLiteral("08870436-X"), true},
      {"CheckCompanyNumberTruth", QStringLiteral("12345678-8"), true},
      {"CheckCompanyNumberTruth", QStringLiteral("12345678-9"), false},
      {"CheckCompanyNumberTruth", QStringLiteral("12345678-X"), false},   // X only for 10
      {"CheckCompanyNumberTruth", QStringLiteral("D2143569-A"), false},   // 10 is written X, never as a letter's value
      {"CheckCompanyNumberTruth", QStringLiteral("MA1K4N7Y-4"), true},
      {"CheckCompanyNumberTruth", QStringLiteral("10000004-0"), true},    // expected value 11
      {"CheckCompanyNumberTruth", QStringLiteral("10000004-1"), false},
      {"CheckCompanyNumberTruth", QStringLiteral("10000004-X"), false},
      {"CheckCompanyNumberTruth", QStringLiteral("1000004-0"), false},
  });
}

// The length after the province character and the letter depends on the type. The small car takes
// five characters; the trailer and both police-motorcycle spellings take four. The province
// character must fall within U+4E00 to U+9FA5, which the cases probe at both ends and one past the
// top. An empty type still accepts a five-character plate, but a null text is refused.
TEST(PublicFunctionTest, PlatesByType) {
  RunCases({
      {"plate of a trailer", QStringLiteral("粤B1234"), true},
      {"plate of a trailer", QStringLiteral("粤B12345"), false},
      {"plate of a coach car", QStringLiteral("京AB12_"), true},
      {"plate of a police motorcycle", QStringLiteral("沪C0000"), true},
      {"plate of a police motorcycle as listed", QStringLiteral("桂A1234"), true},
      {"plate of a police motorcycle as listed", QStringLiteral("桂A12345"), false},
      {"plate of a small car", QStringLiteral("粤B12345"), true},
      {"plate of a small car", QStringLiteral("粤B1234"), false},
      {"plate of a small car", QStringLiteral("粤b12345"), false},   // lower-case letter
      {"plate of a small car", QStringLiteral("粤B1234a"), false},
      {"plate of a small car", QStringLiteral("AB12345"), false},
      {"plate of a small car", QStringLiteral("粤B12345 "), false},
      {"plate of a small car", QStringLiteral("\u4E00A12345"), true},  // the range's two ends
      {"plate of a small car", QStringLiteral("\u9FA5A12345"), true},
      {"plate of a small car", QStringLiteral("\u9FA6A12345"), false},
      {"plate without a type", QStringLiteral("粤B12345"), true},
      {"plate without a type", QString(), false},
  });
}

TEST(PublicFunctionTest, NamesAndAccounts) {
  // Twenty copies of U+5F20, so this text sits exactly on the upper length limit of validatename.
  const QString twenty = QString(20, QChar(0x5F20));
  // validatename takes two to twenty CJK characters with no space or Latin letters.
  // validateAccountName needs both letters and digits and no underscore. validateMilitaryID
  // accepts five characters but not four or nineteen.
  RunCases({
      {"validatename", QStringLiteral("张三"), true},
      {"validatename", twenty, true},
      {"validatename", twenty + QChar(0x5F20), false},
      {"validatename", QStringLiteral("张"), false},
      {"validatename", QStringLiteral("Zhang"), false},
      {"validatename", QStringLiteral("张 三"), false},
      {"validatename", QString(""), false},
      {"validateenglishname", QStringLiteral("Tom Lee 1"), true},
      {"validateenglishname", QStringLiteral("Tom"), false},
      {"validateenglishname", QStringLiteral("12"), false},
      {"validateAccountName", QStringLiteral("abc123"), true},
      {"validateAccountName", QStringLiteral("123456"), false},
      {"validateAccountName", QStringLiteral("abcdef"), false},
      {"validateAccountName", QStringLiteral("abc_123"), false},
      {"validateMilitaryID", QStringLiteral("ab123"), true},
      {"validateMilitaryID", QStringLiteral("ab12"), false},
      {"validateMilitaryID", QString(19, QLatin1Char('a')), false},
  });
}

TEST(PublicFunctionTest, LettersDigitsMailAndWaybills) {
  // An empty string passes ValidateOnlyNumbersAndLetters but a null one does not, so callers must
  // not treat the two alike. The email cases refuse a one-letter and a six-letter ending. Waybills
  // of ten and fourteen characters pass, but nine and fifteen fail.
  RunCases({
      {"ValidateOnlyNumbersAndLetters", QString(""), true},
      {"ValidateOnlyNumbersAndLetters", QString(), false},
      {"ValidateOnlyNumbersAndLetters", QStringLiteral("AB12cd"), true},
      {"ValidateOnlyNumbersAndLetters", QStringLiteral("AB 12"), false},
      {"ValidateOnlyNumbersAndLetters", QStringLiteral("AB张12"), false},
      {"ValidateOnlyNumbersAndLetters", QStringLiteral("AB-12"), false},
      {"validateEmail", QStringLiteral("li.si+car@example.com.cn"), true},
      {"validateEmail", QStringLiteral("a@b.museum"), false},
      {"validateEmail", QStringLiteral("a@b.c"), false},
      {"validateEmail", QStringLiteral("text a@b.com"), false},  // the whole text must match
      {"validateEmail", QString(), false},
      {"validateExpressNumber", QStringLiteral("SF12345678"), true},
      {"validateExpressNumber", QStringLiteral("12345678901234"), true},
      {"validateExpressNumber", QStringLiteral("123456789"), false},
      {"validateExpressNumber", QStringLiteral("123456789012345"), false},
      {"validatePrice", QStringLiteral("12.5"), true},
      {"validatePrice", QStringLiteral("12x50"), true},  // the dot is any character
      {"validatePrice", QStringLiteral("12.505"), false},
  });
}

// A uniform image. Format_RGB32 has no alpha channel, so the colour is stored fully opaque.
QImage Filled(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

// Each function scales so that the longer side fits its own limit and keeps the aspect ratio: 500
// for compressedImage, 750 for compressedImage2 and 1000 for compressedImage1. Images already
// within the limit come back unchanged.
TEST(PublicFunctionTest, DownscalingKeepsTheLongerSideWithinTheLimit) {
  struct Scale {
    QImage (*fn)(const QImage&);
    QSize in;
    QSize out;
  };
  // Worked example: 4000x3000 at limit 750 gives the factor 750/4000 = 0.1875, so the height is
  // 3000 × 0.1875 = 562.5, which becomes 563. At limit 500, 501x100 gives 100 × 500/501 ≈ 99.8,
  // which becomes 100.
  const Scale cases[] = {
      {PublicFunction::compressedImage2, {4000, 3000}, {750, 563}},  // 562.5 rounds to the nearest pixel
      {PublicFunction::compressedImage2, {3000, 4000}, {563, 750}},
      {PublicFunction::compressedImage, {4000, 3000}, {500, 375}},
      {PublicFunction::compressedImage1, {4000, 3000}, {1000, 750}},
      {PublicFunction::compressedImage1, {600, 400}, {600, 400}},
      {PublicFunction::compressedImage, {500, 500}, {500, 500}},
      {PublicFunction::compressedImage, {501, 100}, {500, 100}},
  };
  for (const Scale& c : cases) {
    EXPECT_EQ(c.fn(Filled(c.in.width(), c.in.height(), Qt::red)).size(), c.out) << c.in.width() << "x" << c.in.height();
  }
  const QImage small = Filled(600, 400, Qt::blue);
  // Equal cache keys mean the image that fits is returned as it is, with no copy or re-encode.
  EXPECT_EQ(PublicFunction::compressedImage1(small).cacheKey(), small.cacheKey());  // the same image
  // A null image gives a null result instead of an error.
  EXPECT_TRUE(PublicFunction::compressedImage(QImage()).isNull());
}

// The log sink is replaced in each SetUp, so log_ holds only the lines from the current test.
class LocalImageTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetLogSink([this](const QString& line) { log_ << line; });
  }
  QStringList log_;
};

TEST_F(LocalImageTest, SavedPhotoLoadsBackByItsServerPath) {
  QImage photo = Filled(64, 48, QColor(200, 40, 40));
  const QString serverPath = QStringLiteral("/Upload/Driver/2024/photo-1.jpg");

  // The leading slash of the server path is kept under Photos, as the file check below shows.
  PublicFunction::SaveLocalImage(photo, serverPath);

  // Server paths live in a folder of their own, never beside the database or the app's lists.
  const QString file = platform::LibraryFolder() + QStringLiteral("/Photos/Upload/Driver/2024/photo-1.jpg");
  EXPECT_TRUE(QFileInfo::exists(file));
  const std::optional<QImage> loaded = PublicFunction::LoadLocalImage(serverPath);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->size(), photo.size());
  const QColor centre = loaded->pixelColor(32, 24);
  // The tolerance of 6 allows for lossy encoding of the .jpg file. An exact pixel match would
  // fail.
  EXPECT_NEAR(centre.red(), 200, 6);
  EXPECT_NEAR(centre.green(), 40, 6);
  // The first save has to create the folder chain, and the log reports this for the Photos/Upload
  // level.
  EXPECT_TRUE(log_.contains(QStringLiteral("创建路径 ") + platform::LibraryFolder() + QStringLiteral("/Photos/Upload 成功!")));
  // The folder below "Upload" is named after the account on the office's server: not printed.
  EXPECT_TRUE(log_.contains(QStringLiteral("保存图片 ") + platform::LibraryFolder() +
                            QStringLiteral("/Photos/Upload/***/2024/photo-1.jpg 成功!")))
      << log_.join('\n').toStdString();

  // A second save over the same path replaces the photo.
  PublicFunction::SaveLocalImage(Filled(10, 10, Qt::green), serverPath);
  // The second save writes 10x10 over the 64x48 photo; only the new size reads back.
  EXPECT_EQ(PublicFunction::LoadLocalImage(serverPath)->size(), QSize(10, 10));
  // A path that was never saved gives an empty optional, not an empty image.
  EXPECT_FALSE(PublicFunction::LoadLocalImage(QStringLiteral("/Upload/Driver/2024/other.jpg")).has_value());
}

TEST_F(LocalImageTest, NamesThatWouldLeaveLibraryAreRefused) {
  const QString home = testing_support::HomeFolder();
  // Each name tries to leave the photo folder or is malformed: parent segments, a doubled slash,
  // backslash separators, a bare folder, a dot segment.
  const QString names[] = {
      QStringLiteral("/../outside.jpg"),
      QStringLiteral("/Upload/../../outside.jpg"),
      QStringLiteral("//outside.jpg"),
      QStringLiteral("/Upload\\..\\outside.jpg"),
      QStringLiteral("/Upload\\photo.jpg"),
      QStringLiteral("/"),
      QStringLiteral("/Upload/"),
      QStringLiteral("/Upload/./photo.jpg"),
      QStringLiteral("/Upload//photo.jpg"),
  };
  for (const QString& name : names) {
    log_.clear();
    PublicFunction::SaveLocalImage(Filled(8, 8, Qt::red), name);
    // The saver's failure line passes through MaskPersonal, so the expected line goes through it
    // too. Each refused save logs exactly this one line.
    EXPECT_EQ(log_, QStringList{platform::MaskPersonal(QStringLiteral("保存图片 ") + name + QStringLiteral(" 不成功!"))})
        << name.toStdString();
    EXPECT_FALSE(PublicFunction::LoadLocalImage(name).has_value()) << name.toStdString();
  }
  // Nothing escaped the folder, whether into the home folder or the file-system root.
  EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/outside.jpg")));
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/outside.jpg")));
  // Reading is confined as well: a photo planted beside Library is not reached.
  ASSERT_TRUE(Filled(4, 4, Qt::red).save(home + QStringLiteral("/planted.jpg"), "JPEG"));
  // The planted file exists, so an empty result here can only mean the read path was refused.
  EXPECT_FALSE(PublicFunction::LoadLocalImage(QStringLiteral("/../planted.jpg")).has_value());
}

TEST_F(LocalImageTest, ANullImageWritesNoFile) {
  // A null image cannot be encoded, so the save fails before any file is made and the last log
  // line reports the failure.
  PublicFunction::SaveLocalImage(QImage(), QStringLiteral("/Upload/empty.jpg"));
  EXPECT_FALSE(QFileInfo::exists(platform::LibraryFolder() + QStringLiteral("/Photos/Upload/empty.jpg")));
  EXPECT_TRUE(log_.last().endsWith(QStringLiteral("/Upload/empty.jpg 不成功!")));
}

// Characters 1–2, 3–4 and 5–6 are read as hex pairs for red, green and blue. A missing pair reads
// as 0, and alpha is always 255.
TEST(PublicFunctionTest, ColoursFromHashAndSixHexDigits) {
  struct Colour {
    const char* text;
    QColor expected;
  };
  const Colour cases[] = {
      {"#4B5866", QColor(0x4B, 0x58, 0x66)},
      {"#fe7155", QColor(0xFE, 0x71, 0x55)},
      {"#000000", QColor(0, 0, 0)},
      {"#FFFFFF", QColor(255, 255, 255)},
      {"x303c4c", QColor(0x30, 0x3C, 0x4C)},  // the first character is not looked at
      {"#12zz56", QColor(0x12, 0, 0x56)},      // an unreadable pair reads as 0
      {"#1234", QColor(0x12, 0x34, 0)},
  };
  for (const Colour& c : cases) {
    const QColor colour = PublicFunction::GetColorWithString(QString::fromLatin1(c.text));
    EXPECT_EQ(colour, c.expected) << c.text;
    EXPECT_EQ(colour.alpha(), 255) << c.text;
  }
}

TEST(PublicFunctionTest, DrivingTypes) {
  const QStringList all = {"A1", "A2", "A3", "B1", "B2", "C1", "C2", "C3", "C4", "C5", "D", "E", "F"};
  // A null string and an empty string both mean nothing is held yet, so all thirteen classes are
  // offered.
  EXPECT_EQ(PublicFunction::GetDrivingType(QString()), all);
  EXPECT_EQ(PublicFunction::GetDrivingType(QString("")), all);

  // Each answer lists the classes that can still be added to those held. The classes held are
  // given as a comma-separated list.
  EXPECT_EQ(PublicFunction::GetDrivingType(QStringLiteral("C1")), (QStringList{"D", "E", "F"}));
  EXPECT_EQ(PublicFunction::GetDrivingType(QStringLiteral("A1")), (QStringList{"A2", "D", "E", "F"}));
  EXPECT_EQ(PublicFunction::GetDrivingType(QStringLiteral("A1,A2")), (QStringList{"D", "E", "F"}));
  EXPECT_EQ(PublicFunction::GetDrivingType(QStringLiteral("F")),
            (QStringList{"A1", "A2", "A3", "B1", "B2", "C1", "C2", "C3", "C4"}));
  // Nothing more goes with a car class and a motorcycle class, nor with the adapted-car class.
  EXPECT_FALSE(PublicFunction::GetDrivingType(QStringLiteral("C1,D")).has_value());
  EXPECT_FALSE(PublicFunction::GetDrivingType(QStringLiteral("C5")).has_value());
  EXPECT_FALSE(PublicFunction::GetDrivingType(QStringLiteral("M")).has_value());
  // Matching is case-sensitive: lower-case c1 is unknown, like M, and gives no list at all.
  EXPECT_FALSE(PublicFunction::GetDrivingType(QStringLiteral("c1")).has_value());
}

TEST(PublicFunctionTest, DrivingTypeChoicesNeverOfferWhatIsAlreadyHeld) {
  // Walk every chain of choices the licence form can make: each offered type is new.
  std::function<void(const QStringList&)> walk = [&walk](const QStringList& held) {
    // Four held classes end the chain. This bounds the depth of the recursion and so the number of
    // calls.
    if (held.size() == 4) return;
    const auto offered = PublicFunction::GetDrivingType(held.join(QLatin1Char(',')));
    if (!offered) return;
    EXPECT_FALSE(offered->isEmpty());
    for (const QString& type : *offered) {
      EXPECT_FALSE(held.contains(type)) << held.join(QLatin1Char(',')).toStdString() << " offers " << type.toStdString();
      walk(held + QStringList{type});
    }
  };
  // Dereferencing is valid because DrivingTypes above shows that an empty input gives the full
  // list.
  const QStringList all = *PublicFunction::GetDrivingType(QString());
  for (const QString& first : all) walk({first});
}

TEST(PublicFunctionTest, RichTextPageTemplate) {
  // The %1 and %@ markers must come through literally, which shows that the body is inserted
  // without format substitution.
  const QString page = PublicFunction::ProcessWebviewText(QStringLiteral("<p>办理须知 %1 %@</p>"));
  const QString expected = QStringLiteral(
      "<html> \n"
      "<head> \n"
      "<style type=\"text/css\"> \n"
      "body {font-family: \"宋体\"; font-size: 14.000000;line-height: 1.500000; color: #4B5866;}\n"
      "</style> \n"
      "</head> \n"
      "<body><p>办理须知 %1 %@</p></body> \n"
      "</html>");
  // Comparing the UTF-8 bytes catches any difference, including the spaces before each newline and
  // the six-decimal numbers.
  EXPECT_EQ(page.toUtf8(), expected.toUtf8());
}

// The result must equal the input in both axes: EXPECT_DOUBLE_EQ allows only rounding-level
// differences, so any shift of the point would fail.
TEST(PublicFunctionTest, CoordinatesPassThroughUnchanged) {
  const QGeoCoordinate point(22.543096, -139.942135);
  const QGeoCoordinate result = PublicFunction::getBaiduFromGoogle(point);
  EXPECT_DOUBLE_EQ(result.latitude(), 22.543096);
  EXPECT_DOUBLE_EQ(result.longitude(), -139.942135);
}

}  // namespace
