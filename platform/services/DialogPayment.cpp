/*
 * Shows a modal confirmation dialog for an order and turns the citizen's choice into a Payment
 * result. The dialog's finished signal is the one way out. Accepted goes to Notify, which posts
 * the paid notice to the order's notify_url and then completes with kPaid; anything else completes
 * at once with kCancelled. Withdraw and the destructor cut that signal first, so a withdrawn
 * dialog gives no answer. alive_ keeps a late post from answering for a destroyed object.
 */
#include "platform/services/DialogPayment.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/net/UrlConnection.h"

namespace platform {

DialogPayment::~DialogPayment() { Withdraw(); }

void DialogPayment::Present(const QString& orderString, const QString&) {
  const QVariantMap order = OrderFields(orderString);
  // Owned by the active window if there is one; WA_DeleteOnClose frees it on close, and dialog_, a
  // QPointer, then reads null.
  auto* dialog = new QDialog(QApplication::activeWindow());
  dialog->setObjectName(QString::fromLatin1(kDialogName));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->setWindowTitle(QStringLiteral("确认付款"));

  auto* layout = new QVBoxLayout(dialog);
  auto* subject = new QLabel(QStringLiteral("商品：") + order.value(QStringLiteral("subject")).toString(), dialog);
  subject->setObjectName(QStringLiteral("subject"));
  subject->setWordWrap(true);
  auto* amount = new QLabel(QStringLiteral("金额：") + order.value(QStringLiteral("total_fee")).toString() + QStringLiteral(" 元"), dialog);
  amount->setObjectName(QStringLiteral("amount"));
  // The order's words are shown as written: as markup a label would fetch and decode pictures.
  for (QLabel* label : {subject, amount}) label->setTextFormat(Qt::PlainText);
  layout->addWidget(subject);
  layout->addWidget(amount);
  auto* buttons = new QHBoxLayout;
  auto* cancel = new QPushButton(QStringLiteral("取消"), dialog);
  cancel->setObjectName(QStringLiteral("cancel"));
  auto* confirm = new QPushButton(QStringLiteral("确认付款"), dialog);
  confirm->setObjectName(QStringLiteral("confirm"));
  // The keys start on 取消: only a tap on 确认付款, or the keys moved there, pays.
  cancel->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addWidget(confirm);
  layout->addLayout(buttons);

  QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(dialog, &QDialog::finished, dialog, [this, orderString](int code) {
    // Cleared before completing so a later Withdraw finds nothing to close; closing by the window
    // frame rejects, so it answers as cancelled too.
    dialog_ = nullptr;
    if (code == QDialog::Accepted) {
      Notify(orderString);
    } else {
      Complete({{QStringLiteral("resultStatus"), QString::fromLatin1(kCancelled)},
                {QStringLiteral("memo"), QStringLiteral("用户中途取消")},
                {QStringLiteral("result"), QString()}});
    }
  });
  dialog_ = dialog;
  dialog->show();
  cancel->setFocus(Qt::OtherFocusReason);
}

void DialogPayment::Notify(const QString& orderString) {
  // alive_ dies with this object, so a notify post answering after destruction finds the weak
  // pointer expired and does nothing.
  std::weak_ptr<int> alive = alive_;
  auto paid = [this, alive, orderString] {
    if (alive.expired()) return;
    Complete({{QStringLiteral("resultStatus"), QString::fromLatin1(kPaid)},
              {QStringLiteral("memo"), QString()},
              {QStringLiteral("result"), orderString + QStringLiteral("&success=\"true\"")}});
  };
  // Playing the provider: it tells the merchant's server before the app hears "9000".
  const QVariantMap order = OrderFields(orderString);
  const QUrl notifyUrl(order.value(QStringLiteral("notify_url")).toString());
  const QString scheme = notifyUrl.scheme().toLower();
  // An order with no usable http or https notify_url is paid at once, without any post.
  if (!notifyUrl.isValid() || notifyUrl.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    paid();
    return;
  }
  QByteArray body;
  // Example: out_trade_no "A 1" and total_fee "0.01" give
  // out_trade_no=A%201&total_fee=0.01&trade_status=TRADE_SUCCESS.
  for (const char* key : {"out_trade_no", "total_fee"})
    body += QByteArray(key) + '=' + QUrl::toPercentEncoding(order.value(QString::fromLatin1(key)).toString()) + '&';
  body += "trade_status=TRADE_SUCCESS";
  UrlRequest request;
  request.url = notifyUrl;
  request.method = "POST";
  request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  request.body = body;
  request.timeoutSeconds = 30;
  // paid runs whether the post succeeds or fails, so the merchant server's answer never changes
  // the result.
  UrlConnection::Start(request, {{}, {}, paid, [paid](const Error&) { paid(); }});
}

void DialogPayment::Withdraw() {
  if (!dialog_) return;
  QDialog* dialog = dialog_;
  dialog_ = nullptr;
  // Cut before close, which would otherwise reject and answer cancelled.
  QObject::disconnect(dialog, &QDialog::finished, nullptr, nullptr);
  dialog->close();
  dialog->deleteLater();
}

}  // namespace platform
