#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace platform {
class OfficeService;
}

// A small HTTP client for driving the stand-in the way the app's invokers do.
class SimClient {
 public:
  struct Answer {
    int status = 0;
    QByteArray body;
    QVariantMap json;  // the body as a JSON object, empty otherwise
  };

  explicit SimClient(const platform::OfficeService& service);

  // `target` is the path and query below the stand-in's address, already escaped.
  Answer Get(const QString& target) const;
  Answer PostJson(const QString& target, const QVariantMap& body) const;
  Answer PostForm(const QString& target, const QList<QPair<QString, QString>>& pairs) const;
  // Texts as text parts; images (any bytes) as file parts named after their key plus ".png".
  Answer PostMultipart(const QString& target, const QVariantMap& texts, const QVariantMap& images = {}) const;
  Answer PostEmpty(const QString& target) const;
  // The testers' switch: decides the examination of a binding ("personal", "driver", "vehicle")
  // now, rejecting the groups of the given flags.
  Answer Examine(const QString& userName, const QString& binding, const QStringList& rejectedFlags = {},
                 const QString& plateNumber = {}) const;

  // The testers' switch for businesses: returns a submitted business with the given keys rejected
  // (key -> note; state 6), or makes it payable with an order (state 3; amount in yuan, or the
  // type's fees when negative). The answer carries "StateId" and "OrderNumber".
  Answer ReturnBusiness(int id, const QList<QPair<QString, QString>>& rejected) const;
  Answer MakePayable(int id, double amount = -1) const;

  static QString Escape(const QString& text);

 private:
  Answer Send(const QByteArray& method, const QString& target, const QByteArray& body, const QByteArray& contentType) const;
  QString base_;
};
