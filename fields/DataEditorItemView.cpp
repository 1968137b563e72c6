/*
 * Implements the shared base of form items: a caption at the left, a sign image at the right
 * (required, approved or rejected) and a red note label below the item.
 * InitViewWithViewViewController links the item to the owning page and to the form's scroll view,
 * and scrolling, relayout and drop-down lists are all asked of that owner. Two flags hold the
 * review state: SetISRequired and SetTipString set them, and approval runs Lock. Checks report
 * errors through Fail, which shows the message in the main view controller.
 */
#include "fields/DataEditorItemView.h"

#include <QEvent>
#include <QLineEdit>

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

// The caption is at most 44 tall whatever the item height. The note starts right below the item at
// y equal to the height, and that frame is remembered in noteFrame_.
DataEditorItemView::DataEditorItemView(const QString& caption, int height, QWidget* parent)
    : View(QRect(0, 0, 320, height), parent),
      caption_(new platform::Label(QRect(10, 0, 88, std::min(height, 44)), this)),
      FSignImageView_(new platform::ImageView(QRect(296, 0, 15, 15), this)),
      FTipLabel_(new platform::Label(QRect(100, height, 200, 18), this)),
      noteFrame_(FTipLabel_->geometry()) {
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

// SyncNote may reparent the note to this item's parent, and then Qt's child cleanup would not
// remove it along with this item.
DataEditorItemView::~DataEditorItemView() {
  // A note handed to the parent goes with its field.
  if (FTipLabel_->parentWidget() != this) delete FTipLabel_;
}

void DataEditorItemView::InitViewWithViewViewController(DataEditorItemViewOwner* owner,
                                                        platform::ScrollView* scrollView) {
  owner_.Set(owner);
  scrollView_ = scrollView;
}

platform::ScrollView* DataEditorItemView::FormScrollView() const {
  return static_cast<platform::ScrollView*>(scrollView_.data());
}

// Marking a field required clears the rejected state. A required field shows the required sign and
// any non-empty prefill.
void DataEditorItemView::SetISRequired(bool required) {
  FIsRequired = required;
  FIsNeedEidt = false;
  if (!required) return;
  SetSignImageViewWithImage(platform::Image::Named(kRequiredImage));
  const QString prefill = Prefill();
  if (!prefill.isEmpty()) ShowPrefill(prefill);
}

// Approval locks the field and shows the approved sign. Rejection turns on the edit checks, shows
// the rejected sign and shows the reviewer's note. Both paths clear FIsRequired.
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
  MoveNoteTo(height());
}

void DataEditorItemView::PlaceNote(const QRect& frame) {
  noteFrame_ = frame;
  noteShown_ = true;
  SyncNote();
}

// A placed note moves into the parent so it can hang below the item without being clipped by it.
// Its frame shifts by the item's position: for example, (100,44) in an item at (0,300) lands at
// (100,344).
void DataEditorItemView::SyncNote() {
  if (!noteShown_) return;
  QWidget* host = parentWidget() ? parentWidget() : this;
  if (FTipLabel_->parentWidget() != host) FTipLabel_->setParent(host);
  FTipLabel_->setGeometry(host == this ? noteFrame_ : noteFrame_.translated(pos()));
  // The note follows the item's own hidden state.
  FTipLabel_->setVisible(!isHidden());
  FTipLabel_->raise();
}

bool DataEditorItemView::event(QEvent* event) {
  // The base handles the event first; afterwards moves, parent changes and show or hide keep the
  // note in step with the item.
  const bool handled = View::event(event);
  switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
      SyncNote();
      break;
    default:
      break;
  }
  return handled;
}

void DataEditorItemView::SetSignImageViewWithImage(const platform::Image& image) {
  FSignImageView_->show();
  FSignImageView_->SetImage(image);
  // The image is drawn at half its pixel size and centred vertically in the mark row. For example,
  // 30x30 becomes 15x15, and with a row top of 0 and height 44 it sits at y 14.5 before rounding.
  const QSizeF size = image.Size() * 0.5;
  const double y = MarkRowTop() + (MarkRowHeight() - size.height()) * 0.5;
  FSignImageView_->setGeometry(QRectF(FSignImageView_->x(), y, size.width(), size.height()).toRect());
}

void DataEditorItemView::BoxIn(QWidget* control) {
  // A white box with a border and rounded corners, 1 point larger on every side, sits under the
  // control in the same parent and takes no touches. Line edits get 4-point side margins so their
  // text clears the border.
  auto* box = new platform::View(control->geometry().adjusted(-1, -1, 1, 1), control->parentWidget());
  platform::SetBackgroundColor(box, Qt::white);
  platform::SetBorder(box, 1, QColor(0xd0, 0xd0, 0xd0));
  platform::SetCornerRadius(box, 3);
  platform::SetUserInteractionEnabled(box, false);
  box->stackUnder(control);
  if (auto* line = qobject_cast<QLineEdit*>(control)) line->setTextMargins(4, 0, 4, 0);
}

void DataEditorItemView::SetMarkShown(bool shown) { FSignImageView_->setVisible(shown); }

// Focuses the control when it is a responder, shows the message and returns false, so checks can
// end with return Fail(...).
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
  // Aims to put the control's middle at (screen height − 280)/2. For example, a 568-tall screen
  // gives 144, so an item at 300 with a control at 100 that is 30 tall scrolls to 300+100+15−144 =
  // 271. Offsets below zero clamp to 0.
  const double screenTerm = (platform::Device::ScreenSize().height() - 280.0) * 0.5;
  const float offset = static_cast<float>(YInScrollView() + controlY + controlHeight * 0.5 - screenTerm);
  owner->SetScrollViewOffset(offset > 0 ? offset : 0);
}

void DataEditorItemView::AskForRelayout() {
  // The relayout is posted to the run loop instead of running at once.
  platform::RunLoop::Post(this, [this] {
    if (auto* owner = Owner()) owner->SetMainViewFram(1);
  });
}

void DataEditorItemView::OpenList(double x, double y, double width, double height, const QStringList& rows,
                                  int selectType) {
  auto* owner = Owner();
  // Needs both an owner and a scroll view, so no list opens before InitViewWithViewViewController.
  if (!owner || !scrollView_) return;
  owner->SetFSelectPlateTypesTableViewFramWithOriginX(x, y, width, height, rows, selectType);
}
