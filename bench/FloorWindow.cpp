// The least a Qt Widgets app does to show a window: a phone-sized window with a label, shown,
// grabbed to a PNG once the event loop runs, then quit.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(320, 568);
  QLabel label(QStringLiteral("车管所"), &window);
  label.move(20, 20);
  window.show();
  const QString path = qEnvironmentVariable("VEHICLE_OFFICE_SCREENSHOT", QStringLiteral("floor.png"));
  QTimer::singleShot(0, &window, [&] { QApplication::exit(window.grab().save(path) ? 0 : 1); });
  return QApplication::exec();
}
