#include "news/MessageViewController.h"

#include <algorithm>

#include "account/login/UserInformationObject.h"
#include "news/MessageDetailViewController.h"
#include "news/MessageHandleObject.h"
#include "news/MessageTableViewCell.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

namespace {

const char kHeadIdentifier[] = "HeadIDString";
const char kMessageIdentifier[] = "MessageCellID";
constexpr int kHeadHeight = 68;
constexpr int kMessageHeight = 77;
// Rows read ahead of the last one on screen, so a flick finds them there.
constexpr int kAheadRows = 40;
constexpr int kPageRows = 60;

}  // namespace

MessageViewController::MessageViewController(const QString& nibName) : platform::ViewController(nibName) {}

MessageViewController::~MessageViewController() = default;

platform::TableView* MessageViewController::messageTableView() const { return messageTableView_; }

void MessageViewController::LoadView() {
  messageTableView_ = new platform::TableView(QRect(QPoint(0, 0), platform::Device::ScreenSize()), platform::TableViewStyle::Plain);
  platform::SetBackgroundColor(messageTableView_, Qt::white);
  SetView(messageTableView_);
}

QString MessageViewController::Account() const {
  auto app = AppDelegate::Shared();
  return app && app->FUserInformationObject ? app->FUserInformationObject->AccountNumber.value_or(QString()) : QString();
}

void MessageViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("消息中心"));
  messageTableView_->SetSeparatorStyle(platform::TableViewSeparatorStyle::None);
  // Opening reads what the first screen shows; scrolling reads on.
  const int onScreen = (messageTableView_->height() - kHeadHeight + kMessageHeight - 1) / kMessageHeight;
  pager_.Open(Account(), std::max(1, onScreen));
  messageTableView_->SetDataSource(this);
  messageTableView_->SetDelegate(this);
  messageTableView_->ReloadData();
}

int MessageViewController::NumberOfRowsInSection(platform::TableView*, int) { return static_cast<int>(MessageList().size()) + 1; }

int MessageViewController::HeightForRow(platform::TableView*, platform::IndexPath indexPath) {
  return indexPath.row == 0 ? kHeadHeight : kMessageHeight;
}

void MessageViewController::DidScroll(platform::ScrollView*) { ReadAhead(); }

void MessageViewController::ReadAhead() {
  if (!messageTableView_ || !pager_.HasMore()) return;
  const int bottom = messageTableView_->ContentOffset().y() + messageTableView_->height() - kHeadHeight;
  const int lastOnScreen = std::max(0, bottom) / kMessageHeight;
  if (MessageList().size() > lastOnScreen + kAheadRows) return;
  pager_.LoadMore(kPageRows);
  messageTableView_->AppendRows();
}

platform::TableViewCell* MessageViewController::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  if (indexPath.row == 0) {
    platform::TableViewCell* head = table->DequeueReusableCell(QString::fromLatin1(kHeadIdentifier));
    if (!head) {
      head = new platform::TableViewCell(platform::TableViewCellStyle::Default, QString::fromLatin1(kHeadIdentifier));
      head->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
      auto* greeting = new platform::Label(QRect(15, 0, 290, 68));
      greeting->SetFont(platform::SystemFont(16));
      greeting->SetTextColor(QColor(0x30, 0x3c, 0x4c));
      platform::SetTag(greeting, kGreetingTag);
      platform::AddSubview(head->ContentView(), greeting);
    }
    if (auto* greeting = platform::ViewWithTag<platform::Label>(head, kGreetingTag))
      greeting->SetText(QStringLiteral("%1,欢迎回来!").arg(Account()));
    return head;
  }
  auto* cell = dynamic_cast<MessageTableViewCell*>(table->DequeueReusableCell(QString::fromLatin1(kMessageIdentifier)));
  if (!cell) {
    cell = new MessageTableViewCell(QString::fromLatin1(kMessageIdentifier));
    std::weak_ptr<platform::ViewController> self = weak_from_this();
    cell->LongPressed = [this, self](int tag) {
      if (!self.expired()) HandleLongFrom(tag);
    };
  }
  cell->setMessageModel(MessageList().value(indexPath.row - 1));
  platform::SetTag(cell, indexPath.row - 1);
  return cell;
}

void MessageViewController::TellCountChanged() {
  platform::NotificationCenter::Default().Post(QString::fromLatin1(MessageHandleObject::kMessageCountNotification));
  if (auto main = AppDelegate::SharedMainViewController()) main->SetUnreadBadge();
}

void MessageViewController::DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) {
  table->DeselectRow(indexPath, true);
  if (indexPath.row == 0 || indexPath.row > MessageList().size()) return;
  pager_.MarkRead(indexPath.row - 1);
  const MessageModel& model = MessageList()[indexPath.row - 1];
  if (auto* cell = dynamic_cast<MessageTableViewCell*>(table->CellForRow(indexPath))) cell->setMessageModel(model);
  TellCountChanged();
  auto detail = std::make_shared<MessageDetailViewController>(AppDelegate::GetxibFileNameWithName(QStringLiteral("MessageDetailViewController")));
  detail->setMessageModel(model);
  if (auto main = AppDelegate::SharedMainViewController()) main->PushViewController(detail);
}

void MessageViewController::HandleLongFrom(int tag) {
  if (tag < 0 || tag >= MessageList().size()) return;
  currentTag_ = tag;
  (new platform::AlertView(QStringLiteral("删除"), QStringLiteral("你确定要删除这条记录么？"), this,
                           {QStringLiteral("确定"), QStringLiteral("取消")}))
      ->Show();
}

void MessageViewController::ClickedButtonAtIndex(platform::AlertView*, int index) {
  if (index != 0 || currentTag_ < 0 || currentTag_ >= MessageList().size()) return;
  pager_.RemoveAt(currentTag_);
  messageTableView_->ReloadData();
  ReadAhead();
  TellCountChanged();
}
