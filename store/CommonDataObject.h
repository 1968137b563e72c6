#pragma once

#include <QVariantList>

// The express companies the server offers, kept in memory for the run of the app so that the
// list is fetched once. Entries are the company dictionaries of the reply (with "Name").
class CommonDataObject {
 public:
  const QVariantList& FExpressListArray() const { return expressList_; }
  void setFExpressListArray(const QVariantList& list) { expressList_ = list; }
  // Appends in order; neither clears nor removes duplicates.
  void SaveExpressList(const QVariantList& list) { expressList_.append(list); }

 private:
  QVariantList expressList_;
};
