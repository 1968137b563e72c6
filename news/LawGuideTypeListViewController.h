/*
 * Declares the category list controller, which is the table's data source and delegate as well as
 * the receiver of the category request's reply. The tag constants name a row's subviews, so the
 * cell builder and Mark find them by tag. The setters supply the category number and title that
 * viewDidLoad and the request use.
 */
#pragma once

#include <QPointer>
#include <QVariantList>

#include "api/RequestCatalogue.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class TableView;
}  // namespace platform

// The numbered guide items of one category; an item with a content page opens it.
class LawGuideTypeListViewController : public platform::ViewController,
                                       public GetServiceguideCategoryDelegate,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
 public:
  // Views of a row by tag: title, normal mark, highlight mark, number.
  static constexpr int kTitleTag = 1;
  // Tags 4 and 5 are the two stacked round marks, only one of which is visible at a time.
  static constexpr int kNormalMarkTag = 4;
  static constexpr int kHighlightMarkTag = 5;
  static constexpr int kNumberTag = 6;

  explicit LawGuideTypeListViewController(const QString& nibName = QString());
  ~LawGuideTypeListViewController() override;

  void SetLawGuideType(int categoryId) { fLawGuideTypeInteger_ = categoryId; }
  void SetLawguideTypeTitle(const QString& title) { lawGuideTypeTitle_ = title; }
  void LoadView() override;
  void viewDidLoad() override;
  void createRequest();
  void getServiceguideCategoryFinish(const QVariantMap& reply) override;
  void getServiceguideCategoryError(const platform::Error& error) override;

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

  platform::TableView* FLawGuideTypeListTableView() const;
  const QVariantList& FLawGuideTypeArray() const { return fLawGuideTypeArray_; }
  // The highlighted row, or -1 when no row is highlighted.
  int lastIndex() const { return lastIndex_; }

 private:
  static void Mark(platform::TableViewCell* cell, bool highlighted);

  // The category number sent as the request's param and passed on as text to the content page.
  int fLawGuideTypeInteger_ = 0;
  QString lawGuideTypeTitle_;
  QVariantList fLawGuideTypeArray_;
  int lastIndex_ = -1;
  QPointer<platform::TableView> tableView_;
};
