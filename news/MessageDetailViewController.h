/*
 * A message text screen that shows the Content of the model given to setMessageModel. The model is
 * held by value and read each time ShownText is called.
 */
#pragma once

#include "news/MessageModel.h"
#include "news/MessageTextViewController.h"

// A message of the message centre in full.
class MessageDetailViewController : public MessageTextViewController {
 public:
  explicit MessageDetailViewController(const QString& nibName = QString()) : MessageTextViewController(nibName) {}
  void setMessageModel(const MessageModel& model) { messageModel_ = model; }
  const MessageModel& messageModel() const { return messageModel_; }

 protected:
  QString ShownText() const override { return messageModel_.Content; }

 private:
  MessageModel messageModel_;
};
