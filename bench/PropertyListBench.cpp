// Reading property lists made to be slow against reading lists of the same size as the app
// writes them: many "<array" sharing one '>' after a long run of blanks, many "<!DOCTYPE"
// sharing one '>', one text made of entities, and dictionaries of many keys (libplist looks each
// key up among the ones before it), refused, or the most let through at any length (texts of
// entities as long as a list reads in any number, dictionaries of keys of one hash). A reader
// whose time grows with the square of its input takes minutes on the first; one that looks at
// each byte a bounded number of times stays within a small factor of the ordinary list.
#include <benchmark/benchmark.h>

#include <QVariantList>
#include <QVariantMap>

#include "bench/BenchPairs.h"
#include "platform/core/PropertyList.h"

namespace {

constexpr qsizetype kSize = 2 * 1024 * 1024;

const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";

// `unit` repeated to fill half the size (or all of it without a second half), between head and tail.
QByteArray Repeated(const QByteArray& head, const QByteArray& unit, const QByteArray& rest, const QByteArray& tail) {
  const qsizetype units = (rest.isEmpty() ? kSize : kSize / 2) / unit.size();
  return head + unit.repeated(units) + rest + tail;
}

// Notifications as the app keeps them, `size` bytes of them.
QByteArray OrdinaryList(qsizetype size) {
  const auto records = [](int count) {
    QVariantList list;
    for (int i = 0; i < count; ++i) {
      list.append(QVariantMap{{"Title", QStringLiteral("年检提醒 %1").arg(i)},
                              {"Body", QStringLiteral("您的机动车将于下月到期，请及时预约检验 & 缴费。")},
                              {"FireDate", 1700000000 + i},
                              {"Repeat", false}});
    }
    return platform::PlistToXml(QVariantMap{{"Notifications", list}, {"Badge", 3}});
  };
  const qsizetype perThousand = records(1000).size();
  return records(static_cast<int>(size * 1000 / perThousand));
}

// Texts as long as a list reads in any number, all of them "&amp;", `size` bytes of them in an
// array: what is let through unpriced however many texts there are.
QByteArray TextsAtTheBound(qsizetype size) {
  const QByteArray text = "<string>" + QByteArray("&amp;").repeated(platform::kPlistTextBytesReadInAnyNumber / 5) + "</string>";
  return kHead + "<array>" + text.repeated(size / text.size()) + "</array></plist>";
}

// One dictionary of `keys` keys ("k0", "k1", ...), each holding true.
QByteArray ManyKeys(int keys) {
  QByteArray xml = kHead + "<dict>";
  for (int i = 0; i < keys; ++i) xml += "<key>k" + QByteArray::number(i) + "</key><true/>";
  return xml + "</dict></plist>";
}

// Dictionaries of `keys` keys each, `size` bytes of them in an array. The keys are made of the
// pieces "Aa" and "B@", which libplist's string hash does not tell apart: every key of a
// dictionary lands in one bucket of its table.
QByteArray CollidingKeys(int keys, qsizetype size) {
  QByteArray xml = kHead + "<array>";
  while (xml.size() < size) {
    xml += "<dict>";
    for (int i = 0; i < keys; ++i) {
      xml += "<key>";
      for (int bit = 0; bit < 17; ++bit) xml += (i >> bit & 1) ? "B@" : "Aa";
      xml += "</key><true/>";
    }
    xml += "</dict>";
  }
  return xml + "</array></plist>";
}

// Dictionaries of `keys` keys of `length` bytes each, which differ only in their last bytes,
// `size` bytes of them in an array: each comparison libplist makes runs the whole key.
QByteArray LongKeys(int keys, int length, qsizetype size) {
  QByteArray xml = kHead + "<array>";
  while (xml.size() < size) {
    xml += "<dict>";
    for (int i = 0; i < keys; ++i) {
      const QByteArray tail = QByteArray::number(i);
      xml += "<key>" + QByteArray(length - tail.size(), 'k') + tail + "</key><true/>";
    }
    xml += "</dict>";
  }
  return xml + "</array></plist>";
}

void BM_PropertyList(benchmark::State& state) {
  const QByteArray manyKeys = ManyKeys(100000);
  struct Hostile {
    const char* label;
    QByteArray xml;
  };
  const Hostile hostiles[] = {
      {"PlistFromBytes, 2 MB: \"<array\" x 175k and 1 MB of blanks before one \"/>\" / an ordinary list",
       Repeated(kHead, "<array", QByteArray(kSize / 2, ' '), "/></plist>")},
      {"PlistFromBytes, 2 MB: \"<!DOCTYPE\" x 116k before one '>' / an ordinary list",
       Repeated({}, "<!DOCTYPE", QByteArray(kSize / 2, ' '), "><plist/>")},
      {"PlistFromBytes, 2 MB: one text of 420k entities / an ordinary list",
       Repeated(kHead + "<string>", "&amp;", {}, "</string></plist>")},
      {"PlistFromBytes, 10 MB: texts of 4 KB, 819 entities each, let through / an ordinary list",
       TextsAtTheBound(10 * 1024 * 1024)},
      {"PlistFromBytes, 2.3 MB: one dictionary of 100k keys / an ordinary list", manyKeys},
      {"PlistFromBytes, 10 MB: one dictionary of 450k keys / an ordinary list", ManyKeys(450000)},
      {"PlistFromBytes, 2.3 MB: dictionaries of 1,000 keys of one hash / an ordinary list",
       CollidingKeys(1000, manyKeys.size())},
      // The most that reads however long the list: 64 comparisons a key.
      {"PlistFromBytes, 2.3 MB: dictionaries of 129 keys of one hash, let through / an ordinary list",
       CollidingKeys(129, manyKeys.size())},
      {"PlistFromBytes, 10 MB: dictionaries of 129 keys of 1 KB alike but for their ends, let through / an ordinary list",
       LongKeys(129, 1024, 10 * 1024 * 1024)},
  };
  for (auto _ : state) {
    for (const Hostile& hostile : hostiles) {
      // The same size as the hostile list, within a record.
      const QByteArray ordinary = OrdinaryList(hostile.xml.size());
      bench::Interleave(
          static_cast<int>(state.range(0)),
          [&] { return bench::TimePerCall(3, [&] { benchmark::DoNotOptimize(platform::PlistFromBytes(hostile.xml)); }); },
          // A run where the ordinary list did not read is left out of the figures.
          [&] { return bench::TimeCheckedCalls(3, [&] { return platform::PlistFromBytes(ordinary).has_value(); }); },
          {{hostile.label, "s", "s"}});
    }
  }
}

}  // namespace

BENCHMARK(BM_PropertyList)->Name("property_list")->Arg(11)->Iterations(1)->Unit(benchmark::kSecond);
