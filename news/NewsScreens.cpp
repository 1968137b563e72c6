#include "news/NewsScreens.h"

#include "news/FeedbackViewController.h"
#include "shell/ScreenDirectory.h"

void RegisterNewsScreens(ScreenDirectory& directory) {
  directory.Register(QStringLiteral("FeedbackViewController"),
                     NibScreenFactory<FeedbackViewController>(QStringLiteral("FeedbackViewController")));
}
