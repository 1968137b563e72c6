#pragma once

#include <QList>
#include <QMap>
#include <QRect>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "shell/VehicleSelectPullDownTableView.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class DatePicker;
class ImageView;
class Label;
class ScrollView;
class TextField;
}  // namespace platform

// What the licence and vehicle data pages share, new entry and correction alike: the form
// (MainView) in a scroll view, captions and white field boxes, one pull-down list with its
// half-second fade, the tap that ends editing and hides the list, the 216-point keyboard rule, the
// date picker with "确定", checks as tables (the first failure puts the cursor in its field and
// shows its message for 2 seconds) and the correction marks with their 13-point notes.
class BindingFormPage : public platform::ViewController,
                        public platform::GestureRecognizerDelegate,
                        public platform::TextFieldDelegate,
                        public VehicleSelectPullDownTableViewDelegate {
 public:
  // One check of the next button. A rejected field whose correction check passes gets its
  // accepted mark at once (`passed`).
  struct Check {
    bool fails = false;
    platform::TextField* field = nullptr;
    QString message;
    std::function<void()> passed = {};
  };

  // One examined group of a correction page: its flag and note, its mark view, what an accepted
  // group locks, and its marks (WebImageLoader::InitImageRightOrError types).
  struct ExaminedGroup {
    QString flag;
    QString note;
    platform::ImageView* mark = nullptr;
    QList<QWidget*> locked;
    int acceptedMark = 1;
    int rejectedMark = 0;
  };

  BindingFormPage(const QString& nibName, QString title, QSize listSize);

  void viewDidLoad() override;

  // The picker's date as "yyyy-MM-dd" into the date field; closes the picker.
  void SelectDateButtonDown();

  bool ShouldReceiveTouch(platform::GestureRecognizer* recognizer, const platform::Touch& touch) override;
  bool ShouldBeginEditing(platform::TextField* field) override;

  // Runs the checks in order: answers the first failure's message (empty when all pass) and its
  // field; each passing check's `passed` runs on the way.
  static QString FirstFailure(const QList<Check>& checks, platform::TextField** field);
  // A flag of an examination record reads accepted when it is not 0 (absent or null read 0).
  static bool Accepted(const QVariantMap& examination, const QString& flag);
  // A stored text of a row; the date columns keep only "yyyy-MM-dd" (the whole text when shorter).
  static QString Stored(const QVariantMap& row, const char* key);
  static QString StoredDate(const QVariantMap& row, const char* key);
  // The entry at a 1-based code, empty outside the list.
  static QString EntryAt(const QStringList& list, int code);
  // Whether a "yyyy-MM-dd" date (start of that day) lies after the present moment.
  static bool AfterNow(const QString& date);
  static bool BeforeNow(const QString& date);

  platform::ScrollView* ScrollView = nullptr;
  QWidget* MainView = nullptr;
  ::VehicleSelectPullDownTableView* FSelectPlateTypesTableView = nullptr;
  // The notes shown on a correction page, by flag.
  QMap<QString, platform::Label*> NoteLabels;

 protected:
  // The grey scroll view and the empty form; the page adds its rows.
  void MakeForm();
  platform::Label* AddCaption(int top, int height, const QString& text);
  // A white box with a text field in it.
  platform::TextField* AddField(const QRect& frame, const QString& placeholder);
  // A field filled from a list: a button over it with a small arrow.
  platform::Button* AddChoiceButton(platform::TextField* field);
  // The mark image around a field of a correction page (shown once it has a mark).
  platform::ImageView* AddMark(const QRect& frame);
  platform::Button* AddNextButton(int top, int tag, std::function<void()> action);
  void AttachDatePicker(platform::TextField* field);

  // Shows the list with `rows` at `frame`, in the form's points (the page places it under its field).
  void ShowList(const QStringList& rows, const QRect& frame);
  // After a choice: the list fades out over 0.5 s, is hidden and gets its alpha back.
  void FadeOutList();

  // The first failing check's message for 2 seconds, the cursor in its field; answers whether all
  // passed.
  bool RunChecks(const QList<Check>& checks);

  // Marks each group by its flag: accepted groups lock their controls and get the accepted mark;
  // rejected ones the rejected mark and their note over the mark (a missing or null note shows no
  // text).
  void ShowExamination(const QVariantMap& examination, const QList<ExaminedGroup>& groups);

 private:
  QString title_;
  QSize listSize_;
  platform::TextField* dateField_ = nullptr;
  platform::DatePicker* datePicker_ = nullptr;
};
