#include "news/NewsScreens.h"

#include "news/NewsDetailViewController.h"
#include "news/NewsHomeViewController.h"
#include "news/NewsModel.h"
#include "shell/AppDelegate.h"
#include "shell/ScreenDirectory.h"

namespace {

// A screen made from its nib by the nib-name rule, taking no argument.
template <class T>
ScreenDirectory::Factory FromNib(const char* className) {
  const QString name = QString::fromLatin1(className);
  return [name](const QVariant&) -> ScreenDirectory::Screen {
    return std::make_shared<T>(AppDelegate::GetxibFileNameWithName(name));
  };
}

}  // namespace

void RegisterNewsScreens(ScreenDirectory& directory) {
  directory.Register(QStringLiteral("NewsHomeViewController"), FromNib<NewsHomeViewController>("NewsHomeViewController"));
  // Given the article to show.
  directory.Register(QStringLiteral("NewsDetailViewController"), [](const QVariant& argument) -> ScreenDirectory::Screen {
    auto screen = std::make_shared<NewsDetailViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("NewsDetailViewController")));
    screen->setNewsModel(argument.value<NewsModel>());
    return screen;
  });
}
