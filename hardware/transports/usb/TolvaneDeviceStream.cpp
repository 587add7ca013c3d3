#include "hardware/transports/usb/TolvaneDevice.h"

#include "framework/core/platform/PlatformUtilities.h"
#include "hardware/transports/usb/ByteQueue.h"
#include "hardware/transports/usb/TolvaneThread.h"
#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/VendorRequests.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>

namespace {
constexpr int StartChannelRequest = 129;
constexpr int StopChannelRequest = 131;
constexpr int StartChannelBytes = 8;
constexpr int DrainReads = 2;
constexpr int DrainReadBytes = 1000;
} // namespace

// Hands a chunk's records to the port queues: a record is taken whole or refused whole.
class TolvaneDevice::QueueSink : public SensorBusRecordReader::Sink
{
public:
    explicit QueueSink(TolvaneDevice& device)
        : mDevice(device)
    {
    }
    bool OnRecord(int channel, int length, bool overflowMark) override
    {
        if (overflowMark)
            mDevice.mOverflowMarked = true;
        return mDevice.mQueues[size_t(channel)]->Free() >= length;
    }
    void OnPayload(int channel, const quint8* data, int length) override
    {
        mDevice.mQueues[size_t(channel)]->Append(data, length);
    }

private:
    TolvaneDevice& mDevice;
};

void TolvaneDevice::CreateChannelQueues(int channelCount)
{
    const int count = std::clamp(channelCount, 0, UsbFraming::MaxSensorBusChannels);
    if (count != channelCount)
        qWarning(
            "TolvaneDevice::CreateChannelQueues : %d channels; %d queues are made.", channelCount, count);
    std::lock_guard<std::mutex> lock(mQueueMutex);
    mStreamRunning = false;
    mQueues.clear();
    for (int channel = 0; channel < count; ++channel)
        mQueues.push_back(std::make_unique<ByteQueue>(UsbFraming::ChannelQueueBytes));
    mRecords.Reset(count);
}

int TolvaneDevice::GetChannelCount() const
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return int(mQueues.size());
}

bool TolvaneDevice::StartChannel(int channel, int period, int sampleSize, bool start, bool milliseconds)
{
    if (period < 0 || period > 0xFFFF || sampleSize < 0 || sampleSize > 0xFFFF) {
        qWarning("TolvaneDevice::StartChannel : period %d or sample size %d does not fit the request", period,
            sampleSize);
        return false;
    }
    quint8 data[StartChannelBytes] = {};
    qToLittleEndian<quint16>(quint16(period), data);
    qToLittleEndian<quint16>(quint16(sampleSize), data + 2);
    data[5] = start ? 1 : 0;
    data[6] = milliseconds ? 1 : 0;
    return VendorRequestOut(StartChannelRequest, 0, channel, data, StartChannelBytes);
}

bool TolvaneDevice::StopChannel(int channel, int value)
{
    if (!VendorRequestOut(StopChannelRequest, value & 0x7FF, channel))
        return false;
    if (mDrainMode)
        DrainStreamPipe();
    return true;
}

bool TolvaneDevice::DrainStreamPipe()
{
    std::lock_guard<std::mutex> use(mDriverUseMutex);
    quint8 scratch[DrainReadBytes];
    for (int read = 0; read < DrainReads; ++read) {
        int received = 0;
        if (!mDriver
            || !mDriver->BulkRead(UsbFraming::StreamEndpoint, scratch, DrainReadBytes, received,
                UsbFraming::StreamReadTimeoutMs))
            return false;
    }
    return true;
}

bool TolvaneDevice::StartStreams(const qint16 (&startCodes)[16])
{
    if (!mDriver)
        return false;
    if (!mDriver->SpeaksOwnFraming()) {
        if (!mNoStreamLogged)
            qWarning().noquote() << "TolvaneDevice::StartStreams :" << mDriver->GetPortName()
                                 << "streams records in a framing this program does not know; no stream is"
                                    " started (requests still work).";
        mNoStreamLogged = true;
        return false;
    }
    int channels = 0;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mStreamRunning = false;
        for (const auto& queue : mQueues)
            queue->Clear();
        mRecords.Reset(int(mQueues.size()));
        mOverflowMarked = false;
        mLastStreamError = 0;
        channels = int(mQueues.size());
    }
    bool sent = false;
    if (channels == 1) {
        sent = VendorRequestOut(VendorRequest::StartStreams, quint16(startCodes[0]), 0);
    } else {
        quint8 data[2 * 16] = {};
        const int codes = std::min(channels, 16);
        for (int i = 0; i < codes; ++i)
            qToLittleEndian<qint16>(startCodes[i], data + 2 * i);
        sent = VendorRequestOut(VendorRequest::StartStreams, 0, 0, data, 2 * codes);
    }
    if (!sent)
        return false;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mStreamRunning = true;
    }
    mThread->Start();
    mThread->Wake();
    return true;
}

bool TolvaneDevice::ReadChannelQueue(int channel, quint8* buffer, int capacity, int unit, int& count)
{
    count = 0;
    std::lock_guard<std::mutex> lock(mQueueMutex);
    if (channel < 0 || size_t(channel) >= mQueues.size() || !buffer || capacity <= 0)
        return mStreamRunning;
    count = int(mQueues[size_t(channel)]->Take(buffer, capacity, unit));
    return count > 0 || mStreamRunning;
}

qint64 TolvaneDevice::BytesQueued(int channel) const
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    if (channel < 0 || size_t(channel) >= mQueues.size())
        return 0;
    return mQueues[size_t(channel)]->Count();
}

bool TolvaneDevice::IsStreamRunning() const
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return mStreamRunning;
}

int TolvaneDevice::GetLastStreamError() const
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return mLastStreamError;
}

void TolvaneDevice::Shutdown()
{
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mStreamRunning = false;
    }
    // Returns within one bounded read.
    mThread->Stop();
    std::lock_guard<std::mutex> lock(mQueueMutex);
    mQueues.clear();
    mRecords.Reset(0);
}

int TolvaneDevice::StreamPass()
{
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        if (!mStreamRunning)
            return UsbStreamThread::Idle;
    }
    int received = 0;
    const bool read = UsbStreamThread::ReadChunk(mDriverUseMutex, mDriver, mChunk, received);
    std::lock_guard<std::mutex> lock(mQueueMutex);
    if (!mStreamRunning)
        return UsbStreamThread::Idle;
    if (!read) {
        EndStream(0, QStringLiteral("the stream read failed"));
        return UsbStreamThread::Idle;
    }
    QueueSink sink(*this);
    switch (mRecords.Read(mChunk, received, sink)) {
    case SensorBusRecordReader::Status::BadRecord:
        EndStream(
            4, QStringLiteral("bad record header %1").arg(mRecords.FailedHeader(), 8, 16, QLatin1Char('0')));
        HexDump(mChunk, size_t(std::min(received, 64)));
        return UsbStreamThread::Idle;
    case SensorBusRecordReader::Status::Refused:
        EndStream(3,
            QStringLiteral("a port queue is full (record %1)")
                .arg(mRecords.FailedHeader(), 8, 16, QLatin1Char('0')));
        return UsbStreamThread::Idle;
    case SensorBusRecordReader::Status::Ok:
        break;
    }
    if (mOverflowMarked) {
        EndStream(2, QStringLiteral("the device's queue overflowed"));
        return UsbStreamThread::Idle;
    }
    return received < UsbFraming::StreamChunkBytes ? UsbFraming::SensorBusStreamPauseMs : 0;
}

void TolvaneDevice::EndStream(int error, const QString& reason)
{
    mStreamRunning = false;
    mLastStreamError = error;
    qWarning().noquote() << "TolvaneDevice : stream error" << error << "(" << reason
                         << "); the stream stops, queued bytes stay readable.";
}
