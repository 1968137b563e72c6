#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace platform {

class OfficeService;
struct SimRequest;

// What the stand-in remembers between requests: accounts, bindings, businesses, bookings,
// comments, messages and uploaded photos, seeded from the sample data of sim/data/.
// Everything lives in memory for the life of one stand-in.
class SimState {
 public:
  struct Account {
    int id = 0;
    QString userName;  // the mobile number
    QString passwordSalt;
    QByteArray passwordHash;
    QString email;
    QString deviceToken;
    bool active = false;  // registered accounts become active with the verification code
  };

  // One examined record: personal information, a driver licence or a vehicle.
  struct Binding {
    QVariantMap values;    // submitted values under the server's keys, photos as paths
    int state = 0;         // 0 not submitted, 1 under examination, 2 rejected, 3 approved, 4 unbound
    int version = 0;       // grows with every change the client must pick up
    int queriesSinceSubmit = 0;
    QVariantMap audit;     // "Is..." flags and "...Note" reasons of the last decision
  };

  explicit SimState(const OfficeService& service);

  // Sample data file (sim/data/<name>.json) as a map; empty when missing.
  const QVariantMap& Data(const QString& name) const;
  // Replaces "{base}" in every text of the value with the stand-in's address.
  static QVariant Expand(const QVariant& value, const QString& base);
  // The address the client reached us at ("http://host:port"), from the Host header.
  QString BaseFor(const SimRequest& request) const;

  // A station of the sample data with the members the station screens read; empty when unknown.
  QVariantMap Station(int id) const;
  QVariantList Stations(const QVariantList& ids) const;

  QDate Today() const;
  QString Now() const;  // "yyyy-MM-dd HH:mm:ss"

  // Accounts
  QString ValidateCode() const { return validateCode_; }
  Account* FindAccount(const QString& userName);
  Account& AddAccount(const QString& userName, const QString& password, const QString& email, bool active);
  static void SetPassword(Account& account, const QString& password);
  static bool PasswordMatches(const Account& account, const QString& password);
  bool EmailTaken(const QString& email, const QString& exceptUser) const;

  // Bindings, per account
  Binding& Personal(const QString& userName) { return personal_[userName]; }
  Binding& Driver(const QString& userName) { return driver_[userName]; }
  QMap<QString, Binding>& Vehicles(const QString& userName) { return vehicles_[userName]; }
  bool HasPersonal(const QString& userName) const { return personal_.contains(userName); }
  bool HasDriver(const QString& userName) const { return driver_.contains(userName); }

  // Businesses and bookings, in creation order
  QList<QVariantMap>& Businesses() { return businesses_; }
  QVariantMap* FindBusiness(int id);
  int NextBusinessId() { return nextBusinessId_++; }
  QList<QVariantMap>& Bookings() { return bookings_; }
  int NextBookingId() { return nextBookingId_++; }

  // News comments by article id, newest first
  QVariantList& Comments(int articleId) { return comments_[articleId]; }
  int NextCommentId() { return nextCommentId_++; }

  // Push messages waiting to be fetched, per account
  QVariantList& PendingMessages(const QString& userName) { return messages_[userName]; }
  void AddMessage(const QString& userName, const QString& title, const QString& content);

  QVariantList& Feedback() { return feedback_; }

  // Uploaded photos: stores the bytes and returns the path below the base address.
  QString StoreUpload(const QString& userName, const QString& key, const QByteArray& bytes);
  std::optional<QByteArray> Upload(const QString& path) const;

 private:
  void Seed();

  const OfficeService& service_;
  QHash<QString, QVariantMap> data_;
  QString validateCode_;
  QMap<QString, Account> accounts_;
  QMap<QString, Binding> personal_;
  QMap<QString, Binding> driver_;
  QMap<QString, QMap<QString, Binding>> vehicles_;
  QList<QVariantMap> businesses_;
  QList<QVariantMap> bookings_;
  QHash<int, QVariantList> comments_;
  QMap<QString, QVariantList> messages_;
  QVariantList feedback_;
  QHash<QString, QByteArray> uploads_;  // lower-case path -> bytes
  int nextBusinessId_ = 1001;
  int nextBookingId_ = 5001;
  int nextCommentId_ = 9001;
  int uploadCount_ = 0;
  int nextAccountId_ = 10001;
};

}  // namespace platform
