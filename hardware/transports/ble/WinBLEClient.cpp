/*
 * Lets callers on other threads talk to the bridge through a link object that lives on a socket
 * thread. Construction starts that thread and blocks until the link exists. Request and Send
 * encode a frame on the caller's thread and post it as a command; Request then blocks on a waiter
 * that the link completes, while Send returns at once. The atomic link flag is written by the link
 * and read here.
 */
#include "hardware/transports/ble/WinBLEClient.h"

#include "bridge/link/Codec.h"
#include "hardware/transports/ble/BridgeLinkSettings.h"
#include "hardware/transports/ble/BridgeResultWaiter.h"
#include "hardware/transports/ble/IBLEDevice.h"
#include "hardware/transports/ble/WinBLEClientLink.h"

#include <QDebug>
#include <QThread>

#include <condition_variable>
#include <mutex>

// Makes the link on its own thread, runs its event loop and destroys it there.
class WinBLEClient::SocketThread : public QThread
{
public:
    SocketThread(
        IBridgeMessageHandler& handler, const BridgeLinkSettings& settings, std::atomic<bool>& hasLink)
        : mHandler(handler)
        , mSettings(settings)
        , mHasLink(hasLink)
    {
        setObjectName(QStringLiteral("WinBLEClient"));
    }

    ~SocketThread() override
    {
        quit();
        wait();
    }

    // Starts the thread and waits until its link exists.
    WinBLEClientLink* StartLink(quint16& listeningPort)
    {
        start();
        std::unique_lock<std::mutex> lock(mMutex);
        // The predicate covers a thread that was ready before this wait began. The returned
        // pointer refers to a local of run, so it is valid only while that thread's event loop
        // runs.
        mReady.wait(lock, [this] { return mStarted; });
        listeningPort = mListeningPort;
        return mLink;
    }

protected:
    void run() override
    {
        // Made inside run so that its sockets and timers belong to this thread; it is destroyed
        // here once exec returns.
        WinBLEClientLink link(mHandler, mSettings, mHasLink);
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mLink = &link;
            mListeningPort = link.GetListeningPort();
            mStarted = true;
        }
        mReady.notify_all();
        exec();
    }

private:
    IBridgeMessageHandler& mHandler;
    const BridgeLinkSettings mSettings;
    std::atomic<bool>& mHasLink;
    std::mutex mMutex;
    std::condition_variable mReady;
    bool mStarted = false;
    WinBLEClientLink* mLink = nullptr;
    quint16 mListeningPort = 0;
};

namespace {

// Every request but a write without response gets one Result.
bool ResultOwed(const BleLink::Request& request)
{
    const auto* write = std::get_if<BleLink::Write>(&request);
    return !write || write->mWithResponse;
}

qint16 CodeOf(const BleLink::Request& request)
{
    return std::visit([](const auto& record) { return qint16(record.Code); }, request);
}

} // namespace

// The thread gets a reference to mHasLink, which is declared before mThread and so is built before
// it and destroyed after it.
WinBLEClient::WinBLEClient(IBridgeMessageHandler& handler, const BridgeLinkSettings& settings)
    : mThread(std::make_unique<SocketThread>(handler, settings, mHasLink))
{
    mLink = mThread->StartLink(mListeningPort);
}

WinBLEClient::~WinBLEClient()
{
    Close();
}

void WinBLEClient::Close()
{
    // Joins the thread; the link's destructor runs on it first, completes the waiters with false
    // and clears the link flag.
    mThread.reset();
    mLink = nullptr;
}

bool WinBLEClient::IsSocketThread() const
{
    return mThread && QThread::currentThread() == mThread.get();
}

bool WinBLEClient::Request(const BleLink::Request& request, int waitMs)
{
    const qint16 code = CodeOf(request);
    if (IsSocketThread()) {
        qWarning() << "WinBLEClient::Request : request" << code
                   << "refused on the link's own thread, which would wait for itself";
        return false;
    }
    // Without a Result no entry would be kept for the waiter, so the call could not be answered.
    if (!ResultOwed(request)) {
        qWarning() << "WinBLEClient::Request : request" << code << "gets no Result to wait for";
        return false;
    }
    WinBLEClientLink::Command command;
    command.mFrame = BleLink::EncodeFrame(request);
    if (command.mFrame.isEmpty())
        return false; // the codec has logged why
    command.mCode = code;
    command.mResultOwed = true;
    command.mWaiter = std::make_shared<BridgeResultWaiter>();
    // A negative wait counts as 0: the request may still be sent, but its waiter is given up in
    // the same pass.
    command.mDeadlineMs = IBLEDevice::NowMs() + qMax(0, waitMs);
    // Kept apart because the command, with its own pointer, is moved away before the wait.
    const std::shared_ptr<BridgeResultWaiter> waiter = command.mWaiter;
    if (!mLink) {
        qWarning() << "WinBLEClient::Request : request" << code << "after the link was closed";
        return false;
    }
    mLink->Post(std::move(command));
    return waiter->Wait();
}

bool WinBLEClient::Send(const BleLink::Request& request)
{
    BleLink::Request sent = request;
    // Changed before encoding, so that the frame and ResultOwed agree; a mismatch would shift the
    // Results of later requests.
    if (auto* write = std::get_if<BleLink::Write>(&sent))
        write->mWithResponse = false;
    WinBLEClientLink::Command command;
    command.mFrame = BleLink::EncodeFrame(sent);
    command.mCode = CodeOf(sent);
    command.mResultOwed = ResultOwed(sent);
    if (command.mFrame.isEmpty())
        return false;
    // Only a snapshot: the link may go down before the command runs, and the link then logs and
    // drops it. True therefore means queued, not delivered. After Close the flag is false, so the
    // null mLink is not reached.
    if (!HasLink()) {
        qWarning() << "WinBLEClient::Send : no link to the bridge; request" << command.mCode
                   << "was not sent";
        return false;
    }
    mLink->Post(std::move(command));
    return true;
}
