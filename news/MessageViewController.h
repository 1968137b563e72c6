#pragma once

#include <QList>
#include <QPointer>

#include "news/MessageModel.h"
#include "news/MessagePager.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class ScrollView;
class TableView;
}  // namespace platform

// The message centre "消息中心": the logged-in account's stored messages, unread first (the
// oldest unread at the top), then the read ones, newest first, under a greeting row. Opening
// a message marks it read; a long press offers to delete it. Both lower the unread badge.
// Messages are read from the store as the list scrolls towards them (MessagePager), so opening
// costs the same however many the account has kept.
class MessageViewController : public platform::ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public platform::AlertViewDelegate {
 public:
  static constexpr int kGreetingTag = 8888;

  explicit MessageViewController(const QString& nibName = QString());
  ~MessageViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidScroll(platform::ScrollView* scrollView) override;
  // A long press on the message row tagged `tag` (its place in MessageList).
  void HandleLongFrom(int tag);
  void ClickedButtonAtIndex(platform::AlertView* alert, int index) override;

  platform::TableView* messageTableView() const;
  // The messages read from the store so far, in display order.
  const QList<MessageModel>& MessageList() const { return pager_.Messages(); }
  int CurrentTag() const { return currentTag_; }

 private:
  static void TellCountChanged();
  QString Account() const;
  // Reads on until the rows on screen and a margin below them are there.
  void ReadAhead();

  QPointer<platform::TableView> messageTableView_;
  MessagePager pager_;
  int currentTag_ = -1;
};
