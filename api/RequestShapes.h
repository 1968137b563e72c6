#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "api/MethodText.h"
#include "platform/core/Values.h"

// The entry shapes of request classes: each gives an action its static Send(...) with the
// entry's parameters in the entry's order, fills the method text from them and starts the
// request. Values filled into the method text are encoded as one component each.
namespace request_shape {

inline QByteArray Component(const QString& text) { return MethodText::EscapeComponent(text); }

// Send(dictionary, caller): fixed method text, the dictionary as parameters.
template <class Action, class Delegate>
struct Dictionary {
  static void Send(const QVariantMap& parameters, const std::shared_ptr<Delegate>& caller) {
    Action::Start(MethodText(Action::kRow.method), parameters, caller);
  }
};

// Send(caller): fixed method text, no parameters.
template <class Action, class Delegate>
struct NoParameters {
  static void Send(const std::shared_ptr<Delegate>& caller) {
    Action::Start(MethodText(Action::kRow.method), {}, caller);
  }
};

// Send(text, caller): one text (a key, an id) filled into the method text; no parameters.
template <class Action, class Delegate>
struct Text {
  static void Send(const QString& text, const std::shared_ptr<Delegate>& caller) {
    Action::Start(MethodText::Format(Action::kRow.method, {Component(text)}), {}, caller);
  }
};

// Send(dictionary, userName, caller): "?userName=%@".
template <class Action, class Delegate>
struct UserName {
  static void Send(const QVariantMap& parameters, const QString& userName, const std::shared_ptr<Delegate>& caller) {
    Action::Start(MethodText::Format(Action::kRow.method, {Component(userName)}), parameters, caller);
  }
};

// Send(dictionary, userName, caller): "?userName=%@&plateNumber=%@", the plate taken from the
// dictionary's "PlateNumber".
template <class Action, class Delegate>
struct UserNamePlateFromDictionary {
  static void Send(const QVariantMap& parameters, const QString& userName, const std::shared_ptr<Delegate>& caller) {
    const QString plate = platform::TextOf(parameters.value(QStringLiteral("PlateNumber")));
    Action::Start(MethodText::Format(Action::kRow.method, {Component(userName), Component(plate)}), parameters,
                  caller);
  }
};

// Send(dictionary, userName, plateNumber, caller): "?userName=%@&plateNumber=%@".
template <class Action, class Delegate>
struct UserNamePlate {
  static void Send(const QVariantMap& parameters, const QString& userName, const QString& plateNumber,
                   const std::shared_ptr<Delegate>& caller) {
    Action::Start(MethodText::Format(Action::kRow.method, {Component(userName), Component(plateNumber)}),
                  parameters, caller);
  }
};

// Send(dictionary, plateNumber, accountNumber, caller): the account comes second in the entry
// and first in the path ("?userName=%@&plateNumber=%@").
template <class Action, class Delegate>
struct PlateAccount {
  static void Send(const QVariantMap& parameters, const QString& plateNumber, const QString& accountNumber,
                   const std::shared_ptr<Delegate>& caller) {
    Action::Start(MethodText::Format(Action::kRow.method, {Component(accountNumber), Component(plateNumber)}),
                  parameters, caller);
  }
};

// Send(dictionary, userName, businessId, caller): "?userName=%@&id=%@".
template <class Action, class Delegate>
struct UserNameBusinessId {
  static void Send(const QVariantMap& parameters, const QString& userName, const QString& businessId,
                   const std::shared_ptr<Delegate>& caller) {
    Action::Start(MethodText::Format(Action::kRow.method, {Component(userName), Component(businessId)}), parameters,
                  caller);
  }
};

// Send(dictionary, userName, plateNumber, typeId, caller): "?userName=%@&&typeId=%@&&plateNumber=%@"
// filled with user name, type id and plate; without a plate the last pair is left out.
template <class Action, class Delegate>
struct UserNamePlateTypeId {
  static void Send(const QVariantMap& parameters, const QString& userName, const QString& plateNumber,
                   const QString& typeId, const std::shared_ptr<Delegate>& caller) {
    QString format = QString::fromUtf8(Action::kRow.method);
    QList<QByteArray> arguments{Component(userName), Component(typeId)};
    if (plateNumber.isEmpty()) {
      format = WithoutLastPair(format);
    } else {
      arguments.append(Component(plateNumber));
    }
    Action::Start(MethodText::Format(format, arguments), parameters, caller);
  }

  // Cuts the last "%@" together with its name and the "&"s before it.
  static QString WithoutLastPair(const QString& format) {
    qsizetype cut = format.lastIndexOf(QLatin1Char('&'), format.lastIndexOf(QStringLiteral("%@")));
    while (cut > 0 && format.at(cut - 1) == QLatin1Char('&')) --cut;
    return cut < 0 ? format : format.left(cut);
  }
};

// Send(dictionary, plateNumber, caller): the plate fills the method text; the dictionary goes
// on as parameters (the insurer's check).
template <class Action, class Delegate>
struct DictionaryPlate {
  static void Send(const QVariantMap& parameters, const QString& plateNumber, const std::shared_ptr<Delegate>& caller) {
    Action::Start(MethodText::Format(Action::kRow.method, {Component(plateNumber)}), parameters, caller);
  }
};

// Send(dictionary, caller): the dictionary's pairs joined into the method text ("...?%@"); no
// parameters go to the invoker, so the body stays empty.
template <class Action, class Delegate>
struct JoinedIntoPath {
  static void Send(const QVariantMap& parameters, const std::shared_ptr<Delegate>& caller) {
    Action::Start(MethodText::Format(Action::kRow.method, {MethodText::QueryText(parameters)}), {}, caller);
  }
};

// Send(dictionary, caller) for a query by day: a "date" given as a QDate goes out as DateText,
// "yyyy-M-d" in the calendar year (the week-based year is a year off around New Year); a text
// goes as it is.
template <class Action, class Delegate>
struct DictionaryWithDate {
  static QString DateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-M-d")); }

  static void Send(const QVariantMap& parameters, const std::shared_ptr<Delegate>& caller) {
    QVariantMap sent = parameters;
    const QString key = QStringLiteral("date");
    if (sent.value(key).metaType() == QMetaType::fromType<QDate>()) sent.insert(key, DateText(sent.value(key).toDate()));
    Action::Start(MethodText(Action::kRow.method), sent, caller);
  }
};

}  // namespace request_shape
