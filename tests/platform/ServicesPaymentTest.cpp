/*
 * Tests the payment service through a recording implementation and through the production
 * confirmation dialog. An order string of quoted key=value pairs goes to
 * Payment::Instance().PayOrder together with a callback, which receives a result map whose
 * resultStatus these tests read. Confirming answers 9000, while cancelling or being replaced by a
 * newer order answers 6001. Other tests cover parsing the order's fields, carrying a result in a
 * return URL, the dialog's keys, showing the office's words as plain text, and posting to the
 * order's notification address before answering paid.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <vector>

#include "platform/services/DialogPayment.h"
#include "platform/services/Payment.h"
#include "platform/services/RecordingPayment.h"
#include "platform/ui/UserActions.h"
#include "sim/OfficeService.h"
#include "tests/support/Pictures.h"
#include "tests/support/TestSupport.h"

namespace {

// Values are quoted, and out_trade_no contains an ampersand, so splitting on & alone would cut
// that field; the parse test expects seven fields.
const QString kOrder = QStringLiteral(
    "partner=\"2088000000000000\"&seller_id=\"pay@example.org\"&out_trade_no=\"A-1&2\"&subject=\"补领行驶证\""
    "&total_fee=\"10.00\"&sign=\"abc%2B%3D\"&sign_type=\"RSA\"");

// Returns an empty string when the map has no resultStatus.
QString Status(const QVariantMap& result) { return result.value(QStringLiteral("resultStatus")).toString(); }

TEST(ServicesPaymentTest, RecorderTakesTheOrderAndAnswersTheWaitingCallbackOnce) {
  auto& payment = platform::RecordingPayment::InstallNew();
  QList<QVariantMap> results;
  // The page keeps itself alive through the callback until it has run.
  auto page = std::make_shared<int>(0);
  // The callback holds page by shared_ptr, so the object lives while the recorder keeps the
  // callback. It is freed once the single answer has run.
  std::weak_ptr<int> pageAlive = page;
  platform::Payment::Instance().PayOrder(kOrder, QStringLiteral("vehicleoffice"),
                                         [&results, page](const QVariantMap& result) { results.append(result); });
  page.reset();
  EXPECT_FALSE(pageAlive.expired());
  ASSERT_EQ(payment.Orders().size(), 1);
  EXPECT_EQ(payment.Orders()[0].orderString, kOrder);
  EXPECT_EQ(payment.Orders()[0].scheme, QStringLiteral("vehicleoffice"));

  // The first answer runs the waiting callback and returns true. The second finds nothing waiting
  // and returns false.
  EXPECT_TRUE(payment.AnswerStatus(QStringLiteral("9000")));
  EXPECT_FALSE(payment.AnswerStatus(QStringLiteral("9000")));
  ASSERT_EQ(results.size(), 1);
  EXPECT_EQ(Status(results[0]), QStringLiteral("9000"));
  EXPECT_TRUE(pageAlive.expired()) << "the callback lets go of the page once it has run";
}

TEST(ServicesPaymentTest, ANewOrderEndsTheWaitingOneAsCancelled) {
  auto& payment = platform::RecordingPayment::InstallNew();
  QStringList statuses;
  platform::Payment::Instance().PayOrder(kOrder, {}, [&](const QVariantMap& r) { statuses << QStringLiteral("first ") + Status(r); });
  // The second PayOrder answers the first order with 6001 before AnswerStatus answers the second
  // order.
  platform::Payment::Instance().PayOrder(kOrder, {}, [&](const QVariantMap& r) { statuses << QStringLiteral("second ") + Status(r); });
  payment.AnswerStatus(QStringLiteral("9000"));
  EXPECT_EQ(statuses, (QStringList{QStringLiteral("first 6001"), QStringLiteral("second 9000")}));
}

TEST(ServicesPaymentTest, ReturnUrlReachesTheWaitingOrderElseTheStandby) {
  platform::RecordingPayment::InstallNew();
  const QVariantMap paid{{QStringLiteral("resultStatus"), QStringLiteral("9000")},
                         {QStringLiteral("memo"), QStringLiteral("成功 & =")}};
  // ReturnUrl packs the result into a URL with the given host. ResultFromUrl reads it back whole,
  // including the & and = inside memo.
  const QUrl url = platform::Payment::ReturnUrl(QStringLiteral("vehicleoffice"), QStringLiteral("safepay"), paid);
  EXPECT_EQ(url.host(), QStringLiteral("safepay"));
  EXPECT_EQ(platform::Payment::ResultFromUrl(url), paid);

  QVariantMap waiting, standby;
  platform::Payment::Instance().PayOrder(kOrder, {}, [&](const QVariantMap& r) { waiting = r; });
  // While an order is waiting, the result goes to that order's callback, not to the one passed
  // here.
  platform::Payment::Instance().ProcessOrderWithPaymentResult(url, [&](const QVariantMap& r) { standby = r; });
  EXPECT_EQ(waiting, paid);
  EXPECT_TRUE(standby.isEmpty());

  // No order is waiting now, so the result goes to the callback passed in.
  platform::Payment::Instance().ProcessAuthResult(url, [&](const QVariantMap& r) { standby = r; });
  EXPECT_EQ(standby, paid);
  // A query that is not a packed result reads back as an empty map.
  EXPECT_TRUE(platform::Payment::ResultFromUrl(QUrl(QStringLiteral("vehicleoffice://safepay/?not-json"))).isEmpty());
}

TEST(ServicesPaymentTest, OrderFieldsReadQuotedValuesHoldingAmpersands) {
  const QVariantMap fields = platform::Payment::OrderFields(kOrder);
  EXPECT_EQ(fields.value(QStringLiteral("out_trade_no")).toString(), QStringLiteral("A-1&2"));
  EXPECT_EQ(fields.value(QStringLiteral("subject")).toString(), QStringLiteral("补领行驶证"));
  EXPECT_EQ(fields.value(QStringLiteral("total_fee")).toString(), QStringLiteral("10.00"));
  EXPECT_EQ(fields.value(QStringLiteral("sign_type")).toString(), QStringLiteral("RSA"));
  EXPECT_EQ(fields.size(), 7);
}

// Matches the dialog by the object name DialogPayment gives it and requires it to be visible;
// returns null otherwise.
QDialog* ConfirmationPage() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String(platform::DialogPayment::kDialogName) && w->isVisible()) return qobject_cast<QDialog*>(w);
  }
  return nullptr;
}

TEST(ServicesPaymentTest, ProductionConfirmationPageAnswersPaidOrCancelled) {
  platform::Payment::Install(platform::Payment::Production());
  struct Case {
    const char* button;
    const char* status;
  };
  // Each button must answer with its status. Before the click, the dialog shows the order's
  // subject and fee and no answer has arrived. After the click, paying has ended, and once events
  // are processed the dialog is gone.
  for (const Case c : {Case{"confirm", "9000"}, Case{"cancel", "6001"}}) {
    QVariantMap result;
    platform::Payment::Instance().PayOrder(kOrder, QStringLiteral("vehicleoffice"), [&](const QVariantMap& r) { result = r; });
    QDialog* page = ConfirmationPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("subject"))->text().contains(QStringLiteral("补领行驶证")));
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("amount"))->text().contains(QStringLiteral("10.00")));
    EXPECT_TRUE(result.isEmpty());
    page->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
    EXPECT_EQ(Status(result), QString::fromLatin1(c.status)) << c.button;
    EXPECT_FALSE(platform::Payment::Instance().IsPaying());
    testing_support::ProcessEvents();
    EXPECT_EQ(ConfirmationPage(), nullptr);
  }
}

// The keys start on 取消: a bare Return never pays; the keys moved to 确认付款 first do.
TEST(ServicesPaymentTest, ConfirmationPageKeysStartOnCancel) {
  platform::Payment::Install(platform::Payment::Production());
  struct Case {
    std::vector<int> keys;
    const char* status;
  };
  // Return, Space and Escape on the starting focus all answer cancel. Tab first moves focus to
  // confirm, so the Return after it pays.
  for (const Case& c : {Case{{Qt::Key_Return}, "6001"}, Case{{Qt::Key_Space}, "6001"}, Case{{Qt::Key_Escape}, "6001"},
                        Case{{Qt::Key_Tab, Qt::Key_Return}, "9000"}}) {
    QVariantMap result;
    platform::Payment::Instance().PayOrder(kOrder, QStringLiteral("vehicleoffice"), [&](const QVariantMap& r) { result = r; });
    QDialog* page = ConfirmationPage();
    ASSERT_NE(page, nullptr);
    // Events are processed so the shown dialog is settled before any key is sent to it.
    testing_support::ProcessEvents();
    for (const int key : c.keys) {
      platform::UserActions::PressOnKeyboard(page, key);
      testing_support::ProcessEvents();
    }
    // The answer may arrive only after further events, so the loop waits for it before checking.
    testing_support::RunUntil([&] { return !result.isEmpty(); });
    EXPECT_EQ(Status(result), QString::fromLatin1(c.status)) << c.keys.size() << " keys, the first " << c.keys.front();
    testing_support::ProcessEvents();
    EXPECT_EQ(ConfirmationPage(), nullptr);
  }
}

// The order's words come from the office: markup in them is shown as written, so it can never
// make the page fetch and decode a picture.
TEST(ServicesPaymentTest, TheOrdersWordsAreShownAsWrittenNeverAsMarkup) {
  const QString picture = testing_support::HomeFolder() + QStringLiteral("/picture.png");
  {
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A real 600 by 400 PNG on disk gives the markup something to load. A label that rendered it
    // would be at least 400 rows tall.
    file.write(testing_support::PngBytes({600, 400}));
  }
  platform::Payment::Install(platform::Payment::Production());
  const QString subject = QStringLiteral("<img src='%1'>补领").arg(picture);
  // Both the subject and the fee carry markup that points at the picture.
  const QString order = QStringLiteral("out_trade_no=\"CG-2\"&subject=\"%1\"&total_fee=\"<img src='%2'>\"").arg(subject, picture);
  QVariantMap result;
  platform::Payment::Instance().PayOrder(order, QStringLiteral("vehicleoffice"), [&](const QVariantMap& r) { result = r; });
  QDialog* page = ConfirmationPage();
  ASSERT_NE(page, nullptr);
  for (const char* name : {"subject", "amount"}) {
    SCOPED_TRACE(name);
    const QLabel* label = page->findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_NE(label, nullptr);
    // The markup must appear as literal text, and the label's height must stay under 200, which
    // shows no picture was laid out.
    EXPECT_TRUE(label->text().contains(QStringLiteral("<img src='") + picture + QStringLiteral("'>")));
    EXPECT_LT(label->sizeHint().height(), 200) << "no picture of 400 rows laid out";
  }
  testing_support::WriteScreenshot(QStringLiteral("PaymentOrderWordsAsWritten"), page);
  // Cancelling answers 6001 and closes the dialog before the test ends.
  page->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
  EXPECT_EQ(Status(result), QStringLiteral("6001"));
  testing_support::ProcessEvents();
}

TEST(ServicesPaymentTest, ConfirmingTellsTheNotificationAddressFirstThenAnswersPaid) {
  auto service = testing_support::StartStandIn();
  QList<platform::SimRequest> notified;
  // The local server's /notify route records each form post and replies "success".
  service->Override(QStringLiteral("/notify"), [&notified](const platform::SimRequest& r) {
    notified.append(r);
    return platform::SimResponse::Text("success");
  });
  platform::Payment::Install(platform::Payment::Production());
  struct Case {
    QString notifyUrl;
    bool posted;
  };
  // Only the http address of the local server receives a post. The ftp and file addresses get
  // none, yet every case still answers 9000.
  for (const Case& c : {Case{service->BaseUrl() + QStringLiteral("/notify"), true}, Case{QStringLiteral("ftp://127.0.0.1/notify"), false},
                        Case{QStringLiteral("file:///tmp/notify"), false}}) {
    notified.clear();
    const QString order = QStringLiteral("out_trade_no=\"CG-1\"&subject=\"号牌\"&total_fee=\"12.50\"&notify_url=\"%1\"&sign=\"x\"").arg(c.notifyUrl);
    QVariantMap result;
    platform::Payment::Instance().PayOrder(order, QStringLiteral("vehicleoffice"), [&](const QVariantMap& r) { result = r; });
    QDialog* page = ConfirmationPage();
    ASSERT_NE(page, nullptr);
    page->findChild<QPushButton*>(QStringLiteral("confirm"))->click();
    // Confirming posts to the notification address before answering, so the test waits for the
    // answer.
    testing_support::RunUntil([&] { return !result.isEmpty(); });
    EXPECT_EQ(Status(result), QStringLiteral("9000")) << c.notifyUrl.toStdString();
    ASSERT_EQ(notified.size(), c.posted ? 1 : 0) << c.notifyUrl.toStdString();
    if (c.posted) {
      // The post carries the order's number and fee, plus a trade_status of TRADE_SUCCESS.
      EXPECT_EQ(notified[0].Form(QStringLiteral("out_trade_no")), QStringLiteral("CG-1"));
      EXPECT_EQ(notified[0].Form(QStringLiteral("total_fee")), QStringLiteral("12.50"));
      EXPECT_EQ(notified[0].Form(QStringLiteral("trade_status")), QStringLiteral("TRADE_SUCCESS"));
    }
    testing_support::ProcessEvents();
  }
}

}  // namespace
