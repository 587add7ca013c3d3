#include "hardware/transports/serial/ISerialPort.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/transports/serial/SerialLine.h"
#include "hardware/transports/usb/ByteQueue.h"

#include <QDebug>
#include <QThread>

#include <algorithm>
#include <chrono>

ISerialPort::ISerialPort(const QString& portName, std::unique_ptr<SerialLine> line)
    : mPortName(portName)
    , mLine(std::move(line))
    , mReceived(std::make_unique<ByteQueue>(ReceiveQueueBytes))
{
}

ISerialPort::~ISerialPort()
{
    Close();
}

QString ISerialPort::GetPortName() const
{
    return mPortName;
}

QString ISerialPort::GetHardwareId() const
{
    return QString();
}

bool ISerialPort::Open(const SerialLineSettings& settings)
{
    const QString name = GetPortName();
    if (!settings.IsValid()) {
        qWarning().noquote() << "ISerialPort::Open :" << name << "refuses the line settings"
                             << settings.Text();
        return false;
    }
    std::lock_guard<std::mutex> control(mControlMutex);
    JoinReader();
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReceived->Clear();
        mOverflowPending = false;
        mDropped = 0;
        mStopping = false;
        mState = State::Opening;
        mReaderRunning = true;
        mLogName = name;
        mOpenFailure.clear();
        mSettings = settings;
    }
    mReader.reset(QThread::create([this, settings] { Run(settings); }));
    mReader->start();

    QString failure;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        const bool decided = mChanged.wait_for(lock, std::chrono::milliseconds(OpenBoundMs),
            [this] { return mState != State::Opening || !mReaderRunning; });
        if (mState == State::Open)
            return true;
        if (!decided)
            failure = QStringLiteral("the line did not open within %1 ms").arg(OpenBoundMs);
        else if (mOpenFailure.isEmpty())
            failure = QStringLiteral("the line failed as soon as it opened");
        else
            failure = mOpenFailure;
    }
    JoinReader();
    qWarning().noquote() << "ISerialPort::Open :" << name << "could not be opened at" << settings.Text()
                         << "-" << failure;
    return false;
}

void ISerialPort::Close()
{
    std::lock_guard<std::mutex> control(mControlMutex);
    JoinReader();
    std::lock_guard<std::mutex> lock(mMutex);
    mState = State::Closed;
}

bool ISerialPort::IsOpen() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mState == State::Open && !mStopping;
}

SerialLineSettings ISerialPort::GetLineSettings() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSettings;
}

bool ISerialPort::Read(QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    const qint64 count = mReceived->Count();
    if (count > 0) {
        const int start = bytes.size();
        bytes.resize(start + int(count));
        mReceived->Take(reinterpret_cast<quint8*>(bytes.data()) + start, count);
    }
    if (mOverflowPending) {
        mOverflowPending = false;
        return false;
    }
    return count > 0 || (mState == State::Open && !mStopping);
}

qint64 ISerialPort::BytesAvailable() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mReceived->Count();
}

bool ISerialPort::WaitForBytes(qint64 count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mMutex);
    if (count > mReceived->Capacity())
        return false;
    mChanged.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)),
        [&] { return mReceived->Count() >= count || mState != State::Open || mStopping; });
    return mReceived->Count() >= count;
}

bool ISerialPort::Write(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return true;
    auto request = std::make_shared<WriteRequest>();
    request->mBytes = bytes;
    std::unique_lock<std::mutex> lock(mMutex);
    const QString name = mLogName;
    if (mState != State::Open || mStopping) {
        lock.unlock();
        qWarning().noquote() << "ISerialPort::Write :" << GetPortName() << "is not open;" << bytes.size()
                             << "bytes are not sent.";
        return false;
    }
    const qint64 boundMs = WriteBoundMs(bytes.size());
    mWrites.push_back(request);
    const bool finished = mChanged.wait_for(lock, std::chrono::milliseconds(boundMs), [&] {
        return request->mStage == WriteRequest::Stage::Sent || request->mStage == WriteRequest::Stage::Failed;
    });
    if (finished && request->mStage == WriteRequest::Stage::Sent)
        return true;
    if (!finished) {
        if (request->mStage == WriteRequest::Stage::Queued)
            mWrites.erase(std::find(mWrites.begin(), mWrites.end(), request));
        request->mStage = WriteRequest::Stage::Abandoned;
    }
    lock.unlock();
    if (finished)
        qWarning().noquote() << "ISerialPort::Write :" << name << "failed while sending" << bytes.size()
                             << "bytes.";
    else
        qWarning().noquote() << "ISerialPort::Write :" << bytes.size() << "bytes to" << name
                             << "did not leave within" << boundMs << "ms; what was not sent is dropped.";
    return false;
}

qint64 ISerialPort::GetDroppedByteCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mDropped;
}

bool ISerialPort::StopReaderWithin(int boundMs, const std::function<void()>& afterStopFlag)
{
    std::lock_guard<std::mutex> control(mControlMutex);
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mChanged.notify_all();
    mLine->Interrupt();
    if (afterStopFlag)
        afterStopFlag();
    const qint64 deadlineNs = ZTimeSource::NowNs() + qint64(std::max(boundMs, 0)) * 1000000;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        while (mReaderRunning && ZTimeSource::NowNs() < deadlineNs)
            mChanged.wait_for(
                lock, std::chrono::milliseconds(ReaderSliceMs), [this] { return !mReaderRunning; });
        if (mReaderRunning)
            return false;
    }
    JoinReader();
    return true;
}

void ISerialPort::JoinReader()
{
    if (!mReader)
        return;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mChanged.notify_all();
    mLine->Interrupt();
    {
        // Seeing the reader's last step under the state mutex orders everything it did before what
        // follows here, which Qt's own wait for its thread does not show to the thread sanitizer.
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [this] { return !mReaderRunning; });
    }
    mReader->wait();
    mReader.reset();
}

qint64 ISerialPort::WriteBoundMs(qint64 bytes) const
{
    return 1000 + bytes * mSettings.BitsPerCharacter() * 1000 / std::max<qint32>(mSettings.mBaudRate, 1);
}
