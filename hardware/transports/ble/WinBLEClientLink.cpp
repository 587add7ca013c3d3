/*
 * Keeps two loopback connections to the bridge, one made by this side for reading messages and one
 * accepted from the bridge for writing requests; the link counts as up only while both stand.
 * Posted commands are written at once, or held until the link is up if somebody waits for them.
 * Each written request that gets a Result leaves an entry in mOwed, and Results are matched to
 * these entries by order alone. One timer serves the nearest deadline of all waiting requests,
 * another paces reconnects and a third the language request. Apart from Post, all of it runs on
 * the socket thread, so only the command queue needs a lock.
 */
#include "hardware/transports/ble/WinBLEClientLink.h"

#include "bridge/link/Codec.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/transports/ble/BridgeResultWaiter.h"
#include "hardware/transports/ble/IBLEDevice.h"
#include "hardware/transports/ble/IBridgeMessageHandler.h"

#include <QDebug>
#include <QTcpServer>
#include <QTcpSocket>

#include <limits>

WinBLEClientLink::WinBLEClientLink(
    IBridgeMessageHandler& handler, const BridgeLinkSettings& settings, std::atomic<bool>& hasLink)
    : mHandler(handler)
    , mSettings(settings)
    , mHasLink(hasLink)
    , mServer(new QTcpServer(this))
    , mReadSocket(new QTcpSocket(this))
    , mReconnectTimer(ZTimer::SingleShot)
    , mWaitTimer(ZTimer::SingleShot)
    , mLanguageTimer(ZTimer::SingleShot)
{
    mReconnectTimer.SetInterval(RetryIntervalMs);
    mLanguageTimer.SetInterval(RetryIntervalMs);
    mReconnectTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &WinBLEClientLink::OnReconnectTimer));
    mWaitTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &WinBLEClientLink::OnWaitTimer));
    mLanguageTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &WinBLEClientLink::OnLanguageTimer));

    mServer->setMaxPendingConnections(1);
    connect(mServer, &QTcpServer::newConnection, this, &WinBLEClientLink::AcceptRequestConnection);
    // A failed listen is only logged. The link then stays down, because the bridge has no port to
    // connect back to, and waiting requests end at their deadlines.
    if (!mServer->listen(QHostAddress::LocalHost, mSettings.mMainProgramPort))
        qWarning().noquote() << "WinBLEClient : cannot listen on port" << mSettings.mMainProgramPort << ":"
                             << mServer->errorString();

    connect(mReadSocket, &QTcpSocket::connected, this, &WinBLEClientLink::OnReadConnected);
    connect(mReadSocket, &QTcpSocket::readyRead, this, &WinBLEClientLink::ReadMessages);
    connect(mReadSocket, &QTcpSocket::disconnected, this, &WinBLEClientLink::OnReadConnectionLost);
    connect(mReadSocket, &QAbstractSocket::errorOccurred, this, &WinBLEClientLink::OnReadSocketError);
    ConnectToBridge();
    // The link cannot be up yet, since the sockets report through the event loop; this call counts
    // as the first try and starts the timer.
    TryLanguageRequest();
}

WinBLEClientLink::~WinBLEClientLink()
{
    {
        // Commands posted but not yet run join the waiting ones, so that FailWaiting releases
        // their callers too; otherwise these would stay blocked.
        std::lock_guard<std::mutex> lock(mCommandMutex);
        for (Command& command : mCommands)
            mAwaitingLink.push_back(std::move(command));
        mCommands.clear();
    }
    FailWaiting("the link is closing");
    mReconnectTimer.Stop();
    mWaitTimer.Stop();
    mLanguageTimer.Stop();
    mHasLink.store(false);
    // The sockets go with their parents; nothing may report into a half-destroyed link.
    mReadSocket->disconnect(this);
    if (mRequestSocket)
        mRequestSocket->disconnect(this);
}

quint16 WinBLEClientLink::GetListeningPort() const
{
    return mServer->serverPort();
}

void WinBLEClientLink::Post(Command command)
{
    {
        std::lock_guard<std::mutex> lock(mCommandMutex);
        mCommands.push_back(std::move(command));
    }
    // Only a wake-up: the command itself goes through the mutex, where the thread checker sees it.
    QMetaObject::invokeMethod(this, &WinBLEClientLink::RunCommands, Qt::QueuedConnection);
}

void WinBLEClientLink::RunCommands()
{
    // Taken over in one swap, so that the socket work runs without the lock and posting threads
    // are not held up. One wake-up may take several commands; the wake-ups left over find the
    // queue empty.
    std::deque<Command> commands;
    {
        std::lock_guard<std::mutex> lock(mCommandMutex);
        commands.swap(mCommands);
    }
    for (Command& command : commands)
        Submit(std::move(command));
    // The new commands may carry the nearest deadline, or one that has already passed.
    ArmWaitTimer();
}

// Without a link, a command with a waiter is held until its deadline, while one without a waiter
// is dropped, as nobody would learn of its late sending.
void WinBLEClientLink::Submit(Command command)
{
    if (mHasLink.load()) {
        Write(std::move(command));
    } else if (command.mWaiter) {
        mAwaitingLink.push_back(std::move(command));
    } else {
        qWarning() << "WinBLEClient : no link to the bridge; request" << command.mCode << "was not sent";
    }
}

void WinBLEClientLink::Write(Command command)
{
    // A request that could not be written whole gets no entry in mOwed, so its caller is answered
    // here.
    if (!mRequestSocket || mRequestSocket->write(command.mFrame) != command.mFrame.size()) {
        qWarning().noquote() << "WinBLEClient : request" << command.mCode << "could not be sent:"
                             << (mRequestSocket ? mRequestSocket->errorString() : QStringLiteral("no link"));
        if (command.mWaiter)
            command.mWaiter->Complete(false);
        return;
    }
    // The entry is made even without a waiter, as for the language request: its Result comes all
    // the same and must use up a place in the order.
    if (command.mResultOwed)
        mOwed.push_back({ std::move(command.mWaiter), command.mDeadlineMs, command.mCode });
}

// Answers false to all who still wait, whether their request was sent or not, and empties both
// queues. Entries without a waiter go silently; their callers were answered earlier or never
// waited.
void WinBLEClientLink::FailWaiting(const char* reason)
{
    for (Command& command : mAwaitingLink) {
        qWarning() << "WinBLEClient : Failed to recevie Ack from BLE process; request" << command.mCode
                   << "was never sent:" << reason;
        // Requests queued from other threads at closing may have nobody waiting for them.
        if (command.mWaiter)
            command.mWaiter->Complete(false);
    }
    mAwaitingLink.clear();
    for (OwedResult& owed : mOwed) {
        if (owed.mWaiter) {
            qWarning() << "WinBLEClient : Failed to recevie Ack from BLE process; request" << owed.mCode
                       << "-" << reason;
            owed.mWaiter->Complete(false);
        }
    }
    mOwed.clear();
}

void WinBLEClientLink::ConnectToBridge()
{
    // The bridge connects back anew for every connection it accepts: a request connection from before
    // belongs to a connection that has gone.
    DropRequestConnection();
    UpdateLink();
    // Returns at once; the outcome comes later through OnReadConnected or OnReadSocketError.
    mReadSocket->connectToHost(QHostAddress::LocalHost, mSettings.mBridgePort);
}

void WinBLEClientLink::OnReadConnected()
{
    mReadConnected = true;
    // Must be reset before UpdateLink, which sets it again at once if the request connection is
    // already there. OnReadConnectionLost uses it to tell a lost link from a refusal.
    mLinkedSinceConnect = false;
    // A frame cut off on the previous connection must not be joined to the first bytes of this
    // one.
    mCutter.Clear();
    qDebug() << "WinBLEClient : connected to the bridge on port" << mSettings.mBridgePort;
    UpdateLink();
}

void WinBLEClientLink::OnReadSocketError()
{
    // A connection that breaks also reports disconnected; here only a failed attempt is left.
    if (mReadConnected || mReadSocket->state() != QAbstractSocket::UnconnectedState)
        return;
    // Logged once per outage; UpdateLink clears the flag when the link comes up.
    if (!mReachFailureLogged) {
        mReachFailureLogged = true;
        qWarning().noquote() << "WinBLEClient : cannot reach the bridge on port" << mSettings.mBridgePort
                             << ":" << mReadSocket->errorString() << "- trying again";
    }
    RetryLater();
}

void WinBLEClientLink::RetryLater()
{
    // Uses the present wait and then doubles it for the next attempt: 200, 400, 800, 1600, 3200,
    // 6400 and then 10000 ms, where 12800 would exceed the limit.
    mReconnectTimer.SetInterval(mRetryMs);
    mReconnectTimer.Start();
    mRetryMs = qMin(mRetryMs * 2, int(LongestRetryIntervalMs));
}

void WinBLEClientLink::OnReadConnectionLost()
{
    // ReadMessages calls this directly after an abort, which can also raise the disconnected
    // signal; the second call ends here, so a single retry is scheduled.
    if (!mReadConnected)
        return;
    mReadConnected = false;
    mCutter.Clear();
    // The Results still owed would have come on this connection.
    FailWaiting("the connection from the bridge ended");
    UpdateLink();
    if (mLinkedSinceConnect) {
        qWarning() << "WinBLEClient : the connection from the bridge ended";
        // A link that had worked is retried after the shortest wait, as the bridge did accept this
        // program.
        mRetryMs = RetryIntervalMs;
        mReconnectTimer.SetInterval(mRetryMs);
        mReconnectTimer.Start();
        return;
    }
    // Closed before it linked: the bridge refuses this program, mostly because another one holds it.
    // Said once, and asked again ever more rarely.
    if (!mRefusalLogged)
        qWarning() << "WinBLEClient : the bridge closed the connection before it linked (it may serve another"
                      " program); trying again less and less often";
    mRefusalLogged = true;
    RetryLater();
}

void WinBLEClientLink::ReadMessages()
{
    const QByteArray bytes = mReadSocket->readAll();
    const auto status = mCutter.Read(bytes, [this](const QByteArray& payload) { HandlePayload(payload); });
    // After a bad length the start of the next frame is unknown, so the stream cannot be picked up
    // again; only a new connection gives a known starting point.
    if (status == BleLink::FrameCutter::Status::BadLength) {
        mReadSocket->abort();
        OnReadConnectionLost();
    }
}

void WinBLEClientLink::HandlePayload(const QByteArray& payload)
{
    const BleLink::Decoded<BleLink::Message> decoded = BleLink::DecodeMessage(payload);
    const auto* message = std::get_if<BleLink::Message>(&decoded);
    if (!message)
        return; // the codec has logged why
    if (const auto* result = std::get_if<BleLink::Result>(message))
        HandleResult(result->mResult);
    else
        mHandler.HandleBridgeMessage(*message);
}

void WinBLEClientLink::HandleResult(bool value)
{
    // Results carry no request id: they answer the requests in the order these were sent.
    if (mOwed.empty()) {
        qWarning() << "WinBLEClient : a Result came that no request is owed; dropped";
        return;
    }
    OwedResult owed = std::move(mOwed.front());
    // Entries leave in sending order even when nobody waits any more. If request A timed out and B
    // was sent after it, the Results true and false go as follows: true removes A's empty entry
    // and is dropped, false answers B.
    mOwed.pop_front();
    if (owed.mWaiter)
        owed.mWaiter->Complete(value);
    else
        qDebug() << "WinBLEClient : dropped the Result of request" << owed.mCode << "that nobody awaits";
    // The entry removed may have held the nearest deadline, so the timer is set anew or stopped.
    ArmWaitTimer();
}

void WinBLEClientLink::AcceptRequestConnection()
{
    // When several connections are pending, each replaces the one before, so the newest remains.
    while (mServer->hasPendingConnections()) {
        QTcpSocket* socket = mServer->nextPendingConnection();
        DropRequestConnection();
        mRequestSocket = socket;
        mUnexpectedBytesLogged = false;
        connect(socket, &QTcpSocket::disconnected, this, &WinBLEClientLink::OnRequestConnectionLost);
        connect(socket, &QTcpSocket::readyRead, this, &WinBLEClientLink::DiscardUnexpectedBytes);
    }
    UpdateLink();
}

void WinBLEClientLink::DropRequestConnection()
{
    if (!mRequestSocket)
        return;
    // Signals are cut first because abort can raise disconnected, which would run
    // OnRequestConnectionLost in the middle of this. Deletion is left to the event loop, as a
    // signal of the socket may still be on the call stack.
    mRequestSocket->disconnect(this);
    mRequestSocket->abort();
    mRequestSocket->deleteLater();
    mRequestSocket = nullptr;
}

void WinBLEClientLink::OnRequestConnectionLost()
{
    // The sender is compared so that a late signal of a replaced socket cannot remove the present
    // one. mOwed is left alone, since the Results come on the other connection.
    if (mRequestSocket && sender() == mRequestSocket) {
        mRequestSocket->deleteLater();
        mRequestSocket = nullptr;
    }
    UpdateLink();
}

void WinBLEClientLink::DiscardUnexpectedBytes()
{
    // The bridge never sends on this connection; whatever comes is read away so it cannot pile up.
    if (!mRequestSocket)
        return;
    const qint64 count = mRequestSocket->readAll().size();
    if (!mUnexpectedBytesLogged) {
        mUnexpectedBytesLogged = true;
        qWarning() << "WinBLEClient :" << count << "unexpected bytes on the request connection; ignored";
    }
}

// Derives the link state from both connections and acts only when it changes, so it may be called
// after any event on either of them. On the way up it resets the retry and logging state and sends
// what was held back.
void WinBLEClientLink::UpdateLink()
{
    const bool linked
        = mReadConnected && mRequestSocket && mRequestSocket->state() == QAbstractSocket::ConnectedState;
    if (linked == mHasLink.load())
        return;
    mHasLink.store(linked);
    qDebug() << (linked ? "WinBLEClient : linked to the bridge"
                        : "WinBLEClient : the link to the bridge is down");
    if (!linked)
        return;
    mLinkedSinceConnect = true;
    mReachFailureLogged = false;
    mRefusalLogged = false;
    mRetryMs = RetryIntervalMs;
    // Held requests go out in the order they were posted; each moves from mAwaitingLink to mOwed
    // with its deadline unchanged.
    std::deque<Command> waiting;
    waiting.swap(mAwaitingLink);
    for (Command& command : waiting)
        Write(std::move(command));
    // Sends the language request now instead of at the next timer tick. Once the tries are used
    // up, a link that comes up later does not trigger it.
    if (!mLanguageSent && mLanguageTries < LanguageTries)
        TryLanguageRequest();
    ArmWaitTimer();
}

void WinBLEClientLink::TryLanguageRequest()
{
    if (mLanguageSent)
        return;
    if (mHasLink.load()) {
        // Set for the lifetime of this object: a reconnect does not send the request again.
        mLanguageSent = true;
        mLanguageTimer.Stop();
        Command command;
        command.mFrame = BleLink::EncodeFrame(
            BleLink::Language { mSettings.mResourceFolder, mSettings.mLanguageAbbreviation });
        command.mCode = qint16(BleLink::LinkCode::Language);
        // There is no waiter, so the deadline of 0 has no effect; ArmWaitTimer passes over such
        // entries.
        command.mResultOwed = true;
        Write(std::move(command));
        return;
    }
    // The first try is made in the constructor and the rest follow 200 ms apart, so without a link
    // the tenth comes after about 1800 ms and ends the series.
    if (++mLanguageTries < LanguageTries) {
        mLanguageTimer.Start();
        return;
    }
    qWarning() << "WinBLEClient : no link to the bridge after" << LanguageTries
               << "tries; the language request was not sent";
}

// Ends the requests whose deadline has passed, then sets the one timer to the nearest deadline
// left. For example, at 1000 with deadlines 6000 and 51000 the timer gets 5000 ms; when it fires
// at 6000, the first request is answered false and the timer gets 45000 ms.
void WinBLEClientLink::ArmWaitTimer()
{
    const qint64 now = IBLEDevice::NowMs();
    for (auto it = mAwaitingLink.begin(); it != mAwaitingLink.end();) {
        if (it->mDeadlineMs > now) {
            ++it;
            continue;
        }
        qWarning() << "WinBLEClient : Failed to recevie Ack from BLE process; request" << it->mCode
                   << "found no link to the bridge";
        if (it->mWaiter)
            it->mWaiter->Complete(false);
        it = mAwaitingLink.erase(it);
    }
    // The largest value stands for no deadline; if it is still there after both queues, nobody
    // waits and the timer stops.
    qint64 next = std::numeric_limits<qint64>::max();
    for (OwedResult& owed : mOwed) {
        if (!owed.mWaiter)
            continue;
        if (owed.mDeadlineMs <= now) {
            // Its Result may still come: the entry stays, so that Result is dropped, not taken as
            // the answer to the next request.
            qWarning() << "WinBLEClient : Failed to recevie Ack from BLE process; request" << owed.mCode;
            owed.mWaiter->Complete(false);
            owed.mWaiter.reset();
        } else {
            next = qMin(next, owed.mDeadlineMs);
        }
    }
    for (const Command& command : mAwaitingLink)
        next = qMin(next, command.mDeadlineMs);
    if (next == std::numeric_limits<qint64>::max()) {
        mWaitTimer.Stop();
        return;
    }
    // Expired requests were taken out above, so the difference is at least 1 ms; the cap keeps it
    // within the int that the timer takes.
    mWaitTimer.SetInterval(int(qMin<qint64>(next - now, std::numeric_limits<int>::max())));
    mWaitTimer.Start();
}

void WinBLEClientLink::OnReconnectTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    // An attempt still under way, or a connection already made, is left alone.
    if (mReadSocket->state() == QAbstractSocket::UnconnectedState)
        ConnectToBridge();
}

void WinBLEClientLink::OnWaitTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    ArmWaitTimer();
}

void WinBLEClientLink::OnLanguageTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    TryLanguageRequest();
}
