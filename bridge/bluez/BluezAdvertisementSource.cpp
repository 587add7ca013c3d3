/*
 * Runs a low-energy discovery on the Bluetooth thread and turns its device reports into
 * advertisements for one handler. Start stores the handler, posts the agent's start and waits a
 * bounded time for the answer; reports then flow through Report until Stop. Opening a device does
 * not involve the agent: it is a blocking query on the caller's thread.
 */
#include "bridge/bluez/BluezAdvertisementSource.h"

#include "bridge/bluez/BluetoothThread.h"
#include "bridge/bluez/BluezDeviceQuery.h"
#include "bridge/device/GattCompletion.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QDebug>

BluezAdvertisementSource::BluezAdvertisementSource(std::shared_ptr<BluetoothThread> thread, int waitMs)
    : mThread(std::move(thread))
    , mWaitMs(waitMs)
{
}

BluezAdvertisementSource::~BluezAdvertisementSource()
{
    {
        // Reports that arrive from here until the agent is deleted find no handler and are
        // dropped.
        std::lock_guard<std::mutex> lock(mMutex);
        mHandler = nullptr;
    }
    // The agent reports on the Bluetooth thread; once it is gone nothing calls back.
    mThread->RunAndWait([this] {
        delete mAgent;
        mAgent = nullptr;
    });
}

bool BluezAdvertisementSource::Start(Handler handler)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mHandler = std::move(handler);
    }
    // Shared with the posted work, because Start may give up waiting first; a late answer then
    // still has an object to land in.
    auto started = std::make_shared<GattCompletion<bool>>();
    mThread->Post([this, started] { started->Complete(StartAgent()); });
    const std::optional<bool> answer = started->WaitFor(mWaitMs);
    if (!answer)
        qWarning() << "BluezAdvertisementSource : the discovery did not start within" << mWaitMs << "ms";
    // A timeout counts as not started, though the posted start may still take effect later.
    return answer.value_or(false);
}

bool BluezAdvertisementSource::StartAgent()
{
    if (QBluetoothLocalDevice::allDevices().isEmpty()) {
        qWarning() << "BluezAdvertisementSource : no Bluetooth adapter";
        return false;
    }
    // Made on the first start and kept for later ones, so the signals are connected once. Creating
    // it here gives it the Bluetooth thread as its own.
    if (!mAgent) {
        mAgent = new QBluetoothDeviceDiscoveryAgent;
        QObject::connect(mAgent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, mAgent,
            [this](const QBluetoothDeviceInfo& info) { Report(info); });
        QObject::connect(mAgent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, mAgent,
            [this](const QBluetoothDeviceInfo& info, QBluetoothDeviceInfo::Fields) { Report(info); });
        QObject::connect(mAgent,
            QOverload<QBluetoothDeviceDiscoveryAgent::Error>::of(&QBluetoothDeviceDiscoveryAgent::error),
            mAgent, [this](QBluetoothDeviceDiscoveryAgent::Error) {
                qWarning().noquote() << "BluezAdvertisementSource : the discovery failed:"
                                     << mAgent->errorString();
            });
        // Listens until stopped.
        mAgent->setLowEnergyDiscoveryTimeout(0);
    }
    mAgent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    // Catches a start that fails at once; a failure that comes later is only logged by the error
    // connection above.
    if (mAgent->error() != QBluetoothDeviceDiscoveryAgent::NoError || !mAgent->isActive()) {
        qWarning().noquote() << "BluezAdvertisementSource : the discovery did not start:"
                             << mAgent->errorString();
        return false;
    }
    return true;
}

void BluezAdvertisementSource::Stop()
{
    // Queued without waiting, so reports may still reach the handler shortly after Stop returns.
    mThread->Post([this] {
        if (mAgent)
            mAgent->stop();
    });
}

void BluezAdvertisementSource::Report(const QBluetoothDeviceInfo& info)
{
    // Tests a flag, so devices that offer both classic and low-energy Bluetooth pass too.
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
        return;
    Advertisement advertisement;
    advertisement.mAddress = info.address().toUInt64();
    advertisement.mLocalName = info.name();
    // With several manufacturer entries the first id is taken; with none, mCompanyId keeps its
    // default.
    const QVector<quint16> companies = info.manufacturerIds();
    if (!companies.isEmpty())
        advertisement.mCompanyId = companies.constFirst();
    advertisement.mSignalStrength = info.rssi();
    // Copied under the lock and called outside it, so a slow handler does not hold up a Start or a
    // destructor that needs the mutex.
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        handler = mHandler;
    }
    if (handler)
        handler(advertisement);
}

IAdvertisementSource::RemoteDevice BluezAdvertisementSource::OpenDevice(quint64 address)
{
    return BluezDeviceQuery::Query(address, mWaitMs);
}
