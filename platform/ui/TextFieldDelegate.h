#pragma once

#include <QString>

#include "platform/ui/Range.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

class TextField;

// What a text field asks and tells its delegate. Every method is optional.
class TextFieldDelegate : public DelegateBase {
 public:
  virtual bool ShouldBeginEditing(TextField* field) { return true; }
  virtual void DidBeginEditing(TextField* field) {}
  virtual bool ShouldEndEditing(TextField* field) { return true; }
  virtual void DidEndEditing(TextField* field) {}
  // Asked before a user edit replaces `range` of the field's text with `replacement`; the
  // field still shows the old text. Refusing keeps the old text; setting the text by code
  // here (and refusing) is how a screen rewrites what was typed.
  virtual bool ShouldChangeCharacters(TextField* field, Range range, const QString& replacement) { return true; }
  // The return key.
  virtual bool ShouldReturn(TextField* field) { return true; }
};

}  // namespace platform
