#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <map>
#include <set>

namespace {

// The floors of the house, lowest first. A file includes only from its own floor or below; the
// shell's core is shell/, the menus (menus/) and the composition root (app/) are the top.
struct Floor {
  const char* name;
  QStringList sources;    // folders, subfolders included
  QStringList forbidden;  // include prefixes from the floors above
};

const QStringList kFeatures = {"account/", "fields/", "business/", "vehicle/", "reservation/", "news/"};
const QStringList kTop = {"menus/", "app/"};

QStringList Above(std::initializer_list<QStringList> groups) {
  QStringList all;
  for (const QStringList& group : groups) all += group;
  return all;
}

QStringList SourcesOf(const QString& folder) {
  const QString root = QStringLiteral(VO_SOURCE_DIR "/") + folder;
  QStringList files;
  QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files.append(it.next());
  return files;
}

// The quoted include lines of a source file.
QStringList IncludesOf(const QString& path) {
  static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                          QRegularExpression::MultilineOption);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << qPrintable(path);
    return {};
  }
  QStringList includes;
  for (auto match = include.globalMatch(QString::fromUtf8(file.readAll())); match.hasNext();)
    includes.append(match.next().captured(1));
  return includes;
}

// A file's unit, the path from the source folder without the extension: a header and its
// source are one unit ("news/NewsView" for NewsView.h and NewsView.cpp).
QString UnitOf(const QString& path) {
  QString unit = path;
  unit.remove(0, QStringLiteral(VO_SOURCE_DIR "/").size());
  return unit.left(unit.lastIndexOf(QLatin1Char('.')));
}

// Unit -> the units it includes, over the given folders (the whole folder, subfolders too).
std::map<QString, std::set<QString>> IncludeGraph(const QStringList& folders) {
  std::map<QString, std::set<QString>> graph;
  for (QString folder : folders) {
    folder.remove(QLatin1Char('/'));
    const QString root = QStringLiteral(VO_SOURCE_DIR "/") + folder;
    QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString unit = UnitOf(path);
      auto& targets = graph[unit];
      for (const QString& included : IncludesOf(path)) {
        const QString target = included.left(included.lastIndexOf(QLatin1Char('.')));
        if (target != unit) targets.insert(target);
      }
    }
  }
  return graph;
}

QString FolderOf(const QString& unit) { return unit.left(unit.indexOf(QLatin1Char('/')) + 1); }

TEST(FloorRuleTest, NoFileIncludesFromAFloorAboveItsOwn) {
  const Floor floors[] = {
      {"platform", {"platform"}, Above({{"api/", "store/", "sim/", "shell/"}, kFeatures, kTop})},
      {"services", {"api", "store", "sim"}, Above({{"shell/"}, kFeatures, kTop})},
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

// Within the floor of the features some ways are one-way only: the lower side never includes the
// upper, which reaches it through the lower side's own interface, a hook of the shell or a screen
// opened by name.
TEST(FloorRuleTest, OneWayIncludesWithinTheFeatures) {
  struct OneWay {
    const char* lower;  // include prefixes: a folder, or a unit with its dot
    const char* upper;
    const char* how;
  };
  const OneWay rules[] = {
      {"account/", "news/",
       "the news folder reads the user record; the account hands its work over by FeatureHooks and opens its screens "
       "through ScreenDirectory"},
      {"news/MessageHandleObject.", "account/",
       "the message handler, held by the shell's core, asks who is logged in and for the login through FeatureHooks"},
      {"fields/", "business/", "the form fields reach their page through their own DataEditorItemViewOwner"},
      {"news/NewsTitleTableView.", "news/NewsView.", "the category panel tells its holder through NewsTitleSelectDelegate"},
  };
  const auto graph = IncludeGraph(kFeatures);
  int checked = 0;
  for (const OneWay& rule : rules) {
    for (const auto& [unit, targets] : graph) {
      if (!(unit + QLatin1Char('.')).startsWith(QLatin1String(rule.lower))) continue;
      ++checked;
      for (const QString& target : targets) {
        EXPECT_FALSE((target + QLatin1Char('.')).startsWith(QLatin1String(rule.upper)))
            << qPrintable(unit) << " includes " << qPrintable(target) << ": " << rule.how;
      }
    }
  }
  EXPECT_GT(checked, 50);
}

// A feature folder includes another feature folder's files only where it really uses that
// feature's data or work; views and tools several features use live in shell/.
TEST(FloorRuleTest, AFeatureIncludesAnotherFeatureOnlyForItsData) {
  struct Use {
    const char* from;  // a feature folder, or "" for every one
    const char* to;    // an include prefix in another feature folder
    const char* why;
  };
  const Use allowed[] = {
      {"", "account/login/UserInformationObject.", "the logged-in citizen's record"},
      {"business/", "fields/", "the business forms are made of the form fields"},
      {"business/", "account/binding/PhotoCaptureFlow.",
       "the business photo items take their pictures through the real-name photo capture"},
  };
  const auto graph = IncludeGraph(kFeatures);
  std::set<QString> used;
  for (const auto& [unit, targets] : graph) {
    for (const QString& target : targets) {
      const QString folder = FolderOf(target);
      if (!kFeatures.contains(folder) || folder == FolderOf(unit)) continue;
      bool ok = false;
      for (const Use& use : allowed) {
        if ((QLatin1String(use.from).isEmpty() || FolderOf(unit) == QLatin1String(use.from)) &&
            (target + QLatin1Char('.')).startsWith(QLatin1String(use.to))) {
          ok = true;
          used.insert(QString::fromLatin1(use.from) + QLatin1Char('>') + QLatin1String(use.to));
        }
      }
      EXPECT_TRUE(ok) << qPrintable(unit) << " includes " << qPrintable(target)
                      << ": a view or tool several features use belongs in shell/";
    }
  }
  // Every allowance is still needed (a stale one would let a new borrowing through).
  for (const Use& use : allowed) {
    EXPECT_TRUE(used.count(QString::fromLatin1(use.from) + QLatin1Char('>') + QLatin1String(use.to)))
        << use.from << " no longer includes " << use.to << ": strike the allowance";
  }
}

// No two feature folders include each other, and within a folder no two units do: one of the
// two is the lower and reaches the other through its own interface, a hook or a screen by name.
TEST(FloorRuleTest, NoMutualIncludesAmongTheFeatures) {
  // Known and not mended yet; remove a line when its pair is mended (the test then insists).
  const std::set<std::pair<QString, QString>> known = {
      // The my-business road and the screens it pushes; the control centre and its notes page.
      {"business/MyBusinessDetailsViewController", "business/MyBusinessRoad"},
      {"business/MyBusinessRoad", "business/PaymentViewController"},
      {"business/MyBusinessRoad", "business/RefundViewController"},
      {"business/BusinessControlCenter", "business/BusinessNotesViewController"},
  };
  const auto graph = IncludeGraph(kFeatures);
  std::map<QString, std::set<QString>> folders;
  for (const auto& [unit, targets] : graph) {
    for (const QString& target : targets) {
      if (FolderOf(target) != FolderOf(unit)) folders[FolderOf(unit)].insert(FolderOf(target));
    }
  }
  std::set<std::pair<QString, QString>> found;
  auto check = [&](const std::map<QString, std::set<QString>>& edges) {
    for (const auto& [a, targets] : edges) {
      for (const QString& b : targets) {
        if (!(a < b)) continue;
        const auto back = edges.find(b);
        if (back == edges.end() || !back->second.count(a)) continue;
        found.insert({a, b});
        EXPECT_TRUE(known.count({a, b})) << qPrintable(a) << " and " << qPrintable(b) << " include each other";
      }
    }
  };
  check(folders);
  check(graph);
  for (const auto& pair : known) {
    EXPECT_TRUE(found.count(pair)) << qPrintable(pair.first) << " and " << qPrintable(pair.second)
                                   << " no longer include each other: strike them from the known pairs";
  }
  EXPECT_GT(graph.size(), 250u);
}

}  // namespace
