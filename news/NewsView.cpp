/*
 * Shows one news category at a time: an article list topped by a headline carousel, and a category
 * panel that slides in from the right edge when its arrow handle is pressed. On creation it asks
 * for the categories, and their answer chooses category 0 and asks for its page 1. Each page is
 * split into headlines and plain articles. These are kept in newsCache_ under the category's Name
 * together with the page numbers, and handed to the table as QVariant lists. Choosing a category
 * shows its cached lists or starts over at page 1, and the table's refresh asks for the next page.
 */
#include "news/NewsView.h"

#include <cmath>

#include "news/NewsReplyForwarder.h"
#include "news/NewsTableView.h"
#include "news/TurningImageView.h"
#include "platform/core/Values.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/ProgressHudAdditions.h"
#include "shell/ScreenDirectory.h"

namespace {

constexpr int kPanelWidth = 85;
constexpr double kArrowSeconds = 0.5;

QWidget* KeyWindow() { return platform::Window::KeyWindow(); }

// Wraps each record with QVariant::fromValue, which NewsTableView reads back with
// value<NewsModel>(). A null list gives an empty list.
QVariantList AsVariants(const NewsList& list) {
  QVariantList values;
  if (!list) return values;
  for (const NewsModel& news : *list) values.append(QVariant::fromValue(news));
  return values;
}

}  // namespace

NewsView::NewsView(const QRect& frame, QWidget* parent) : platform::View(frame, parent) { InitView(); }

// Takes the loading overlay off the key window when the view is destroyed.
NewsView::~NewsView() { HideOverlay(); }

void NewsView::InitView() {
  const int w = width();
  const int h = height();
  // The list and the panel are both 64 shorter than the view.
  newsTableView_ = new NewsTableView(QRect(0, 0, w, h - 64));
  newsTableView_->SetRefreshDelegate(this);
  newsTableView_->SetSeparatorStyle(platform::TableViewSeparatorStyle::None);
  platform::AddSubview(this, newsTableView_);
  newsTableView_->hide();

  // The panel starts at x = w - 30, so only its 30-wide left strip is inside the view. The white
  // category table begins 30 in, at x = w, just past the right edge.
  titleView_ = new platform::View(QRect(w - 30, 0, 117, h - 64));
  platform::AddSubview(titleView_, new platform::ImageView(platform::Image::Named(QStringLiteral("NewShadow"))));
  // The shadow image just added is the last subview. Placing it at x = 28, 2 wide, puts it right
  // beside the table.
  platform::Subviews(titleView_).last()->setGeometry(28, 0, 2, h - 64);
  newsTitleTableView_ = new NewsTitleTableView(QRect(30, 0, kPanelWidth, h - 64));
  platform::SetBackgroundColor(newsTitleTableView_, Qt::white);
  newsTitleTableView_->SetSelectDelegate(this);
  newsTitleTableView_->SetSeparatorStyle(platform::TableViewSeparatorStyle::None);
  platform::AddSubview(titleView_, newsTitleTableView_);
  platform::AddSubview(this, titleView_);

  // The handle hangs out of the panel's left edge.
  showButton_ = new platform::Button(QRect(-50, 50, 80, 80));
  showButton_->AddAction([this] { ShowAction(); });
  auto* arrowBackground = new platform::ImageView(platform::Image::Named(QStringLiteral("arrow_bg")));
  arrowBackground->setGeometry(showButton_->width() - 23, (showButton_->height() - 23) / 2, 23, 47);
  platform::SetUserInteractionEnabled(arrowBackground, false);
  platform::AddSubview(showButton_, arrowBackground);
  // ShowTitleView calls TurnTo on this arrow: 180 when the panel opens, 0 when it closes.
  showRightImageView_ = new TurningImageView(QRect(arrowBackground->width() - 13, (arrowBackground->height() - 18) / 2, 11, 18));
  showRightImageView_->SetImage(platform::Image::Named(QStringLiteral("arrow_menu.png")));
  platform::AddSubview(arrowBackground, showRightImageView_);
  // The handle hangs out of the panel's left edge; Qt clips children to their parent, so it
  // lies beside the panel and moves with it.
  showButton_->move(titleView_->x() - 50, titleView_->y() + 50);
  platform::AddSubview(this, showButton_);

  // Sends the category request right away, so the overlay is already showing during construction.
  loadNewsTitleData();

  showLabel_ = new platform::Label(QRect(0, (h - 40) / 2, w, 40));
  showLabel_->SetText(QStringLiteral("暂无数据！"));
  showLabel_->SetTextAlignment(Qt::AlignHCenter);
  showLabel_->SetFont(platform::SystemFont(18));
  showLabel_->SetTextColor(QColor::fromRgbF(0.5, 0.5, 0.5));
  platform::AddSubview(this, showLabel_);
  showLabel_->hide();
  // The no-data label is added last. Raising the panel and the handle keeps them above the label
  // and the list.
  titleView_->raise();
  showButton_->raise();

  // Pages are counted from 1, and requestNewsDataFinishData treats page 1 as a fresh load.
  currentPage_ = 1;
}

NewsTableView* NewsView::newsTableView() const { return newsTableView_; }
NewsTitleTableView* NewsView::newsTitleTableView() const { return newsTitleTableView_; }
QWidget* NewsView::titleView() const { return titleView_; }
platform::Button* NewsView::ShowButton() const { return showButton_; }
TurningImageView* NewsView::ShowRightImageView() const { return showRightImageView_; }
platform::Label* NewsView::ShowLabel() const { return showLabel_; }

void NewsView::ShowAction() {
  // The button's selected flag holds whether the panel is open, and each click flips it.
  const bool open = !showButton_->IsSelected();
  showButton_->SetSelected(open);
  ShowTitleView(open);
}

void NewsView::ShowTitleView(bool open) {
  platform::Animation::Animate(kPanelSeconds, [this, open] {
    // Opening moves the panel and the handle 85 to the left, which brings the table on screen;
    // closing moves them back. The moves are relative to the current position, so open and close
    // calls must alternate.
    const int step = open ? -kPanelWidth : kPanelWidth;
    titleView_->move(titleView_->x() + step, titleView_->y());
    showButton_->move(showButton_->x() + step, showButton_->y());
    // The table fades in as the panel opens and fades out as it closes.
    platform::SetAlpha(newsTitleTableView_, open ? 1.0 : 0.0);
  });
  showRightImageView_->TurnTo(open ? 180 : 0, kArrowSeconds);
}

void NewsView::ShowOverlay() {
  if (QWidget* window = KeyWindow())
    ProgressHudAdditions::showHUDAddedTo(window, true, QStringLiteral("加载中"), QStringLiteral("请稍等"));
}

void NewsView::HideOverlay() {
  if (QWidget* window = KeyWindow()) ProgressHudAdditions::hideHUDForView(window, true);
}

void NewsView::loadNewsTitleData() {
  // Storing the forwarder keeps it alive while the request waits. A later call replaces it, and
  // the earlier request then answers nobody.
  categoryRequest_ = NewsReplyForwarder::Make(
      this, [this](const QVariantMap& reply) { requestNewTitleFinishData(reply); }, [this](const platform::Error&) { HideOverlay(); });
  ShowOverlay();
  GetArticleCategory::Send({{QStringLiteral("param"), QVariantList{QStringLiteral("1")}}}, categoryRequest_);
}

void NewsView::requestNewTitleFinishData(const QVariantMap& reply) {
  HideOverlay();
  // Only the presence of the success key is checked, not its value.
  if (!reply.contains(QStringLiteral("success"))) return;
  // Appends to titleDataList_ without clearing it first, so a second reply would add its
  // categories after the first ones.
  for (const QVariant& item : reply.value(QStringLiteral("data")).toList())
    titleDataList_.append(NewsTitleModel::InitNewsTitleDataWithDict(item.toMap()));
  if (titleDataList_.isEmpty()) return;
  newsTitleTableView_->setTitleArray(titleDataList_);
  newsTitleTableView_->ReloadData();
  // Category 0 matches the panel, which marks row 0 as chosen when it gets a changed list.
  currentTitle_ = 0;
  loadNewsData(titleDataList_.first());
}

void NewsView::loadNewsData(const NewsTitleModel& category) {
  listRequest_ = NewsReplyForwarder::Make(
      this, [this](const QVariantMap& reply) { requestNewsDataFinishData(reply); }, [this](const platform::Error&) { HideOverlay(); });
  // The params are, in order: category Id, current page, kPageSize.
  GetArticleList::Send({{QStringLiteral("param"), QVariantList{QString::number(category.Id), QString::number(currentPage_),
                                                               QString::number(kPageSize)}}},
                       listRequest_);
  ShowOverlay();
}

void NewsView::requestNewsDataFinishData(const QVariantMap& reply) {
  HideOverlay();
  if (!reply.contains(QStringLiteral("success")) || currentTitle_ < 0) return;
  const QVariantMap data = reply.value(QStringLiteral("data")).toMap();
  totalPage_ = platform::IntValue(data.value(QStringLiteral("TotalPageCount")));
  if (!dataList_) dataList_ = std::make_shared<QList<NewsModel>>();
  if (!newsHeaderArray_) newsHeaderArray_ = std::make_shared<QList<NewsModel>>();
  for (const QVariant& item : data.value(QStringLiteral("Items")).toList()) {
    const NewsModel news = NewsModel::InitNewsDataWithDict(item.toMap());
    // Headlines are collected only on page 1. On later pages, items flagged IsHeadline go into the
    // plain list. The flag is read from the raw item, not from the parsed record.
    if (currentPage_ == 1 && platform::IntValue(item.toMap().value(QStringLiteral("IsHeadline"))) == 1) newsHeaderArray_->append(news);
    else dataList_->append(news);
  }
  // An empty first page shows the no-data label instead of the list. An empty later page still
  // shows the list.
  if (currentPage_ == 1 && dataList_->isEmpty() && newsHeaderArray_->isEmpty()) {
    ShowList(false);
    return;
  }
  ShowList(true);
  const QString name = titleDataList_[currentTitle_].Name;
  // Page 1 replaces the category's cache entry; later pages go through InsertNews.
  if (currentPage_ == 1) newsCache_.SaveNews(name, newsHeaderArray_, dataList_);
  else newsCache_.InsertNews(name, newsHeaderArray_, dataList_);
  newsCache_.SetNewsTitle(name, currentPage_, totalPage_);
  GiveListToTable();
  // IsMore is true exactly when this page is the last one: page 3 of 3 gives true, page 2 of 3
  // gives false.
  newsTableView_->IsMore = totalPage_ == currentPage_;
  newsTableView_->reloadData();
}

void NewsView::ShowList(bool shown) {
  newsTableView_->setVisible(shown);
  showLabel_->setVisible(!shown);
}

void NewsView::GiveListToTable() {
  newsTableView_->data = AsVariants(dataList_);
  newsTableView_->HeaderArray = AsVariants(newsHeaderArray_);
}

void NewsView::didSelectRowAtIndexPath(int row) {
  showButton_->SetSelected(false);
  ShowTitleView(false);
  // The panel closes even when the row is out of range.
  if (row < 0 || row >= titleDataList_.size()) return;
  currentTitle_ = row;
  const QString name = titleDataList_[row].Name;
  const std::optional<NewsPair> cached = newsCache_.SelectNews(name);
  // With nothing cached, the category starts over: the page counters and both lists are cleared
  // and page 1 is requested.
  if (!cached) {
    totalPage_ = 0;
    currentPage_ = 1;
    dataList_.reset();
    newsHeaderArray_.reset();
    loadNewsData(titleDataList_[row]);
    return;
  }
  ShowList(true);
  newsHeaderArray_ = cached->headers;
  dataList_ = cached->news;
  GiveListToTable();
  if (const std::optional<QStringList> pages = newsCache_.SelectNewsTotal(name)) {
    // The cache keeps the page numbers as strings, current first and total second. Equal strings
    // mark the last page, the same test as in requestNewsDataFinishData.
    newsTableView_->IsMore = pages->value(0) == pages->value(1);
    newsTableView_->reloadData();
  }
}

// Asks for the next page of the chosen category, starting from the cached lists and page numbers.
// With nothing cached it does nothing.
void NewsView::UpDownRefresh(platform::TableView*) {
  if (currentTitle_ < 0) return;
  const QString name = titleDataList_[currentTitle_].Name;
  const std::optional<NewsPair> cached = newsCache_.SelectNews(name);
  if (!cached) return;
  newsHeaderArray_ = cached->headers;
  dataList_ = cached->news;
  if (const std::optional<QStringList> pages = newsCache_.SelectNewsTotal(name)) {
    currentPage_ = pages->value(0).toInt();
    totalPage_ = pages->value(1).toInt();
  }
  // Steps forward but never past the last page: page 2 of 3 asks for page 3, and page 3 of 3 asks
  // for page 3 again.
  currentPage_ = currentPage_ < totalPage_ ? currentPage_ + 1 : totalPage_;
  loadNewsData(titleDataList_[currentTitle_]);
}

void NewsView::tabelView(platform::TableView*, platform::IndexPath indexPath) {
  // The row arrives with the carousel row already taken out, so it indexes dataList_ directly.
  if (dataList_ && indexPath.row >= 0 && indexPath.row < dataList_->size()) OpenArticle(dataList_->at(indexPath.row));
}

void NewsView::tableView(platform::TableView*, int header) {
  // With one headline, every page opens it. With two, the page number is taken modulo 2, so page 3
  // opens headline 1. With more, out-of-range pages are ignored.
  const qsizetype count = newsHeaderArray_ ? newsHeaderArray_->size() : 0;
  if (count == 0) return;
  if (count == 1) OpenArticle(newsHeaderArray_->first());
  else if (count == 2) OpenArticle(newsHeaderArray_->at(header % 2));
  else if (header >= 0 && header < count) OpenArticle(newsHeaderArray_->at(header));
}

void NewsView::OpenArticle(const NewsModel& news) {
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  // The detail screen is built by name through the directory, whose factory reads the record back
  // out of the QVariant.
  if (auto article = ScreenDirectory::Shared().Make(QStringLiteral("NewsDetailViewController"), QVariant::fromValue(news)))
    main->PushViewController(article);
}
