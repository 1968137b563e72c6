#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <ostream>

#include "platform/ui/AlertView.h"

namespace testing_support {

// A page's alert or confirm holds the page in an event loop of its own until it is answered, and
// the test beneath with it: the test answers from inside that loop, as the citizen would. While
// the watch lives, it looks at the shown alerts whenever the event loop running then turns, and
// hands each new one, once, to `answer` (which may also leave it up). A dialog in a window of its
// own (Qt's) that holds the application is closed and counted, so that a test fails rather than
// waits for ever.
class AlertWatch {
 public:
  struct SeenAlert {
    QString title;
    QString message;
    QStringList buttons;
    bool operator==(const SeenAlert&) const = default;
    friend void PrintTo(const SeenAlert& seen, std::ostream* out) {
      *out << '{' << seen.title.toStdString() << " | " << seen.message.toStdString() << " | "
           << seen.buttons.join(QLatin1Char('/')).toStdString() << '}';
    }
  };

  explicit AlertWatch(std::function<void(platform::AlertView*)> answer) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start(5);
  }

  const QList<SeenAlert>& Seen() const { return seen_; }
  int OwnWindows() const { return ownWindows_; }

 private:
  void Look() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ++ownWindows_;
      modal->close();
    }
    handled_.removeIf([](const QPointer<platform::AlertView>& alert) { return alert.isNull(); });
    for (platform::AlertView* alert : platform::AlertView::VisibleAlerts()) {
      if (handled_.contains(alert) || !platform::AlertView::VisibleAlerts().contains(alert)) continue;
      handled_ << alert;
      seen_ << SeenAlert{alert->Title(), alert->Message(), alert->ButtonTitles()};
      answer_(alert);
    }
  }

  std::function<void(platform::AlertView*)> answer_;
  QTimer timer_;
  QList<QPointer<platform::AlertView>> handled_;
  QList<SeenAlert> seen_;
  int ownWindows_ = 0;
};

}  // namespace testing_support
