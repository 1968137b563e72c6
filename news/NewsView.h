#pragma once

#include <QList>
#include <QPointer>
#include <memory>

#include "news/NewsCacheClass.h"
#include "news/NewsTitleModel.h"
#include "news/NewsTitleTableView.h"
#include "platform/ui/View.h"
#include "shell/BaseTableView.h"

namespace platform {
class Button;
class Label;
struct Error;
}  // namespace platform
class NewsReplyForwarder;
class NewsTableView;
class TurningImageView;

// The news page's content: the article list of one category (carousel row first, twenty
// articles a page, more on demand) and the slide-out category panel on the right edge.
// Categories loaded before come back from the page cache without a request.
class NewsView : public platform::View, public FRefreshTableHeaderDelegate, public NewsTitleSelectDelegate {
 public:
  static constexpr int kPageSize = 20;
  static constexpr double kPanelSeconds = 0.6;

  explicit NewsView(const QRect& frame, QWidget* parent = nullptr);
  ~NewsView() override;

  // Opens or closes the category panel.
  void ShowAction();
  void ShowTitleView(bool open);
  void loadNewsTitleData();
  void loadNewsData(const NewsTitleModel& category);

  void requestNewTitleFinishData(const QVariantMap& reply);
  void requestNewsDataFinishData(const QVariantMap& reply);

  void didSelectRowAtIndexPath(int row) override;
  void UpDownRefresh(platform::TableView* table) override;
  void tabelView(platform::TableView* table, platform::IndexPath indexPath) override;
  void tableView(platform::TableView* table, int header) override;

  NewsTableView* newsTableView() const;
  NewsTitleTableView* newsTitleTableView() const;
  QWidget* titleView() const;
  platform::Button* ShowButton() const;
  TurningImageView* ShowRightImageView() const;
  platform::Label* ShowLabel() const;
  const QList<NewsTitleModel>& TitleDataList() const { return titleDataList_; }
  int CurrentPage() const { return currentPage_; }
  int TotalPage() const { return totalPage_; }
  const NewsCacheClass& NewsCache() const { return newsCache_; }

 private:
  void InitView();
  void ShowOverlay();
  void HideOverlay();
  void ShowList(bool shown);
  void GiveListToTable();
  void OpenArticle(const NewsModel& news);

  QPointer<NewsTableView> newsTableView_;
  QPointer<QWidget> titleView_;
  QPointer<NewsTitleTableView> newsTitleTableView_;
  QPointer<platform::Button> showButton_;
  QPointer<TurningImageView> showRightImageView_;
  QPointer<platform::Label> showLabel_;

  QList<NewsTitleModel> titleDataList_;
  int currentTitle_ = -1;  // position of the category shown in titleDataList_
  int currentPage_ = 1;
  int totalPage_ = 0;
  NewsList newsHeaderArray_;
  NewsList dataList_;
  NewsCacheClass newsCache_;
  std::shared_ptr<NewsReplyForwarder> categoryRequest_;
  std::shared_ptr<NewsReplyForwarder> listRequest_;
};
