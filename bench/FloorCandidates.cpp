// The floor window with one more thing the app's start does (VO_FLOOR_CANDIDATE), so the start
// pair's memory and CPU can be told apart piece by piece: "sqlite" (open, create, insert, read),
// "network" (one GET of VO_FLOOR_URL), "regex" (Unicode-property patterns as the validators use),
// "picture-full" / "picture-drawn" (the 1280 x 540 JPEG VO_FLOOR_PICTURE in full or at a 320 x 135
// tile), "start-pictures" (the two start pictures drawn at 320 x 568, read from their scale-1 files as the app does). "none" adds nothing.
#include <sqlite3.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

namespace {

int Candidate(const QString& name, QImage& keep) {
  if (name == QLatin1String("sqlite")) {
    sqlite3* db = nullptr;
    const QByteArray path = qgetenv("VO_FLOOR_FOLDER") + "/floor.sqlite";
    if (sqlite3_open(path.constData(), &db) != SQLITE_OK) return 1;
    sqlite3_exec(db, "create table if not exists T(id INTEGER PRIMARY KEY autoincrement, name nvarchar(20));"
                     "insert into T(name) values('车管所'); select * from T;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  } else if (name == QLatin1String("network")) {
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(qEnvironmentVariable("VO_FLOOR_URL"))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const bool ok = reply->error() == QNetworkReply::NoError;
    delete reply;
    return ok ? 0 : 1;
  } else if (name == QLatin1String("regex")) {
    const QRegularExpression pattern(QStringLiteral("^[\\p{Han}A-Za-z·]{2,20}$"),
                                     QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(QStringLiteral("王小明")).hasMatch() ? 0 : 1;
  } else if (name == QLatin1String("picture-full")) {
    keep = QImage(qEnvironmentVariable("VO_FLOOR_PICTURE"));
  } else if (name == QLatin1String("picture-drawn")) {
    QImageReader reader(qEnvironmentVariable("VO_FLOOR_PICTURE"));
    reader.setScaledSize(QSize(320, 135));
    keep = reader.read();
  } else if (name == QLatin1String("start-pictures")) {
    for (const char* file : {"Default-568h.jpg", "Guide1-568h.jpg"}) {
      QImageReader reader(QStringLiteral(VO_SOURCE_DIR "/resources/files/") + QLatin1String(file));
      keep = reader.read();
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QImage keep;
  if (Candidate(qEnvironmentVariable("VO_FLOOR_CANDIDATE"), keep) != 0) return 1;
  QWidget window;
  window.resize(320, 568);
  QLabel label(QStringLiteral("车管所"), &window);
  label.move(20, 20);
  window.show();
  const QString path = qEnvironmentVariable("VO_FLOOR_FOLDER") + QStringLiteral("/floor.png");
  QTimer::singleShot(0, &window, [&] { QApplication::exit(window.grab().save(path) ? 0 : 1); });
  return QApplication::exec();
}
