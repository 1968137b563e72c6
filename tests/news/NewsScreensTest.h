#pragma once

#include <QVariantMap>

#include "news/NewsHomeViewController.h"
#include "news/NewsView.h"
#include "platform/net/UrlConnection.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UserActions.h"
#include "tests/support/MainScreenTest.h"

namespace testing_support {

// The app at its main screen, for the news, comments, message and guide screens.
class NewsScreensTest : public MainScreenTest {
 protected:
  // Lets requests answer and overlays go.
  bool Answered() {
    const bool done = RunUntil([] { return platform::ProgressHud::VisibleHuds().isEmpty() && platform::UrlConnection::InFlightCount() == 0; });
    Settle();
    return done;
  }
  // Opens the news page from its tab and waits for the first category's first page.
  NewsView* OpenNews() {
    platform::UserActions::Tap(Main().TabButton(2));
    Settle();
    auto home = Top<NewsHomeViewController>();
    if (!home) return nullptr;
    RunUntil([&] { return home->FNewsView() && home->FNewsView()->CurrentPage() == 1 && !home->FNewsView()->TitleDataList().isEmpty() &&
                          platform::ProgressHud::VisibleHuds().isEmpty() && StandIn().RequestsTo("/api//article/list/1/1/20").size() == 1; });
    Answered();
    return home->FNewsView();
  }
  size_t Requests(const QString& path) { return StandIn().RequestsTo(path).size(); }
};

}  // namespace testing_support
