#pragma once
#include "bridge/link/LinkConstants.h"
#include "bridge/link/Messages.h"
#include "bridge/link/Requests.h"

#include <QByteArray>
#include <QHash>
#include <QVector>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// A stand-in for the bridge program on the loopback address, speaking the link through the codec: it
// listens on a free port, connects back to the main program's port once the main program has
// connected, records every request, and answers it as scripted: at once, held until released (late),
// or never. Unscripted requests are answered as the bridge answers them (a disconnect with
// Disconnected 0 before its Result; no Result for a write without response). Messages and raw bytes
// go out on cue, so frames can be merged into one write or split over several.
// Threading: its sockets run on a thread of its own; every public call may come from any thread, and
// what it sends goes out in the order of the calls. Waits are bounded in real time.
class BridgeDouble
{
public:
    enum class Answer { Now, Hold, Never };
    static constexpr int DefaultWaitMs = 5000;

    explicit BridgeDouble(quint16 mainProgramPort);
    ~BridgeDouble();
    BridgeDouble(const BridgeDouble&) = delete;
    BridgeDouble& operator=(const BridgeDouble&) = delete;

    // The port it listens on, for the main program to connect to.
    quint16 GetPort() const;

    void SetAnswer(BleLink::LinkCode code, Answer answer, bool value);
    bool WaitForLink(int timeoutMs = DefaultWaitMs) const;
    bool WaitForRequests(int count, int timeoutMs = DefaultWaitMs) const;
    QVector<BleLink::Request> Requests() const;
    int GetHeldResultCount() const;
    // Sends the held Results in one write, in the order of their requests.
    void ReleaseHeldResults();

    void Send(const BleLink::Message& message);
    // Sends the bytes as they are, in one write.
    void SendBytes(const QByteArray& bytes);
    // True once everything handed to Send and SendBytes so far has been written to the socket (or
    // dropped, before the main program has connected).
    bool WaitUntilSent(int timeoutMs = DefaultWaitMs) const;

private:
    class Worker;
    class SocketThread;
    struct Scripted
    {
        Answer mAnswer = Answer::Now;
        bool mValue = false;
    };

    void Record(const BleLink::Request& request, QByteArray& reply);
    void Post(QByteArray bytes, bool releaseHeld);
    void TakeOutgoing(QVector<QByteArray>& writes);
    void MarkWritten(int count);
    void SetLinked(bool linked);

    const quint16 mMainProgramPort;
    quint16 mPort = 0;
    mutable std::mutex mMutex;
    mutable std::condition_variable mChanged;
    QHash<qint16, Scripted> mAnswers;
    // A std::vector: g++ takes QVector's copy of a variant on growth for a read of unset bytes.
    std::vector<BleLink::Request> mRequests;
    QByteArray mHeld;
    int mHeldCount = 0;
    QVector<QByteArray> mOutgoing;
    quint64 mPosted = 0;
    quint64 mWritten = 0;
    bool mLinked = false;
    std::unique_ptr<SocketThread> mThread; // last: stopped before the rest goes
};
