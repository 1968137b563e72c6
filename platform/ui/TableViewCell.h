#pragma once

#include <QString>

#include "platform/core/RunLoop.h"
#include "platform/ui/View.h"

namespace platform {

class ImageView;
class Label;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellAccessory { None, DisclosureIndicator, Checkmark };

// A row of a table. Screens put their views into ContentView(), or use the built-in text
// label, detail label and image view (made on first use).
class TableViewCell : public View {
 public:
  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                         const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);
  ~TableViewCell() override;

  const QString& ReuseIdentifier() const { return reuseIdentifier_; }
  void SetReuseIdentifier(const QString& identifier) { reuseIdentifier_ = identifier; }
  TableViewCellStyle Style() const { return style_; }
  QWidget* ContentView() const { return content_; }
  Label* TextLabel();
  Label* DetailTextLabel();
  ImageView* GetImageView();

  void SetSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }
  TableViewCellSelectionStyle SelectionStyle() const { return selectionStyle_; }
  void SetAccessoryType(TableViewCellAccessory accessory);
  TableViewCellAccessory AccessoryType() const { return accessory_; }
  void SetSelected(bool selected, bool animated = false);
  bool IsSelected() const { return selected_; }
  // How strongly the selection colour shows (fades to 0 on an animated deselect).
  double SelectionLevel() const { return selectionLevel_; }

  // Set by the table: the separator under the row and its left inset.
  void SetSeparator(bool shown, int leftInset, const QColor& color);

  // Places the built-in views; runs whenever the cell's size changes.
  virtual void LayoutSubviews();
  // Called when the cell leaves the screen for the reuse pool.
  virtual void PrepareForReuse() {}

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString reuseIdentifier_;
  TableViewCellStyle style_;
  QWidget* content_ = nullptr;
  Label* textLabel_ = nullptr;
  Label* detailLabel_ = nullptr;
  ImageView* imageView_ = nullptr;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
  TableViewCellAccessory accessory_ = TableViewCellAccessory::None;
  bool selected_ = false;
  double selectionLevel_ = 0;
  bool separator_ = false;
  int separatorInset_ = 15;
  QColor separatorColor_;
  Timer fadeFrames_;
  Timer fadeEnd_;
};

}  // namespace platform
