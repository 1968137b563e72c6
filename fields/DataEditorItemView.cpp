#include "fields/DataEditorItemView.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

const QString DataEditorItemView::kRequiredImage = QStringLiteral("Quenmara_个人中心_星号.png");
const QString DataEditorItemView::kApprovedImage = QStringLiteral("业务办理-审核正确标志.png");
const QString DataEditorItemView::kRejectedImage = QStringLiteral("业务办理-审核错误标志.png");
const QString DataEditorItemView::kChosenImage = QStringLiteral("业务办理-单选-选中.png");
const QString DataEditorItemView::kNotChosenImage = QStringLiteral("业务办理-单选-未选中.png");

DataEditorItemView::DataEditorItemView(const QString& caption, int height, QWidget* parent)
    : View(QRect(0, 0, 320, height), parent),
      caption_(new platform::Label(QRect(10, 0, 88, std::min(height, 44)), this)),
      FSignImageView_(new platform::ImageView(QRect(296, 0, 15, 15), this)),
      FTipLabel_(new platform::Label(QRect(100, height, 200, 18), this)) {
  caption_->SetText(caption);
  caption_->SetFont(platform::SystemFont(14));
  caption_->SetTextColor(QColor(0x3e, 0x3a, 0x39));
  caption_->SetNumberOfLines(2);
  FSignImageView_->hide();
  FTipLabel_->SetFont(platform::SystemFont(11));
  FTipLabel_->SetTextColor(QColor(0xe6, 0x2e, 0x2e));
  FTipLabel_->SetNumberOfLines(0);
  FTipLabel_->hide();
}

DataEditorItemView::~DataEditorItemView() = default;

void DataEditorItemView::InitViewWithViewViewController(DataEditorItemViewOwner* owner,
                                                        platform::ScrollView* scrollView) {
  owner_.Set(owner);
  scrollView_ = scrollView;
}

platform::ScrollView* DataEditorItemView::FormScrollView() const {
  return static_cast<platform::ScrollView*>(scrollView_.data());
}

void DataEditorItemView::SetISRequired(bool required) {
  FIsRequired = required;
  FIsNeedEidt = false;
  if (!required) return;
  SetSignImageViewWithImage(platform::Image::Named(kRequiredImage));
  const QString prefill = Prefill();
  if (!prefill.isEmpty()) ShowPrefill(prefill);
}

void DataEditorItemView::SetTipString(const QString& note, bool approved) {
  FIsNeedEidt = !approved;
  FIsRequired = false;
  if (approved) {
    Lock();
    SetSignImageViewWithImage(platform::Image::Named(kApprovedImage));
    return;
  }
  SetSignImageViewWithImage(platform::Image::Named(kRejectedImage));
  ShowNote(note);
}

void DataEditorItemView::ShowNote(const QString& note) {
  FTipLabel_->SetText(note);
  FTipLabel_->setGeometry(FTipLabel_->x(), height(), FTipLabel_->width(), FTipLabel_->height());
  FTipLabel_->show();
  FTipLabel_->raise();
}

void DataEditorItemView::SetSignImageViewWithImage(const platform::Image& image) {
  FSignImageView_->show();
  FSignImageView_->SetImage(image);
  const QSizeF size = image.Size() * 0.5;
  const double y = MarkRowTop() + (MarkRowHeight() - size.height()) * 0.5;
  FSignImageView_->setGeometry(QRectF(FSignImageView_->x(), y, size.width(), size.height()).toRect());
}

void DataEditorItemView::SetMarkShown(bool shown) { FSignImageView_->setVisible(shown); }

bool DataEditorItemView::Fail(const QString& message, int seconds, QWidget* control) {
  if (auto* responder = dynamic_cast<platform::Responder*>(control)) responder->BecomeFirstResponder();
  ShowMessage(message, seconds);
  return false;
}

void DataEditorItemView::ShowMessage(const QString& message, int seconds) {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMessageErrorWarning(message, seconds);
}

void DataEditorItemView::ScrollToControlAt(double controlY, double controlHeight) {
  auto* owner = Owner();
  if (!owner) return;
  const double screenTerm = (platform::Device::ScreenSize().height() - 280.0) * 0.5;
  const float offset = static_cast<float>(YInScrollView() + controlY + controlHeight * 0.5 - screenTerm);
  owner->SetScrollViewOffset(offset > 0 ? offset : 0);
}

void DataEditorItemView::AskForRelayout() {
  platform::RunLoop::Post(this, [this] {
    if (auto* owner = Owner()) owner->SetMainViewFram(1);
  });
}

void DataEditorItemView::OpenList(double x, double y, double width, double height, const QStringList& rows,
                                  int selectType) {
  auto* owner = Owner();
  if (!owner || !scrollView_) return;
  owner->SetFSelectPlateTypesTableViewFramWithOriginX(x, y, width, height, rows, selectType);
}
