#pragma once

#include <QString>
#include <functional>

namespace platform {

// Plain console lines, as the app has always printed them, with secrets masked: values of
// passwords, verification codes, private keys and signatures become "***" whether they stand in
// a query, a form body, JSON or a header line, whatever the key's case and with or without
// underscores between its words; a value is masked whole, blanks included. A line longer than
// 4096 characters is cut.
void Log(const QString& line);
QString MaskSecrets(const QString& text);
// Identity numbers are masked where a line shows a user record or a notification payload.
QString MaskIdentity(const QString& text);
// User rows, replies, forms, request addresses and server paths: identity numbers, the personal
// fields under every key the app and the office's service use for them (names, addresses,
// phones, e-mail, account, device token, licence and file numbers, plate, VIN and frame number,
// engine number, blood type, relation) and the account's photo folder ("/Upload/<account>")
// masked as well.
QString MaskPersonal(const QString& text);
// The first 4096 characters and a note of how many more there were.
QString CutForLog(const QString& text);

// Tests capture the console; nullptr restores stderr.
void SetLogSink(std::function<void(const QString&)> sink);

}  // namespace platform
