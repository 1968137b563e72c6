#pragma once

#include <QList>
#include <QVariantMap>

#include "platform/core/Error.h"

// What the three binding processing objects tell their askers. Every method is optional.

// Personal (real-name) information.
class MyMessageBindingDelegate {
 public:
  virtual ~MyMessageBindingDelegate() = default;
  virtual void SubMyMessageBindingFinish(const QVariantMap& reply) {}
  virtual void SubMyMessageBindingError(const platform::Error& error) {}
};

class GetMyMessageStatusDelegate {
 public:
  virtual ~GetMyMessageStatusDelegate() = default;
  // Told after a sync, whether it succeeded or not: the state is read from the user record.
  virtual void GetMyMessageStatusOver() {}
};

class GetMyMessageBindStatusResultDelegate {
 public:
  virtual ~GetMyMessageBindStatusResultDelegate() = default;
  virtual void GetMyMessageBindStatusResultFinish(const QVariantMap& reply) {}
  virtual void GetMyMessageBindStatusResultError(const platform::Error& error) {}
};

class UpdataMyMessageBindDataDelegate {
 public:
  virtual ~UpdataMyMessageBindDataDelegate() = default;
  virtual void UpdataMyMessageBindDataFinish(const QVariantMap& reply) {}
  virtual void UpdataMyMessageBindDataError(const platform::Error& error) {}
};

// Driver licence.
class DriverBindingDelegate {
 public:
  virtual ~DriverBindingDelegate() = default;
  virtual void SubDriverBindingFinish(const QVariantMap& reply) {}
  virtual void SubDriverBindingError(const platform::Error& error) {}
};

class GetDriverStatusDelegate {
 public:
  virtual ~GetDriverStatusDelegate() = default;
  // The account's licence rows after the sync, on success and on failure alike.
  virtual void GetDriverStatusOver(const QList<QVariantMap>& rows) {}
};

class GetDriverBindStatusResultDelegate {
 public:
  virtual ~GetDriverBindStatusResultDelegate() = default;
  virtual void GetDriverBindStatusResultFinish(const QVariantMap& reply) {}
  virtual void GetDriverBindStatusResultError(const platform::Error& error) {}
};

class UpdataDriverBindDataDelegate {
 public:
  virtual ~UpdataDriverBindDataDelegate() = default;
  virtual void UpdataDriverBindDataFinish(const QVariantMap& reply) {}
  virtual void UpdataDriverBindDataError(const platform::Error& error) {}
};

// Vehicles.
class VehicleBindingDelegate {
 public:
  virtual ~VehicleBindingDelegate() = default;
  virtual void SubVehicleBindingFinish(const QVariantMap& reply) {}
  virtual void SubVehicleBindingError(const platform::Error& error) {}
};

class GetVehicleStatusDelegate {
 public:
  virtual ~GetVehicleStatusDelegate() = default;
  // The account's vehicle rows after the sync, on success and on failure alike.
  virtual void GetVehicleStatusOver(const QList<QVariantMap>& rows) {}
};

class GetVehicleBindStatusResultDelegate {
 public:
  virtual ~GetVehicleBindStatusResultDelegate() = default;
  virtual void GetVehicleBindStatusResultFinish(const QVariantMap& reply) {}
  virtual void GetVehicleBindStatusResultError(const platform::Error& error) {}
};

class UpdataVehicleBindDataDelegate {
 public:
  virtual ~UpdataVehicleBindDataDelegate() = default;
  virtual void UpdataVehicleBindDataFinish(const QVariantMap& reply) {}
  virtual void UpdataVehicleBindDataError(const platform::Error& error) {}
};
