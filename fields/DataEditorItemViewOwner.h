#pragma once

#include <QString>
#include <QStringList>

#include "platform/ui/WeakDelegate.h"

// What a form field asks of the page that holds it (the application form page). Fields keep
// their page watched, never owned.
class DataEditorItemViewOwner : public platform::DelegateBase {
 public:
  // Scrolls the form to this vertical offset (horizontal 0, animated).
  virtual void SetScrollViewOffset(double offset) {}
  // Shows the page's drop-down list at this frame of the form's content with these rows,
  // tagged with the field's select-type code; the page writes the chosen row back.
  virtual void SetFSelectPlateTypesTableViewFramWithOriginX(double x, double y, double width, double height,
                                                            const QStringList& rows, int selectType) {}
  // A notice in a panel over the page (the pick-up address's out-of-area notice).
  virtual void SetMessage(const QString& text) {}
  // Stacks the fields anew from their current heights.
  virtual void SetMainViewFram(int reason) {}
  // The holder nature was switched (1 personal, 2 company): the page rebuilds itself.
  virtual void SetNatureId(int natureId) {}
  // The licence-lost answer changed ("是" or "否").
  virtual void SetSendAdressHiddenWithString(const QString& answer) {}
};
