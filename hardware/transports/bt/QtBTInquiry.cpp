#include "hardware/transports/bt/QtBTInquiry.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QDebug>

QtBTInquiry::QtBTInquiry() = default;

QtBTInquiry::~QtBTInquiry()
{
    Stop();
}

void QtBTInquiry::Start(FoundHandler found, FinishedHandler finished)
{
    Stop();
    mFound = std::move(found);
    mFinished = std::move(finished);
    mAgent = std::make_unique<QBluetoothDeviceDiscoveryAgent>();
    QBluetoothDeviceDiscoveryAgent* agent = mAgent.get();
    QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, agent,
        [this](const QBluetoothDeviceInfo& device) {
            if (device.coreConfigurations() & QBluetoothDeviceInfo::BaseRateCoreConfiguration)
                mFound(device.name(), !device.isCached());
        });
    QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::finished, agent, [this] { Finish(true); });
    QObject::connect(agent,
        QOverload<QBluetoothDeviceDiscoveryAgent::Error>::of(&QBluetoothDeviceDiscoveryAgent::error), agent,
        [this, agent](QBluetoothDeviceDiscoveryAgent::Error) {
            qWarning().noquote() << "QtBTInquiry : the classic Bluetooth inquiry failed:"
                                 << agent->errorString();
            Finish(false);
        });
    agent->start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
}

void QtBTInquiry::Finish(bool completed)
{
    if (!mFinished)
        return;
    // The handler may start the next inquiry: it is taken first, so it is called once.
    FinishedHandler finished = std::move(mFinished);
    mFinished = nullptr;
    finished(completed);
}

void QtBTInquiry::Stop()
{
    mFinished = nullptr;
    if (!mAgent)
        return;
    QBluetoothDeviceDiscoveryAgent* agent = mAgent.release();
    agent->disconnect();
    agent->stop();
    // Not deleted at once: Stop may run inside one of the agent's own signals.
    agent->deleteLater();
}
