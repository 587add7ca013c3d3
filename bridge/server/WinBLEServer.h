#pragma once
#include "bridge/link/FrameCutter.h"
#include "bridge/link/LinkConstants.h"
#include "bridge/server/LoopbackSocketOwner.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <map>
#include <memory>

class OutgoingConnection;
class QTcpServer;
class QTcpSocket;
class QThread;
class WinBLEScanner;
class ZTimer;
class ZTimerElapsedEventArgs;

// The bridge program's end of the link to the main program: it listens on the loopback address,
// takes the main program's connection (on which it sends everything), connects back to the main
// program's port (from which it reads requests), carries out each request on the scanner and its
// devices, reports the scanned devices every 1500 ms and relays each device's events through a
// WinBLEServerDriver. Only processes of this user are served, one main program at a time.
// Threading: made and destroyed on the main thread; it lives on a worker thread of its own, which
// owns the listening and the incoming socket and the report timer and runs every request and report.
// Every frame to the main program goes through SendDataSignal to the outgoing connection, which
// writes on a thread of its own: device callbacks, which come on other threads, reach the main
// program while a request holds the worker, and the frames of the worker keep their order (a
// disconnect request's Disconnected before its Result). The driver table is the worker's until it
// has ended.
class WinBLEServer : public QObject, public ZEventHandlerHost
{
    Q_OBJECT
public:
    class WinBLEServerDriver;

    static constexpr int ReportIntervalMs = 1500;
    // What a connect request gives the device; each step of it has its own bound.
    static constexpr int ConnectTimeoutMs = 5000;

    // Listens at once; IsListening tells whether that worked. Port 0 lets the system choose (tests).
    // An empty owner lookup reads the system's socket table.
    explicit WinBLEServer(quint16 bridgePort = BleLink::DefaultBridgePort,
        quint16 mainProgramPort = BleLink::DefaultMainProgramPort,
        LoopbackSocketOwner::Lookup socketOwner = LoopbackSocketOwner::Lookup());
    // Ends the worker (its sockets close there) and deletes the scanner.
    ~WinBLEServer() override;

    bool IsListening() const { return mListening.load(); }
    quint16 GetPort() const { return mPort.load(); }
    WinBLEScanner& GetScanner() const { return *mScanner; }

Q_SIGNALS:
    // A frame for the main program, from any thread.
    void SendDataSignal(const QByteArray& data);

public Q_SLOTS:
    void NewConnection();
    void ReadReady();
    void SendDataSlot(const QByteArray& data);
    void CloseSockets();

private:
    void Listen(quint16 bridgePort);
    bool IsLinkLive() const;
    bool IsPeerOurs(const QTcpSocket& socket) const;
    void OnIncomingConnected();
    void OnOutgoingLost();
    void CloseLink(const char* reason);

    void HandleRequest(const QByteArray& payload);
    void SendResult(bool result);
    void OnReportTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);

    // The requests, as the codec decodes them.
    bool StartScanning();
    bool StopScanning();
    bool ConnectDevice(const QString& name);
    bool DisconnectDevice(const QString& name);
    bool SwitchNotifications(const QString& name, quint32 characteristicId, bool enable);
    bool WriteDevice(
        const QString& name, quint32 characteristicId, const QByteArray& data, int length, bool withResponse);
    bool SelectLanguage(const QString& abbreviation);

    const quint16 mMainProgramPort;
    const LoopbackSocketOwner::Lookup mSocketOwner;
    WinBLEScanner* const mScanner;
    // The main program's connection: everything to it. It outlives the scanner, whose devices send.
    const std::unique_ptr<OutgoingConnection> mOutgoing;
    std::unique_ptr<QThread> mThread;
    // Written on the worker before the constructor returns.
    std::atomic<bool> mListening { false };
    std::atomic<quint16> mPort { 0 };
    // Set by the worker as its last act: the destructor's acquire orders what it touched before the
    // members go (QThread::wait is not seen by the thread sanitizer).
    std::atomic<bool> mSocketsClosed { false };

    // The worker's.
    std::unique_ptr<ZTimer> mReportTimer;
    BleLink::FrameCutter mCutter; // the receive buffer
    QTcpSocket* mIncoming = nullptr; // ours to the main program: its requests
    bool mIncomingTrusted = false;
    bool mForeignListenerLogged = false;
    // The reason of the last connection refused, until one is accepted.
    const char* mLastRefusal = nullptr;
    QTcpServer* mServer = nullptr;
    std::map<QString, std::unique_ptr<WinBLEServerDriver>> mDrivers; // the sink attached last per name
};
