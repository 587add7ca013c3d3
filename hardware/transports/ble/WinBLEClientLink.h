#pragma once
#include "bridge/link/FrameCutter.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"
#include "hardware/transports/ble/BridgeLinkSettings.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

class BridgeResultWaiter;
class IBridgeMessageHandler;
class QTcpServer;
class QTcpSocket;
class ZTimerElapsedEventArgs;

// The sockets of the main program's end of the bridge link, on the socket thread of WinBLEClient,
// which makes, runs and destroys it there. It listens for the connection on which it sends requests,
// keeps connecting to the bridge's port for the connection on which messages come, cuts and decodes
// the messages, hands Results to the requests in the order they were sent and every other message to
// the handler. Requests reach it through Post from any thread (mCommandMutex guards that queue);
// everything else is the socket thread's. Waits and retries run on ZTimers, so they follow the time
// source.
class WinBLEClientLink : public QObject, public ZEventHandlerHost
{
    Q_OBJECT
public:
    static constexpr int RetryIntervalMs = 200;
    // A bridge that keeps refusing (it serves another program) is asked ever more rarely, up to this.
    static constexpr int LongestRetryIntervalMs = 10000;
    static constexpr int LanguageTries = 10;

    // One request for the socket thread. A waiter, when there is one, gets the Result by the
    // deadline (time-source milliseconds); without one an owed Result is dropped when it comes.
    struct Command
    {
        QByteArray mFrame;
        qint16 mCode = 0;
        bool mResultOwed = false;
        std::shared_ptr<BridgeResultWaiter> mWaiter;
        qint64 mDeadlineMs = 0;
    };

    // Listens and connects at once, and starts the language request.
    WinBLEClientLink(
        IBridgeMessageHandler& handler, const BridgeLinkSettings& settings, std::atomic<bool>& hasLink);
    // Completes every waiting request with false.
    ~WinBLEClientLink() override;

    quint16 GetListeningPort() const;
    // Any thread.
    void Post(Command command);

private:
    struct OwedResult
    {
        std::shared_ptr<BridgeResultWaiter> mWaiter; // none: nobody waits any more
        qint64 mDeadlineMs = 0;
        qint16 mCode = 0;
    };

    void RunCommands();
    void Submit(Command command);
    void Write(Command command);
    void FailWaiting(const char* reason);

    void ConnectToBridge();
    void OnReadConnected();
    void OnReadSocketError();
    void OnReadConnectionLost();
    // The next attempt after one that failed or was refused: each waits twice the one before.
    void RetryLater();
    void ReadMessages();
    void HandlePayload(const QByteArray& payload);
    void HandleResult(bool value);

    void AcceptRequestConnection();
    void DropRequestConnection();
    void OnRequestConnectionLost();
    void DiscardUnexpectedBytes();
    void UpdateLink();

    void TryLanguageRequest();
    void ArmWaitTimer();

    void OnReconnectTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void OnWaitTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void OnLanguageTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);

    IBridgeMessageHandler& mHandler;
    const BridgeLinkSettings mSettings;
    std::atomic<bool>& mHasLink;

    std::mutex mCommandMutex;
    std::deque<Command> mCommands;

    QTcpServer* mServer;
    QTcpSocket* mReadSocket;
    QPointer<QTcpSocket> mRequestSocket;
    bool mReadConnected = false;
    bool mReachFailureLogged = false;
    bool mRefusalLogged = false;
    bool mLinkedSinceConnect = false;
    int mRetryMs = RetryIntervalMs;
    bool mUnexpectedBytesLogged = false;
    BleLink::FrameCutter mCutter;

    std::deque<Command> mAwaitingLink; // requests that wait for the link within their deadline
    std::deque<OwedResult> mOwed; // one per request sent that the bridge answers, in sending order

    int mLanguageTries = 0;
    bool mLanguageSent = false;

    ZTimer mReconnectTimer;
    ZTimer mWaitTimer;
    ZTimer mLanguageTimer;
};
