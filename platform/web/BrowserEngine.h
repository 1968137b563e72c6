#pragma once

#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

#include "platform/web/WebViewDelegate.h"

class QWidget;

namespace platform {

// The part of a browser view that needs Qt WebEngine. It lives in a module of its own
// (vo-browser) that BrowserView loads when the first one opens, so the app neither links nor
// loads WebEngine at start. Only Qt and header-only types cross the boundary.
class BrowserEngine {
 public:
  enum class LoadStatus { Started = 0, Stopped = 1, Succeeded = 2, Failed = 3 };
  enum class PageDialog { Alert = 0, Confirm = 1 };

  struct Events {
    // Asked before every navigation; false refuses it. `written` is the address as the page wrote
    // it where the navigation follows a link just activated, else empty.
    std::function<bool(const QUrl& url, const QString& written, WebNavigationType type, bool isMainFrame)> navigation;
    std::function<void(LoadStatus status, const QUrl& url, int errorCode, const QString& errorText)> loading;
    // A page's alert or confirm, from any of its frames (`origin` is that frame's), to put to the
    // citizen. The page waits, in a local event loop, until `answer` is called (true: yes; an
    // alert ignores it), unless this returns false: then none shows and the page goes on at once,
    // an alert as read, a confirm as refused. A page's prompt is never put: it is answered as
    // cancelled, so no key typed for the app reaches a page.
    std::function<bool(PageDialog kind, const QUrl& origin, const QString& message, std::function<void(bool yes)> answer)>
        dialog;
    // The app's transport rule. The engine applies it to every request of every page (the pages,
    // their frames, pictures and scripts, redirects), web sockets as their http counterparts,
    // and blocks what it does not allow.
    bool (*transportAllowed)(const QUrl& url) = nullptr;
    // A loopback port that refuses connections, where the engine sends cleartext to any host but
    // loopback; 0 where the transport rule lets cleartext go anywhere. Read when the engine
    // starts, with the first browser view.
    quint16 refusingPort = 0;
  };

  virtual ~BrowserEngine() = default;

  // The engine's own widget, a child of the parent it was made with; null once someone else
  // deleted it (every other call then does nothing).
  virtual QWidget* Widget() const = 0;
  virtual void Load(const QUrl& url) = 0;
  virtual void SetHtml(const QString& html, const QUrl& baseUrl) = 0;
  virtual void Stop() = 0;
  virtual QSize ContentsSize() const = 0;
  virtual void Reload() = 0;
  virtual void Back() = 0;
  virtual void Forward() = 0;
  virtual bool CanGoBack() const = 0;
  virtual bool CanGoForward() const = 0;
  virtual void RunScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
};

// The module's one entry point.
using MakeBrowserEngineFunction = BrowserEngine* (*)(QWidget* parent, BrowserEngine::Events events);
inline constexpr const char* kMakeBrowserEngineSymbol = "vo_make_browser_engine";

}  // namespace platform
