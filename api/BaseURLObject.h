#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>

// The four addresses of the service configuration. One instance serves the whole run; it is
// reachable through Current() from the first request on, before the application delegate
// exists, and the delegate adopts it later with SetCurrent().
class BaseURLObject {
 public:
  // The process-wide instance, made on first use.
  static std::shared_ptr<BaseURLObject> Current();
  static void SetCurrent(std::shared_ptr<BaseURLObject> object);

  // Takes "base", "vovu", "fenxiang" and "zhifubao"; a missing key leaves its address absent
  // (a null text).
  void SetURLData(const QVariantMap& configuration);

  const QString& FBaseURLString() const { return FBaseURLString_; }
  const QString& FVovuURLString() const { return FVovuURLString_; }
  const QString& FFenxiangURLString() const { return FFenxiangURLString_; }
  const QString& FzhifubaoString() const { return FzhifubaoString_; }
  void setFBaseURLString(const QString& text) { FBaseURLString_ = text; }
  void setFVovuURLString(const QString& text) { FVovuURLString_ = text; }
  void setFFenxiangURLString(const QString& text) { FFenxiangURLString_ = text; }
  void setFzhifubaoString(const QString& text) { FzhifubaoString_ = text; }

 private:
  QString FBaseURLString_;
  QString FVovuURLString_;
  QString FFenxiangURLString_;
  QString FzhifubaoString_;
};
