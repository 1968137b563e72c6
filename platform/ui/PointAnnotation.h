#pragma once

#include <QGeoCoordinate>
#include <QString>

namespace platform {

// A marked point on a map: a coordinate with a title and a subtitle. Shared
// (std::shared_ptr); a map tells its annotations apart by identity, not by value.
class PointAnnotation {
 public:
  PointAnnotation() = default;
  PointAnnotation(const QGeoCoordinate& coordinate, const QString& title, const QString& subtitle = QString())
      : coordinate_(coordinate), title_(title), subtitle_(subtitle) {}
  virtual ~PointAnnotation() = default;

  const QGeoCoordinate& Coordinate() const { return coordinate_; }
  void SetCoordinate(const QGeoCoordinate& coordinate) { coordinate_ = coordinate; }
  const QString& Title() const { return title_; }
  void SetTitle(const QString& title) { title_ = title; }
  const QString& Subtitle() const { return subtitle_; }
  void SetSubtitle(const QString& subtitle) { subtitle_ = subtitle; }

 private:
  QGeoCoordinate coordinate_;
  QString title_;
  QString subtitle_;
};

}  // namespace platform
