#pragma once

#include <QVariantMap>

// How the binding pages take the answer of a submission or a correction.
class BindingSubmission {
 public:
  // "IsSuccess" read as 1: ends the overlay, shows the prompt dialog and answers true (the page
  // then releases what it holds). Otherwise the server's "Message" in a "提示" alert; the page
  // keeps its input.
  static bool Finished(const QVariantMap& reply, int promptType = 0);
  // A failed request: ends the overlay and says "提交数据出错,请稍后再试.".
  static void Failed();
};
