#include "platform/web/HtmlView.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "platform/core/Images.h"
#include "platform/net/UrlConnection.h"
#include "platform/ui/TextDrag.h"
#include "platform/ui/Touch.h"

namespace platform {

namespace {

// Bigger pictures are not worth holding up the page for.
constexpr qsizetype kMaxImageBytes = 8 * 1024 * 1024;
// The pictures of one page together; no article needs more.
constexpr qint64 kMaxPagePixels = 32'000'000;

bool IsDataAddress(const QUrl& url) { return url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0; }

// The bytes of a "data:[type][;base64],payload" address.
QByteArray DataPayload(const QUrl& url) {
  const QByteArray text = url.path(QUrl::FullyEncoded).toLatin1();
  const qsizetype comma = text.indexOf(',');
  if (comma < 0) return {};
  const QByteArray payload = QByteArray::fromPercentEncoding(text.mid(comma + 1));
  return text.left(comma).endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
}

}  // namespace

// The text browser, with every resource served from what the view fetched itself: never a
// local file, never the resource system.
class HtmlView::Browser : public QTextBrowser {
 public:
  explicit Browser(HtmlView* owner) : QTextBrowser(owner), owner_(owner) {}
  bool scrollEnabled = true;
  // The anchor being activated as the page wrote it, while the text engine reports it as a URL.
  QString activatedAnchor;
  // Never an empty answer: on an empty one the document goes and reads the local file itself.
  QVariant loadResource(int type, const QUrl& name) override {
    if (type != QTextDocument::ImageResource) return QVariant(QByteArray());
    return QVariant(owner_->Resource(name));
  }

 protected:
  // Without its own scrolling the wheel goes on to whatever scroll view holds the page.
  void wheelEvent(QWheelEvent* event) override {
    if (scrollEnabled) {
      QTextBrowser::wheelEvent(event);
    } else {
      event->ignore();
    }
  }
  // The text engine lets a press go where nothing can be selected. It stays the text's, as before:
  // the text (when it scrolls) or the page around takes the finger only once it has moved past
  // the tap distance, so a tap on a link still lands and a drag from one follows nothing.
  void mousePressEvent(QMouseEvent* event) override {
    pressedAt_ = event->globalPosition();
    QTextBrowser::mousePressEvent(event);
    event->accept();
  }
  // A link is activated by the lift of a tap on it, or by a key while it holds the focus. The
  // text engine reports it as a QUrl, which misreads some addresses (LinkAddress), so its text
  // is noted on the way. A finger that went past the tap distance dragged, where nothing took the
  // drag from the text: it opens nothing where it lifts (the engine would open a link there).
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (PastTapDistance(pressedAt_, event->globalPosition())) {
      event->accept();
      return;
    }
    Activating(anchorAt(event->position().toPoint()), [&] { QTextBrowser::mouseReleaseEvent(event); });
  }
  void keyPressEvent(QKeyEvent* event) override {
    // The focused link is the selection; its format is read inside it, as the engine does.
    QTextCursor cursor = textCursor();
    cursor.setPosition(cursor.selectionStart());
    cursor.movePosition(QTextCursor::NextCharacter);
    Activating(cursor.charFormat().anchorHref(), [&] { QTextBrowser::keyPressEvent(event); });
  }

 private:
  template <class Fn>
  void Activating(const QString& anchor, Fn&& handle) {
    activatedAnchor = anchor;
    handle();
    activatedAnchor.clear();
  }

  HtmlView* owner_;
  QPointF pressedAt_;
};

HtmlView::HtmlView(QWidget* parent) : WebView(parent), browser_(new Browser(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  browser_->setFrameShape(QFrame::NoFrame);
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  browser_->setSearchPaths({});
  // Pages are read, not edited: a drag selects nothing but moves a page longer than its view;
  // links still take taps and keys.
  browser_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  new TextDrag(browser_);
  QObject::connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { LinkTapped(url); });
}

HtmlView::~HtmlView() {
  begin_.Cancel();
  CancelFetches();
}

void HtmlView::LoadHTMLString(const QString& html, const QUrl& baseUrl) {
  StopLoading();
  html_ = html;
  baseUrl_ = baseUrl;
  loading_ = true;
  // As with any web view, the load runs after the caller returns, so a delegate may start
  // another load from its own callbacks.
  begin_ = RunLoop::Post(this, [this] { Begin(); });
}

QUrl HtmlView::RequestUrl() const { return baseUrl_.isEmpty() ? QUrl(QStringLiteral("about:blank")) : baseUrl_; }

void HtmlView::StopLoading() {
  begin_.Cancel();
  CancelFetches();
  loading_ = false;
}

QSize HtmlView::ContentSize() const {
  QTextDocument* doc = browser_->document();
  doc->setTextWidth(browser_->viewport()->width());
  const QSizeF size = doc->size();
  return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

void HtmlView::SetScrollEnabled(bool enabled) {
  browser_->scrollEnabled = enabled;
  const auto policy = enabled ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  browser_->setVerticalScrollBarPolicy(policy);
  browser_->setHorizontalScrollBarPolicy(policy);
  if (!enabled) browser_->verticalScrollBar()->setValue(0);
}

void HtmlView::SetBackgroundColor(const QColor& color) {
  QPalette palette = browser_->palette();
  palette.setColor(QPalette::Base, color);
  browser_->setPalette(palette);
  browser_->viewport()->setAutoFillBackground(color.alpha() != 0);
}

QString HtmlView::PlainText() const { return browser_->toPlainText(); }

QTextBrowser* HtmlView::TextBrowser() const { return browser_; }

void HtmlView::Begin() {
  if (!ShouldStart(RequestUrl(), WebNavigationType::Other)) {
    loading_ = false;
    return;
  }
  NotifyStart();
  images_.clear();
  pixelBudget_ = kMaxPagePixels;
  browser_->document()->setBaseUrl(baseUrl_);
  browser_->setHtml(html_);
  FitImages();
  FetchImages();
  if (fetches_.empty()) Finish();
}

void HtmlView::FetchImages() {
  QTextDocument* doc = browser_->document();
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (!format.isImageFormat()) continue;
      const QUrl url = Resolve(QUrl(format.toImageFormat().name()));
      const QString key = url.toString();
      if (!IsWebAddress(url) || images_.contains(url) || fetches_.count(key)) continue;
      auto bytes = std::make_shared<QByteArray>();
      UrlConnection::Callbacks callbacks;
      callbacks.data = [this, key, bytes](const QByteArray& chunk) {
        if (bytes->size() > kMaxImageBytes) return;
        bytes->append(chunk);
        // Cancelling from inside the connection's own callback is not allowed; do it next turn.
        if (bytes->size() > kMaxImageBytes) RunLoop::Post(this, [this, key] { GiveUp(key); });
      };
      callbacks.finished = [this, key, bytes] {
        ImageArrived(QUrl(key), DecodeImage(*bytes, kServerPictureLimits, &pixelBudget_));
      };
      callbacks.failed = [this, key](const Error&) { ImageArrived(QUrl(key), QImage()); };
      UrlRequest request;
      request.url = url;
      fetches_[key] = UrlConnection::Start(request, std::move(callbacks));
    }
  }
}

void HtmlView::FitImages() {
  QTextDocument* doc = browser_->document();
  const double maxWidth = browser_->viewport()->width() - 2 * doc->documentMargin();
  if (maxWidth <= 0) return;
  struct Fit {
    int from;
    int length;
    QTextImageFormat format;
  };
  QList<Fit> fits;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      const QVariant resource = doc->resource(QTextDocument::ImageResource, QUrl(format.name()));
      QSizeF natural = resource.value<QImage>().size();
      if (natural.isEmpty()) natural = resource.value<QPixmap>().size();
      const double width = format.width() > 0 ? format.width() : natural.width();
      if (width <= maxWidth) continue;
      double height = format.height() > 0 ? format.height() : natural.height() * (width / std::max(1.0, natural.width()));
      format.setWidth(maxWidth);
      if (height > 0) format.setHeight(height * maxWidth / width);
      fits.append({fragment.position(), fragment.length(), format});
    }
  }
  for (const Fit& fit : fits) {
    QTextCursor cursor(doc);
    cursor.setPosition(fit.from);
    cursor.setPosition(fit.from + fit.length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(fit.format);
  }
}

void HtmlView::ImageArrived(const QUrl& url, const QImage& image) {
  images_.insert(url, image);
  fetches_.erase(url.toString());
  if (!fetches_.empty() || !loading_) return;
  // Lay the page out again, now with the pictures in place.
  const int scroll = browser_->verticalScrollBar()->value();
  browser_->setHtml(html_);
  FitImages();
  browser_->verticalScrollBar()->setValue(scroll);
  Finish();
}

void HtmlView::GiveUp(const QString& key) {
  const auto it = fetches_.find(key);
  if (it == fetches_.end()) return;
  it->second->Cancel();
  ImageArrived(QUrl(key), QImage());
}

void HtmlView::Finish() {
  loading_ = false;
  NotifyFinish();
}

void HtmlView::CancelFetches() {
  auto fetches = std::move(fetches_);
  fetches_.clear();
  for (auto& [key, connection] : fetches) connection->Cancel();
}

QUrl HtmlView::Resolve(const QUrl& url) const { return url.isRelative() ? baseUrl_.resolved(url) : url; }

QImage HtmlView::Resource(const QUrl& name) {
  const QUrl url = Resolve(name);
  // Inline pictures are decoded here too, once per load, under the same limits as fetched ones.
  if (IsDataAddress(url) && !images_.contains(url))
    images_.insert(url, DecodeImage(DataPayload(url), kServerPictureLimits, &pixelBudget_));
  return images_.value(url);
}

void HtmlView::LinkTapped(const QUrl& url) {
  const QUrl target = LinkAddress(browser_->activatedAnchor, Resolve(url));
  // A jump within the page stays in the page.
  if (target.hasFragment() && target.adjusted(QUrl::RemoveFragment) == RequestUrl().adjusted(QUrl::RemoveFragment)) {
    browser_->scrollToAnchor(target.fragment());
    return;
  }
  if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
    browser_->scrollToAnchor(url.fragment());
    return;
  }
  // Reported, never followed: the view shows strings, not sites.
  ShouldStart(target, WebNavigationType::LinkClicked);
}

}  // namespace platform
