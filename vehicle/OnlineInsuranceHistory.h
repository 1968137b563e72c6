#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The insurer page's own history of addresses: the page shown is FURLArray[FPagesInteger]. A load
// of an address already listed only moves the index to it; a new address drops every entry after
// the index and becomes the last one. The buttons only ask for the entry to load; the index moves
// when that load starts.
class OnlineInsuranceHistory {
 public:
  // The first page.
  void Start(const QString& address);
  // A load started for the address (the view's request as absolute text); "" changes nothing.
  void DidStartLoad(const QString& address);

  std::optional<QString> BackEntry() const;     // the entry before, unless on the first
  std::optional<QString> ForwardEntry() const;  // the entry after, unless on the last
  std::optional<QString> CurrentEntry() const;

  QStringList FURLArray;
  int FPagesInteger = 0;

 private:
  std::optional<QString> At(int index) const;
};
