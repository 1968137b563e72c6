/*
 * Registers the news screens in the screen directory under their class names, so screens elsewhere
 * can open them by name. Four of them are built plainly from the nib of the same name. The article
 * screen and the web-page screen take an argument when created, and their factories store it on
 * the new screen before handing it back.
 */
#include "news/NewsScreens.h"

#include "news/FeedbackViewController.h"
#include "news/LawGuideViewController.h"
#include "news/MessageViewController.h"
#include "news/NewsDetailViewController.h"
#include "news/NewsHomeViewController.h"
#include "news/NewsModel.h"
#include "news/ShowWebContentViewController.h"
#include "shell/ScreenDirectory.h"

void RegisterNewsScreens(ScreenDirectory& directory) {
  // Each key matches the nib name given to its factory, so renaming a screen means changing both
  // strings.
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
    // The argument should hold a NewsModel put in with QVariant::fromValue. Any other content
    // makes value<NewsModel>() return a default-constructed record.
    screen->setNewsModel(argument.value<NewsModel>());
    return screen;
  });
  // Given the page type (a number, 1 to 6): screens of other folders open the office's web pages
  // by name.
  directory.Register(QStringLiteral("ShowWebContentViewController"), [](const QVariant& argument) -> ScreenDirectory::Screen {
    auto screen = std::make_shared<ShowWebContentViewController>(NibNameForScreen(QStringLiteral("ShowWebContentViewController")));
    // toInt gives 0 when the argument is empty or not a number.
    screen->FTypeInteger = argument.toInt();
    return screen;
  });
}
