// The reader thread of ISerialPort: it opens the line, then moves bytes both ways until it is stopped
// or the line fails.
#include "hardware/transports/serial/ISerialPort.h"

#include "hardware/transports/serial/SerialLine.h"
#include "hardware/transports/usb/ByteQueue.h"

#include <QDebug>

#include <algorithm>

void ISerialPort::Run(const SerialLineSettings& settings)
{
    QString reason;
    bool open = mLine->Open(settings, reason);
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (open && mStopping) {
            open = false;
            reason = QStringLiteral("it was closed while opening");
        }
        mState = open ? State::Open : State::Ended;
        mOpenFailure = reason;
    }
    mChanged.notify_all();

    if (open && !Transfer(reason)) {
        QString name;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            name = mLogName;
        }
        qWarning().noquote() << "ISerialPort :" << name << "failed while open -" << reason
                             << "- its reads end once the queued bytes are taken.";
    }
    mLine->Close();

    std::lock_guard<std::mutex> lock(mMutex);
    for (const auto& request : mWrites)
        request->mStage = WriteRequest::Stage::Failed;
    mWrites.clear();
    mState = State::Ended;
    mReaderRunning = false;
    mChanged.notify_all();
}

bool ISerialPort::Transfer(QString& reason)
{
    std::shared_ptr<WriteRequest> current;
    QByteArray chunk;
    for (;;) {
        bool handOver = false;
        bool abandoned = false;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mStopping) {
                if (current)
                    current->mStage = WriteRequest::Stage::Failed;
                return true;
            }
            if (!current && !mWrites.empty()) {
                current = mWrites.front();
                mWrites.pop_front();
                current->mStage = WriteRequest::Stage::Sending;
                handOver = true;
            } else if (current && current->mStage == WriteRequest::Stage::Abandoned) {
                abandoned = true;
            }
        }
        if (abandoned) {
            mLine->DropPendingSend();
            current.reset();
        }
        if (handOver) {
            if (!mLine->Send(current->mBytes, reason)) {
                Finish(current, false);
                return false;
            }
            if (mLine->PendingSend() == 0) {
                Finish(current, true);
                current.reset();
            }
        }
        chunk.clear();
        const bool alive = mLine->Pump(chunk, ReaderSliceMs, reason);
        if (!chunk.isEmpty())
            Deliver(chunk);
        if (current && (!alive || mLine->PendingSend() == 0)) {
            Finish(current, alive);
            current.reset();
        }
        if (!alive)
            return false;
    }
}

void ISerialPort::Deliver(const QByteArray& chunk)
{
    bool overflowBegins = false;
    QString name;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const qint64 fits = std::min<qint64>(mReceived->Free(), chunk.size());
        mReceived->Append(reinterpret_cast<const quint8*>(chunk.constData()), fits);
        if (fits < chunk.size()) {
            mDropped += chunk.size() - fits;
            overflowBegins = !mOverflowPending;
            mOverflowPending = true;
            name = mLogName;
        }
    }
    mChanged.notify_all();
    if (overflowBegins)
        qWarning().noquote() << "ISerialPort :" << name << "- the receive queue of" << ReceiveQueueBytes
                             << "bytes is full; bytes that arrive are dropped until it is read.";
}

void ISerialPort::Finish(const std::shared_ptr<WriteRequest>& request, bool sent)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (request->mStage == WriteRequest::Stage::Sending)
            request->mStage = sent ? WriteRequest::Stage::Sent : WriteRequest::Stage::Failed;
    }
    mChanged.notify_all();
}
