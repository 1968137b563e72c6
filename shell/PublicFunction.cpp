/*
 * Validators share one path: each public check names a Rule, and Check runs the patterns for that
 * rule, compiled once on first use. Check refuses a null text, and an empty one for rules that
 * ask, and accepts when any pattern matches the whole text. The identity-number and company-code
 * checksums instead compute weighted sums over ASCII characters. Saving and loading photos both
 * pass their names through PhotoPieces, so the two agree on the path under Library. The file also
 * holds the QR drawing on top of libqrencode, hex colour parsing, and driving types read once from
 * a bundled plist.
 */
#include "shell/PublicFunction.h"

#include <qrencode.h>

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QVariantMap>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Images.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Values.h"
#include "platform/ui/Device.h"

namespace {

enum class Rule {
  TelWithRod,
  Tel,
  Email,
  ExpressNumber,
  Price,
  CarNoShort,
  CarNoLong,
  IdentityCard,
  MilitaryID,
  Name,
  EnglishName,
  AccountName,
  CompanyNumber,
};

struct RuleText {
  Rule rule;
  bool refuseEmpty;  // the rule turns an empty text away before any pattern is tried
  QStringList anyOf;
};

// The rules were written for ICU, which reads \d and \s as Unicode classes (full-width digits
// are digits); UseUnicodePropertiesOption gives PCRE the same reading. Each pattern must match
// the whole text.
const std::vector<RuleText>& RuleTexts() {
  // TelWithRod's second pattern, \d{0,8}, matches the empty text. Its refuseEmpty flag is what
  // keeps "" out.
  static const std::vector<RuleText> rules = {
      {Rule::TelWithRod, true, {R"(^(\d{1,8}-\d{0,8}))", R"(^(\d{0,8}))", R"(^(\d{11}))"}},
      {Rule::Tel, true, {R"(^(\d{11}))"}},
      {Rule::Email, false, {R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})"}},
      {Rule::ExpressNumber, false, {R"([A-Z0-9a-z]{10,14})"}},
      {Rule::Price, false, {R"(^(\d{1,10}.\d{0,2}))"}},
      {Rule::CarNoShort, false, {R"(^[一-龥]{1}[A-Z]{1}[A-Z_0-9]{4}$)"}},
      {Rule::CarNoLong, false, {R"(^[一-龥]{1}[A-Z]{1}[A-Z_0-9]{5}$)"}},
      {Rule::IdentityCard, true, {R"(^(\d{17})(\d|[xX])$)"}},
      {Rule::MilitaryID, true, {R"(^[A-Za-z0-9]{5,18}$)"}},
      {Rule::Name, true, {R"(^[一-龥]{2,20}$)"}},
      {Rule::EnglishName, false, {R"(^[A-Za-z\s]+[0-9]{1,50}$)"}},
      {Rule::AccountName, false, {R"(^(?![0-9]+$)(?![a-zA-Z]+$)[0-9A-Za-z]{1,50}$)"}},
      {Rule::CompanyNumber, false, {R"([A-Z0-9]{8}[\-]{1}[A-Z0-9]{1})"}},
  };
  return rules;
}

struct CompiledRule {
  bool refuseEmpty = false;
  std::vector<QRegularExpression> anyOf;
};

const CompiledRule& Compiled(Rule rule) {
  // The table is built on the first call. C++ guarantees a function-local static is initialised
  // only once, even across threads.
  static const std::vector<CompiledRule> compiled = [] {
    std::vector<CompiledRule> out(RuleTexts().size());
    for (const RuleText& text : RuleTexts()) {
      // The vector has one slot per entry and is indexed by enum value, so every Rule must appear
      // in RuleTexts exactly once.
      CompiledRule& target = out[static_cast<size_t>(text.rule)];
      target.refuseEmpty = text.refuseEmpty;
      for (const QString& pattern : text.anyOf) {
        // Because the pattern is anchored, a match must span the whole text. For example, Tel's
        // \d{11} refuses "123456789012".
        QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::UseUnicodePropertiesOption);
        // Compiles the pattern now rather than on its first match.
        re.optimize();
        target.anyOf.push_back(std::move(re));
      }
    }
    return out;
  }();
  return compiled[static_cast<size_t>(rule)];
}

bool Check(const QString& text, Rule rule) {
  if (text.isNull()) return false;
  const CompiledRule& compiled = Compiled(rule);
  if (compiled.refuseEmpty && text.isEmpty()) return false;
  // Patterns are tried in order and the first match wins. For TelWithRod, "0990-123" matches the
  // first pattern and "12345678901" matches the third.
  for (const QRegularExpression& re : compiled.anyOf) {
    if (re.match(text).hasMatch()) return true;
  }
  return false;
}

// Only ASCII digits count here. Full-width digits, which \d accepts, give -1.
int AsciiDigit(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : -1; }

// GB 11714 character values: digits 0-9, capital letters 10-35; anything else -1.
int CodeValue(QChar c) {
  if (const int digit = AsciiDigit(c); digit >= 0) return digit;
  // For example, 'A' gives 10 and 'Z' gives 35. Lowercase letters give -1.
  if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) return c.unicode() - 'A' + 10;
  return -1;
}

int HexDigit(QChar c) {
  if (const int digit = AsciiDigit(c); digit >= 0) return digit;
  // Lowering the case first makes 'B' and 'b' both give 11.
  const char16_t lower = QChar(c).toLower().unicode();
  if (lower >= u'a' && lower <= u'f') return lower - u'a' + 10;
  return -1;
}

// The pieces of a server photo path: one leading "/" goes, the rest is kept below Library's photo
// folder, so every piece must be a plain name (an empty piece, ".", ".." or a backslash refuses
// the whole path).
std::optional<QStringList> PhotoPieces(const QString& name) {
  // Only one leading slash is dropped, so "//a" leaves an empty first piece and is refused.
  // "/Upload/x/a.jpg" gives Upload, x and a.jpg.
  const QString relative = name.startsWith(QLatin1Char('/')) ? name.mid(1) : name;
  const QStringList pieces = relative.split(QLatin1Char('/'));
  for (const QString& piece : pieces) {
    if (!platform::IsPlainFileName(piece)) return std::nullopt;
  }
  return pieces;
}

// Both saving and loading use this root, so a saved photo is found again by the same name.
QString PhotoFolder() { return platform::LibraryFolder() + QLatin1Char('/') + QLatin1String(platform::kPhotosFolder); }

}  // namespace

bool PublicFunction::checkTelWithRod(const QString& text) { return Check(text, Rule::TelWithRod); }
bool PublicFunction::checkTel(const QString& text) { return Check(text, Rule::Tel); }
bool PublicFunction::validateEmail(const QString& text) { return Check(text, Rule::Email); }
bool PublicFunction::validateExpressNumber(const QString& text) { return Check(text, Rule::ExpressNumber); }
bool PublicFunction::validatePrice(const QString& text) { return Check(text, Rule::Price); }

bool PublicFunction::validateCarNo(const QString& plate, const QString& plateType) {
  // Trailers, coach cars and police motorcycles carry one character fewer. The plate-type list
  // names the police motorcycle "警用摩托车", older callers "警用摩托": both are short plates.
  static const QStringList kShortPlateTypes = {QStringLiteral("挂车"), QStringLiteral("教练汽车"),
                                               QStringLiteral("警用摩托"), QStringLiteral("警用摩托车")};
  // Any plate type outside the list, the empty one included, takes the long rule. The long rule
  // needs 7 characters; the short rule needs 6.
  return Check(plate, kShortPlateTypes.contains(plateType) ? Rule::CarNoShort : Rule::CarNoLong);
}

bool PublicFunction::validateIdentityCard(const QString& text) { return Check(text, Rule::IdentityCard); }

bool PublicFunction::verificationID(const QString& text) {
  // ISO 7064 MOD 11-2, as the resident identity number uses it.
  static constexpr std::array<int, 17> kWeights = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static constexpr char kCheckCharacters[] = "10X98765432";
  // Only the length is checked here; the digit pattern is validateIdentityCard's job.
  if (text.size() != 18) return false;
  int sum = 0;
  for (int i = 0; i < 17; ++i) sum += std::max(0, AsciiDigit(text.at(i))) * kWeights[i];
  // The sum's remainder picks the check character: remainder 0 gives '1' and remainder 2 gives
  // 'X'. toUpper lets a lowercase 'x' pass.
  return text.at(17).toUpper() == QLatin1Char(kCheckCharacters[sum % 11]);
}

bool PublicFunction::validateMilitaryID(const QString& text) { return Check(text, Rule::MilitaryID); }
bool PublicFunction::validatename(const QString& text) { return Check(text, Rule::Name); }
bool PublicFunction::validateenglishname(const QString& text) { return Check(text, Rule::EnglishName); }
bool PublicFunction::validateAccountName(const QString& text) { return Check(text, Rule::AccountName); }

bool PublicFunction::ValidateOnlyNumbersAndLetters(const QString& text) {
  if (text.isNull()) return false;
  // A non-null empty text passes, because all_of over no characters is true.
  return std::all_of(text.begin(), text.end(), [](QChar c) {
    return AsciiDigit(c) >= 0 || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
  });
}

bool PublicFunction::validateCompanyNumber(const QString& text) { return Check(text, Rule::CompanyNumber); }

bool PublicFunction::CheckCompanyNumberTruth(const QString& text) {
  // GB 11714: eight body characters, the hyphen, the check character.
  static constexpr std::array<int, 8> kWeights = {3, 7, 9, 10, 5, 8, 4, 2};
  // The hyphen at index 8 is not looked at; only the eight body characters and the check character
  // are.
  if (text.size() != 10) return false;
  int sum = 0;
  for (int i = 0; i < 8; ++i) {
    const int value = CodeValue(text.at(i));
    if (value < 0) return false;
    sum += value * kWeights[i];
  }
  // If sum % 11 is 0, expected is 11, and 11 % 11 below requires the digit '0'. If sum % 11 is 1,
  // expected is 10, which requires 'X'.
  const int expected = 11 - sum % 11;
  const QChar check = text.at(9);
  // Only "X" stands for 10; any other check character is a digit.
  if (expected == 10) return check == QLatin1Char('X');
  // A letter in the check position gives -1 and never matches.
  return AsciiDigit(check) == expected % 11;
}

QImage PublicFunction::compressedImage(const QImage& image) { return platform::DownscaleToMaxSide(image, 500); }
QImage PublicFunction::compressedImage1(const QImage& image) { return platform::DownscaleToMaxSide(image, 1000); }
QImage PublicFunction::compressedImage2(const QImage& image) { return platform::DownscaleToMaxSide(image, kCompressedImage2Side); }

QImage PublicFunction::QRCodeImage(const QString& text, int side, double scale) {
  constexpr int kQuietZone = 4;
  const QByteArray bytes = text.toUtf8();
  const int pixels = static_cast<int>(side * scale);
  // An empty text or a non-positive pixel size returns a null image before anything is encoded.
  if (bytes.isEmpty() || pixels <= 0) return QImage();
  // Version 0 lets libqrencode pick the smallest version that fits. The deleter frees the code on
  // every return path.
  std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeData(static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                        QR_ECLEVEL_M),
      &QRcode_free);
  // A null code is returned when the data is too long for level M or the encoding fails.
  if (!code) return QImage();
  const int modules = code->width + 2 * kQuietZone;
  const int points = side / modules;
  // Example: side 200, scale 2 and a 25-module code give modules = 33, points = 6, module = 12 and
  // drawn = 396. When points is 0, modules fall back to whole pixels, and to at least 1 pixel.
  const int module = std::max(1, points > 0 ? static_cast<int>(points * scale) : pixels / modules);
  const int drawn = modules * module;
  // The square is never smaller than the drawn code. A side too small for the code makes the image
  // larger than side x scale, so the code is not cut off.
  QImage image(std::max(pixels, drawn), std::max(pixels, drawn), QImage::Format_RGB32);
  image.fill(Qt::white);
  // The spare margin is split in whole points too, so every module edge falls on a point.
  const int margin = points > 0 ? static_cast<int>((side - modules * points) / 2 * scale) : (image.width() - drawn) / 2;
  const int origin = margin + kQuietZone * module;
  QPainter painter(&image);
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      // The low bit of each byte is the module's colour.
      if (code->data[y * code->width + x] & 1)
        painter.fillRect(origin + x * module, origin + y * module, module, module, Qt::black);
    }
  }
  return image;
}

platform::Image PublicFunction::TwoDimensionalCodeImage(const QString& text, int side) {
  const QString name = QStringLiteral("二维码.png");
  // Using the screen's scale makes the image side x scale pixels for a view of side points.
  const double scale = platform::Device::ScreenScale();
  const QImage code = QRCodeImage(text, side, scale);
  // An empty text, or one that cannot be encoded, falls back to the shipped resource of the same
  // name.
  if (code.isNull()) return platform::Image::Named(name);
  return platform::Image::WithImage(code, scale, name);
}

void PublicFunction::SaveLocalImage(const QImage& image, const QString& name) {
  const std::optional<QStringList> pieces = PhotoPieces(name);
  // A refused name is logged with its personal parts masked, and nothing is written.
  if (!pieces) {
    platform::Log(platform::MaskPersonal(QStringLiteral("保存图片 ") + name + QStringLiteral(" 不成功!")));
    return;
  }
  QString folder = PhotoFolder();
  platform::MakePrivateFolder(folder);
  // Every piece except the last is a folder. Existing folders are skipped, so only attempted
  // creations reach the log.
  for (qsizetype i = 0; i + 1 < pieces->size(); ++i) {
    folder += QLatin1Char('/') + pieces->at(i);
    if (QFileInfo(folder).isDir()) continue;
    const bool made = platform::MakePrivateFolder(folder);
    platform::Log(platform::MaskPersonal(QStringLiteral("创建路径 ") + folder + (made ? QStringLiteral(" 成功!") : QStringLiteral(" 不成功!"))));
  }
  // The atomic rename replaces an older file only once the new one is complete.
  const QString path = folder + QLatin1Char('/') + pieces->last();
  const QByteArray jpeg = platform::EncodeJpeg(image, 1.0);
  // An empty JPEG encoding counts as a failure, and the file on disk is left untouched.
  const bool saved = !jpeg.isEmpty() && platform::WriteFileAtomically(path, jpeg);
  platform::Log(platform::MaskPersonal(QStringLiteral("保存图片 ") + path + (saved ? QStringLiteral(" 成功!") : QStringLiteral(" 不成功!"))));
}

std::optional<QImage> PublicFunction::LoadLocalImage(const QString& name) {
  const std::optional<QStringList> pieces = PhotoPieces(name);
  if (!pieces) return std::nullopt;
  // Joining the same pieces rebuilds the path that SaveLocalImage wrote to.
  const std::optional<QByteArray> bytes = platform::ReadFile(PhotoFolder() + QLatin1Char('/') + pieces->join(QLatin1Char('/')));
  if (!bytes) return std::nullopt;
  QImage image = platform::DecodeImage(*bytes);
  // Undecodable bytes give nullopt, the same as a missing file.
  if (image.isNull()) return std::nullopt;
  return image;
}

QColor PublicFunction::GetColorWithString(const QString& text) {
  // The first character ("#") is skipped unseen; a pair that is not two hex digits reads as 0.
  auto channel = [&text](int from) {
    // A short text reads 0 for its missing pairs. For example, "#FFF" gives red 255, green 0 and
    // blue 0.
    if (text.size() < from + 2) return 0;
    const int high = HexDigit(text.at(from));
    const int low = HexDigit(text.at(from + 1));
    return (high < 0 || low < 0) ? 0 : high * 16 + low;
  };
  // Example: "#2B3440" gives 43, 52 and 64. Any pair after the sixth character, such as an alpha
  // value, is ignored.
  return QColor(channel(1), channel(3), channel(5));
}

std::optional<QStringList> PublicFunction::GetDrivingType(const QString& drivingType) {
  // The empty text returns the full list without touching the plist.
  if (drivingType.isEmpty()) {
    return QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("B1"),
                       QStringLiteral("B2"), QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"),
                       QStringLiteral("C4"), QStringLiteral("C5"), QStringLiteral("D"),  QStringLiteral("E"),
                       QStringLiteral("F")};
  }
  // The plist is read once. If it is missing, that is logged once, and every later lookup returns
  // nullopt.
  static const QVariantMap table = [] {
    const auto bytes = platform::ReadFile(QStringLiteral(":/resources/DrivingType.plist"));
    const auto plist = bytes ? platform::PlistFromBytes(*bytes) : std::nullopt;
    if (!plist) platform::Log(QStringLiteral("DrivingType.plist is missing or unreadable"));
    return plist ? plist->toMap() : QVariantMap();
  }();
  // An entry whose "Type" is "B1,B2" yields B1 and B2. An unknown key gives an empty text, which
  // returns nullopt.
  const QString types = platform::TextOf(table.value(drivingType).toMap().value(QStringLiteral("Type")));
  if (types.isEmpty()) return std::nullopt;
  return types.split(QLatin1Char(','));
}

QString PublicFunction::ProcessWebviewText(const QString& fragment) {
  const QString fontFamily = QStringLiteral("宋体");
  // The numbers are written with six decimals: "14.000000" and "1.500000".
  const QString fontSize = QString::number(14.0, 'f', 6);
  const QString lineHeight = QString::number(1.5, 'f', 6);
  const QString color = QStringLiteral("#4B5866");
  // Pieces are joined rather than filled with arg(): the fragment may hold "%1" itself.
  return QStringLiteral("<html> \n<head> \n<style type=\"text/css\"> \nbody {font-family: \"") + fontFamily +
         QStringLiteral("\"; font-size: ") + fontSize + QStringLiteral(";line-height: ") + lineHeight +
         QStringLiteral("; color: ") + color + QStringLiteral(";}\n</style> \n</head> \n<body>") + fragment +
         QStringLiteral("</body> \n</html>");
}

QGeoCoordinate PublicFunction::getBaiduFromGoogle(const QGeoCoordinate& coordinate) {
  // The map draws on a plain projection, so no datum shift is needed.
  return coordinate;
}
