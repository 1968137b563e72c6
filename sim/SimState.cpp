#include "sim/SimState.h"

#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QRandomGenerator>

#include "platform/core/Images.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Values.h"
#include "sim/OfficeService.h"

namespace platform {

namespace {

const char* const kDataFiles[] = {"accounts", "binding", "booking", "business", "canned",
                                  "info",     "news",    "startup", "stations"};

// A plain coloured picture standing in for a photo the sample data says was uploaded.
// Encoded once per key and process.
QByteArray SamplePhoto(const QString& key) {
  // The cache is static and shared by every SimState, so the mutex guards it across threads. The
  // hue is qHash(key) modulo 360, so one key gives one colour within a process.
  static QMutex mutex;
  static QHash<QString, QByteArray> encoded;
  QMutexLocker lock(&mutex);
  if (auto it = encoded.constFind(key); it != encoded.constEnd()) return *it;
  QImage image(320, 200, QImage::Format_RGB32);
  const uint hash = qHash(key);
  image.fill(QColor::fromHsv(static_cast<int>(hash % 360), 90, 220));
  return encoded[key] = EncodeJpeg(image, 0.8);
}

}  // namespace

SimState::SimState(const OfficeService& service) : service_(service) {
  // Each file is stored under its bare name. Content that is not a JSON object becomes an empty
  // map. Seed must come after the loop because it reads the accounts, business and news files.
  for (const char* name : kDataFiles) data_.insert(QString::fromLatin1(name), service.LoadData(QStringLiteral("%1.json").arg(QLatin1String(name))).toMap());
  Seed();
}

const QVariantMap& SimState::Data(const QString& name) const {
  // Unknown names get a reference to one static empty map, so callers never need a null check.
  static const QVariantMap empty;
  auto it = data_.constFind(name);
  return it == data_.constEnd() ? empty : it.value();
}

QVariant SimState::Expand(const QVariant& value, const QString& base) {
  switch (value.typeId()) {
    case QMetaType::QString: {
      QString text = value.toString();
      if (!text.contains(QLatin1String("{base}"))) return value;
      return text.replace(QLatin1String("{base}"), base);
    }
    case QMetaType::QVariantMap: {
      QVariantMap map = value.toMap();
      for (auto it = map.begin(); it != map.end(); ++it) it.value() = Expand(it.value(), base);
      return map;
    }
    case QMetaType::QVariantList: {
      QVariantList list = value.toList();
      for (QVariant& item : list) item = Expand(item, base);
      return list;
    }
    default:
      return value;
  }
}

QString SimState::BaseFor(const SimRequest& request) const {
  const QByteArray host = request.Header("Host");
  // Without a Host header the listening address is used. Otherwise the header is taken as sent, so
  // a client that reached "localhost:5000" gets addresses on that host.
  if (host.isEmpty()) return service_.BaseUrl();
  return QStringLiteral("http://") + QString::fromLatin1(host);
}

QVariantMap SimState::Station(int id) const {
  // Only these eight members are copied, and a key the sample lacks is inserted as an invalid
  // QVariant rather than left out.
  static const char* const kPublic[] = {"Id", "Title", "Tel", "Addr", "BusinessHours", "Traffic", "Latitude", "Longitude"};
  for (const QVariant& item : Data(QStringLiteral("stations")).value(QStringLiteral("Stations")).toList()) {
    const QVariantMap station = item.toMap();
    if (IntValue(station.value(QStringLiteral("Id"))) != id) continue;
    QVariantMap row;
    for (const char* key : kPublic) row.insert(QLatin1String(key), station.value(QLatin1String(key)));
    return row;
  }
  return {};
}

QVariantList SimState::Stations(const QVariantList& ids) const {
  QVariantList rows;
  for (const QVariant& id : ids) {
    // Rows keep the order of ids; unknown ids are skipped and repeated ids repeat.
    const QVariantMap row = Station(IntValue(id));
    if (!row.isEmpty()) rows.append(row);
  }
  return rows;
}

QDate SimState::Today() const { return Clock::Now().date(); }

QString SimState::Now() const { return Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

SimState::Account* SimState::FindAccount(const QString& userName) {
  auto it = accounts_.find(userName);
  return it == accounts_.end() ? nullptr : &it.value();
}

SimState::Account& SimState::AddAccount(const QString& userName, const QString& password, const QString& email,
                                        bool active) {
  // operator[] creates the entry when absent, and new ids count up from 10001. An existing account
  // keeps its id and deviceToken but gets the new email, active flag and password.
  Account& account = accounts_[userName];
  if (account.id == 0) account.id = nextAccountId_++;
  account.userName = userName;
  account.email = email;
  account.active = active;
  SetPassword(account, password);
  return account;
}

void SimState::SetPassword(Account& account, const QString& password) {
  // Even the stand-in keeps no password as typed.
  account.passwordSalt = QString::number(QRandomGenerator::global()->generate64(), 16);
  account.passwordHash =
      QCryptographicHash::hash((account.passwordSalt + password).toUtf8(), QCryptographicHash::Sha256);
}

bool SimState::PasswordMatches(const Account& account, const QString& password) {
  // A default Account has an empty hash, which a 32-byte digest never equals, so it matches no
  // password.
  return QCryptographicHash::hash((account.passwordSalt + password).toUtf8(), QCryptographicHash::Sha256) ==
         account.passwordHash;
}

bool SimState::EmailTaken(const QString& email, const QString& exceptUser) const {
  // Only active accounts count, and exceptUser is skipped so a user keeping their own address is
  // not refused. Case is ignored.
  for (const Account& account : accounts_) {
    if (account.active && account.userName != exceptUser && account.email.compare(email, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

QVariantMap* SimState::FindBusiness(int id) {
  for (QVariantMap& business : businesses_) {
    if (IntValue(business.value(QStringLiteral("Id"))) == id) return &business;
  }
  return nullptr;
}

void SimState::AddMessage(const QString& userName, const QString& title, const QString& content) {
  messages_[userName].append(QVariantMap{{QStringLiteral("Title"), title},
                                         {QStringLiteral("Content"), content},
                                         {QStringLiteral("CreateTime"), Now()}});
}

QString SimState::StoreUpload(const QString& userName, const QString& key, const QByteArray& bytes) {
  // The counter is incremented before use. The first upload of user "u1" under key "Photo" is
  // "/Upload/u1/Photo-1.jpg", and no two paths share a number.
  const QString path = QStringLiteral("/Upload/%1/%2-%3.jpg").arg(userName, key).arg(++uploadCount_);
  // The bytes are stored under the lower-cased path while the returned path keeps its case, so
  // Upload finds them however the client cases the URL.
  uploads_.insert(path.toLower(), bytes);
  return path;
}

std::optional<QByteArray> SimState::Upload(const QString& path) const {
  auto it = uploads_.constFind(path.toLower());
  if (it == uploads_.constEnd()) return std::nullopt;
  return it.value();
}

void SimState::Seed() {
  const QVariantMap accounts = Data(QStringLiteral("accounts"));
  validateCode_ = TextOf(accounts.value(QStringLiteral("ValidateCode")));

  // Each key in Photos gets a stored generated photo, replacing any value under that key. Every
  // seeded binding starts at version 1.
  auto seedBinding = [this](const QString& userName, const QVariantMap& sample, Binding& binding) {
    binding.values = sample.value(QStringLiteral("Values")).toMap();
    for (const QVariant& key : sample.value(QStringLiteral("Photos")).toList())
      binding.values.insert(key.toString(), StoreUpload(userName, key.toString(), SamplePhoto(key.toString())));
    binding.state = IntValue(sample.value(QStringLiteral("State")));
    binding.version = 1;
  };

  for (const QVariant& item : accounts.value(QStringLiteral("Accounts")).toList()) {
    const QVariantMap sample = item.toMap();
    const QString userName = TextOf(sample.value(QStringLiteral("UserName")));
    AddAccount(userName, TextOf(sample.value(QStringLiteral("Password"))), TextOf(sample.value(QStringLiteral("Email"))),
               BoolValue(sample.value(QStringLiteral("Active"))));
    if (sample.contains(QStringLiteral("Personal")))
      seedBinding(userName, sample.value(QStringLiteral("Personal")).toMap(), personal_[userName]);
    if (sample.contains(QStringLiteral("Driver")))
      seedBinding(userName, sample.value(QStringLiteral("Driver")).toMap(), driver_[userName]);
    for (const QVariant& vehicle : sample.value(QStringLiteral("Vehicles")).toList()) {
      const QVariantMap map = vehicle.toMap();
      // Vehicles are keyed by Values.PlateNumber, so two samples with one plate seed the same
      // entry and the later values win.
      const QString plate = TextOf(map.value(QStringLiteral("Values")).toMap().value(QStringLiteral("PlateNumber")));
      seedBinding(userName, map, vehicles_[userName][plate]);
    }
    messages_[userName] = sample.value(QStringLiteral("Messages")).toList();
  }

  // Sample businesses carry the photos of their type's materials pages.
  const QVariantMap business = Data(QStringLiteral("business"));
  const QVariantMap configs = business.value(QStringLiteral("Configs")).toMap();
  for (const QVariant& item : business.value(QStringLiteral("SampleBusinesses")).toList()) {
    QVariantMap record = item.toMap();
    QVariantMap values = record.value(QStringLiteral("Values")).toMap();
    const QString userName = TextOf(record.value(QStringLiteral("UserName")));
    // Pages come from Configs under the record's TypeId. Page 0 is skipped, and each key on a
    // later page with no sample value gets a generated photo.
    const QVariantList pages =
        configs.value(TextOf(record.value(QStringLiteral("TypeId")))).toMap().value(QStringLiteral("Pages")).toList();
    for (qsizetype page = 1; page < pages.size(); ++page) {
      for (const QVariant& entry : pages[page].toList()) {
        const QString key = TextOf(entry.toMap().value(QStringLiteral("Key")));
        if (!values.contains(key)) values.insert(key, StoreUpload(userName, key, SamplePhoto(key)));
      }
    }
    record.insert(QStringLiteral("Values"), values);
    businesses_.append(record);
  }

  const QVariantMap comments = Data(QStringLiteral("news")).value(QStringLiteral("Comments")).toMap();
  for (auto it = comments.begin(); it != comments.end(); ++it) {
    // Articles are keyed by id as text, so a non-numeric key becomes article 0.
    const int articleId = it.key().toInt();
    for (const QVariant& item : it.value().toList()) {
      QVariantMap comment = item.toMap();
      comment.insert(QStringLiteral("ArticleId"), articleId);
      // Ids are handed out from 9001 in map order, which sorts keys as text, so article "10" is
      // numbered before article "9".
      comment.insert(QStringLiteral("Id"), NextCommentId());
      comments_[articleId].append(comment);
    }
  }
}

}  // namespace platform
