#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <optional>

class QWidget;
namespace platform {
class Button;
class ScrollView;
class TextField;
}  // namespace platform

// The pieces the business list, details, payment and refund pages build their content from:
// section headers ("MyBusinessNameView"), rows of title and content
// ("MyBusinessViewCellLabel_iPhone": tag 1 title, tag 2 content, tag 3 separator), note views
// ("MyBusinessTextView", tag 1) and the itemised order with a "合计" row per section.
class BusinessSections {
 public:
  static constexpr int kRowWidth = 280;
  static constexpr int kRowHeight = 30;
  static constexpr int kTitleTag = 1;
  static constexpr int kContentTag = 2;
  static constexpr int kSeparatorTag = 3;
  static constexpr int kHeaderTag = 2;
  static constexpr int kNoteTag = 1;

  static QWidget* NewHeaderView(QWidget* parent, const QString& header);
  static QWidget* NewRow(QWidget* parent, const QString& title, const QString& content);
  static QWidget* NewNoteView(QWidget* parent);
  // The details page's row rule: the title fitted to half the row less 10, the content beside it,
  // the row growing when the content wraps. Answers the row's height.
  static int FitRow(QWidget* row);
  static void HideSeparator(QWidget* row);

  // Content colours of the list's rows (state-dependent) and of the details page's rows.
  static std::optional<QColor> ListContentColour(const QString& content, int stateId);
  static std::optional<QColor> DetailsContentColour(const QString& content);

  // The order as payment and refund lay it out from `y`: per section a header, its detail rows and
  // a total row "合计" with the section's amount; answers the y below the last section. Every view
  // made goes into `made`.
  static int LayOutOrder(QWidget* content, const QVariantList& sections, int y, QList<QPointer<QWidget>>* made);

  // The frame payment and refund share: a white scroll view over the main view less the tab
  // bar, the method caption with its bordered field above the order (which starts at
  // kOrderTop), and the blue submit button.
  static constexpr int kOrderTop = 110;
  static platform::ScrollView* NewOrderPage();
  static platform::TextField* NewMethodRow(QWidget* content, const QString& caption);
  static void StyleSubmitButton(platform::Button* button, const QString& title);
};
