#include "platform/ui/Device.h"

#include <QRegularExpression>

namespace platform {

namespace {

struct DeviceState {
  QString version = QStringLiteral("8.0");
  QSize screen{320, 568};
  double scale = 2.0;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

}  // namespace

QString Device::SystemVersion() { return State().version; }

double Device::SystemVersionNumber() {
  static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+(\\.\\d+)?)"));
  const auto match = leading.match(State().version);
  return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

void Device::SetSystemVersion(const QString& version) { State().version = version; }
QSize Device::ScreenSize() { return State().screen; }
void Device::SetScreenSize(const QSize& size) { State().screen = size; }
double Device::ScreenScale() { return State().scale; }
void Device::SetScreenScale(double scale) { State().scale = scale; }
void Device::Reset() { State() = DeviceState(); }

}  // namespace platform
