#include "platform/core/PropertyList.h"

#include <plist/plist.h>

#include <QDateTime>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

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

// "<array/>", "<dict />": an empty container, no level.
bool IsEmptyTag(const char* at, const char* tagEnd) {
  const char* p = tagEnd;
  if (p == at || *(p - 1) != '/') return false;
  for (p -= 2; p > at && std::isspace(static_cast<unsigned char>(*p)); --p) {
  }
  return StartsWith(at, tagEnd, "<array") ? p == at + 5 : p == at + 4;
}

// Whether the dictionaries and arrays of an XML list nest deeper than kMaxNesting, from the
// markup alone and in one pass. Every "<array" and "<dict" counts as a level, wherever it
// stands. A closing tag takes one off only while the markup so far has been plain tags (no
// comment, CDATA, processing instruction or declaration, no quote inside a tag, the prolog
// aside): those are where libplist reads a "</array>" as no closing tag, and past the first of
// them it could tell a depth the parser never sees. The lists the app writes and ships are plain.
bool NestsTooDeep(const QByteArray& xml) {
  const char* const begin = xml.constData();
  const char* const end = begin + xml.size();
  // The next '>' and the next quote at or after the current '<', kept so that the pass stays
  // linear however many '<' share one '>'.
  const char* gt = begin;
  const char* quote = begin;
  int depth = 0;
  bool prolog = true;
  bool plain = true;
  for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '<', end - p))); ++p) {
    if (gt <= p) {
      gt = static_cast<const char*>(std::memchr(p, '>', end - p));
      if (!gt) gt = end;
    }
    while (quote < p || (quote < end && *quote != '"' && *quote != '\'')) ++quote;
    if (IsTag(p, end, "<array") || IsTag(p, end, "<dict")) {
      prolog = false;
      if (!(gt < end && IsEmptyTag(p, gt)) && ++depth > kMaxNesting) return true;
    } else if (plain && (IsTag(p, end, "</array") || IsTag(p, end, "</dict"))) {
      if (depth > 0) --depth;
    }
    const bool special = p + 1 < end && (p[1] == '!' || p[1] == '?');
    const bool prologTag = prolog && (StartsWith(p, end, "<?xml") || StartsWith(p, end, "<plist") ||
                                      (StartsWith(p, end, "<!DOCTYPE") && !std::memchr(p, '[', gt - p)));
    if ((special || quote < gt) && !prologTag) plain = false;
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
  if (NestsTooDeep(bytes)) return std::nullopt;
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

bool WritePlist(const QString& path, const QVariant& value) { return WriteFileAtomically(path, PlistToXml(value)); }

}  // namespace platform
