#pragma once
#include "bridge/device/IGattLink.h"

#include <QtGlobal>

#include <atomic>
#include <memory>

class BluetoothThread;

// A GATT link through Qt Bluetooth on BlueZ: a central controller for the device's address, its
// services made on discovery, characteristics numbered in the order they were found. BlueZ never
// confirms a write without response, so only its failures complete one.
// Threading as IGattLink: the controller and its services live on the layer's Bluetooth thread (the
// Session), which runs every operation and calls every completion and the listener.
class BluezGattLink : public IGattLink
{
public:
    BluezGattLink(std::shared_ptr<BluetoothThread> thread, quint64 address, Listener& listener);
    // Closes the session on the Bluetooth thread and waits for it.
    ~BluezGattLink() override;

    void Connect(Done done) override;
    void DiscoverServices(ServicesDone done) override;
    void DiscoverCharacteristics(const QUuid& service, CharacteristicsDone done) override;
    void WriteNotifyConfiguration(int handle, bool notify, Done done) override;
    void WriteWithoutResponse(int handle, const QByteArray& value, WriteDone done) override;
    bool ConfirmsWrites() const override { return false; }
    bool IsConnected() const override { return mConnected.load(); }

private:
    class Session;

    const std::shared_ptr<BluetoothThread> mThread;
    std::atomic<bool> mConnected { false };
    Session* mSession; // lives on the Bluetooth thread
};
