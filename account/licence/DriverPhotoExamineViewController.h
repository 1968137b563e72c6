/*
 * Declares the licence photo page of the correction wizard, with its single slot, and the delegate
 * that passes the update's reply to the base page's Answered.
 */
#pragma once

#include "account/binding/BindingDelegates.h"
#include "account/binding/BindingPhotoExamineViewController.h"

// The licence photo in the licence correction wizard (one slot, tag 1).
class DriverPhotoExamineViewController : public BindingPhotoExamineViewController, public UpdataDriverBindDataDelegate {
 public:
  explicit DriverPhotoExamineViewController(const QString& nibName);

  static QList<PhotoSlotSpec> SlotTable();

  void SubmitData() override;
  // A successful reply goes to the shared examine base page unchanged.
  void UpdataDriverBindDataFinish(const QVariantMap& reply) override { Answered(reply); }
  void UpdataDriverBindDataError(const platform::Error& error) override;

 protected:
  void KeepPhotos() override;
  void ReleaseAfterCorrection() override;
};
