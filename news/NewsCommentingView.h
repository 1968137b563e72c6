#pragma once

#include <QPointer>
#include <memory>

#include "news/NewsModel.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
class Label;
class TextField;
class TextView;
struct Error;
}  // namespace platform
class NewsReplyForwarder;

// What the article page and the comments page share: the header (title, rule, "CreateOn  Source"),
// the comment bar at the foot, the input panel shown above the keyboard (a text view, the send
// button and the red "请输入评论内容" hint), the shade while the keyboard is up, and the comment
// post. The two pages differ in data: header colours and widths, the bar's height and button,
// and whether the bar's field asks for a login.
class NewsCommentingView : public platform::View,
                           public platform::TextFieldDelegate,
                           public platform::GestureRecognizerDelegate {
 public:
  static constexpr int kHintTag = 9999;
  static constexpr int kCountCap = 999;
  // Posted when the office has taken a comment; "Id" is the article's.
  static constexpr char kCommentPostedNotification[] = "NewsCommentPosted";

  // The header line under the title: "CreateOn", "Source" or "CreateOn  Source".
  static QString SourceText(const NewsModel& news);
  // A comment count as shown: the number below 999, else "999".
  static QString CountText(int count);
  // What an alert shows of a failed request: the error's domain when it is one of the app's
  // own display texts ("系统出错", "错误提示"), else "系统出错" (a JSON reader's error, say).
  static QString ShownDomain(const platform::Error& error);

  ~NewsCommentingView() override;

  void TapKeyBoardHideAction();
  void SendCommentAction();
  void KeyBoardWillShow();
  void KeyBoardWillHide();
  bool ShouldBeginEditing(platform::TextField* field) override;
  // The tap that puts the keyboard away leaves the bar's controls their own taps.
  bool ShouldReceiveTouch(platform::GestureRecognizer* recognizer, const platform::Touch& touch) override;
  // Escape in the panel's box puts the panel away, keeping what was typed.
  bool eventFilter(QObject* watched, QEvent* event) override;

  const NewsModel& newsModel() const { return newsModel_; }
  platform::Label* Title() const;
  platform::ImageView* LineImageView() const;
  platform::Label* NewsSource() const;
  QWidget* CommentView() const;
  platform::TextField* CommentField() const;
  platform::Button* CommentButton() const;
  QWidget* NewsCommentView() const;
  platform::TextView* TextView() const;
  platform::Button* SendComment() const;
  platform::Label* HintLabel() const;

 protected:
  struct HeaderLook {
    QColor titleColor;
    QColor sourceColor;
    int sourceWidthCut;  // room kept right of the source line
  };
  struct BarLook {
    int height;
    const char* buttonBackground;
    bool fieldAsksLogin;
  };

  explicit NewsCommentingView(const QRect& frame, QWidget* parent = nullptr);

  void InitNewsCommentView();
  // Title, rule and source line from the top; answers the bottom of the source line.
  int InitHeader(const HeaderLook& look);
  // Shows the rule, the title (when not empty) and the source line of `news`.
  void FillHeader(const NewsModel& news);
  void InitCommentView(const BarLook& look);
  // The answers of a posted comment.
  virtual void PostFinished(const QVariantMap& reply) = 0;
  virtual void PostFailed(const platform::Error& error) = 0;
  // A comment on this article was taken (from this page or the other): the count shown grows by
  // one, since the article record it came from was read before.
  virtual void CountPostedComment() {}
  // Ends editing and empties the text view.
  void ClearInput();
  static void ShowAlert(const QString& message);
  static bool IsLoggedIn();
  static void ShowLoginPrompt();

  NewsModel newsModel_;

 private:
  QPointer<platform::Label> title_;
  QPointer<platform::ImageView> lineImageView_;
  QPointer<platform::Label> newsSource_;
  QPointer<QWidget> commentView_;
  QPointer<platform::TextField> commentField_;
  QPointer<platform::Button> commentButton_;
  QPointer<QWidget> newsCommentView_;
  QPointer<platform::TextView> textView_;
  QPointer<platform::Button> sendComment_;
  QPointer<platform::Label> hintLabel_;
  std::shared_ptr<NewsReplyForwarder> postRequest_;
  platform::Timer focusMove_;
};
