#pragma once
#include "hardware/transports/serial/SerialLineSettings.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class ByteQueue;
class QThread;
class SerialLine;

// A serial port: a computer's port, the maker's USB-to-serial adapter, or an in-memory port in tests.
// An open port owns a reader thread, which alone drives the port's line (SerialLine): it moves
// received bytes into a bounded receive queue and the bytes of Write out to the line, waiting at most
// ReaderSliceMs at a time so that a stop is seen at once. What does not fit into the queue is
// dropped and counted, and the next Read reports the overflow once; bytes queued before stay.
// Threading: every operation may be called from any thread. Open, Close and the reader's stop are
// serialised by the control mutex; the queue, the writes and the state are guarded by the state
// mutex. The reader touches only the line and that state, never a derived class, and Close and the
// destructor stop and join it, so deleting a port is always safe.
class ISerialPort
{
public:
    virtual ~ISerialPort();
    ISerialPort(const ISerialPort&) = delete;
    ISerialPort& operator=(const ISerialPort&) = delete;

    virtual QString GetPortName() const;
    // The hardware id of the port's device as the system names it; empty here.
    virtual QString GetHardwareId() const;

    // Opens the line and starts the reader; an open port is closed first (its queued bytes go).
    // False, with a log line naming the port and the reason, when it cannot be opened.
    bool Open(const SerialLineSettings& settings);
    // Stops and joins the reader and closes the line. Bytes still queued stay readable.
    void Close();
    // Open, and its line has neither failed nor been stopped.
    bool IsOpen() const;
    SerialLineSettings GetLineSettings() const;

    // Appends every queued byte to bytes. False when bytes were dropped since the last read (the
    // queued ones still come, and the overflow is reported only once), and when nothing was queued
    // and the port is not open: a line that failed ends its reads this way once its bytes are taken.
    bool Read(QByteArray& bytes);
    qint64 BytesAvailable() const;
    // Waits at most timeoutMs for count bytes to be queued; false on time-out, stop or failure.
    bool WaitForBytes(qint64 count, int timeoutMs);
    // Hands the bytes to the reader and waits until they have left, at most the time they take on the
    // line plus one second. False, logged, when the port is not open, the line fails or the time
    // passes (bytes not yet sent are then dropped).
    bool Write(const QByteArray& bytes);
    // Bytes dropped because the queue was full, since the port was opened.
    qint64 GetDroppedByteCount() const;

    static constexpr qint64 ReceiveQueueBytes = 65536;
    static constexpr int ReaderSliceMs = 10;
    static constexpr int OpenBoundMs = 5000;

protected:
    ISerialPort(const QString& portName, std::unique_ptr<SerialLine> line);

    // Sets the stop flag and wakes every waiter, runs afterStopFlag (when given), then waits at most
    // boundMs of the time source for the reader to end: true when it has ended (and is joined). A
    // reader that outlasts the bound still runs; Close and the destructor join it.
    bool StopReaderWithin(int boundMs, const std::function<void()>& afterStopFlag);
    SerialLine& Line() const { return *mLine; }

private:
    // One Write: queued, then handed to the line by the reader, which reports the outcome.
    struct WriteRequest
    {
        enum class Stage { Queued, Sending, Sent, Failed, Abandoned };
        QByteArray mBytes;
        Stage mStage = Stage::Queued;
    };
    enum class State { Closed, Opening, Open, Ended };

    void Run(const SerialLineSettings& settings);
    // The reader's loop while the line is open; false with reason when the line failed.
    bool Transfer(QString& reason);
    void Deliver(const QByteArray& chunk);
    void Finish(const std::shared_ptr<WriteRequest>& request, bool sent);
    // Under the control mutex: stops and joins the reader, if any.
    void JoinReader();
    qint64 WriteBoundMs(qint64 bytes) const;

    const QString mPortName;
    const std::unique_ptr<SerialLine> mLine;

    std::mutex mControlMutex;
    std::unique_ptr<QThread> mReader;

    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    State mState = State::Closed;
    bool mStopping = false;
    bool mReaderRunning = false;
    // The port's name as the reader logs it, taken when it opens.
    QString mLogName;
    // Why the line would not open, for Open's log line.
    QString mOpenFailure;
    SerialLineSettings mSettings;
    const std::unique_ptr<ByteQueue> mReceived;
    bool mOverflowPending = false;
    qint64 mDropped = 0;
    std::deque<std::shared_ptr<WriteRequest>> mWrites;
};
