#include "business/MyBusinessViewController.h"

#include "business/BackOfficeTip.h"
#include "business/BusinessControlCenter.h"
#include "business/InputExpressNumberView.h"
#include "shell/MyBusinessButton.h"
#include "business/MyBusinessRoad.h"
#include "business/MyBusinessViewCell.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Values.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/BaseTableView.h"
#include "shell/MainViewController.h"
#include "shell/ScreenFeedback.h"

namespace {
const QColor kBlue(0x3c, 0xa3, 0xf7);
constexpr int kFilterHeight = 50;
}  // namespace

// The paged table: rows, heights and cells come from the screen.
class MyBusinessViewController::ListTable : public BaseTableView {
 public:
  ListTable(const QRect& frame, MyBusinessViewController* owner) : BaseTableView(frame, platform::TableViewStyle::Plain), owner_(owner) {}

  int NumberOfRowsInSection(platform::TableView*, int) override { return static_cast<int>(owner_->Shown().size()); }
  int HeightForRow(platform::TableView*, platform::IndexPath indexPath) override {
    return MyBusinessViewCell::HeightFor(owner_->Shown().value(indexPath.row).toMap());
  }
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override {
    auto* cell = dynamic_cast<MyBusinessViewCell*>(table->DequeueReusableCell(QStringLiteral("MyBusinessCell")));
    if (!cell) {
      cell = new MyBusinessViewCell;
      for (int type = 0; type < MyBusinessViewCell::kButtonCount; ++type) {
        MyBusinessButton* button = cell->Button(type);
        MyBusinessViewController* owner = owner_;
        button->AddAction([owner, button] { owner->CellButtonDwon(button); });
      }
    }
    cell->SetMyBusinessData(owner_->Shown().value(indexPath.row).toMap(), indexPath.row);
    return cell;
  }
  // A tap beside the buttons does nothing.
  void DidSelectRow(platform::TableView*, platform::IndexPath) override {}

 private:
  MyBusinessViewController* owner_;
};

MyBusinessViewController::MyBusinessViewController(const QString& nibName) : platform::ViewController(nibName) {}

MyBusinessViewController::~MyBusinessViewController() {
  overlay_.Close();
  // The business in progress (a modification) ends with the list unless another screen took it.
  if (auto centre = centre_.lock(); centre && centre == BusinessControlCenter::Current()) BusinessControlCenter::BusinessControlCenterdealloc();
}

void MyBusinessViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, QColor(0xf2, 0xf4, 0xf6));
  FNoHandleButton = new platform::Button(QRect(20, 10, 140, 30), root);
  FNoHandleButton->SetTitle(QStringLiteral("待办业务"));
  FAllButton = new platform::Button(QRect(160, 10, 140, 30), root);
  FAllButton->SetTitle(QStringLiteral("全部业务"));
  FMainTableView = new ListTable(QRect(0, kFilterHeight, size.width(), size.height() - kFilterHeight - 49), this);
  FMainTableView->setParent(root);
  FMainTableView->SetSeparatorStyle(platform::TableViewSeparatorStyle::None);
  platform::SetBackgroundColor(FMainTableView, QColor(0xf2, 0xf4, 0xf6));
  SetView(root);
}

void MyBusinessViewController::viewDidLoad() {
  auto self = std::static_pointer_cast<MyBusinessViewController>(shared_from_this());
  platform::NotificationCenter::Default().AddObserver(platform::Guard(self), QString::fromLatin1(MyBusinessRoad::kListNotification),
                                                      [this](const platform::Notification&) { ClearBusinessList(); });
  centre_ = BusinessControlCenter::GetBusinessControlCenter();
  ScreenFeedback::SetTitle(QStringLiteral("我的业务"));
  FNoHandleButton->AddAction([this] { NoHandleButtonDwon(); });
  FAllButton->AddAction([this] { AllButtonDwon(); });
  PaintFilters();
  FMainTableView->SetRefreshDelegate(this);
  ShowList();
  LoadNextData();
}

void MyBusinessViewController::UpDownRefresh(platform::TableView*) {
  platform::Log(QStringLiteral("上拉刷新"));
  LoadNextData();
}

platform::TableViewCell* MyBusinessViewController::CellAt(int row) const { return FMainTableView->CellForRow({0, row}); }

InputExpressNumberView* MyBusinessViewController::ExpressPanel() const {
  return dynamic_cast<InputExpressNumberView*>(overlay_.FTipView.data());
}

void MyBusinessViewController::ClearBusinessList() {
  FAllBusinessArray.clear();
  FNoHandleBusinessArray.clear();
  FAllPageIndex = 0;
  FNoHandlePageIndex = 0;
  ShowList();
  LoadNextData();
}

void MyBusinessViewController::LoadNextData() {
  ScreenFeedback::StartLoading(QStringLiteral("正在请求数据..."));
  GetBusiness::Send({{QStringLiteral("username"), MyBusinessRoad::AccountNumber()},
                     {QStringLiteral("pageIndex"), (LoadTypeBool ? FAllPageIndex : FNoHandlePageIndex) + 1},
                     {QStringLiteral("type"), LoadTypeBool ? QStringLiteral("true") : QStringLiteral("false")},
                     {QStringLiteral("pageSize"), kPageSize}},
                    std::static_pointer_cast<MyBusinessViewController>(shared_from_this()));
}

void MyBusinessViewController::ShowList() {
  const int total = LoadTypeBool ? FAllBusinessIndex : FNoHandleBusinessIndex;
  FMainTableView->data = Shown();
  // Drags load more while the list on show is short of its total, with or without a footer.
  const int pages = LoadTypeBool ? FAllPageIndex : FNoHandlePageIndex;
  FMainTableView->IsMore = pages > 0 && Shown().size() == total;
  FMainTableView->ReloadData();
}

void MyBusinessViewController::OfferFooter() {
  FMainTableView->reloadDataFinish();
  if (platform::Button* more = FMainTableView->MoreButton()) more->SetTitle(QStringLiteral("上拉加载更多"));
}

void MyBusinessViewController::GetBusinessFinish(const QVariantMap& reply) {
  // An answer after the screen's views went (the main screen was cleared) only ends the overlay.
  if (!IsViewLoaded()) {
    ScreenFeedback::EndLoading();
    return;
  }
  ScreenFeedback::EndLoading();
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(ScreenFeedback::Text(reply, QStringLiteral("Message")));
    // Offered again, as after an error: a failed page must not leave the footer spinning.
    FMainTableView->data = Shown();
    OfferFooter();
    return;
  }
  QVariantList& list = LoadTypeBool ? FAllBusinessArray : FNoHandleBusinessArray;
  list += reply.value(QStringLiteral("Data")).toList();
  const int total = platform::IntValue(reply.value(QStringLiteral("Total")));
  (LoadTypeBool ? FAllBusinessIndex : FNoHandleBusinessIndex) = total;
  ++(LoadTypeBool ? FAllPageIndex : FNoHandlePageIndex);
  ShowList();
  if (list.size() != total) {
    OfferFooter();
  } else if (!footerGone_) {
    // Everything of this filter is in: the footer goes for the rest of the screen's life.
    footerGone_ = true;
    FMainTableView->SetTableFooterView(nullptr);
  }
  if (!LoadTypeBool && FNoHandleBusinessArray.isEmpty()) AllButtonDwon();
}

void MyBusinessViewController::GetBusinessError(const platform::Error& error) {
  // An answer after the screen's views went (the main screen was cleared) only ends the overlay.
  if (!IsViewLoaded()) {
    ScreenFeedback::EndLoading();
    return;
  }
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
  FMainTableView->data = Shown();
  OfferFooter();
}

void MyBusinessViewController::PaintFilters() {
  platform::Button* on = LoadTypeBool ? FAllButton : FNoHandleButton;
  platform::Button* off = LoadTypeBool ? FNoHandleButton : FAllButton;
  on->SetBackgroundImage(platform::Image::Named(QStringLiteral("选择按钮-蓝色.png")));
  on->SetTitleColor(Qt::white);
  off->SetBackgroundImage(platform::Image::Named(QStringLiteral("选择按钮-白色.png")));
  off->SetTitleColor(kBlue);
}

void MyBusinessViewController::NoHandleButtonDwon() {
  if (FNoHandleBusinessArray.isEmpty()) return;
  LoadTypeBool = false;
  PaintFilters();
  ShowList();
}

void MyBusinessViewController::AllButtonDwon() {
  LoadTypeBool = true;
  PaintFilters();
  ShowList();
  if (FAllBusinessArray.isEmpty()) LoadNextData();
}

void MyBusinessViewController::CellButtonDwon(MyBusinessButton* button) {
  FSelectIndex = button->Index;
  const QVariantMap record = Shown().value(FSelectIndex).toMap();
  const QString id = platform::TextOf(record.value(QStringLiteral("Id")));
  switch (button->Type) {
    case MyBusinessViewCell::kPay:
      MyBusinessRoad::OpenPayment(platform::TextOf(record.value(QStringLiteral("OrderNumber"))), id);
      break;
    case MyBusinessViewCell::kBackHandle: {
      auto weak = std::weak_ptr<platform::ViewController>(shared_from_this());
      overlay_.Show(new BackOfficeTip([this, weak](int tag) {
        if (weak.lock()) CloseView(tag);
      }));
      break;
    }
    case MyBusinessViewCell::kDetails:
      MyBusinessRoad::OpenDetails(id);
      break;
    case MyBusinessViewCell::kEdit:
      if (auto centre = BusinessControlCenter::GetBusinessControlCenter()) {
        centre_ = centre;
        centre->SetBusinessTitle(platform::TextOf(record.value(QStringLiteral("TypeName"))));
        centre->StarGetAuditDataWitdBusinessID(id);
      }
      break;
    case MyBusinessViewCell::kExpressNumber: {
      auto weak = std::weak_ptr<platform::ViewController>(shared_from_this());
      auto* panel = new InputExpressNumberView;
      overlay_.Show(panel);
      panel->SetBusinessID(id, [this, weak] {
        if (weak.lock()) FillInTheFormOver();
      });
      break;
    }
    default:
      break;
  }
}

void MyBusinessViewController::FillInTheFormOver() { overlay_.Close(); }

void MyBusinessViewController::CloseView(int tag) {
  overlay_.Close();
  if (tag != BackOfficeTip::kConfirmTag) return;
  ScreenFeedback::StartLoading(QStringLiteral("正在请求数据..."));
  PostBackBusiness::Send({{QStringLiteral("id"), Shown().value(FSelectIndex).toMap().value(QStringLiteral("Id"))},
                          {QStringLiteral("userName"), MyBusinessRoad::AccountNumber()}},
                         std::static_pointer_cast<MyBusinessViewController>(shared_from_this()));
}

void MyBusinessViewController::PostBackBusinessFinish(const QVariantMap& reply) {
  if (!ScreenFeedback::Accepted(IsViewLoaded(), reply)) return;
  const QString order = ScreenFeedback::Text(reply, QStringLiteral("OrderNumber"));
  if (!order.isEmpty()) {
    MyBusinessRoad::OpenRefund(order, platform::TextOf(Shown().value(FSelectIndex).toMap().value(QStringLiteral("Id"))));
  } else {
    ClearBusinessList();
  }
}

void MyBusinessViewController::PostBackBusinessError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}
