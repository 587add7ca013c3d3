#pragma once
#include "hardware/manager/OrvikInterface.h"
#include "hardware/transports/ble/driver/IOrvikBLEDriverEvents.h"

#include <QString>
#include <QVector>

#include <atomic>
#include <memory>
#include <mutex>

class AccessoryMap;
class OrvikBLEDriver;

// Stands in the interface list for a wireless cart or control board that is to be connected while
// waiting interfaces of its type exist: it connects the device with a driver of its own, learns what
// is attached (port sensor ids, the cart's colour and accessory), lets a Bluetooth LE hardware matcher
// decide which waiting interface the device is, then disconnects and announces the decision. Never
// saved and never a match candidate; a declined decision removes it.
// Threading: main thread, except the driver's event handlers, which only store ids, masks and flags
// (under mStateMutex or atomic) that the connection poll acts on.
class BLEInterfaceMatcher : public OrvikInterface, public IOrvikBLEDriverEvents
{
public:
    static constexpr int ConnectionWaitMs = 5000;

    BLEInterfaceMatcher(int type, int subtype, const QString& address, bool option);
    ~BLEInterfaceMatcher() override;

    // An empty address disconnects (false).
    bool ConnectToHardware(const QString& address);
    bool Connect(const QString& portName) override;
    bool SetUsbDriver(UsbDriver* driver) override;
    bool RequestReconnect();
    void PollForConnections() override;
    void ResetInterface() override;
    OrvikBLEDriver* GetBleDriver() override;
    UsbDriver* GetUsbDriver() override;
    bool HasDevice() const;
    // While it holds its driver: a purge of the interfaces without a device must not take it.
    bool IsConnected() override { return HasDevice(); }
    QString GetDeviceName() override;
    // The link's counters as "tx/rx=%1/%2 interval=%3ms heap=%4"; empty without an answer.
    QString GetConnectionInfoText();
    // A control board's ports: the first two offer sensor group 28, the third group 29. True.
    bool GetChannelSensorChoices(int channelIndex, QVector<QPair<QString, int>>& choices);
    int GetAccessoryType() override { return mAccessoryId; }
    // The accessory the cart reported, only for its own id.
    QVector<Korvel::IHardwareAccessory*> GetAccessories(int id) override;
    bool IsSaved() override { return false; }
    bool MustKeepInterface() const { return mKeep; }
    bool IsDeclined() const { return mDeclined; }
    const QString& GetAddress() const { return mAddress; }

    OrvikSensor* AddSensor(const QVector<Korvel::IInterfaceChannel*>& channels, int sensorId, int unused,
        bool unconnected) override;
    bool RemoveSensor(Korvel::IInterfaceChannel* channel, bool keep, bool toUnconnected,
        Korvel::IInterfaceChannel* probeChannel) override;
    // An accessory output taken off its channel leaves the accessory map with it.
    bool RemoveOutput(OrvikInterfaceChannel* channel, bool keep) override;
    bool Load(const QDomElement& element) override;
    bool Save(QDomElement& element) override;
    void PollForData() override;
    bool PrepareSampling() override;
    bool StartSampling(int startTime) override;
    bool StopSampling() override;
    double ReadSingleSample(OrvikMeasurement* measurement) override;

    // IOrvikBLEDriverEvents, on the driver's thread.
    void OnSensorId(int channel, int sensorId) override;
    void OnInterfaceDisconnected(int code) override;
    void OnInterfaceRemoved() override;
    void OnStateChanged(bool used) override;

private:
    void Release();
    void DestroyDriver();
    void ReadCartState();
    void CheckAccessory();
    void RunMatch();
    // A plain accessory (ids 2, 3, 5) made once and marked attached; the output accessories (1, 4)
    // stay with the interface the match picks.
    void RegisterAccessory(int id);
    // The fan (1) and the motor (4) are outputs on the last channel, kept in the accessory map.
    void RegisterAccessoryOutput(int id);

    const QString mAddress;
    std::unique_ptr<OrvikBLEDriver> mDriver;
    int32_t mAccessoryId = 0;
    bool mKeep = true;
    bool mConnected = false;
    bool mReconnectRequested = false;
    std::atomic<bool> mAccessoryPortUsed { false };
    std::atomic<bool> mAccessoryChecked { false };
    // Set by the driver's thread; the next connection poll removes this interface.
    std::atomic<bool> mRemovedPending { false };
    const bool mOption;
    bool mDeclined = false;
    std::mutex mStateMutex;
    QVector<int32_t> mSensorIds;
    quint32 mReportedMask = 0;
    quint32 mPluggedMask = 0;
    std::unique_ptr<AccessoryMap> mAccessories;
    quint32 mPlugDetectMask = 0;
};
