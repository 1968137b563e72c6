/*
 * Keeps the insurer page's list of addresses and its current index in step with the loads the web
 * view reports. The screen's buttons only read entries through the optional accessors, and the
 * index moves only when DidStartLoad sees a load begin.
 */
#include "vehicle/OnlineInsuranceHistory.h"

#include "platform/core/Log.h"

void OnlineInsuranceHistory::Start(const QString& address) {
  FURLArray = QStringList{address};
  FPagesInteger = 0;
}

void OnlineInsuranceHistory::DidStartLoad(const QString& address) {
  // indexOf finds the first match, so a listed address moves the index there and the list stays as
  // it is.
  const qsizetype seen = FURLArray.indexOf(address);
  if (seen >= 0) {
    FPagesInteger = static_cast<int>(seen);
    return;
  }
  if (address.isEmpty()) return;
  platform::Log(QStringLiteral("%1    %2").arg(FURLArray.join(QStringLiteral(", "))).arg(FPagesInteger));
  // Example: with [a, b, c] at index 0, a load of d keeps [a], appends d to give [a, d], and sets
  // the index to 1.
  FURLArray = FURLArray.mid(0, FPagesInteger + 1);
  FURLArray.append(address);
  FPagesInteger = static_cast<int>(FURLArray.size()) - 1;
  platform::Log(QStringLiteral("1"));
}

std::optional<QString> OnlineInsuranceHistory::At(int index) const {
  if (index < 0 || index >= FURLArray.size()) return std::nullopt;
  return FURLArray.at(index);
}

std::optional<QString> OnlineInsuranceHistory::BackEntry() const {
  return FPagesInteger > 0 ? At(FPagesInteger - 1) : std::nullopt;
}

std::optional<QString> OnlineInsuranceHistory::ForwardEntry() const { return At(FPagesInteger + 1); }

std::optional<QString> OnlineInsuranceHistory::CurrentEntry() const { return At(FPagesInteger); }
