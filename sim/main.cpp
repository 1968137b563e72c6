#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>

#include "platform/core/Values.h"
#include "sim/OfficeService.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("vehicle-office-sim"));
  QCommandLineParser parser;
  parser.addHelpOption();
  QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free port)."),
                                QStringLiteral("N"), QStringLiteral("0"));
  QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Folder of the sample data."),
                                QStringLiteral("DIR"));
  parser.addOption(portOption);
  parser.addOption(dataOption);
  parser.process(app);

  platform::OfficeService service(parser.value(dataOption));
  const quint16 port = service.Listen(static_cast<quint16>(parser.value(portOption).toUInt()));
  // A returned port of 0 is taken as failure to listen, and the program exits with 1.
  if (port == 0) {
    std::fprintf(stderr, "vehicle-office-sim: cannot listen on port %s\n", qPrintable(parser.value(portOption)));
    return 1;
  }
  std::printf("vehicle-office-sim listening on %s\n", qPrintable(service.BaseUrl()));
  // Registration needs the verification code that a text message would have brought.
  const QVariantMap accounts = service.LoadData(QStringLiteral("accounts.json")).toMap();
  std::printf("registration verification code: %s\n", qPrintable(platform::TextOf(accounts.value(QStringLiteral("ValidateCode")))));
  QStringList names;
  for (const QVariant& account : accounts.value(QStringLiteral("Accounts")).toList())
    names.append(platform::TextOf(account.toMap().value(QStringLiteral("UserName"))));
  std::printf("sample accounts: %s (passwords in %s/accounts.json)\n", qPrintable(names.join(QStringLiteral(", "))),
              qPrintable(service.DataDir()));
  // Flushed so that a program reading the piped output sees these lines before the event loop
  // blocks.
  std::fflush(stdout);
  return app.exec();
}
