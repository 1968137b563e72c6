#include "platform/ui/Device.h"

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
  // The leading number, "major" or "major.minor", after any blanks; read by hand, as the start
  // asks for it and has no other use for the pattern engine.
  const QString version = State().version.trimmed();
  auto digitsFrom = [&](qsizetype at) {
    while (at < version.size() && version[at] >= QLatin1Char('0') && version[at] <= QLatin1Char('9')) ++at;
    return at;
  };
  qsizetype end = digitsFrom(0);
  if (end == 0) return 0.0;
  if (end < version.size() && version[end] == QLatin1Char('.')) {
    const qsizetype fraction = digitsFrom(end + 1);
    if (fraction > end + 1) end = fraction;
  }
  return version.left(end).toDouble();
}

void Device::SetSystemVersion(const QString& version) { State().version = version; }
QSize Device::ScreenSize() { return State().screen; }
void Device::SetScreenSize(const QSize& size) { State().screen = size; }
double Device::ScreenScale() { return State().scale; }
void Device::SetScreenScale(double scale) { State().scale = scale; }
void Device::Reset() { State() = DeviceState(); }

}  // namespace platform
