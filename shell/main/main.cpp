#include <QApplication>

// The window and the start sequence come with the application delegate; until then the
// executable only brings the platform up and leaves.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vehicle-office"));
  return 0;
}
