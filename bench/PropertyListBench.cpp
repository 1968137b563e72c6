// Reading a 2 MB property list made to be slow against reading a 2 MB list as the app writes
// it: many "<array" sharing one '>' after a long run of blanks, many "<!DOCTYPE" sharing one
// '>', and one text made of entities. A reader whose time grows with the square of its input
// takes minutes on the first; one that looks at each byte a bounded number of times stays
// within a small factor of the ordinary list.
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

// Notifications as the app keeps them, until the list is 2 MB.
QByteArray OrdinaryList() {
  QVariantList records;
  QByteArray xml;
  for (int i = 0; xml.size() < kSize; ++i) {
    for (int j = 0; j < 1000; ++j) {
      records.append(QVariantMap{{"Title", QStringLiteral("年检提醒 %1").arg(i * 1000 + j)},
                                 {"Body", QStringLiteral("您的机动车将于下月到期，请及时预约检验 & 缴费。")},
                                 {"FireDate", 1700000000 + j},
                                 {"Repeat", false}});
    }
    xml = platform::PlistToXml(QVariantMap{{"Notifications", records}, {"Badge", 3}});
  }
  return xml;
}

void BM_PropertyList(benchmark::State& state) {
  const QByteArray ordinary = OrdinaryList();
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
  };
  for (auto _ : state) {
    for (const Hostile& hostile : hostiles) {
      bench::Interleave(
          static_cast<int>(state.range(0)),
          [&] { return bench::TimePerCall(3, [&] { benchmark::DoNotOptimize(platform::PlistFromBytes(hostile.xml)); }); },
          [&] { return bench::TimePerCall(3, [&] { benchmark::DoNotOptimize(platform::PlistFromBytes(ordinary)); }); },
          {{hostile.label, "s", "s"}});
    }
  }
}

}  // namespace

BENCHMARK(BM_PropertyList)->Name("property_list")->Arg(11)->Iterations(1)->Unit(benchmark::kSecond);
