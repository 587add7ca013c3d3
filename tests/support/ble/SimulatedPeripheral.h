#pragma once
#include "bridge/device/IAdvertisementSource.h"
#include "bridge/device/IGattLink.h"
#include "tests/support/ble/SimulatedDeviceThread.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QVector>

#include <condition_variable>
#include <functional>
#include <mutex>

class SimulatedGattLink;

// One Bluetooth LE device in the simulated air, as the bridge's device layer reaches it: it
// advertises (through SimulatedRadio), has a GATT table, answers each GATT step as scripted (at once,
// with a failure, or never, holding the completion until the test lets it go late), records what is
// written to it, and sends its notifications and its link loss from a thread of its own.
// Threading: any thread; mMutex guards the script and the state. Completions and the link's listener
// run on the device's thread.
class SimulatedPeripheral
{
public:
    static constexpr int NoCompany = -1;

    enum class Step { Connect, Services, Characteristics, Configuration, Write };
    enum class Outcome { Complete, Fail, Never };
    // Hears every recorded write, on the writer's thread.
    using WriteListener = std::function<void(const QUuid& characteristic, const QByteArray& value)>;

    SimulatedPeripheral(quint64 address, const QString& localName, int companyId = NoCompany);
    // Runs what its thread still holds; every link to it has gone by then.
    ~SimulatedPeripheral();
    SimulatedPeripheral(const SimulatedPeripheral&) = delete;
    SimulatedPeripheral& operator=(const SimulatedPeripheral&) = delete;

    quint64 GetAddress() const { return mAddress; }
    QString GetLocalName() const;
    int GetCompanyId() const { return mCompanyId; }

    // What the system tells when the device is opened from its address.
    void SetKnown(bool known);
    void SetOwnName(const QString& name);
    void SetConnectedElsewhere(bool connected);
    IAdvertisementSource::RemoteDevice Remote() const;

    void AddService(const QUuid& service, const QVector<QUuid>& characteristics);
    void SetOutcome(Step step, Outcome outcome);
    // How a write that completes ends (Done at first).
    void SetWriteStatus(IGattLink::WriteStatus status);
    // Whether its links confirm writes without response (they do at first). One that does not, as the
    // system's stack, completes a write only with its failure.
    void SetConfirmsWrites(bool confirms);
    // None removes it; does not return while the one it replaces runs on another thread.
    void SetWriteListener(WriteListener listener);
    bool ConfirmsWrites() const;

    // From the device's thread: reaches the link's listener when connected with notifications on.
    void Notify(const QUuid& characteristic, const QByteArray& value);
    // From the device's thread: the connection ends as a lost one.
    void LoseLink();
    // Completes every held completion from the device's thread, as succeeded.
    void CompleteHeld();
    int GetHeldCount() const;
    bool WaitUntilDelivered(int timeoutMs = 5000);

    bool IsConnected() const;
    bool IsNotifying(const QUuid& characteristic) const;
    QVector<QByteArray> Writes() const;
    int GetConnectCount() const;

    // For SimulatedGattLink. Each step answers on the device's thread as scripted.
    void Connect(SimulatedGattLink& link, IGattLink::Done done);
    void DiscoverServices(IGattLink::ServicesDone done);
    void DiscoverCharacteristics(const QUuid& service, IGattLink::CharacteristicsDone done);
    void WriteNotifyConfiguration(int handle, bool notify, IGattLink::Done done);
    void WriteWithoutResponse(int handle, const QByteArray& value, IGattLink::WriteDone done);
    bool IsLinkedTo(const SimulatedGattLink& link) const;
    // Ends the link's connection; after it returns the link's listener is not called again.
    void Detach(SimulatedGattLink& link);

private:
    struct Service
    {
        QUuid mUuid;
        QVector<QUuid> mCharacteristics;
    };

    // Runs the completion on the device's thread as succeeded or failed, or holds it.
    void Answer(Outcome outcome, std::function<void(bool succeeded)> answer);
    // On the device's thread: take (under mMutex) names the listener to call, none for nothing; the
    // call runs under no lock, marked as running so that Detach waits for it.
    void DeliverToListener(const std::function<IGattLink::Listener*()>& take,
        const std::function<void(IGattLink::Listener&)>& call);
    int HandleOf(const QUuid& characteristic) const; // under mMutex; 0 when unknown
    QUuid CharacteristicOf(int handle) const; // under mMutex

    const quint64 mAddress;
    const int mCompanyId;
    mutable std::mutex mMutex;
    std::condition_variable mDeliveryEnded;
    QString mLocalName;
    QString mOwnName;
    bool mKnown = true;
    bool mConnectedElsewhere = false;
    QVector<Service> mServices;
    Outcome mOutcomes[5]
        = { Outcome::Complete, Outcome::Complete, Outcome::Complete, Outcome::Complete, Outcome::Complete };
    IGattLink::WriteStatus mWriteStatus = IGattLink::WriteStatus::Done;
    bool mConfirmsWrites = true;
    QVector<std::function<void(bool)>> mHeld;
    SimulatedGattLink* mLink = nullptr; // connected now
    IGattLink::Listener* mDelivering = nullptr; // called now on the device's thread
    QSet<int> mNotifying;
    QVector<QByteArray> mWrites;
    int mConnectCount = 0;
    std::recursive_mutex mListenerMutex; // held while the listener runs
    WriteListener mWriteListener;
    SimulatedDeviceThread mThread; // last: ended first
};
