#pragma once
#include "hardware/transports/ble/IBLEDeviceEvents.h"
#include "hardware/transports/serial/SerialLine.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

class IBLEDevice;

// A balance's text line carried over Bluetooth LE: the bytes written to the line go to the balance's
// send characteristic, in pieces of at most 20 bytes, and the balance's notifications on its receive
// characteristic are the bytes that arrive. The characteristics are this program's own
// (docs/serial-transport.md). The device belongs to its scanner; the line marks it in use, which
// keeps its record, from Open until Close.
// Threading: as SerialLine; the device's callbacks come on its transport's thread and only store.
class BalanceBLELine : public SerialLine, public IBLEDeviceEvents
{
public:
    static constexpr quint32 ReceiveCharacteristic = 0xB101;
    static constexpr quint32 SendCharacteristic = 0xB102;
    static constexpr int ConnectBoundMs = 5000;
    static constexpr int WritePieceBytes = 20;

    explicit BalanceBLELine(IBLEDevice* device);
    ~BalanceBLELine() override;

    // SerialLine
    bool Open(const SerialLineSettings& settings, QString& reason) override;
    bool Send(const QByteArray& bytes, QString& reason) override;
    qint64 PendingSend() const override { return 0; }
    void DropPendingSend() override { }
    bool Pump(QByteArray& received, int timeoutMs, QString& reason) override;
    void Close() override;
    void Interrupt() override;

    // IBLEDeviceEvents
    void OnNotification(quint32 characteristicId, const quint8* bytes, int count) override;
    void OnDisconnected(int code) override;

private:
    std::atomic<IBLEDevice*> mDevice;
    std::mutex mMutex;
    std::condition_variable mArrived;
    QByteArray mReceived; // under mMutex
    bool mLost = false; // under mMutex
    bool mInterrupted = false; // under mMutex
};
