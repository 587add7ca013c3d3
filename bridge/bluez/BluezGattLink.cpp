/*
 * Drives one GATT connection through Qt Bluetooth without blocking the caller. The public methods
 * post each request to the Bluetooth thread, where the Session starts the Qt operation, keeps the
 * completion and calls it when the matching signal or error arrives. The usual path is connect,
 * discover services, discover the characteristics of a service, then configure and write by the
 * handles that discovery gave out. Completions and listener calls therefore run on the Bluetooth
 * thread.
 */
#include "bridge/bluez/BluezGattLink.h"

#include "bridge/bluez/BluetoothThread.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceInfo>
#include <QDebug>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QObject>

#include <map>

// The link's Qt Bluetooth objects and the completions they owe, on the Bluetooth thread. Each step is
// asked by the worker one at a time, so one completion of each kind is owed at most; writes are not
// awaited, so a failure completes the last one handed over.
class BluezGattLink::Session : public QObject
{
public:
    Session(quint64 address, Listener& listener, std::atomic<bool>& connected)
        : mAddress(address)
        , mListener(&listener)
        , mConnected(connected)
    {
    }

    ~Session() override { Close(); }

    // A session makes one controller in its life: a second Connect fails at once, even after the
    // link was lost, so a new connection needs a new link object.
    void Connect(Done done)
    {
        if (mController) {
            done(false);
            return;
        }
        // Stored before connectToDevice, so that a signal or error raised during that call finds
        // it.
        mConnecting = std::move(done);
        QBluetoothDeviceInfo info(QBluetoothAddress(mAddress), QString(), 0);
        info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
        mController = QLowEnergyController::createCentral(info, this);
        connect(mController, &QLowEnergyController::connected, this, [this] {
            mConnected.store(true);
            Finish(mConnecting, true);
        });
        connect(mController, &QLowEnergyController::disconnected, this, [this] { OnDisconnected(); });
        connect(mController, QOverload<QLowEnergyController::Error>::of(&QLowEnergyController::error), this,
            [this](QLowEnergyController::Error) { OnControllerError(); });
        connect(mController, &QLowEnergyController::discoveryFinished, this, [this] {
            QVector<QUuid> services;
            for (const QBluetoothUuid& service : mController->services())
                services.append(service);
            // Discovery results nobody is owed, for instance after a failure already answered the
            // request, are dropped.
            if (mDiscovering) {
                ServicesDone done = std::move(mDiscovering);
                mDiscovering = nullptr;
                done(true, services);
            }
        });
        mController->connectToDevice();
    }

    void DiscoverServices(ServicesDone done)
    {
        // Without a connection no signal would ever come to answer the request, so it is refused
        // here.
        if (!mController || !mConnected.load()) {
            done(false, {});
            return;
        }
        mDiscovering = std::move(done);
        mController->discoverServices();
    }

    void DiscoverCharacteristics(const QUuid& uuid, CharacteristicsDone done)
    {
        // Null when the controller does not know the service, which is the case until service
        // discovery has found it. The session is the parent and deletes the object with itself.
        QLowEnergyService* service
            = mController ? mController->createServiceObject(QBluetoothUuid(uuid), this) : nullptr;
        if (!service) {
            done(false, {});
            return;
        }
        mDetailing = std::move(done);
        connect(service, &QLowEnergyService::stateChanged, this,
            [this, service](QLowEnergyService::ServiceState state) {
                if (state == QLowEnergyService::ServiceDiscovered)
                    OnDetailsDiscovered(service);
            });
        connect(service, &QLowEnergyService::characteristicChanged, this,
            [this, service](const QLowEnergyCharacteristic& characteristic, const QByteArray& value) {
                // 0 marks a characteristic that has no handle yet; its value is not passed on.
                const int handle = HandleOf(service, characteristic);
                if (handle != 0 && mListener)
                    mListener->OnValueChanged(handle, value);
            });
        connect(service, &QLowEnergyService::descriptorWritten, this,
            [this](const QLowEnergyDescriptor&, const QByteArray&) { Finish(mConfiguring, true); });
        connect(service, QOverload<QLowEnergyService::ServiceError>::of(&QLowEnergyService::error), this,
            [this](QLowEnergyService::ServiceError error) { OnServiceError(error); });
        // Called after the connections above, so no state change or error is missed.
        service->discoverDetails();
    }

    void WriteNotifyConfiguration(int handle, bool notify, Done done)
    {
        // An unknown handle and a characteristic without this descriptor both end in an invalid
        // descriptor, so the single isValid test covers them. Past that test, found is known to
        // point at an entry.
        const auto found = mCharacteristics.find(handle);
        const QLowEnergyDescriptor configuration = found == mCharacteristics.end()
            ? QLowEnergyDescriptor()
            : found->second.mCharacteristic.descriptor(QBluetoothUuid::ClientCharacteristicConfiguration);
        if (!configuration.isValid() || !mConnected.load()) {
            done(false);
            return;
        }
        // The descriptor is a 16-bit little-endian value whose lowest bit enables notifications:
        // bytes 01 00 switch them on, 00 00 off. descriptorWritten or a DescriptorWriteError
        // answers the request.
        mConfiguring = std::move(done);
        found->second.mService->writeDescriptor(
            configuration, notify ? QByteArray::fromHex("0100") : QByteArray::fromHex("0000"));
    }

    void WriteWithoutResponse(int handle, const QByteArray& value, WriteDone done)
    {
        const auto found = mCharacteristics.find(handle);
        if (found == mCharacteristics.end() || !mConnected.load()) {
            // Failed means the link is up but the handle is unknown; Unreachable means there is no
            // link.
            done(mConnected.load() ? WriteStatus::Failed : WriteStatus::Unreachable);
            return;
        }
        // Qt reports no success for this write mode, so done is called for failures only, and the
        // next write replaces it.
        mWriting = std::move(done);
        found->second.mService->writeCharacteristic(
            found->second.mCharacteristic, value, QLowEnergyService::WriteWithoutResponse);
    }

    // Nothing reaches the listener after this; what is owed stays owed (the waits are bounded).
    void Close()
    {
        mListener = nullptr;
        if (!mController)
            return;
        // Signals are cut before the disconnect below, so closing on purpose does not run
        // OnDisconnected and is not taken for a lost link.
        mController->disconnect(this);
        for (const auto& entry : mCharacteristics)
            entry.second.mService->disconnect(this);
        if (mController->state() != QLowEnergyController::UnconnectedState)
            mController->disconnectFromDevice();
        mConnected.store(false);
    }

private:
    // What a handle stands for: a characteristic together with the service object through which it
    // must be read or written.
    struct Known
    {
        QLowEnergyService* mService = nullptr;
        QLowEnergyCharacteristic mCharacteristic;
    };

    // Calls an owed completion at most once and does nothing when none is owed, so error paths may
    // overlap. The slot is emptied before the call, because the completion may ask for the next
    // step and fill it again.
    template <typename Completion, typename... Values> static void Finish(Completion& owed, Values... values)
    {
        if (!owed)
            return;
        Completion done = std::move(owed);
        owed = nullptr;
        done(values...);
    }

    void OnDetailsDiscovered(QLowEnergyService* service)
    {
        QVector<Characteristic> found;
        for (const QLowEnergyCharacteristic& characteristic : service->characteristics()) {
            // Handles are the session's own numbers and run on across services: if the first has
            // three characteristics they get 1 to 3, and the next service starts at 4. Since
            // counting starts at 1, 0 stays free for "none".
            const int handle = ++mLastHandle;
            mCharacteristics[handle] = { service, characteristic };
            found.append({ handle, characteristic.uuid() });
        }
        if (mDetailing) {
            CharacteristicsDone done = std::move(mDetailing);
            mDetailing = nullptr;
            done(true, found);
        }
    }

    int HandleOf(QLowEnergyService* service, const QLowEnergyCharacteristic& characteristic) const
    {
        for (const auto& entry : mCharacteristics) {
            if (entry.second.mService == service && entry.second.mCharacteristic == characteristic)
                return entry.first;
        }
        return 0;
    }

    // The error kind tells which request failed. Kinds other than the two write errors are charged
    // to a pending detail discovery, if there is one.
    void OnServiceError(QLowEnergyService::ServiceError error)
    {
        qWarning() << "BluezGattLink : service error" << error;
        if (error == QLowEnergyService::DescriptorWriteError)
            Finish(mConfiguring, false);
        else if (error == QLowEnergyService::CharacteristicWriteError)
            Finish(mWriting, WriteStatus::Failed);
        else if (mDetailing)
            Finish(mDetailing, false, QVector<Characteristic>());
    }

    // Leaves mConnected alone; only a disconnect or Close clears it.
    void OnControllerError()
    {
        qWarning().noquote() << "BluezGattLink : controller error:" << mController->errorString();
        FailOwed();
    }

    void OnDisconnected()
    {
        // The exchange tells a lost link from an attempt that never connected: the latter fails
        // its owed Connect but does not report OnLinkLost. Owed requests are answered before the
        // listener hears of the loss.
        const bool wasConnected = mConnected.exchange(false);
        FailOwed();
        if (wasConnected && mListener)
            mListener->OnLinkLost();
    }

    void FailOwed()
    {
        Finish(mConnecting, false);
        Finish(mDiscovering, false, QVector<QUuid>());
        Finish(mDetailing, false, QVector<Characteristic>());
        Finish(mConfiguring, false);
        Finish(mWriting, WriteStatus::Unreachable);
    }

    const quint64 mAddress;
    Listener* mListener;
    // Lives in the owning BluezGattLink, which outlives the session.
    std::atomic<bool>& mConnected;
    QLowEnergyController* mController = nullptr;
    // Entries are added but not removed, so a handle stays valid for the session's life.
    std::map<int, Known> mCharacteristics;
    int mLastHandle = 0;
    Done mConnecting;
    ServicesDone mDiscovering;
    CharacteristicsDone mDetailing;
    Done mConfiguring;
    WriteDone mWriting;
};

BluezGattLink::BluezGattLink(std::shared_ptr<BluetoothThread> thread, quint64 address, Listener& listener)
    : mThread(std::move(thread))
    , mSession(nullptr)
{
    // The session must be created on the Bluetooth thread to belong to it. Waiting makes mSession
    // set before any request can be posted, and keeps the captured references alive meanwhile.
    mThread->RunAndWait(
        [this, address, &listener] { mSession = new Session(address, listener, mConnected); });
}

BluezGattLink::~BluezGattLink()
{
    // Posted requests hold a bare this. Called from another thread, this deletion queues behind
    // them, so they still find the session, and waiting keeps the link alive until it is done.
    mThread->RunAndWait([this] {
        delete mSession;
        mSession = nullptr;
    });
}

void BluezGattLink::Connect(Done done)
{
    mThread->Post([this, done] { mSession->Connect(done); });
}

void BluezGattLink::DiscoverServices(ServicesDone done)
{
    mThread->Post([this, done] { mSession->DiscoverServices(done); });
}

void BluezGattLink::DiscoverCharacteristics(const QUuid& service, CharacteristicsDone done)
{
    // The arguments are captured by value, because the caller's references may be gone when the
    // work runs.
    mThread->Post([this, service, done] { mSession->DiscoverCharacteristics(service, done); });
}

void BluezGattLink::WriteNotifyConfiguration(int handle, bool notify, Done done)
{
    mThread->Post([this, handle, notify, done] { mSession->WriteNotifyConfiguration(handle, notify, done); });
}

void BluezGattLink::WriteWithoutResponse(int handle, const QByteArray& value, WriteDone done)
{
    mThread->Post([this, handle, value, done] { mSession->WriteWithoutResponse(handle, value, done); });
}
