#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The floors of the house, lowest first. A file includes only from its own floor or below; the
// shell's core is the files directly in shell/ (its subfolders menus/ and main/ are the top).
struct Floor {
  const char* name;
  QStringList sources;    // folders, or "shell/" alone for the files directly inside it
  QStringList forbidden;  // include prefixes from the floors above
};

const QStringList kFeatures = {"account/", "fields/", "business/", "vehicle/", "Reservation/", "news/"};
const QStringList kTop = {"shell/menus/", "shell/main/"};

QStringList Above(std::initializer_list<QStringList> groups) {
  QStringList all;
  for (const QStringList& group : groups) all += group;
  return all;
}

QStringList SourcesOf(const QString& folder) {
  const QString root = QStringLiteral(VO_SOURCE_DIR "/") + folder;
  const bool direct = folder == QLatin1String("shell");
  QStringList files;
  QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, direct ? QDirIterator::NoIteratorFlags : QDirIterator::Subdirectories);
  while (it.hasNext()) files.append(it.next());
  return files;
}

TEST(FloorRuleTest, NoFileIncludesFromAFloorAboveItsOwn) {
  const Floor floors[] = {
      {"platform", {"platform"}, Above({{"api/", "store/", "sim/", "shell/"}, kFeatures})},
      {"services", {"api", "store", "sim"}, Above({{"shell/"}, kFeatures})},
      {"shell's core", {"shell"}, Above({kFeatures, kTop})},
      {"features", kFeatures, kTop},
  };
  const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                   QRegularExpression::MultilineOption);
  int scanned = 0;
  for (const Floor& floor : floors) {
    for (QString folder : floor.sources) {
      folder.remove(QLatin1Char('/'));
      for (const QString& path : SourcesOf(folder)) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        ++scanned;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = include.globalMatch(text); match.hasNext();) {
          const QString included = match.next().captured(1);
          for (const QString& prefix : floor.forbidden) {
            EXPECT_FALSE(included.startsWith(prefix))
                << qPrintable(path) << " (" << floor.name << ") includes " << qPrintable(included);
          }
        }
      }
    }
  }
  // The scan found the tree (a wrong source folder would pass vacuously).
  EXPECT_GT(scanned, 100);
}

}  // namespace
