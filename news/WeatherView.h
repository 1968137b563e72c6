#pragma once

#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "news/WeatherServices.h"
#include "shell/TitleStrip.h"

class QDate;

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform
class TurningImageView;

// The weather strip of the main screen's title bar: today's date and weekday until the
// weather service answers, then the temperature range with its picture and the car-wash hint.
// Its expand button opens and closes the vertical menu over the main view.
class WeatherView : public TitleStrip, public WeatherServicesDelegate {
 public:
  static constexpr double kMenuAnimationSeconds = 0.3;
  static constexpr double kExpandedArrowDegrees = -45;

  explicit WeatherView(QWidget* parent = nullptr);
  ~WeatherView() override;

  // Asks for the forecast and the living indices; meanwhile shows the date and weekday.
  void GetWeather() override;
  void WeatherServicesError(const std::optional<platform::Error>& error) override;
  void WeatherServicesFinish(const QVariantMap& document) override;

  // The expand button's action.
  void ShowFVerticalNavigationView();
  // Opens the vertical menu when closed, closes it when open; both animated.
  void ShowVerticalMenuView() override;

  platform::Label* FTempLabel() const { return tempLabel_; }
  platform::Label* FIndexLabel() const { return indexLabel_; }
  platform::ImageView* FWeatherImageView() const { return weatherImageView_; }
  platform::ImageView* FExpandImageView() const;
  platform::Button* FExpandButton() const { return expandButton_; }
  QWidget* FVerticalMenuView() const { return verticalMenu_; }
  // The arrow's turn now, in degrees (0 closed, -45 open).
  double ExpandArrowAngle() const;
  // The client of the last GetWeather; its running requests keep it, the strip does not.
  std::weak_ptr<WeatherServices> FWeatherServices() const { return weatherServices_; }


  // The vertical menu: the view placed over the main view and the table of rows that slides in.
  struct VerticalMenu {
    QWidget* view = nullptr;
    QWidget* table = nullptr;
    // Told when the menu starts to close.
    std::function<void()> closing = {};
  };
  // Builds the menu inside `mainView` and lays it out; a menu without a view opens nothing.
  using VerticalMenuLoader = std::function<VerticalMenu(QWidget* mainView)>;
  // Until the menu's own screen exists the strip has no menu to open; it (and tests) install
  // the builder here.
  static void SetVerticalMenuLoader(VerticalMenuLoader loader);

  // "M月dd日" and the weekday name of a day, as the strip shows them before the weather comes.
  static QString DateText(const QDate& date);
  static QString WeekdayText(const QDate& date);

 private:

  void OpenVerticalMenu();
  void CloseVerticalMenuView();

  platform::Label* tempLabel_ = nullptr;
  platform::Label* indexLabel_ = nullptr;
  platform::ImageView* weatherImageView_ = nullptr;
  TurningImageView* expandImageView_ = nullptr;
  platform::Button* expandButton_ = nullptr;
  QPointer<QWidget> verticalMenu_;
  QPointer<QWidget> verticalMenuTable_;
  std::function<void()> verticalMenuClosing_;
  std::weak_ptr<WeatherServices> weatherServices_;
};
