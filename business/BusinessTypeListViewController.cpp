/*
 * Drives both business list pages. When the view loads, it sets the screen title, makes itself the
 * table's source and delegate, shows a loading notice and sends GetType with the subclass's
 * Code(). A successful reply's Data list becomes FArray and the table reloads. Subclasses supply
 * the cells, the taps, the code and the title; the row count comes from FArray.
 */
#include "business/BusinessTypeListViewController.h"

#include "platform/core/Values.h"
#include "platform/ui/Device.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenFeedback.h"

BusinessTypeListViewController::BusinessTypeListViewController(const QString& nibName)
    : ViewController(nibName),
      highlight_(PublicFunction::GetColorWithString(QStringLiteral("#3CA3F7")),
                 PublicFunction::GetColorWithString(QStringLiteral("#4b5866"))) {}

BusinessTypeListViewController::~BusinessTypeListViewController() {
  // Clears the table's callbacks so it cannot reach this object once it is destroyed.
  if (FTableView_) {
    FTableView_->SetDataSource(nullptr);
    FTableView_->SetDelegate(nullptr);
  }
}

void BusinessTypeListViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  // The table covers the main view's area, or the whole screen when there is no main view
  // controller.
  FTableView_ = new platform::TableView(QRect(QPoint(0, 0), size), platform::TableViewStyle::Plain);
  FTableView_->SetSeparatorStyle(platform::TableViewSeparatorStyle::SingleLine);
  platform::SetBackgroundColor(FTableView_, Qt::white);
  SetView(FTableView_);
}

void BusinessTypeListViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(Title());
  FTableView_->SetDataSource(this);
  FTableView_->SetDelegate(this);
  ScreenFeedback::StartLoading(QStringLiteral("正在读取数据..."));
  // Passes this page through shared_from_this as the reply delegate, so the page must already be
  // held by a shared_ptr when its view loads.
  GetType::Send({{QStringLiteral("Code"), Code()}}, std::static_pointer_cast<BusinessTypeListViewController>(shared_from_this()));
}

void BusinessTypeListViewController::GetTypeFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  // A failed reply shows the server's Message and leaves the rows as they were.
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(ScreenFeedback::Text(reply, QStringLiteral("Message")));
    return;
  }
  const QVariant data = reply.value(QStringLiteral("Data"));
  // Data that is not a list (absent, null or an object) is dropped without notice, so a first load
  // leaves the table empty.
  if (data.typeId() != QMetaType::QVariantList) return;
  InitViewWithData(data.toList());
}

// Transport errors end the loading notice the same way before the alert.
void BusinessTypeListViewController::GetTypeError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}

void BusinessTypeListViewController::InitViewWithData(const QVariantList& rows) {
  // Replaces every row at once and reloads; a subclass override runs in place of this.
  FArray = rows;
  FTableView_->ReloadData();
}

int BusinessTypeListViewController::NumberOfRowsInSection(platform::TableView*, int) {
  return static_cast<int>(FArray.size());
}

int BusinessTypeListViewController::HeightForRow(platform::TableView*, platform::IndexPath) { return kRowHeight; }

void BusinessTypeListViewController::Highlight(int row) { highlight_.Move(FTableView_, row, kNameTag); }
