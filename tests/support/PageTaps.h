#pragma once

#include <QString>

namespace platform {
class BrowserView;
class HtmlView;
}  // namespace platform

namespace testing_support {

// Pumps real events until the page the view shows has been drawn: the engine drops taps and keys
// that come before its first frames. False when it is not drawn within a minute.
bool WaitUntilPageDrawn(platform::BrowserView& view);

// Taps the middle of the page element with id `elementId` as a finger would, once the page has
// been drawn: the engine's widget takes the keys, as on a press from the system, and gets real
// press and release events. False when the page has no such element showing.
bool TapPageElement(platform::BrowserView& view, const QString& elementId);

// Taps through the window inside the first text `shown` of a text page, as a finger would. False
// when the page has no such text in sight.
bool TapPageText(platform::HtmlView& view, const QString& shown);

}  // namespace testing_support
