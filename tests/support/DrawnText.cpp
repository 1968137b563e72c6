/*
 * Renders a widget onto a paint device whose engine draws nothing and only records text. Each text
 * item is kept with its position, mapped through the painter's current transform. DrawnLines makes
 * a device the widget's size, has the widget render into it, and reads the record back. The device
 * hands out its single engine, so every painter working on it feeds the same record. Lines come
 * out top to bottom because the record is a map keyed by a quantised baseline, and pieces on one
 * line are ordered by x.
 */
#include "tests/support/DrawnText.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QScreen>
#include <QTextItem>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace testing_support {

namespace {

struct Piece {
  double x;
  QString text;
};

// Keeps every text item a painter hands it, with where it goes; draws nothing.
class TextRecordingEngine : public QPaintEngine {
 public:
  TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    // Only the transform is kept; pen, font, clip and other state changes are ignored because
    // nothing is drawn.
    if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF& point, const QTextItem& item) override {
    // The point is in the painter's coordinates; mapping it through the transform from updateState
    // places text drawn by child widgets, rendered with their own offsets, where it shows in the
    // view.
    const QPointF at = transform_.map(point);
    // Baselines within a fraction of a point are one line.
    lines_[qRound(at.y() * 4)].push_back({at.x(), item.text()});
  }
  Type type() const override { return QPaintEngine::User; }

  QStringList Lines() const {
    QStringList lines;
    // The pieces are taken by value, so sorting works on a copy and the record stays untouched in
    // this const method; stable_sort keeps drawing order for pieces at the same x.
    for (auto [baseline, pieces] : lines_) {
      std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.x < b.x; });
      QString line;
      for (const Piece& piece : pieces) line += piece.text;
      lines << line;
    }
    return lines;
  }

 private:
  QTransform transform_;
  std::map<int, std::vector<Piece>> lines_;
};

class TextRecordingDevice : public QPaintDevice {
 public:
  explicit TextRecordingDevice(const QSize& size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  QStringList Lines() const { return engine_.Lines(); }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    // Falls back to 96 dpi when there is no primary screen; millimetres follow from it, for
    // example a width of 960 at 96 dpi gives 960 * 254 / 960 = 254 mm.
    const int dpi = QGuiApplication::primaryScreen() ? qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()) : 96;
    switch (metric) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmWidthMM: return size_.width() * 254 / (dpi * 10);
      case PdmHeightMM: return size_.height() * 254 / (dpi * 10);
      case PdmNumColors: return std::numeric_limits<int>::max();
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return dpi;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  QSize size_;
  // mutable because paintEngine() is const yet must hand out a non-const engine.
  mutable TextRecordingEngine engine_;
};

}  // namespace

// `view` must not be null; only text drawn during this one render is returned.
QStringList DrawnLines(QWidget* view) {
  TextRecordingDevice device(view->size());
  view->render(&device);
  return device.Lines();
}

}  // namespace testing_support
