#include "platform/services/FileImagePicker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>

#include "platform/core/Images.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/AlertView.h"

namespace platform {

namespace {

// Qt's chooser keeps its folder history and view in Qt's own user settings ("QtProject.conf"),
// which go to the user's config folder unless told otherwise. The app writes nothing outside its
// home folder: the process keeps them in a private folder of Library, for the home of the moment.
void KeepQtSettingsInLibrary() {
  const QString folder = LibraryFolder() + QStringLiteral("/Preferences");
  MakePrivateFolder(folder);
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, folder);
  }
}

// The desktop's pictures folder where there is one, else the home folder. Qt's chooser opens a
// folder that does not exist as its parent, with the missing name typed in the name box.
QString StartFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

// A file the user chose and the app cannot take is not a change of mind: he is told why, and the
// picker then answers as cancelled.
void TellRefused(const QString& path) {
  const QString message = IsPictureFormatTheAppReads(path) ? QString::fromUtf8(FileImagePicker::kRefusedText)
                                                           : QString::fromUtf8(FileImagePicker::kOtherFormatText);
  (new AlertView(QStringLiteral("提示"), message, nullptr, {QStringLiteral("确定")}))->Show();
}

}  // namespace

FileImagePicker::~FileImagePicker() { Dismiss(); }

void FileImagePicker::Present(QWidget* parent, Source source, Guard guard, Callbacks callbacks) {
  Dismiss();
  KeepQtSettingsInLibrary();
  const QString title = source == Source::Camera ? QStringLiteral("拍照") : QStringLiteral("相册");
  auto* dialog = new QFileDialog(parent, title, StartFolder(),
                                 QStringLiteral("图片 (%1)").arg(PhotoFilePatterns().join(QLatin1Char(' '))));
  dialog->setObjectName(QString::fromLatin1(kDialogName));
  // The built-in chooser works offscreen and looks the same everywhere.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::ApplicationModal);

  auto shared = std::make_shared<Callbacks>(std::move(callbacks));
  QObject::connect(dialog, &QFileDialog::finished, dialog, [this, dialog, guard, shared](int code) {
    dialog_ = nullptr;
    if (!guard.Alive()) return;
    const QStringList files = dialog->selectedFiles();
    if (code == QDialog::Accepted && !files.isEmpty()) {
      QString error;
      const QImage image = ReadImageFile(files.first(), kPickedPhotoLimits, shared->largestSide, &error);
      if (!image.isNull()) {
        if (shared->picked) shared->picked(image);
        return;
      }
      Log(QStringLiteral("not an image: %1 (%2)").arg(files.first(), error));
      TellRefused(files.first());
    }
    if (shared->cancelled) shared->cancelled();
  });
  dialog_ = dialog;
  dialog->show();
}

void FileImagePicker::Dismiss() {
  if (!dialog_) return;
  QFileDialog* dialog = dialog_;
  dialog_ = nullptr;
  QObject::disconnect(dialog, &QFileDialog::finished, nullptr, nullptr);
  dialog->close();
  dialog->deleteLater();
}

void FileImagePicker::RequestPhotoLibraryAccess(Guard guard, std::function<void(bool granted)> answered) {
  RunLoop::Post(std::move(guard), [answered = std::move(answered)] {
    if (answered) answered(true);
  });
}

}  // namespace platform
