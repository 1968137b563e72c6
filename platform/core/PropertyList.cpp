#include "platform/core/PropertyList.h"

#include <plist/plist.h>

#include <QDateTime>
#include <QFileInfo>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/core/Files.h"

namespace platform {

namespace {

// Property-list dates count seconds from 2001-01-01 00:00:00 UTC.
const qint64 kPlistEpochMSecs = QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();

// Lists the app writes nest a few levels; a deeper node reads as missing instead of taking a
// stack frame per level.
constexpr int kMaxDepth = 32;

// libplist parses any depth but frees a tree one stack frame per level (about 50 bytes: some
// 170,000 levels exhaust an 8 MB stack), so a list nested deeper than this is refused before it
// is parsed. JSON the app stores in a list nests at most 1024 levels (Qt's parser refuses more).
constexpr int kMaxNesting = 10000;

bool StartsWith(const char* at, const char* end, std::string_view text) {
  return end - at >= static_cast<qsizetype>(text.size()) && std::memcmp(at, text.data(), text.size()) == 0;
}

// The tag name `name` at `at` ("<array", "</dict"), followed by anything but a name character.
bool IsTag(const char* at, const char* end, std::string_view name) {
  if (!StartsWith(at, end, name)) return false;
  const char* after = at + name.size();
  return after == end ||
         !(std::isalnum(static_cast<unsigned char>(*after)) || (*after != '\0' && std::strchr("_-.:", *after)));
}

// What one '>' ends, worked out once for all the '<' before it: a crafted list can put any
// number of "<array" or "<!DOCTYPE" in front of one '>', and looking from each of them to the
// '>' would take time that grows with the square of the input.
class TagEnd {
 public:
  TagEnd() = default;
  // The first '>' from `from` (a '<') on, or the input's end.
  TagEnd(const char* from, const char* end) : from_(from) {
    gt_ = static_cast<const char*>(std::memchr(from, '>', end - from));
    if (!gt_) gt_ = end;
    if (gt_ < end && gt_[-1] == '/' && gt_ - 1 > from) {
      const char* p = gt_ - 2;
      // `from` holds a '<', so the walk stops there at the latest.
      while (std::isspace(static_cast<unsigned char>(*p))) --p;
      beforeSlash_ = p;
    }
  }

  // Whether the '<' at `at` is ended by this '>' already (or by none at all).
  bool Covers(const char* at) const { return gt_ && at < gt_; }
  const char* Position() const { return gt_; }
  // "<array/>", "<dict />" at `at`: the name (ending at its last letter), blanks, "/>".
  bool EndsEmptyTag(const char* at, std::string_view name) const { return beforeSlash_ == at + name.size() - 1; }
  // Whether a '[' stands between `at` and the '>'. Asked in the prolog only, so found when first asked.
  bool HasBracketAfter(const char* at) {
    if (!bracketSought_) {
      bracketSought_ = true;
      for (const char* p = gt_; p > from_ && !lastBracket_;) {
        if (*--p == '[') lastBracket_ = p;
      }
    }
    return lastBracket_ && lastBracket_ >= at;
  }

 private:
  const char* from_ = nullptr;
  const char* gt_ = nullptr;
  const char* beforeSlash_ = nullptr;
  bool bracketSought_ = false;
  const char* lastBracket_ = nullptr;
};

// libplist looks each key of a dictionary up among the keys before it: one by one up to 500 keys,
// then in a table of 4096 buckets whose string hash is easily made to put every key in one. So a
// dictionary of k keys can cost k(k-1)/2 comparisons: 100,000 keys take seconds, and so do
// 20,000 keys of one hash. What is quadratic is priced, not the length of a list: a list is
// refused before it is parsed when its keys, all its dictionaries counted together, cost more
// than kMaxKeyPairs beyond kPairsPerKey for each key (so one dictionary of up to 1,090 keys
// reads; what is let through costs some milliseconds and then 64 comparisons a key at the worst,
// which grows with the list as reading it does; long keys cost more to compare, but also to
// read). Dictionaries of up to 129 keys cost at most kPairsPerKey a key, so any number of them
// reads: the app's own lists, whose length is the citizen's (a kept reminder is a dictionary of 6
// keys and one of 13, and nothing bounds how many he keeps), and what it ships (the largest
// dictionary, DrivingType.plist, has 74 keys).
constexpr qint64 kMaxKeyPairs = qint64(1024) * 1023 / 2;
constexpr qint64 kPairsPerKey = 64;

// A tag as libplist writes it: "<name>", "</name>" or "<name/>", the name in lower-case letters.
bool IsWrittenTag(const char* at, const char* end) {
  const char* p = at + 1;
  const bool closing = p < end && *p == '/';
  if (closing) ++p;
  const char* const name = p;
  while (p < end && *p >= 'a' && *p <= 'z') ++p;
  if (p == name) return false;
  if (!closing && p < end && *p == '/') ++p;
  return p < end && *p == '>';
}

// The comparisons libplist may make for the keys so far: each key costs the keys before it in
// its dictionary. Which dictionary that is stays known while every tag past the prolog is one as
// libplist writes them: each "<dict>" or "<array>" opens on top of the containers libplist has
// open (below them there can only be ones it skipped in the prolog, where it has none open) and
// each closing tag takes the top one off. Past any other tag (a comment, "<dict x/>", a quote)
// libplist may see containers where the markup seems to have none, so from there on every key
// counts as one of a single dictionary that already holds as many keys as the fullest one still
// open: never less than libplist pays, only more.
class KeyPairs {
 public:
  void Open() {
    if (!pooled_) keys_.push_back(0);
  }
  void Close() {
    if (!pooled_ && keys_.size() > 1) keys_.pop_back();
  }
  void LoseTrack() {
    if (pooled_) return;
    pooled_ = true;
    keys_ = {*std::max_element(keys_.begin(), keys_.end())};
  }
  bool Tracking() const { return !pooled_; }
  // Counts a key; whether the keys so far cost more than their price.
  bool AddKey() {
    pairs_ += keys_.back()++;
    return pairs_ - kPairsPerKey * ++count_ > kMaxKeyPairs;
  }

 private:
  // The keys of each open container, the innermost last; the first counts those outside any.
  std::vector<qint64> keys_{0};
  bool pooled_ = false;
  qint64 pairs_ = 0;
  qint64 count_ = 0;
};

// Whether the dictionaries and arrays of an XML list nest deeper than kMaxNesting or its keys
// cost more than their price, from the markup alone and in one pass: each byte is looked at a
// bounded number of times. Every "<array" and "<dict" counts as a level, wherever it stands. A
// closing tag takes one off only while the markup so far has been plain tags (no comment, CDATA,
// processing instruction or declaration, no quote inside a tag, the prolog aside): those are
// where libplist reads a "</array>" as no closing tag, and past the first of them it could tell
// a depth the parser never sees. Every "<key" counts as a key (see KeyPairs). The lists the app
// writes and ships are plain and their tags as libplist writes them.
bool MarkupCostsTooMuch(const QByteArray& xml) {
  const char* const begin = xml.constData();
  const char* const end = begin + xml.size();
  // The next '>' and the next quote at or after the current '<'.
  TagEnd tagEnd;
  const char* quote = begin;
  int depth = 0;
  KeyPairs keys;
  bool prolog = true;
  bool plain = true;
  for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '<', end - p))); ++p) {
    if (!tagEnd.Covers(p)) tagEnd = TagEnd(p, end);
    const char* const gt = tagEnd.Position();
    while (quote < p || (quote < end && *quote != '"' && *quote != '\'')) ++quote;
    const std::string_view container = IsTag(p, end, "<array") ? "<array" : IsTag(p, end, "<dict") ? "<dict" : "";
    if (!container.empty()) prolog = false;
    if (keys.Tracking() && (!plain || (!prolog && !IsWrittenTag(p, end)))) keys.LoseTrack();
    if (!container.empty()) {
      if (!tagEnd.EndsEmptyTag(p, container)) {
        if (++depth > kMaxNesting) return true;
        keys.Open();
      }
    } else if (IsTag(p, end, "</array") || IsTag(p, end, "</dict")) {
      if (plain && depth > 0) --depth;
      keys.Close();
    } else if (IsTag(p, end, "<key") && keys.AddKey()) {
      return true;
    }
    const bool special = p + 1 < end && (p[1] == '!' || p[1] == '?');
    const bool prologTag = prolog && (StartsWith(p, end, "<?xml") || StartsWith(p, end, "<plist") ||
                                      (StartsWith(p, end, "<!DOCTYPE") && !tagEnd.HasBracketAfter(p)));
    if ((special || quote < gt) && !prologTag) plain = false;
  }
  return false;
}

// libplist turns the entities of a text ("&amp;", "&#20320;") into characters one at a time and
// moves the rest of the text along for each: k entities in a text of n bytes cost k * n. As with
// keys, what is quadratic is priced, not the length of a list: a text's first
// kPlistTextBytesReadInAnyNumber bytes are free, so it costs k * (n - 4096) against the price,
// and a list whose texts cost more than kMaxUnescapeWork together (some tens of milliseconds) is
// refused before it is parsed. What is let through costs at most 4096 bytes moved for each
// entity (each takes 4 bytes or more) beyond that, which grows with the list as reading it does.
// Nothing bounds how many reminders a citizen keeps, so no total would do: the app writes an
// entity only for a "&", "<" or ">" in a text, and keeps each text of a reminder short enough to
// be free, however many "&" it holds.
constexpr qint64 kMaxUnescapeWork = qint64(1) << 32;

// Counted between one '<' and the next, which holds every text libplist unescapes (after the
// tag's '>'; its entities counted with the text's): one pass.
bool UnescapingCostsTooMuch(const QByteArray& xml) {
  const char* const end = xml.constData() + xml.size();
  qint64 work = 0;
  for (const char* from = xml.constData(); from < end;) {
    const char* next = static_cast<const char*>(std::memchr(from, '<', end - from));
    if (!next) next = end;
    const char* text = next - from > kPlistTextBytesReadInAnyNumber
                           ? static_cast<const char*>(std::memchr(from, '>', next - from))
                           : nullptr;
    const qint64 priced = (next - (text ? text + 1 : from)) - kPlistTextBytesReadInAnyNumber;
    if (priced > 0) {
      qint64 entities = 0;
      for (const char* a = from; (a = static_cast<const char*>(std::memchr(a, '&', next - a))); ++a) ++entities;
      if (entities > 0) {
        if (priced > (kMaxUnescapeWork - work) / entities) return true;
        work += entities * priced;
      }
    }
    from = next + 1;
  }
  return false;
}

QVariant ToVariant(plist_t node, int depth = 0) {
  const plist_type type = plist_get_node_type(node);
  if (depth >= kMaxDepth && (type == PLIST_DICT || type == PLIST_ARRAY)) return QVariant();
  switch (type) {
    case PLIST_DICT: {
      QVariantMap map;
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, it, &key, &value);
        if (!key) break;
        map.insert(QString::fromUtf8(key), ToVariant(value, depth + 1));
        std::free(key);
      }
      std::free(it);
      return map;
    }
    case PLIST_ARRAY: {
      QVariantList list;
      const uint32_t n = plist_array_get_size(node);
      for (uint32_t i = 0; i < n; ++i) list.append(ToVariant(plist_array_get_item(node, i), depth + 1));
      return list;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
      char* text = nullptr;
      if (type == PLIST_KEY) {
        plist_get_key_val(node, &text);
      } else {
        plist_get_string_val(node, &text);
      }
      QString s = QString::fromUtf8(text ? text : "");
      std::free(text);
      return s;
    }
    case PLIST_UINT: {
      uint64_t v = 0;
      plist_get_uint_val(node, &v);
      return static_cast<qint64>(v);
    }
    case PLIST_REAL: {
      double v = 0;
      plist_get_real_val(node, &v);
      return v;
    }
    case PLIST_BOOLEAN: {
      uint8_t v = 0;
      plist_get_bool_val(node, &v);
      return v != 0;
    }
    case PLIST_DATE: {
      int32_t sec = 0;
      int32_t usec = 0;
      plist_get_date_val(node, &sec, &usec);
      return QDateTime::fromMSecsSinceEpoch(kPlistEpochMSecs + qint64(sec) * 1000 + usec / 1000, QTimeZone::utc());
    }
    case PLIST_DATA: {
      char* bytes = nullptr;
      uint64_t length = 0;
      plist_get_data_val(node, &bytes, &length);
      QByteArray data(bytes, static_cast<qsizetype>(length));
      std::free(bytes);
      return data;
    }
    default:
      return QVariant();
  }
}

plist_t FromVariant(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QVariantMap: {
      plist_t dict = plist_new_dict();
      const QVariantMap map = value.toMap();
      for (auto it = map.begin(); it != map.end(); ++it) {
        plist_dict_set_item(dict, it.key().toUtf8().constData(), FromVariant(it.value()));
      }
      return dict;
    }
    case QMetaType::QVariantHash: {
      QVariantMap map;
      const QVariantHash hash = value.toHash();
      for (auto it = hash.begin(); it != hash.end(); ++it) map.insert(it.key(), it.value());
      return FromVariant(map);
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
      plist_t array = plist_new_array();
      for (const QVariant& item : value.toList()) plist_array_append_item(array, FromVariant(item));
      return array;
    }
    case QMetaType::Bool:
      return plist_new_bool(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
      return plist_new_uint(static_cast<uint64_t>(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
      return plist_new_real(value.toDouble());
    case QMetaType::QDateTime: {
      const qint64 ms = value.toDateTime().toMSecsSinceEpoch() - kPlistEpochMSecs;
      qint64 sec = ms / 1000;
      qint64 rem = ms % 1000;
      if (rem < 0) {
        rem += 1000;
        sec -= 1;
      }
      return plist_new_date(static_cast<int32_t>(sec), static_cast<int32_t>(rem * 1000));
    }
    case QMetaType::QByteArray: {
      const QByteArray bytes = value.toByteArray();
      return plist_new_data(bytes.constData(), static_cast<uint64_t>(bytes.size()));
    }
    default:
      return plist_new_string(value.toString().toUtf8().constData());
  }
}

}  // namespace

std::optional<QVariant> PlistFromBytes(const QByteArray& bytes) {
  // Only XML: the binary reader of libplist aborts the process on some malformed strings, and
  // every list the app reads is one it wrote (or shipped) as XML. XML never holds a NUL; libplist
  // would keep one inside a string and then abort when the string is read.
  if (bytes.isEmpty() || bytes.size() > std::numeric_limits<uint32_t>::max() || bytes.contains('\0') ||
      plist_is_binary(bytes.constData(), static_cast<uint32_t>(bytes.size()))) {
    return std::nullopt;
  }
  if (MarkupCostsTooMuch(bytes) || UnescapingCostsTooMuch(bytes)) return std::nullopt;
  plist_t root = nullptr;
  plist_from_xml(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
  if (!root) return std::nullopt;
  QVariant value = ToVariant(root);
  plist_free(root);
  return value;
}

QByteArray PlistToXml(const QVariant& value) {
  plist_t root = FromVariant(value);
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root, &xml, &length);
  QByteArray bytes(xml, static_cast<qsizetype>(length));
  plist_to_xml_free(xml);
  plist_free(root);
  return bytes;
}

std::optional<QVariant> ReadPlist(const QString& path) {
  const auto bytes = ReadFile(path);
  if (!bytes) return std::nullopt;
  return PlistFromBytes(*bytes);
}

KeptPlist ReadKeptPlist(const QString& path, QMetaType::Type rootType) {
  if (const auto bytes = ReadFile(path)) {
    std::optional<QVariant> value = PlistFromBytes(*bytes);
    if (value && value->typeId() == rootType) return {std::move(value), false};
  } else if (!QFileInfo::exists(path)) {
    return {};
  }
  SetAsideUnreadable(path);
  return {std::nullopt, true};
}

bool WritePlist(const QString& path, const QVariant& value) { return WriteFileAtomically(path, PlistToXml(value)); }

}  // namespace platform
