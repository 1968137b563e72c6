#include "news/NewsScreens.h"

#include "news/FeedbackViewController.h"
#include "news/LawGuideViewController.h"
#include "news/MessageViewController.h"
#include "news/NewsDetailViewController.h"
#include "news/NewsHomeViewController.h"
#include "news/NewsModel.h"
#include "shell/ScreenDirectory.h"

void RegisterNewsScreens(ScreenDirectory& directory) {
  directory.Register(QStringLiteral("FeedbackViewController"),
                     NibScreenFactory<FeedbackViewController>(QStringLiteral("FeedbackViewController")));
  directory.Register(QStringLiteral("NewsHomeViewController"),
                     NibScreenFactory<NewsHomeViewController>(QStringLiteral("NewsHomeViewController")));
  directory.Register(QStringLiteral("MessageViewController"),
                     NibScreenFactory<MessageViewController>(QStringLiteral("MessageViewController")));
  directory.Register(QStringLiteral("LawGuideViewController"),
                     NibScreenFactory<LawGuideViewController>(QStringLiteral("LawGuideViewController")));
  // Given the article to show.
  directory.Register(QStringLiteral("NewsDetailViewController"), [](const QVariant& argument) -> ScreenDirectory::Screen {
    auto screen = std::make_shared<NewsDetailViewController>(NibNameForScreen(QStringLiteral("NewsDetailViewController")));
    screen->setNewsModel(argument.value<NewsModel>());
    return screen;
  });
}
