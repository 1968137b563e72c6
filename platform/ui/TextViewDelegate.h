#pragma once

#include <QString>

#include "platform/ui/Range.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

class TextView;

// What a text view asks and tells its delegate. Every method is optional.
class TextViewDelegate : public DelegateBase {
 public:
  virtual bool ShouldBeginEditing(TextView* view) { return true; }
  virtual void DidBeginEditing(TextView* view) {}
  virtual bool ShouldEndEditing(TextView* view) { return true; }
  virtual void DidEndEditing(TextView* view) {}
  // Asked before a user edit replaces `range` of the text with `replacement` (the view still
  // holds the old text). The return key arrives here as "\n".
  virtual bool ShouldChangeCharacters(TextView* view, Range range, const QString& replacement) { return true; }
  virtual void DidChange(TextView* view) {}
};

}  // namespace platform
