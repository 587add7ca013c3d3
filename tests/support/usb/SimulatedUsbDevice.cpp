/*
 * Models one USB device whose transfers carry the serial of the plugging they were opened on and
 * fail once that is over. A transfer takes the mutex, waits out a stall and then reaches the
 * virtual hooks AnswerIn, AcceptOut, ProduceBulk and AcceptBulk with the mutex held, so an
 * override must not lock it again. Control requests pass through HandleRequest, which logs them
 * and applies the faults the test has set. State changes that a waiting transfer must notice are
 * followed by a notification on mChanged.
 */
#include "tests/support/usb/SimulatedUsbDevice.h"

#include "framework/core/timing/ZTimeSource.h"

#include <algorithm>
#include <chrono>
#include <cstring>

QString SimulatedUsbDevice::Request::Text() const
{
    // An information read logs as "IN 242 v=0x0000 i=0x0000 len=3": the request is decimal, the
    // value and index are hexadecimal.
    QString text = QStringLiteral("%1 %2 v=0x%3 i=0x%4")
                       .arg(mIn ? "IN" : "OUT")
                       .arg(mRequest)
                       .arg(mValue, 4, 16, QLatin1Char('0'))
                       .arg(mIndex, 4, 16, QLatin1Char('0'));
    if (mIn)
        text += QStringLiteral(" len=%1").arg(mLength);
    else if (!mData.isEmpty())
        text += QStringLiteral(" [%1]").arg(QString::fromLatin1(mData.toHex(' ')));
    if (mWrapped)
        text += QStringLiteral(" wrapped");
    return text;
}

SimulatedUsbDevice::SimulatedUsbDevice(int vendorId, int productId)
    : mVendorId(vendorId)
    , mProductId(productId)
{
}

SimulatedUsbDevice::~SimulatedUsbDevice() = default;

void SimulatedUsbDevice::SetStalled(bool stalled)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStalled = stalled;
    }
    // Notifying after the lock is released lets a woken transfer take the mutex without blocking
    // on this thread.
    mChanged.notify_all();
}

void SimulatedUsbDevice::CutNextAnswer(int bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mCutNextAnswer = bytes;
}

void SimulatedUsbDevice::SetFailingCounter(bool failing)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFailingCounter = failing;
}

void SimulatedUsbDevice::FailRequest(int request, bool fail)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Removing first keeps at most one entry, so one call with false undoes any number with true.
    mFailingRequests.removeAll(request);
    if (fail)
        mFailingRequests.append(request);
}

void SimulatedUsbDevice::PushAnswers(int request, int index, const QList<QByteArray>& answers)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Answers add to those still queued for the same request and index, and HandleRequest takes
    // one per read.
    mPushedAnswers[qMakePair(request, index)] += answers;
}

QVector<SimulatedUsbDevice::Request> SimulatedUsbDevice::Requests() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests;
}

QStringList SimulatedUsbDevice::RequestTexts() const
{
    QStringList texts;
    // Requests locks and returns a copy, so this method must not hold the mutex itself.
    for (const Request& request : Requests())
        texts.append(request.Text());
    return texts;
}

void SimulatedUsbDevice::ClearRequests()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRequests.clear();
    mBulkWrites.clear();
}

QList<QPair<int, QByteArray>> SimulatedUsbDevice::BulkWrites() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mBulkWrites;
}

void SimulatedUsbDevice::Plug(quint64 serial)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mPlugged = true;
        // A new serial cuts off callers that still use the old one, even if they never saw the
        // device unplugged.
        mSerial = serial;
    }
    mChanged.notify_all();
}

void SimulatedUsbDevice::Unplug()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mPlugged = false;
    }
    mChanged.notify_all();
}

bool SimulatedUsbDevice::IsPluggedAs(quint64 serial) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPlugged && mSerial == serial;
}

quint64 SimulatedUsbDevice::PlugSerial() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSerial;
}

bool SimulatedUsbDevice::WaitWhileStalled(std::unique_lock<std::mutex>& lock, quint64 serial, int timeoutMs)
{
    // Plugging the device in again under another serial counts as gone too, so a waiter cannot
    // slip over to the new plugging.
    const auto gone = [&] { return !mPlugged || mSerial != serial; };
    if (gone())
        return false;
    if (!mStalled)
        return true;
    // The count lets a test see that a transfer is really blocked before it goes on.
    ++mStalledWaiters;
    // The wait gives up the mutex, so state read before it may have changed afterwards. A negative
    // timeout becomes 0, which checks the condition without waiting.
    mChanged.wait_for(
        lock, std::chrono::milliseconds(std::max(timeoutMs, 0)), [&] { return gone() || !mStalled; });
    --mStalledWaiters;
    // True means still plugged in, not that the stall is over: after a timeout mStalled may still
    // be set, so callers check it themselves.
    return !gone();
}

int SimulatedUsbDevice::StalledWaiters() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mStalledWaiters;
}

bool SimulatedUsbDevice::ControlIn(
    quint64 serial, int request, int value, int index, quint8* buffer, int maxLength, int* received)
{
    if (received)
        *received = 0;
    std::unique_lock<std::mutex> lock(mMutex);
    if (!WaitWhileStalled(lock, serial, 1000) || mStalled)
        return false;
    QByteArray answer;
    if (!HandleRequest(true, request, value, index, answer, maxLength, false))
        return false;
    // HandleRequest has cut the answer to maxLength, so the copy stays within the caller's buffer.
    if (!answer.isEmpty())
        std::memcpy(buffer, answer.constData(), size_t(answer.size()));
    if (received)
        *received = answer.size();
    return true;
}

bool SimulatedUsbDevice::ControlOut(
    quint64 serial, int request, int value, int index, const quint8* data, int length)
{
    std::unique_lock<std::mutex> lock(mMutex);
    if (!WaitWhileStalled(lock, serial, 1000) || mStalled)
        return false;
    QByteArray bytes(reinterpret_cast<const char*>(data), length);
    return HandleRequest(false, request, value, index, bytes, length, false);
}

bool SimulatedUsbDevice::BulkRead(
    quint64 serial, int endpoint, quint8* buffer, int length, int& received, int timeoutMs)
{
    received = 0;
    std::unique_lock<std::mutex> lock(mMutex);
    if (!WaitWhileStalled(lock, serial, timeoutMs))
        return false;
    // A stall that outlasts the timeout reads as success with no bytes, like a quiet pipe. The
    // control transfers and BulkWrite fail in that case.
    if (mStalled)
        return true;
    received = ProduceBulk(endpoint, buffer, length);
    return true;
}

bool SimulatedUsbDevice::BulkWrite(
    quint64 serial, int endpoint, const quint8* data, int length, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mMutex);
    if (!WaitWhileStalled(lock, serial, timeoutMs) || mStalled)
        return false;
    return AcceptBulk(endpoint, QByteArray(reinterpret_cast<const char*>(data), length));
}

bool SimulatedUsbDevice::FlushPipe(quint64 serial, int endpoint)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A flush does not wait for a stall to end; it only needs the right plugging.
    if (!mPlugged || mSerial != serial)
        return false;
    DropBulk(endpoint);
    return true;
}

int SimulatedUsbDevice::FrameNumber(quint64 serial) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mPlugged || mSerial != serial || mFailingCounter)
        return -1;
    // The millisecond count is cut to 11 bits, so 2050 ms gives frame 2.
    return int((NowNs() / 1000000) & 0x7FF);
}

qint64 SimulatedUsbDevice::NowNs()
{
    return ZTimeSource::NowNs();
}

bool SimulatedUsbDevice::HandleRequest(
    bool in, int request, int value, int index, QByteArray& data, int length, bool wrapped)
{
    Request record;
    record.mIn = in;
    record.mRequest = request;
    record.mValue = value;
    record.mIndex = index;
    record.mLength = length;
    record.mData = in ? QByteArray() : data;
    record.mTimeMs = NowNs() / 1000000;
    record.mWrapped = wrapped;
    // The request is logged before any fault applies, so refused requests show up in the log as
    // well.
    mRequests.append(record);
    if (mFailingRequests.contains(request))
        return false;
    if (!in)
        return AcceptOut(request, value, index, data);
    auto pushed = mPushedAnswers.find(qMakePair(request, index));
    // Pushed answers go ahead of AnswerIn. An empty one stands for a failed read and is used up
    // like the others; when the list runs out, AnswerIn takes over again.
    if (pushed != mPushedAnswers.end() && !pushed->isEmpty()) {
        data = pushed->takeFirst();
        if (data.isEmpty())
            return false;
    } else if (!AnswerIn(request, value, index, length, data)) {
        return false;
    }
    data.truncate(length);
    // The cut applies once, to the next read that has an answer; a read that fails earlier leaves
    // it armed. A cut of 0 gives an empty answer that still succeeds.
    if (mCutNextAnswer >= 0) {
        data.truncate(mCutNextAnswer);
        mCutNextAnswer = -1;
    }
    return true;
}

bool SimulatedUsbDevice::AnswerIn(int, int, int, int maxLength, QByteArray& answer)
{
    // Without an override, a read succeeds with as many zeros as were asked for.
    answer = QByteArray(maxLength, '\0');
    return true;
}

bool SimulatedUsbDevice::AcceptOut(int, int, int, const QByteArray&)
{
    return true;
}

int SimulatedUsbDevice::ProduceBulk(int, quint8*, int)
{
    return 0;
}

bool SimulatedUsbDevice::AcceptBulk(int endpoint, const QByteArray& data)
{
    // Kept with its endpoint, in order, until ClearRequests empties this list along with the
    // request log.
    mBulkWrites.append(qMakePair(endpoint, data));
    return true;
}

// Nothing to drop here, since the base ProduceBulk queues no data.
void SimulatedUsbDevice::DropBulk(int)
{
}
