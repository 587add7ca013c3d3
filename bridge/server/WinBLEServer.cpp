/*
 * A worker thread accepts the main program's connection, gives it to mOutgoing, connects back for
 * the requests and passes the bytes received through mCutter to HandleRequest. Requests run one at
 * a time, and their Result frames leave through mOutgoing like all other frames. The link's state
 * has two halves: mOutgoing's liveness decides whether a new connection may come in, and
 * mIncomingTrusted whether bytes from the way back are read. When the outgoing half ends, the
 * incoming socket and any half-received frame go with it.
 */
#include "bridge/server/WinBLEServer.h"

#include "bridge/device/WinBLEScanner.h"
#include "bridge/link/Codec.h"
#include "bridge/server/OutgoingConnection.h"
#include "bridge/server/WinBLEServerDriver.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/timers/ZTimer.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/transports/ble/IBLEDevice.h"

#include <QDebug>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <unistd.h>

WinBLEServer::WinBLEServer(
    quint16 bridgePort, quint16 mainProgramPort, LoopbackSocketOwner::Lookup socketOwner)
    : mMainProgramPort(mainProgramPort)
    , mSocketOwner(socketOwner ? std::move(socketOwner)
                               : LoopbackSocketOwner::Lookup(&LoopbackSocketOwner::FindInSystemTable))
    , mScanner(WinBLEScanner::Instance())
    , mOutgoing(std::make_unique<OutgoingConnection>())
    , mThread(std::make_unique<QThread>())
{
    mThread->setObjectName(QStringLiteral("WinBLEServer"));
    // Runs on the worker as it ends, after its event loop.
    connect(mThread.get(), &QThread::finished, this, &WinBLEServer::CloseSockets, Qt::DirectConnection);
    // On the emitting thread: the outgoing connection takes frames from any thread.
    connect(this, &WinBLEServer::SendDataSignal, this, &WinBLEServer::SendDataSlot, Qt::DirectConnection);
    // Lost is emitted on the connection's thread. Queuing it brings the handler to the worker, the
    // only thread that may touch mIncoming and mCutter.
    connect(mOutgoing.get(), &OutgoingConnection::Lost, this, &WinBLEServer::OnOutgoingLost,
        Qt::QueuedConnection);
    moveToThread(mThread.get());
    mThread->start(QThread::InheritPriority);
    // Blocks until Listen has stored the port and the listening flag, so both getters are right
    // once the constructor returns. The thread must be running by now, or this call would wait
    // forever.
    QMetaObject::invokeMethod(
        this, [this, bridgePort] { Listen(bridgePort); }, Qt::BlockingQueuedConnection);
}

WinBLEServer::~WinBLEServer()
{
    mThread->quit();
    mThread->wait();
    if (!mSocketsClosed.load(std::memory_order_acquire))
        qWarning() << "WinBLEServer : the worker ended without closing its sockets";
    // The worker has been joined, so no request can be using a device now. The drivers are cleared
    // after the scanner is deleted, because a device may call its sink until it is gone.
    WinBLEScanner::DeleteInstance();
    mDrivers.clear();
}

// Creates the sockets and the timer on the worker, the thread that uses them and deletes them in
// CloseSockets.
void WinBLEServer::Listen(quint16 bridgePort)
{
    mServer = new QTcpServer(this);
    mServer->setMaxPendingConnections(1);
    connect(mServer, &QTcpServer::newConnection, this, &WinBLEServer::NewConnection);
    const bool listening = mServer->listen(QHostAddress::LocalHost, bridgePort);
    if (!listening)
        qWarning().noquote() << "WinBLEServer : cannot listen on port" << bridgePort << ":"
                             << mServer->errorString();
    // With bridgePort 0 this is the port the system chose; when listening failed it is 0.
    mPort.store(mServer->serverPort());
    mListening.store(listening);

    // One socket serves for the whole lifetime: each accepted connection aborts it and connects it
    // anew.
    mIncoming = new QTcpSocket(this);
    connect(mIncoming, &QTcpSocket::connected, this, &WinBLEServer::OnIncomingConnected);
    connect(mIncoming, &QTcpSocket::readyRead, this, &WinBLEServer::ReadReady);

    mReportTimer = std::make_unique<ZTimer>();
    mReportTimer->SetInterval(ReportIntervalMs);
    mReportTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &WinBLEServer::OnReportTimer));
}

bool WinBLEServer::IsLinkLive() const
{
    return mOutgoing->IsLive();
}

// True only when the owner is found and is this process's effective user; an owner that cannot be
// found counts as foreign. For a peer on port 50001 connected to our port 9000, the lookup asks
// for the socket with local port 50001 and remote port 9000.
bool WinBLEServer::IsPeerOurs(const QTcpSocket& socket) const
{
    // The peer's end of this connection is the socket whose local end is our remote one.
    const std::optional<uint> owner = mSocketOwner(socket.peerAddress().toIPv4Address(), socket.peerPort(),
        socket.localAddress().toIPv4Address(), socket.localPort());
    return owner && *owner == uint(::geteuid());
}

void WinBLEServer::NewConnection()
{
    // Takes every pending connection in one pass. Adopt makes the link live at once, so a second
    // connection in the same pass is refused.
    while (QTcpSocket* socket = mServer->nextPendingConnection()) {
        const char* refusal = nullptr;
        if (IsLinkLive())
            refusal = "the main program is linked already";
        else if (!IsPeerOurs(*socket))
            refusal = "it is not a process of this user";
        if (refusal) {
            // Said once for each reason in a row: a refused program keeps asking.
            if (refusal != mLastRefusal)
                qWarning() << "WinBLEServer : a connection from port" << socket->peerPort()
                           << "refused:" << refusal << "(further refusals for this reason are not logged)";
            mLastRefusal = refusal;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        mLastRefusal = nullptr;
        qDebug() << "WinBLEServer : the main program connected from port" << socket->peerPort();
        // It replaces the connection before, if any.
        socket->setParent(nullptr);
        // Adopt moves the socket to another thread, which Qt refuses for an object with a parent,
        // and QTcpServer parents the sockets it hands out.
        mOutgoing->Adopt(socket);

        // Bytes left from the link before would be joined to the first frame of the new one. Trust
        // is withdrawn too, until OnIncomingConnected has checked who holds the port.
        mCutter.Clear();
        mIncomingTrusted = false;
        mIncoming->abort();
        mIncoming->connectToHost(QHostAddress::LocalHost, mMainProgramPort, QIODevice::ReadWrite);
    }
}

void WinBLEServer::OnIncomingConnected()
{
    if (!IsPeerOurs(*mIncoming)) {
        if (!mForeignListenerLogged)
            qWarning() << "WinBLEServer : port" << mMainProgramPort
                       << "is held by a process of another user; its requests are not read";
        mForeignListenerLogged = true;
        // Only the incoming socket is aborted; the outgoing connection stays as it is.
        mIncoming->abort();
        return;
    }
    mForeignListenerLogged = false;
    mIncomingTrusted = true;
    qDebug() << "WinBLEServer : linked to the main program's port" << mMainProgramPort;
    // Bytes that came before the trust was given were left in the socket by ReadReady, and
    // readyRead is not emitted again for them alone, so they are read now.
    ReadReady();
}

void WinBLEServer::OnOutgoingLost()
{
    // The end of a connection that a new one has replaced meanwhile.
    if (IsLinkLive())
        return;
    qDebug() << "WinBLEServer : the main program's connection ended";
    mIncomingTrusted = false;
    mIncoming->abort();
    mCutter.Clear();
}

// Ends both directions from the worker. The outgoing abort is only queued, so IsLinkLive may stay
// true for a moment, and Lost does not follow, because Drop cuts the socket's slots before it
// aborts.
void WinBLEServer::CloseLink(const char* reason)
{
    qWarning() << "WinBLEServer : the link is closed:" << reason;
    mIncomingTrusted = false;
    mIncoming->abort();
    mCutter.Clear();
    mOutgoing->Abort();
}

void WinBLEServer::ReadReady()
{
    if (!mIncomingTrusted)
        return;
    while (mIncomingTrusted && mIncoming->bytesAvailable() > 0) {
        const QByteArray bytes = mIncoming->readAll();
        // A read need not end where a frame does. The lambda handles each payload before Read
        // returns, so a slow request holds up those behind it.
        const auto status
            = mCutter.Read(bytes, [this](const QByteArray& payload) { HandleRequest(payload); });
        // With a wrong length the start of the next frame is unknown, so the rest of the stream
        // cannot be read and the link has to end.
        if (status == BleLink::FrameCutter::Status::BadLength) {
            CloseLink("a frame length out of range");
            return;
        }
    }
}

void WinBLEServer::SendDataSlot(const QByteArray& data)
{
    mOutgoing->Send(data);
}

void WinBLEServer::CloseSockets()
{
    mReportTimer.reset();
    delete mServer;
    mServer = nullptr;
    delete mIncoming;
    mIncoming = nullptr;
    // Stored last, because the destructor takes this flag as the sign that everything above is
    // done.
    mSocketsClosed.store(true, std::memory_order_release);
}

void WinBLEServer::SendResult(bool result)
{
    SendDataSlot(BleLink::EncodeFrame(BleLink::Result { result }));
}

void WinBLEServer::HandleRequest(const QByteArray& payload)
{
    const BleLink::Decoded<BleLink::Request> decoded = BleLink::DecodeRequest(payload);
    if (const auto* refusal = std::get_if<BleLink::Refusal>(&decoded)) {
        // The codec has logged why; the sender learns only that nothing was done.
        if (refusal->mResultOwed)
            SendResult(false);
        return;
    }
    const BleLink::Request& request = std::get<BleLink::Request>(decoded);
    bool resultOwed = true;
    const bool result = std::visit(
        [this, &resultOwed](const auto& record) -> bool {
            using Record = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<Record, BleLink::StartScanning>) {
                return StartScanning();
            } else if constexpr (std::is_same_v<Record, BleLink::StopScanning>) {
                return StopScanning();
            } else if constexpr (std::is_same_v<Record, BleLink::Connect>) {
                return ConnectDevice(record.mDeviceName);
            } else if constexpr (std::is_same_v<Record, BleLink::Disconnect>) {
                return DisconnectDevice(record.mDeviceName);
            } else if constexpr (std::is_same_v<Record, BleLink::Notifications>) {
                return SwitchNotifications(record.mDeviceName, record.mCharacteristicId, record.mEnable);
            } else if constexpr (std::is_same_v<Record, BleLink::Write>) {
                // A write is the only request that can do without a Result. If it asks for no
                // response, its failure, say for an unknown device name, is not reported either.
                resultOwed = record.mWithResponse;
                return WriteDevice(record.mDeviceName, record.mCharacteristicId, record.mData, record.mLength,
                    record.mWithResponse);
            } else {
                // Takes whatever alternative is left, today the language request. A new request
                // type needs its own branch above.
                return SelectLanguage(record.mLanguageAbbreviation);
            }
        },
        request);
    if (resultOwed)
        SendResult(result);
}

bool WinBLEServer::StartScanning()
{
    mReportTimer->Start();
    return mScanner->StartScan();
}

bool WinBLEServer::StopScanning()
{
    mReportTimer->Stop();
    return mScanner->StopScan();
}

bool WinBLEServer::ConnectDevice(const QString& name)
{
    IBLEDevice* device = mScanner->FindDevice(name);
    if (!device)
        return false;
    // A connected device keeps the sink it has; no second driver is made.
    if (device->IsConnected())
        return true;
    if (!device->Connect(ConnectTimeoutMs))
        return false;
    // The device must hold the new sink before the table entry is overwritten, since that
    // assignment destroys the driver stored under the same name.
    auto driver = std::make_unique<WinBLEServerDriver>(*this, name);
    device->SetEventSink(driver.get());
    // The sink attached before, if any, has been replaced and is no longer called.
    mDrivers[name] = std::move(driver);
    return true;
}

bool WinBLEServer::DisconnectDevice(const QString& name)
{
    IBLEDevice* device = mScanner->FindDevice(name);
    // The driver stays in mDrivers, so the device can still report its disconnection through it;
    // the next successful connect under this name replaces it.
    return device && device->Disconnect();
}

bool WinBLEServer::SwitchNotifications(const QString& name, quint32 characteristicId, bool enable)
{
    IBLEDevice* device = mScanner->FindDevice(name);
    // An unknown name gives true here, whereas connecting, disconnecting and writing give false
    // for it.
    return !device || device->SetNotifications(characteristicId, enable);
}

bool WinBLEServer::WriteDevice(
    const QString& name, quint32 characteristicId, const QByteArray& data, int length, bool withResponse)
{
    IBLEDevice* device = mScanner->FindDevice(name);
    return device
        && device->WriteValue(
            characteristicId, reinterpret_cast<const quint8*>(data.constData()), length, withResponse);
}

// The languages are loaded before the name maps are rebuilt from them. The return value is false
// in every case, so a language request is answered with a false Result.
bool WinBLEServer::SelectLanguage(const QString& abbreviation)
{
    // The bridge's texts and the catalog's name tables follow the main program's language; nothing
    // else reads them in this program.
    ZLocaleSettings::LoadLanguages(abbreviation, false);
    ZHWResourceInfo::Instance().BuildStringMaps();
    return false;
}

// Sends the whole list on each tick, unchanged devices included: three known devices give three
// DeviceFound frames each time.
void WinBLEServer::OnReportTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    QVector<BLEDeviceRecord> records;
    mScanner->GetDevices(records);
    for (const BLEDeviceRecord& record : records) {
        SendDataSlot(BleLink::EncodeFrame(
            BleLink::DeviceFound { record.mDeviceType, record.mSubType, record.mSignalStrength,
                record.mConnected, record.mAttached, record.mVariantFlag, record.mName }));
    }
}
