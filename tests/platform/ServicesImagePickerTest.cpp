/*
 * Tests the image-picker service through two installed implementations: a recording picker that
 * lets the test hand in an image or cancel, and the production picker, which opens a file dialog
 * that Chooser() finds among the top-level widgets. Each test installs a picker, presents it
 * through ImagePicker::Instance() with callbacks built by Outcome, then drives the picker or
 * dialog and checks which callback ran and with what image size. The production tests also check
 * which files are refused and with which alert, which folder the dialog opens in, and that its
 * settings are written only under the app's Library folder.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <utility>

#include "platform/core/Paths.h"
#include "platform/services/FileImagePicker.h"
#include "platform/services/ImagePicker.h"
#include "platform/services/RecordingImagePicker.h"
#include "platform/ui/AlertView.h"
#include "tests/support/Pictures.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::ImagePicker;

// Records what presentations answered: each picked image's size in order, and a count of cancels.
// One Outcome can therefore span several presentations.
struct Outcome {
  QList<QSize> picked;
  int cancelled = 0;
  // The lambdas capture this, so the Outcome must outlive every presentation that uses its
  // callbacks. largestSide is passed as the third field; the recorder tests leave it at 0 and the
  // production test passes 750.
  ImagePicker::Callbacks Callbacks(int largestSide = 0) {
    return {[this](const QImage& image) { picked.append(image.size()); }, [this] { ++cancelled; }, largestSide};
  }
};

// Two presentations on one recorder: the first is answered by HandIn, the second by Cancel, so
// Presentations() ends with two entries in presentation order.
TEST(ServicesImagePickerTest, RecorderHandsInAnImageOrCancels) {
  auto& picker = platform::RecordingImagePicker::InstallNew();
  QWidget host;
  auto owner = std::make_shared<int>(0);
  Outcome outcome;

  ImagePicker::Instance().Present(&host, ImagePicker::Source::Camera, owner, outcome.Callbacks());
  EXPECT_TRUE(picker.IsPresented());
  QImage photo(640, 480, QImage::Format_RGB32);
  photo.fill(Qt::darkGreen);
  EXPECT_TRUE(picker.HandIn(photo));
  EXPECT_FALSE(picker.IsPresented());
  // The first answer closes the picker, so a second answer finds nothing open, returns false and
  // reaches no callback.
  EXPECT_FALSE(picker.Cancel()) << "a closed picker answers nothing";

  ImagePicker::Instance().Present(&host, ImagePicker::Source::PhotoLibrary, owner, outcome.Callbacks());
  EXPECT_TRUE(picker.Cancel());

  EXPECT_EQ(outcome.picked, QList<QSize>{QSize(640, 480)});
  EXPECT_EQ(outcome.cancelled, 1);
  ASSERT_EQ(picker.Presentations().size(), 2);
  EXPECT_EQ(picker.Presentations()[0].source, ImagePicker::Source::Camera);
  EXPECT_EQ(picker.Presentations()[0].parent, &host);
}

// Two ways an answer is dropped: the owner expires before the answer arrives, or Dismiss closes
// the picker first.
TEST(ServicesImagePickerTest, NoAnswerReachesAGoneOwnerOrAfterDismiss) {
  auto& picker = platform::RecordingImagePicker::InstallNew();
  Outcome outcome;
  auto owner = std::make_shared<int>(0);
  ImagePicker::Instance().Present(nullptr, ImagePicker::Source::Camera, owner, outcome.Callbacks());
  owner.reset();
  // HandIn still returns true because the picker was open, but the empty picked list checked below
  // shows the callback did not run once owner was reset.
  EXPECT_TRUE(picker.HandIn(QImage(10, 10, QImage::Format_RGB32)));

  // Here the owner is empty. Dismiss closes the picker, so the Cancel that follows finds nothing
  // open and returns false.
  ImagePicker::Instance().Present(nullptr, ImagePicker::Source::Camera, {}, outcome.Callbacks());
  ImagePicker::Instance().Dismiss();
  EXPECT_FALSE(picker.Cancel());
  EXPECT_TRUE(outcome.picked.isEmpty());
  EXPECT_EQ(outcome.cancelled, 0);
}

// While the status is NotDetermined, the request is recorded and left waiting until AnswerAccess
// answers it. The first AnswerAccess succeeds; the second returns false because nothing is
// waiting. A denial then reads back as Denied.
TEST(ServicesImagePickerTest, PermissionProbeAsksOnlyWhileUndecided) {
  auto& picker = platform::RecordingImagePicker::InstallNew();
  picker.SetPhotoLibraryAuthorizationStatus(ImagePicker::NotDetermined);
  QList<bool> answers;
  ImagePicker::Instance().RequestPhotoLibraryAccess({}, [&](bool granted) { answers.append(granted); });
  EXPECT_EQ(picker.AccessRequests(), 1);
  EXPECT_TRUE(answers.isEmpty());
  EXPECT_TRUE(picker.AnswerAccess(false));
  EXPECT_FALSE(picker.AnswerAccess(true));
  EXPECT_EQ(answers, QList<bool>{false});
  EXPECT_EQ(ImagePicker::Instance().PhotoLibraryAuthorizationStatus(), ImagePicker::Denied);
}

// Matches the dialog by the object name FileImagePicker gives it and requires it to be visible.
// Returns null when none is shown, which the callers treat as a failure to present.
QFileDialog* Chooser() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String(platform::FileImagePicker::kDialogName) && w->isVisible()) return qobject_cast<QFileDialog*>(w);
  }
  return nullptr;
}

// Writes five files into the home folder, then presents the production chooser once per file plus
// once more to cancel. Each round checks which callback ran, that the picker closed, and which
// alert appeared.
TEST(ServicesImagePickerTest, ProductionFileChooserReadsTheChosenImage) {
  ImagePicker::Install(ImagePicker::Production());
  // The production picker reports the photo library as Authorized without any request.
  EXPECT_EQ(ImagePicker::Instance().PhotoLibraryAuthorizationStatus(), ImagePicker::Authorized);
  const QString path = testing_support::HomeFolder() + QStringLiteral("/photo.png");
  QImage image(32, 24, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(path));
  const QString notAnImage = testing_support::HomeFolder() + QStringLiteral("/notes.png");
  {
    QFile file(notAnImage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
  }
  // More pixels than any camera takes: refused from its header, as a file that is no picture.
  const QString huge = testing_support::HomeFolder() + QStringLiteral("/huge.jpg");
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The header claims 9000 by 8000, which is 72,000,000 pixels, so the file can be refused from
    // its header alone.
    file.write(testing_support::JpegClaiming({9000, 8000}));
  }
  // A GIF of one pixel painted onto a screen past those pixels, and a format Qt reads but the app
  // does not: refused the same way.
  const QString hugeScreen = testing_support::HomeFolder() + QStringLiteral("/screen.gif");
  const QString otherFormat = testing_support::HomeFolder() + QStringLiteral("/photo.ppm");
  for (const auto& [file, bytes] : {std::pair{hugeScreen, testing_support::GifOfOnePixel({8000, 8001})},
                                    std::pair{otherFormat, testing_support::PicturesOfOtherFormats().front().bytes}}) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }

  struct Case {
    QString file;  // empty: the user cancels
    bool picked;
    const char* told = "";  // the alert a refused file brings
  };
  using platform::FileImagePicker;
  // The PNG is picked at its own 32 by 24. Text saved under a .png name and the PPM bring the
  // other-format alert. The oversized JPEG and GIF bring the refused alert. The empty name rejects
  // the dialog.
  for (const Case& c : {Case{path, true}, Case{notAnImage, false, FileImagePicker::kOtherFormatText},
                        Case{huge, false, FileImagePicker::kRefusedText}, Case{hugeScreen, false, FileImagePicker::kRefusedText},
                        Case{otherFormat, false, FileImagePicker::kOtherFormatText}, Case{QString(), false}}) {
    Outcome outcome;
    // The callers scale photos to 750 points, so large ones are read at a reduced size.
    ImagePicker::Instance().Present(nullptr, ImagePicker::Source::Camera, {}, outcome.Callbacks(750));
    QFileDialog* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    if (c.file.isEmpty()) {
      // reject() closes the dialog without a file, which the picker answers as a cancel.
      chooser->reject();
    } else {
      chooser->selectFile(c.file);
      // On this thread, invokeMethod calls the slot at once, so the picker has read the selected
      // file before the checks below run.
      QMetaObject::invokeMethod(chooser, "accept");
    }
    EXPECT_EQ(outcome.picked.size(), c.picked ? 1 : 0) << c.file.toStdString();
    // A refused file ends as a cancel, so exactly one of the two callbacks runs in each case.
    EXPECT_EQ(outcome.cancelled, c.picked ? 0 : 1) << c.file.toStdString();
    if (c.picked) {
      EXPECT_EQ(outcome.picked.first(), QSize(32, 24));
    }
    EXPECT_FALSE(ImagePicker::Instance().IsPresented());
    QStringList told;
    // Each visible alert's message is collected and the alert is dismissed, so no alert is carried
    // into the next case.
    for (platform::AlertView* alert : platform::AlertView::VisibleAlerts()) {
      told << alert->Message();
      alert->DismissWithClickedButtonIndex(0, false);
    }
    // An empty told text means the case expects no alert at all.
    EXPECT_EQ(told, *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{}) << c.file.toStdString();
    testing_support::ProcessEvents();
  }
}

// The chooser opens in the desktop's pictures folder where there is one, else in the home folder,
// with nothing typed in its name box either way.
TEST(ServicesImagePickerTest, ChooserOpensInThePicturesFolderWhereThereIsOneElseAtHome) {
  struct Case {
    const char* name;
    const char* made;      // a folder made in the home folder; "" for none
    const char* userDirs;  // the pictures folder the desktop names; "" for its default, Pictures
    const char* opens;     // in the home folder; "" for the home folder itself
  } const cases[] = {
      {"fresh home", "", "", ""},
      {"home with Pictures", "Pictures", "", "Pictures"},
      {"a pictures folder the desktop names", "照片", "照片", "照片"},
      {"a pictures folder the desktop names, gone", "", "照片", ""},
  };
  ImagePicker::Install(ImagePicker::Production());
  // Each case gets a fresh temporary home, with HOME and XDG_CONFIG_HOME pointed into it for that
  // iteration only. The start folder therefore depends only on what the case creates.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir home;
    const testing_support::ScopedEnv homeEnv("HOME", home.path().toUtf8());
    const testing_support::ScopedEnv config("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    if (*c.made) {
      ASSERT_TRUE(QDir(home.path()).mkdir(QString::fromUtf8(c.made)));
    }
    if (*c.userDirs) {
      ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral(".config")));
      QFile dirs(home.path() + QStringLiteral("/.config/user-dirs.dirs"));
      ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
      // Names the pictures folder relative to $HOME in the desktop's user-dirs file. In the last
      // case that folder is never created, so the chooser falls back to home.
      dirs.write("XDG_PICTURES_DIR=\"$HOME/" + QByteArray(c.userDirs) + "\"\n");
    }

    Outcome outcome;
    ImagePicker::Instance().Present(nullptr, ImagePicker::Source::PhotoLibrary, {}, outcome.Callbacks());
    QFileDialog* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    const QString expected = *c.opens ? home.path() + QLatin1Char('/') + QString::fromUtf8(c.opens) : home.path();
    // Both paths are made canonical so that symbolic links in the temporary path cannot make the
    // same folder compare unequal.
    EXPECT_EQ(chooser->directory().canonicalPath(), QDir(expected).canonicalPath());
    // The name box is found by its object name; it must be shown and hold no text.
    auto* nameBox = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameBox, nullptr);
    EXPECT_TRUE(nameBox->isVisible());
    EXPECT_EQ(nameBox->text(), QString());
    if (!*c.made && !*c.userDirs) testing_support::WriteScreenshot(QStringLiteral("photo-chooser-fresh-home"), chooser);
    chooser->reject();
    // Rejecting the dialog counts as one cancel.
    EXPECT_EQ(outcome.cancelled, 1);
  }
}

// The chooser keeps its folder history in Qt's own settings: they stay in the app's home folder
// (Library/Preferences) and nothing reaches the user's own home or config folder.
TEST(ServicesImagePickerTest, ChooserWritesNothingOutsideTheHomeFolder) {
  // HOME and XDG_CONFIG_HOME both point into a temporary folder that must stay empty. The picked
  // file comes from platform::HomeFolder(), which the check below requires to lie outside that
  // folder.
  QTemporaryDir outside;
  const testing_support::ScopedEnv home("HOME", outside.path().toUtf8());
  const testing_support::ScopedEnv config("XDG_CONFIG_HOME", (outside.path() + QStringLiteral("/.config")).toUtf8());
  ImagePicker::Install(ImagePicker::Production());
  const QString path = platform::HomeFolder() + QStringLiteral("/photo.png");
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(path));

  Outcome outcome;
  ImagePicker::Instance().Present(nullptr, ImagePicker::Source::PhotoLibrary, {}, outcome.Callbacks());
  const QPointer<QFileDialog> chooser = Chooser();
  ASSERT_NE(chooser, nullptr);
  chooser->selectFile(path);
  QMetaObject::invokeMethod(chooser, "accept");
  ASSERT_EQ(outcome.picked, QList<QSize>{QSize(8, 8)});
  // The chooser saves its settings as it goes.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(chooser.isNull());

  QStringList written;
  // Lists every entry, hidden and system ones included, in every subfolder, so a failure prints
  // exactly what was written.
  for (QDirIterator it(outside.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
       it.hasNext();) {
    written << it.next();
  }
  EXPECT_TRUE(written.isEmpty()) << written.join(QLatin1Char(' ')).toStdString();
  const QString kept = platform::LibraryFolder() + QStringLiteral("/Preferences/QtProject.conf");
  // Qt's user-scope settings for QtProject must resolve to the file under the app's
  // Library/Preferences folder.
  EXPECT_EQ(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName(), kept);
  const QSettings saved(kept, QSettings::IniFormat);
  // The dialog's history must hold the folder the file was picked from, as a file URL.
  EXPECT_TRUE(saved.value(QStringLiteral("FileDialog/history")).toStringList().contains(
      QUrl::fromLocalFile(platform::HomeFolder()).toString()));
}

}  // namespace
