#pragma once

#include <QString>

namespace platform {
class BrowserView;
}  // namespace platform

namespace testing_support {

// Taps the middle of the page element with id `elementId` as a finger would: real press and
// release events on the engine's widget. False when the page has no such element showing.
bool TapPageElement(platform::BrowserView& view, const QString& elementId);

}  // namespace testing_support
