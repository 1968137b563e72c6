#pragma once

#include <QStringList>
#include <vector>

#include "fields/DataEditorItemView.h"
#include "fields/DataEditorItemViewOwner.h"
#include "fields/SelectTypeWriteBack.h"
#include "shell/VehicleSelectPlateTypesTableView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "tests/support/DropDownList.h"
#include "tests/support/MainScreenTest.h"

namespace testing_support {

// A small form page for the fields: a scroll view on screen holding the fields and the shared
// drop-down list, stacking the fields as the application form does (from y 15, 20 points
// apart, collapsed fields left out), writing chosen rows back by select type and recording what
// the fields ask of it.
class FormOwner : public DataEditorItemViewOwner, public VehicleSelectPlateTypesTableViewDelegate {
 public:
  struct Opened {
    QRect frame;
    QStringList rows;
    int selectType;
  };

  FormOwner() : scroll(new platform::ScrollView(QRect(0, 0, 320, 568))), list(new VehicleSelectPlateTypesTableView) {
    platform::SetBackgroundColor(scroll, Qt::white);
    list->setDelegate(this);
    platform::AddSubview(scroll, list);
    list->hide();
    scroll->show();
  }
  ~FormOwner() override { delete scroll; }

  // Adds a field (already set up or not) at the foot of the form.
  template <class T>
  T* Add(T* field) {
    platform::AddSubview(scroll, field);
    fields.push_back(field);
    list->raise();
    SetMainViewFram(0);
    return field;
  }

  QList<QWidget*> Fields() const { return QList<QWidget*>(fields.begin(), fields.end()); }

  void SetScrollViewOffset(double offset) override { offsets.push_back(offset); }
  void SetFSelectPlateTypesTableViewFramWithOriginX(double x, double y, double width, double height,
                                                    const QStringList& rows, int selectType) override {
    opened.push_back({QRectF(x, y, width, height).toRect(), rows, selectType});
    list->setGeometry(opened.back().frame);
    list->setFSelectType(selectType);
    list->InitWithData(rows);
    list->show();
    list->raise();
  }
  void SetMessage(const QString& text) override { notices << text; }
  void SetMainViewFram(int reason) override {
    if (reason) ++relayouts;
    int y = 15;
    for (QWidget* field : fields) {
      if (field->height() <= 0) continue;
      field->move(field->x(), y);
      y += field->height() + 20;
    }
    scroll->SetContentSize(QSize(320, y));
  }
  void SetNatureId(int natureId) override { natures.push_back(natureId); }
  void SetSendAdressHiddenWithString(const QString& answer) override { lostAnswers << answer; }

  void SelectPlateTypesWithID(VehicleSelectPlateTypesTableView* shown, int index) override {
    SelectTypeWriteBack::Write(Fields(), shown->FSelectType(), shown->FItemsArray().value(index));
    shown->hide();
  }

  // Taps a row of the drop-down list as the user would.
  void ChooseRow(int index) { ChooseListRow(list, index); }
  void ChooseRow(const QString& text) { ChooseListRow(list, text); }

  platform::ScrollView* scroll;
  VehicleSelectPlateTypesTableView* list;
  std::vector<DataEditorItemView*> fields;
  std::vector<double> offsets;
  std::vector<Opened> opened;
  QStringList notices;
  int relayouts = 0;
  std::vector<int> natures;
  QStringList lostAnswers;
};

// The app on its main screen (messages show through the main view controller) and a form page.
class FormFieldsTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    owner = std::make_unique<FormOwner>();
  }
  void TearDown() override {
    owner.reset();
    MainScreenTest::TearDown();
  }

  // Lets run-loop posts (relayouts, holder-nature actions) run.
  void Turn() {
    VirtualClock().Advance(0);
    ProcessEvents();
  }
  // Lets every short message go.
  void ClearMessages() {
    VirtualClock().Advance(5);
    ProcessEvents();
  }

  std::unique_ptr<FormOwner> owner;
};

}  // namespace testing_support
