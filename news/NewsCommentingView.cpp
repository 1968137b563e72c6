/*
 * Builds and runs what the article page and its comments page share: a header laid out from the
 * top, a comment bar at the foot, and an input panel with no parent that the bar's field carries
 * above the keyboard. Keyboard notices shade the page and move focus from the bar's field to the
 * panel's text view. A tap outside the controls, or Escape in the panel, puts the keyboard away.
 * Sending posts the text with the user's account, broadcasts the article Id when the post succeeds
 * so pages showing that article raise their count, and then passes the answer to the subclass.
 * InitHeader must run before FillHeader, and InitCommentView needs the panel, which the
 * constructor makes.
 */
#include "news/NewsCommentingView.h"

#include <QKeyEvent>

#include "account/login/UserInformationObject.h"
#include "news/NewsReplyForwarder.h"
#include "platform/core/Error.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Values.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

QString NewsCommentingView::SourceText(const NewsModel& news) {
  // Both parts are joined with two spaces, for example "CreateOn  Source". When one part is empty
  // the other is used alone, and when both are empty the result is empty.
  if (!news.CreateOn.isEmpty() && !news.Source.isEmpty()) return news.CreateOn + QStringLiteral("  ") + news.Source;
  return news.CreateOn.isEmpty() ? news.Source : news.CreateOn;
}

// For example, 998 gives "998", while 999 and 1500 both give "999".
QString NewsCommentingView::CountText(int count) { return QString::number(count < kCountCap ? count : kCountCap); }

QString NewsCommentingView::ShownDomain(const platform::Error& error) {
  if (error.domain == QLatin1String("系统出错") || error.domain == QLatin1String("错误提示")) return error.domain;
  return QStringLiteral("系统出错");
}

NewsCommentingView::NewsCommentingView(const QRect& frame, QWidget* parent) : platform::View(frame, parent) {
  platform::SetBackgroundColor(this, Qt::white);
  // The recognizer is kept alive by its parent, this view; ShouldReceiveTouch (as delegate) keeps
  // its taps off the page's controls.
  auto* tap = new platform::TapGestureRecognizer(this, [this](platform::GestureRecognizer*) { TapKeyBoardHideAction(); });
  tap->SetDelegate(this);
  InitNewsCommentView();
  auto& center = platform::NotificationCenter::Default();
  // Guard(this) ties each observer to this view's lifetime; the destructor also removes them
  // explicitly.
  center.AddObserver(platform::Guard(this), platform::Keyboard::kWillShowNotification, [this](const auto&) { KeyBoardWillShow(); });
  center.AddObserver(platform::Guard(this), platform::Keyboard::kWillHideNotification, [this](const auto&) { KeyBoardWillHide(); });
  // The article page and its comments page both show the count: a comment posted on either
  // counts on both.
  center.AddObserver(platform::Guard(this), QString::fromLatin1(kCommentPostedNotification), [this](const platform::Notification& posted) {
    // Only a notice for the same article Id counts. The virtual call runs later, when a notice
    // arrives, so by then the subclass override is in place.
    if (platform::IntValue(posted.userInfo.value(QStringLiteral("Id"))) == newsModel_.Id) CountPostedComment();
  });
}

NewsCommentingView::~NewsCommentingView() {
  // Observers are removed first so no keyboard or post notice reaches a view that is being torn
  // down.
  platform::NotificationCenter::Default().RemoveObserver(this);
  // The panel may be up above the keyboard, held by the keyboard's host, not by this view.
  if (textView_) textView_->ResignFirstResponder();
  if (commentField_) commentField_->ResignFirstResponder();
  // The panel was made without a parent and is lent to the field as its accessory view, so no
  // widget tree owns it and it must be deleted here. QPointer's data() is null if it is already
  // gone.
  delete newsCommentView_.data();
}

platform::Label* NewsCommentingView::Title() const { return title_; }
platform::ImageView* NewsCommentingView::LineImageView() const { return lineImageView_; }
platform::Label* NewsCommentingView::NewsSource() const { return newsSource_; }
QWidget* NewsCommentingView::CommentView() const { return commentView_; }
platform::TextField* NewsCommentingView::CommentField() const { return commentField_; }
platform::Button* NewsCommentingView::CommentButton() const { return commentButton_; }
QWidget* NewsCommentingView::NewsCommentView() const { return newsCommentView_; }
platform::TextView* NewsCommentingView::TextView() const { return textView_; }
platform::Button* NewsCommentingView::SendComment() const { return sendComment_; }
platform::Label* NewsCommentingView::HintLabel() const { return hintLabel_; }

void NewsCommentingView::InitNewsCommentView() {
  // This rect (320 x 120) is fixed and does not follow the page width.
  newsCommentView_ = new platform::View(QRect(0, 0, 320, 120));
  platform::SetBackgroundColor(newsCommentView_, Qt::white);
  sendComment_ = new platform::Button(QRect(244, 86, 60, 31), newsCommentView_);
  sendComment_->SetBackgroundImage(platform::Image::Named(QStringLiteral("commentSubmitBtnBg")));
  sendComment_->AddAction([this] { SendCommentAction(); });
  // The box image and the text view share one rect, and the text view is made second with a
  // transparent background, so the image shows through as its frame.
  auto* box = new platform::ImageView(QRect(18, 18, 285, 58), newsCommentView_);
  box->SetImage(platform::Image::Named(QStringLiteral("newsCommentBigTextBg")));
  textView_ = new platform::TextView(QRect(18, 18, 285, 58), newsCommentView_);
  platform::SetBackgroundColor(textView_, Qt::transparent);
  // The filter sends this text view's key presses to eventFilter below, where Escape is handled.
  textView_->installEventFilter(this);
  hintLabel_ = new platform::Label(QRect(18, 80, 200, 30), newsCommentView_);
  platform::SetTag(hintLabel_, kHintTag);
  hintLabel_->SetText(QStringLiteral("请输入评论内容"));
  hintLabel_->SetTextColor(QColor::fromRgbF(1, 0, 0));
  hintLabel_->SetFont(platform::SystemFont(13));
  hintLabel_->SetTextAlignment(Qt::AlignHCenter);
  // The red hint and the panel both start hidden. SendCommentAction shows the hint on empty text;
  // the panel appears only when the field brings it up above the keyboard.
  hintLabel_->hide();
  newsCommentView_->hide();
}

int NewsCommentingView::InitHeader(const HeaderLook& look) {
  const int w = width();
  // Worked layout: the title covers y 10 to 59, the rule sits at y 65 (59 + 1 + 5), and the source
  // line covers y 66 to 95, so this returns 96. QRect::bottom() is y + height - 1, hence the + 1.
  title_ = new platform::Label(QRect(17, 10, w - 34, 50));
  title_->SetNumberOfLines(2);
  title_->SetTextColor(look.titleColor);
  title_->SetFont(platform::SystemFont(20));
  platform::AddSubview(this, title_);
  lineImageView_ = new platform::ImageView(QRect(17, title_->geometry().bottom() + 1 + 5, w - 34, 1));
  lineImageView_->SetImage(platform::Image::Named(QStringLiteral("newsDetailTitleLine")));
  platform::AddSubview(this, lineImageView_);
  // The rule stays hidden until FillHeader shows it, so an empty page shows no stray line.
  lineImageView_->hide();
  newsSource_ = new platform::Label(QRect(17, lineImageView_->geometry().bottom() + 1, w - 34 - look.sourceWidthCut, 30));
  newsSource_->SetTextColor(look.sourceColor);
  newsSource_->SetFont(platform::SystemFont(15));
  platform::AddSubview(this, newsSource_);
  return newsSource_->geometry().bottom() + 1;
}

void NewsCommentingView::FillHeader(const NewsModel& news) {
  lineImageView_->show();
  // An empty title leaves the title label's text as it was.
  if (!news.Title.isEmpty()) title_->SetText(news.Title);
  newsSource_->SetText(SourceText(news));
}

void NewsCommentingView::InitCommentView(const BarLook& look) {
  // The bar sits look.height + 64 above the bottom of this view; for h = 480 and height 40 its top
  // is y 376.
  commentView_ = new platform::View(QRect(0, height() - look.height - 64, width(), look.height));
  auto* background = new platform::ImageView(QRect(0, 0, width(), look.height), commentView_);
  background->SetImage(platform::Image::Named(QStringLiteral("newsBottomBg.png")));
  // The field is centred in the bar: (40 - 30) / 2 = 5 for the list page's bar, and 10 for the
  // 50-high article bar.
  commentField_ = new platform::TextField(QRect(15, (look.height - 30) / 2, 222, 30), commentView_);
  commentField_->SetPlaceholder(QStringLiteral("我也说两句"));
  commentField_->setFrame(false);
  commentField_->setTextMargins(12, 0, 12, 0);
  commentField_->setStyleSheet(QStringLiteral("background: transparent;"));
  auto* fieldBackground = new platform::ImageView(commentField_->geometry(), commentView_);
  fieldBackground->SetImage(platform::Image::Named(QStringLiteral("newsBottomTextBg")));
  // The field's background is transparent and this image shares its rect, so stacking it under the
  // field makes it show as the field's frame.
  fieldBackground->stackUnder(commentField_);
  // Bringing up the field's keyboard also brings up the panel. KeyBoardWillShow then sees it
  // visible and moves focus into the panel's text view.
  commentField_->SetInputAccessoryView(newsCommentView_);
  // Only with this delegate set does ShouldBeginEditing run and refuse a user who is not logged
  // in.
  if (look.fieldAsksLogin) commentField_->SetDelegate(this);
  // The button starts 5 past the field's right edge: 15 + 222 - 1 + 1 + 5 = 242.
  commentButton_ = new platform::Button(QRect(commentField_->geometry().right() + 1 + 5, (look.height - 30) / 2, 60, 30), commentView_);
  commentButton_->SetBackgroundImage(platform::Image::Named(QString::fromLatin1(look.buttonBackground)));
  commentButton_->SetTitleColor(QColor(107, 195, 243));
  // Title insets 5, 5, 5, 20: the picture's right part holds the icon.
  commentButton_->SetContentAlignment(Qt::AlignCenter);
  commentButton_->setContentsMargins(5, 5, 20, 5);
  platform::AddSubview(this, commentView_);
}

bool NewsCommentingView::ShouldBeginEditing(platform::TextField*) {
  // Returning false keeps the keyboard down; the main controller's login prompt shows instead.
  if (IsLoggedIn()) return true;
  ShowLoginPrompt();
  return false;
}

bool NewsCommentingView::ShouldReceiveTouch(platform::GestureRecognizer*, const platform::Touch& touch) {
  // A touch inside any control of this view is left to that control, so tapping the send or bar
  // button does not first dismiss the keyboard.
  return !platform::IsInControl(touch.view, this);
}

bool NewsCommentingView::eventFilter(QObject* watched, QEvent* event) {
  // The type first: the box is asked about other events while it is being destroyed.
  if (event->type() == QEvent::KeyPress && watched == textView_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      textView_->IsFirstResponder()) {
    TapKeyBoardHideAction();
    // Returning true consumes Escape, so the text view never receives it; what was typed stays.
    return true;
  }
  return platform::View::eventFilter(watched, event);
}

void NewsCommentingView::KeyBoardWillShow() {
  // Only the keyboard of this page's bar: the panel is up once the field holds it.
  if (!newsCommentView_ || !newsCommentView_->isVisible()) return;
  // Half-transparent black shades the page behind the keyboard; KeyBoardWillHide restores white.
  platform::SetBackgroundColor(this, QColor(0, 0, 0, 128));
  // Not from inside the keyboard's own notice: the keyboard is still being put up.
  focusMove_ = platform::RunLoop::Post(this, [this] {
    // Everything is checked again when the posted call runs, because the panel or the text view
    // may be gone or hidden by then.
    if (textView_ && newsCommentView_ && newsCommentView_->isVisible()) textView_->BecomeFirstResponder();
  });
}

void NewsCommentingView::KeyBoardWillHide() { platform::SetBackgroundColor(this, Qt::white); }

void NewsCommentingView::TapKeyBoardHideAction() {
  if (textView_) textView_->ResignFirstResponder();
  // EndEditing also ends the bar's field, which takes its accessory panel down with the keyboard.
  platform::EndEditing(this);
}

void NewsCommentingView::ClearInput() {
  TapKeyBoardHideAction();
  // The text view is emptied after the keyboard is put away. The hint label is left as it is.
  textView_->SetText(QString());
}

void NewsCommentingView::SendCommentAction() {
  const QString text = textView_->Text();
  // Empty text shows the red hint and sends nothing; the next non-empty send hides the hint again.
  if (text.isEmpty()) {
    hintLabel_->show();
    return;
  }
  hintLabel_->hide();
  auto app = AppDelegate::Shared();
  // Without an app, a user object or an account number, an empty user name is sent.
  const QString account = app && app->FUserInformationObject ? app->FUserInformationObject->AccountNumber.value_or(QString()) : QString();
  // The new forwarder replaces postRequest_, so only the latest post stays held here.
  postRequest_ = NewsReplyForwarder::Make(
      this,
      [this](const QVariantMap& reply) {
        // The notice goes out before PostFinished, so this page's count is raised before the
        // subclass clears the input or shows its alert.
        if (platform::BoolValue(reply.value(QStringLiteral("success"))))
          platform::NotificationCenter::Default().Post(QString::fromLatin1(kCommentPostedNotification), this,
                                                       {{QStringLiteral("Id"), newsModel_.Id}});
        PostFinished(reply);
      },
      [this](const platform::Error& error) { PostFailed(error); });
  ArticleComment::Send({{QStringLiteral("param"), QVariantList{QString::number(newsModel_.Id), QStringLiteral("comment")}},
                        {QStringLiteral("Content"), text},
                        {QStringLiteral("UserName"), account}},
                       postRequest_);
}

void NewsCommentingView::ShowAlert(const QString& message) {
  (new platform::AlertView(QStringLiteral("提示"), message, nullptr, {QStringLiteral("确定")}))->Show();
}

bool NewsCommentingView::IsLoggedIn() {
  auto app = AppDelegate::Shared();
  // This is false whenever the app or its user object is missing.
  return app && app->FUserInformationObject && app->FUserInformationObject->GetIsLogin();
}

void NewsCommentingView::ShowLoginPrompt() {
  // Without a main controller, nothing is shown.
  if (auto main = AppDelegate::SharedMainViewController()) main->SetPromptDialogBoxType(LoginPromptView);
}
