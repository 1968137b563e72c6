#pragma once

#include <QPointer>
#include <QString>

#include "fields/DataEditorItemViewOwner.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {
class Image;
class ImageView;
class Label;
class ScrollView;
}  // namespace platform

// One field of a business application form. The page makes it, sets it up once (a new
// application: required or optional; a returned business: the stored value and the examiner's
// verdict), asks CheckSpecification when the user moves on and then reads GetEditContent.
//
// Marks: the star of a required field, the tick of an approved one, the cross of a rejected
// one, drawn at half the image's size and centred on the field's row. A rejected field shows
// the examiner's note just below its bottom edge, in the gap the page leaves between fields.
class DataEditorItemView : public platform::View {
 public:
  static const QString kRequiredImage;
  static const QString kApprovedImage;
  static const QString kRejectedImage;
  static const QString kChosenImage;
  static const QString kNotChosenImage;

  // Layout in code stands for the nib: a field 320 points wide, `height` high, its caption
  // at the left, the mark at x 296.
  DataEditorItemView(const QString& caption, int height, QWidget* parent = nullptr);
  ~DataEditorItemView() override;

  void InitViewWithViewViewController(DataEditorItemViewOwner* owner, platform::ScrollView* scrollView);

  virtual void SetISRequired(bool required);
  virtual void SetEditContent(const QString& text) {}
  // The examiner's verdict: approved locks the field with a tick; rejected shows the cross and
  // the note.
  virtual void SetTipString(const QString& note, bool approved);
  virtual void SetSignImageViewWithImage(const platform::Image& image);
  virtual bool CheckSpecification() { return true; }
  virtual QString GetEditContent() const { return QString(); }

  platform::ImageView* FSignImageView() const { return FSignImageView_; }
  platform::Label* FTipLabel() const { return FTipLabel_; }
  // Where the examiner's note lies in this view's coordinates; it may lie below the bottom edge.
  QRect NoteFrame() const { return noteFrame_; }
  platform::Label* CaptionLabel() const { return caption_; }
  bool IsRequired() const { return FIsRequired; }
  bool IsNeedEidt() const { return FIsNeedEidt; }

 protected:
  // The logged-in user's value a required field shows at first; none by default.
  virtual QString Prefill() const { return QString(); }
  virtual void ShowPrefill(const QString& text) {}
  // Approval locks the member's own controls.
  virtual void Lock() {}
  // The row the mark is centred on, in this view's coordinates (the whole field by default).
  virtual int MarkRowTop() const { return 0; }
  virtual int MarkRowHeight() const { return height(); }
  // Rejected: where the note goes (on the field's bottom edge by default; the field keeps its
  // height).
  virtual void ShowNote(const QString& note);

  void SetMarkShown(bool shown);
  // Shows the note at this frame of the view. A widget cannot draw outside itself, so a note
  // below the field is held by the field's parent and follows the field.
  void PlaceNote(const QRect& frame);
  void MoveNoteTo(int y) { PlaceNote(QRect(noteFrame_.x(), y, noteFrame_.width(), noteFrame_.height())); }
  bool event(QEvent* event) override;
  // A failed check: focus on `control` (none: nothing takes the focus), the message for
  // `seconds`, answer false.
  bool Fail(const QString& message, int seconds = 2, QWidget* control = nullptr);
  // A short message through the main view controller.
  static void ShowMessage(const QString& message, int seconds = 2);
  // Scrolls the form so the centre of a control at `controlY` (in this view) with this height
  // rests (screen height - 280) / 2 below the top of the visible form.
  void ScrollToControlAt(double controlY, double controlHeight);
  // This view's y in the form's scroll view.
  int YInScrollView() const { return y(); }
  // The page stacks its fields again, on a later turn of the run loop.
  void AskForRelayout();
  // Opens the page's drop-down list; nothing without a page or scroll view.
  void OpenList(double x, double y, double width, double height, const QStringList& rows, int selectType);
  DataEditorItemViewOwner* Owner() const { return owner_.Get(); }
  platform::ScrollView* FormScrollView() const;
  // Draws the light box of an input control behind it.
  static void BoxIn(QWidget* control);
  // A trimmed copy, white space and line breaks gone at both ends.
  static QString Trimmed(const QString& text) { return text.trimmed(); }

  bool FIsRequired = false;
  bool FIsNeedEidt = false;

 private:
  platform::Label* caption_;
  platform::ImageView* FSignImageView_;
  platform::Label* FTipLabel_;
  QRect noteFrame_;
  bool noteShown_ = false;
  platform::WeakDelegate<DataEditorItemViewOwner> owner_;
  QPointer<QWidget> scrollView_;  // the form's scroll view

  void SyncNote();
};
