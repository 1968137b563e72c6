#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "tests/support/CapturedConsole.h"
#include "tests/support/KeptFiles.h"
#include "tests/support/TestSupport.h"

using namespace platform;

TEST(PropertyList, RoundTripKeepsEveryKindWithChineseTextAndNesting) {
  const QDateTime when(QDate(2016, 3, 8), QTime(10, 30, 15), QTimeZone::utc());
  const QVariantMap original{
      {"名称", QStringLiteral("车管所")},
      {"count", qint64(-7)},
      {"ratio", 0.25},
      {"on", true},
      {"off", false},
      {"when", when},
      {"bytes", QByteArray("\x00\x01\xff", 3)},
      {"nested", QVariantList{QVariantMap{{"城市", QStringLiteral("望潮")}}, QVariantList{qint64(1), qint64(2)}}},
  };
  const QString path = LibraryFolder() + "/round.plist";
  ASSERT_TRUE(WritePlist(path, original));
  const auto read = ReadPlist(path);
  ASSERT_TRUE(read.has_value());
  const QVariantMap map = read->toMap();
  EXPECT_EQ(map.value("名称").toString(), QStringLiteral("车管所"));
  EXPECT_EQ(map.value("count").toLongLong(), -7);
  EXPECT_DOUBLE_EQ(map.value("ratio").toDouble(), 0.25);
  EXPECT_EQ(map.value("on").typeId(), QMetaType::Bool);
  EXPECT_TRUE(map.value("on").toBool());
  EXPECT_FALSE(map.value("off").toBool());
  EXPECT_EQ(map.value("when").toDateTime(), when);
  EXPECT_EQ(map.value("bytes").toByteArray(), QByteArray("\x00\x01\xff", 3));
  const QVariantList nested = map.value("nested").toList();
  ASSERT_EQ(nested.size(), 2);
  EXPECT_EQ(nested.at(0).toMap().value("城市").toString(), QStringLiteral("望潮"));
  EXPECT_EQ(nested.at(1).toList().at(1).toLongLong(), 2);
}

TEST(PropertyList, MissingOrBrokenFileReadsAsNothing) {
  EXPECT_FALSE(ReadPlist(LibraryFolder() + "/absent.plist").has_value());
  ASSERT_TRUE(WriteFileAtomically(LibraryFolder() + "/broken.plist", "<plist><dict><key>"));
  EXPECT_FALSE(ReadPlist(LibraryFolder() + "/broken.plist").has_value());
}

// A kept list that is there but cannot be read as one of its kind is moved aside under a name
// that says so and when, never over one moved aside before, with one console line; a missing
// one is just missing.
TEST(PropertyList, AKeptListThatCannotBeReadIsSetAsideNeverOverAnEarlierOne) {
  testing_support::CapturedConsole console;
  const QString path = LibraryFolder() + "/kept.plist";
  const KeptPlist missing = ReadKeptPlist(path, QMetaType::QVariantMap);
  EXPECT_FALSE(missing.value.has_value());
  EXPECT_FALSE(missing.unreadable);

  const QByteArray unreadable[] = {"<plist><dict><key>", PlistToXml(QVariantList{"a dictionary was kept here"}),
                                   "not a list at all"};
  for (const QByteArray& bytes : unreadable) {
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
    const KeptPlist read = ReadKeptPlist(path, QMetaType::QVariantMap);
    EXPECT_FALSE(read.value.has_value());
    EXPECT_TRUE(read.unreadable);
    EXPECT_FALSE(QFile::exists(path));
  }
  const QString stamp = testing_support::VirtualClock().Now().toString("yyyyMMdd-HHmmss");
  const QString aside = path + ".unreadable-" + stamp;
  ASSERT_EQ(testing_support::SetAsideFiles("kept.plist"), (QStringList{aside, aside + "-2", aside + "-3"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFile(QStringList{aside, aside + "-2", aside + "-3"}[i]), unreadable[i]);
  ASSERT_EQ(console.lines.size(), 3);
  EXPECT_EQ(console.lines[1], path + " could not be read; set aside as kept.plist.unreadable-" + stamp + "-2");

  ASSERT_TRUE(WritePlist(path, QVariantMap{{"kept", true}}));
  const KeptPlist read = ReadKeptPlist(path, QMetaType::QVariantMap);
  EXPECT_EQ(read.value, QVariant(QVariantMap{{"kept", true}}));
  EXPECT_FALSE(read.unreadable);
  EXPECT_EQ(testing_support::SetAsideFiles("kept.plist").size(), 3);
}

// A binary list whose root is the UTF-16 string "a\0b": libplist's binary reader aborts on such
// strings, so the app reads nothing but XML.
QByteArray BinaryPlistWithNul() {
  QByteArray bytes("bplist00");
  bytes += QByteArray("\x63\x00\x61\x00\x00\x00\x62", 7);  // UTF-16 string of 3 units
  bytes += '\x08';                                      // offset table: object 0 at 8
  bytes += QByteArray(6, '\0');
  bytes += '\x01';  // offset size
  bytes += '\x01';  // reference size
  for (const quint64 value : {quint64(1), quint64(0), quint64(15)}) {
    for (int shift = 56; shift >= 0; shift -= 8) bytes += char((value >> shift) & 0xff);
  }
  return bytes;
}

TEST(PropertyList, OnlyXmlIsRead) {
  const QString path = LibraryFolder() + "/LocalNotifications.plist";
  ASSERT_TRUE(WriteFileAtomically(path, BinaryPlistWithNul()));
  EXPECT_FALSE(ReadPlist(path).has_value());
  EXPECT_FALSE(PlistFromBytes(BinaryPlistWithNul()).has_value());
  // Nor an XML list with a NUL inside a string (libplist would abort reading it).
  const QByteArray xmlWithNul = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                           "<key>Body</key><string>Ve") + QByteArray(2, '\0') + "or</string></dict></plist>\n";
  ASSERT_TRUE(WriteFileAtomically(path, xmlWithNul));
  EXPECT_FALSE(ReadPlist(path).has_value());
  // The app's own XML still reads.
  ASSERT_TRUE(WritePlist(path, QVariantMap{{"k", QStringLiteral("v")}}));
  EXPECT_EQ(ReadPlist(path)->toMap().value("k").toString(), "v");
}

// A dictionary whose "Deep" array holds `levels` arrays inside each other, each opened by
// `open`, with a string and `between` before the next one; the dictionary is the first level.
QByteArray NestedList(int levels, const QByteArray& between = {}, const QByteArray& open = "<array>") {
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                   "<plist version=\"1.0\"><dict><key>Top</key><string>kept</string><key>Deep</key>";
  xml.reserve(xml.size() + qsizetype(levels) * (26 + open.size() + between.size()));
  const QByteArray level = open + "<string>x</string>" + between;
  for (int i = 0; i < levels; ++i) xml += level;
  for (int i = 0; i < levels; ++i) xml += "</array>";
  xml += "</dict></plist>\n";
  return xml;
}

// A list nested far deeper than any the app writes, up to 10,000 levels, reads without
// exhausting the stack; what lies below the 32nd level reads as missing, what lies above it as
// written.
TEST(PropertyList, DeepNestingReadsAsMissingBelowTheBound) {
  for (const int levels : {9999, 40}) {
    SCOPED_TRACE(levels);
    const std::optional<QVariant> read = PlistFromBytes(NestedList(levels));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->toMap().value("Top").toString(), "kept");
    QVariant level = read->toMap().value("Deep");
    int depth = 1;  // the dictionary is the first level
    while (level.typeId() == QMetaType::QVariantList) {
      const QVariantList items = level.toList();
      ASSERT_EQ(items.size(), 2);
      EXPECT_EQ(items[0].toString(), "x");
      level = items[1];
      ++depth;
    }
    EXPECT_FALSE(level.isValid());
    EXPECT_EQ(depth, 32);
  }
  // The lists the app writes keep all their levels.
  QVariant nested = QVariantMap{{"leaf", 1}};
  for (int i = 0; i < 8; ++i) nested = QVariantList{nested};
  QVariant back = *PlistFromBytes(PlistToXml(nested));
  for (int i = 0; i < 8; ++i) back = back.toList().value(0);
  EXPECT_EQ(back.toMap().value("leaf").toInt(), 1);
  // However many containers (here 12,000) follow each other.
  QVariantList wide;
  for (int i = 0; i < 6000; ++i) wide.append(QVariantMap{{"n", i}, {"list", QVariantList{i}}});
  const std::optional<QVariant> wideBack = PlistFromBytes(PlistToXml(QVariantMap{{"wide", wide}}));
  ASSERT_TRUE(wideBack.has_value());
  EXPECT_EQ(wideBack->toMap().value("wide").toList().size(), 6000);
}

// Past 10,000 levels a list is refused before libplist parses it (it frees a tree one stack
// frame per level, and a million levels overflow the stack), also where closing tags that
// libplist reads as none (in a comment, a CDATA section, a quoted attribute, a processing
// instruction or a declaration) would make the markup look shallow.
TEST(PropertyList, ListsNestedPastTheBoundAreRefusedUnparsed) {
  const QString path = LibraryFolder() + "/deep.plist";
  ASSERT_TRUE(WriteFileAtomically(path, NestedList(1000000)));
  EXPECT_FALSE(ReadPlist(path).has_value());

  struct Case {
    const char* name;
    QByteArray between;
  };
  const Case cases[] = {
      {"one level past", {}},
      {"closing tags in comments", "<!-- </array> -->"},
      {"closing tags in CDATA", "<string><![CDATA[</array>]]></string>"},
      {"closing tags in quotes", "<array x=\"</array></array>\"/>"},
      {"closing tags in instructions", "<?note </array> ?>"},
      {"closing tags in declarations", "<!DOCTYPE x [ </array> ]>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(PlistFromBytes(NestedList(10000, c.between)).has_value());
  }
  // A level whose tag ends after blanks is a level all the same.
  EXPECT_FALSE(PlistFromBytes(NestedList(10000, {}, "<array \n\t>")).has_value());
  // Nor do containers that share one '>' hide a level: only the last "<array" before "/>" is empty.
  QByteArray shared = "<?xml version=\"1.0\"?><plist><dict><key>k</key>";
  for (int i = 0; i < 10001; ++i) shared += "<array";
  EXPECT_FALSE(PlistFromBytes(shared + QByteArray(64, ' ') + "/></dict></plist>").has_value());
}

// Empty containers ("<array/>", "<dict \n />") are no levels, however many stand in a deep list.
TEST(PropertyList, EmptyContainersAreNoLevels) {
  const std::optional<QVariant> read = PlistFromBytes(NestedList(9999, "<array  />", "<array >"));
  ASSERT_TRUE(read.has_value());
  const QVariantList first = read->toMap().value("Deep").toList();
  ASSERT_EQ(first.size(), 3);
  EXPECT_EQ(first[0].toString(), "x");
  EXPECT_TRUE(first[1].toList().isEmpty());
  EXPECT_EQ(first[2].toList().size(), 3);
  EXPECT_TRUE(PlistFromBytes(NestedList(9999, "<dict \n />")).has_value());
}

// libplist turns a text's entities into characters one at a time, moving the rest of the text
// each time: a list whose texts would take it too long is refused unparsed, however its
// entities are spread, while the same entities in the short texts of an ordinary list read.
// What is priced is the part of a text past kPlistTextBytesReadInAnyNumber, so texts up to that
// length read in any number, even all of them entities.
TEST(PropertyList, TextsTooCostlyToUnescapeAreRefused) {
  const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
  const QByteArray entities = QByteArray("&amp;&lt;&#20320;&gt;").repeated(10000);
  EXPECT_FALSE(PlistFromBytes(head + "<string>" + entities + "</string></plist>").has_value());
  EXPECT_FALSE(PlistFromBytes(head + "<dict><key>" + entities + "</key><true/></dict></plist>").has_value());
  QByteArray split = head + "<array>";
  for (int i = 0; i < 10; ++i) split += "<string>" + entities.left(entities.size() / 4) + "</string>";
  EXPECT_FALSE(PlistFromBytes(split + "</array></plist>").has_value());

  QVariantList texts;
  for (int i = 0; i < 10000; ++i) texts.append(QStringLiteral("<a href=\"x\">Tirranel & Veskor</a>"));
  const std::optional<QVariant> read = PlistFromBytes(PlistToXml(texts));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->toList().size(), 10000);
  EXPECT_EQ(read->toList().last().toString(), QStringLiteral("<a href=\"x\">Tirranel & Veskor</a>"));
  // One text of 30,000 "&" is refused; texts at the length that reads in any number, all of them
  // entities, read however many there are, also when together they cost more than the price.
  EXPECT_FALSE(PlistFromBytes(PlistToXml(QString(30000, QLatin1Char('&')))).has_value());
  const QByteArray atTheBound = "<string>" + QByteArray("&lt;").repeated(kPlistTextBytesReadInAnyNumber / 4) + "</string>";
  const std::optional<QVariant> many = PlistFromBytes(head + "<array>" + atTheBound.repeated(1100) + "</array></plist>");
  ASSERT_TRUE(many.has_value());
  EXPECT_EQ(many->toList().size(), 1100);
  EXPECT_EQ(many->toList().last().toString(), QString(kPlistTextBytesReadInAnyNumber / 4, QLatin1Char('<')));
  // A long text with a few entities reads whole.
  const QString longText = QString(200000, QLatin1Char('v')) + QStringLiteral(" & <b>");
  EXPECT_EQ(PlistFromBytes(PlistToXml(QVariantMap{{"k", longText}}))->toMap().value("k").toString(), longText);
}

// `dicts` dictionaries of `keys` keys ("k0" holds 0, "k1" holds 1, ...) in an array, with
// `between` after every tenth key.
QByteArray DictionariesOfKeys(int dicts, int keys, const QByteArray& between = {}) {
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>";
  for (int d = 0; d < dicts; ++d) {
    xml += "<dict>";
    for (int i = 0; i < keys; ++i) {
      xml += "<key>k" + QByteArray::number(i) + "</key><integer>" + QByteArray::number(i) + "</integer>";
      if (i % 10 == 9) xml += between;
    }
    xml += "</dict>";
  }
  return xml + "</array></plist>\n";
}

// libplist looks each key up among the keys before it in its dictionary: a list whose keys
// would cost more than one dictionary of 1,024 keys, beyond 64 comparisons for each key, all its
// dictionaries together, is refused unparsed. Dictionaries of up to 129 keys cost no more than
// that a key: they read however many there are.
TEST(PropertyList, KeysTooCostlyToLookUpAreRefused) {
  struct Case {
    int dicts;
    int keys;
    bool read;
  };
  const Case cases[] = {
      {1, 1090, true},   {1, 1091, false},
      // Dictionaries each under the bound count together.
      {9, 400, true},    {10, 400, false},
      // 129 keys cost 64 comparisons a key; the app's lists hold dictionaries of up to 74.
      {300, 129, true},  {300, 74, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dicts << " dictionaries of " << c.keys << " keys");
    const std::optional<QVariant> read = PlistFromBytes(DictionariesOfKeys(c.dicts, c.keys));
    ASSERT_EQ(read.has_value(), c.read);
    if (!c.read) continue;
    EXPECT_EQ(read->toList().size(), c.dicts);
    EXPECT_EQ(read->toList().last().toMap().size(), c.keys);
    EXPECT_EQ(read->toList().last().toMap().value(QStringLiteral("k%1").arg(c.keys - 1)).toInt(), c.keys - 1);
  }
}

// Which dictionary a key belongs to is read from the markup only while its tags are written as
// libplist writes them; past a comment, a CDATA section, a quote, an instruction, a declaration or
// a tag with more than its name, keys that libplist puts in one dictionary count together however
// the markup seems to close and open dictionaries between them.
TEST(PropertyList, KeysCountTogetherPastMarkupLibplistReadsOtherwise) {
  struct Case {
    const char* name;
    QByteArray between;
  };
  const Case cases[] = {
      {"a comment", "<!-- </dict><dict> -->"},
      {"a CDATA section", "<key>s</key><string><![CDATA[</dict><dict>]]></string>"},
      {"a quoted attribute", "<key>q</key><dict x=\"</dict><dict>\"/>"},
      {"an empty dictionary with more than blanks before its slash", "<key>e</key><dict x/>"},
      {"an instruction", "<?note </dict><dict> ?>"},
      {"a declaration", "<!DOCTYPE x [ </dict><dict> ]>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // libplist reads all of them into the one dictionary.
    const std::optional<QVariant> few = PlistFromBytes(DictionariesOfKeys(1, 100, c.between));
    ASSERT_TRUE(few.has_value());
    EXPECT_EQ(few->toList().size(), 1);
    EXPECT_EQ(few->toList().value(0).toMap().value("k99").toInt(), 99);
    EXPECT_FALSE(PlistFromBytes(DictionariesOfKeys(1, 2000, c.between)).has_value());
  }
}

TEST(Paths, ServerNamesArePlainNamesInFoldersOfTheirOwn) {
  EXPECT_EQ(ServerFilePath(kAdvertisingFolder, "start.jpg"), LibraryFolder() + "/Advertising/start.jpg");
  EXPECT_EQ(ServerFilePath(kAdvertisingFolder, "Dorvantisdata.sqlite"), LibraryFolder() + "/Advertising/Dorvantisdata.sqlite");
  EXPECT_TRUE(QFileInfo(LibraryFolder() + "/Advertising").isDir());
  for (const char* bad : {"", ".", "..", "../x", "a/b", "/etc/passwd", "a\\b"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ServerFilePath(kAdvertisingFolder, QString::fromUtf8(bad)).has_value());
  }
  EXPECT_FALSE(ServerFilePath(kAdvertisingFolder, QStringLiteral("a") + QChar(0) + "b").has_value());
  // Only the folders kept for server names.
  EXPECT_FALSE(ServerFilePath("", "x.jpg").has_value());
  EXPECT_FALSE(ServerFilePath("..", "x.jpg").has_value());
  EXPECT_FALSE(ServerFilePath("Library", "x.jpg").has_value());

  EXPECT_EQ(ServerTreePath(kPhotosFolder, "Upload/2024/a.jpg"), LibraryFolder() + "/Photos/Upload/2024/a.jpg");
  for (const char* bad : {"", "Upload/../../x", "Upload//a.jpg", "./a.jpg", "Upload/", "/a.jpg", "a\\..\\b"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ServerTreePath(kPhotosFolder, QString::fromUtf8(bad)).has_value());
  }
}

TEST(Paths, LibraryAndItsFilesAreTheOwnersAlone) {
  constexpr auto kGroupOrOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                  QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  // A Library made earlier with wider rights is narrowed too.
  const QString library = HomeFolder() + "/Library";
  ASSERT_TRUE(QDir().mkpath(library));
  ASSERT_TRUE(QFile::setPermissions(library, QFileDevice::Permissions(0x7755)));
  EXPECT_EQ(LibraryFolder(), library);
  EXPECT_EQ(QFile::permissions(library) & kGroupOrOthers, 0);
  EXPECT_TRUE(QFile::permissions(library) & QFileDevice::ExeOwner);

  const QString file = library + "/new.plist";
  ASSERT_TRUE(WritePlist(file, QVariantMap{{"k", 1}}));
  EXPECT_EQ(QFile::permissions(file) & kGroupOrOthers, 0);
  EXPECT_TRUE(QFile::permissions(file) & QFileDevice::WriteOwner);

  const auto photo = ServerTreePath(kPhotosFolder, "Upload/new/a.jpg");
  ASSERT_TRUE(photo);
  EXPECT_EQ(QFile::permissions(library + "/Photos/Upload/new") & kGroupOrOthers, 0);
}
