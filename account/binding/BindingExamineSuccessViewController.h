#pragma once

#include <QList>
#include <QMap>
#include <QVariantMap>
#include <functional>

#include "account/binding/PhotoCaptureFlow.h"
#include "platform/ui/ViewController.h"

namespace platform {
class ScrollView;
class TextField;
}  // namespace platform

// An approved licence or vehicle, read-only: the stored row's values in fields and its photos
// (the local file first, else a download while the back button waits), each photo enlargeable
// once it is there, and a button back to the personal centre. The twins differ in data only.
class BindingExamineSuccessViewController : public platform::ViewController {
 public:
  enum Tags { kBackPersonCenterTag = 73 };

  // One shown value: the field's outlet name, its caption (none: beside the field before it),
  // its width and how the row gives its text.
  struct ShownField {
    QString outlet;
    QString caption;
    int width = 0;  // 0: the row's whole width
    std::function<QString(const QVariantMap& row)> value;
  };
  enum class BackTo { PreviousScreen, PersonalCentre };
  struct Page {
    QString title;
    QList<ShownField> fields;
    QList<PhotoSlotSpec> photos;
    BackTo back = BackTo::PreviousScreen;
  };

  BindingExamineSuccessViewController(const QString& nibName, const Page& page);

  void LoadView() override;
  void viewDidLoad() override;
  // The button under the photos.
  void BackPersonCenter();
  void EnlargeAction(int tag) { photos.Enlarge(tag); }
  static void EndBack(bool enabled) { PhotoCaptureFlow::EndBack(enabled); }

  // The field of an outlet name ("DriverNumber", "VehicleType" ...), or nullptr.
  platform::TextField* Field(const QString& outlet) const { return fields_.value(outlet); }
  // A field showing a stored column as it is.
  static ShownField Column(const QString& outlet, const QString& caption, const QString& column);
  // The first `count` characters of a stored text (the whole text when shorter).
  static QString Leading(const QVariant& value, int count);

  // The binding's row, given by the opener before the view loads.
  QVariantMap InfoDict;
  PhotoCaptureFlow photos;
  platform::ScrollView* ScrollView = nullptr;
  QWidget* MainView = nullptr;

 private:
  Page page_;
  QMap<QString, platform::TextField*> fields_;
};
