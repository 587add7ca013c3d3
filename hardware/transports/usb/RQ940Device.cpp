#include "hardware/transports/usb/RQ940Device.h"

#include "hardware/transports/usb/ByteQueue.h"
#include "hardware/transports/usb/RQ940Thread.h"
#include "hardware/transports/usb/StableIdReading.h"
#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/VendorRequests.h"
#include "hardware/transports/usb/WholeAnswer.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {
constexpr int WordRequest = 2;
constexpr int ResetRequest = 96;
constexpr int RegisterRequest = 97;
constexpr int RegisterBatchRequest = 98;
constexpr int ScanListRequest = 101;
constexpr int AdcCalibrationRequest = 102;
constexpr int RearPanelRequest = 103;
constexpr int StopStreamsRequest = 131;
constexpr int StoredCalibrationRequest = 161;
constexpr quint32 StoredCalibrationMarker = 0xC0EDBABE;
constexpr int RearPanelRequestBytes = 7;
constexpr int RearPanelAnswerBytes = 8;
constexpr quint8 RearPanelReadIdentifier = 0x01;
// Pairs of a register batch sent in one request: 4096 bytes.
constexpr int RegisterPairsPerRequest = 512;
constexpr int MillisecondPeriodRegister = 3;
constexpr int NanosecondPeriodRegister = 4;
} // namespace

RQ940Device::RQ940Device()
    : mDriver(&UsbDriver::UniversalInterfaceNullDriver())
    , mQueue(std::make_unique<ByteQueue>(UsbFraming::UniversalQueueBytes))
    , mThread(std::make_unique<RQ940Thread>(*this))
{
}

RQ940Device::~RQ940Device()
{
    Shutdown();
}

void RQ940Device::SetUsbDriver(UsbDriver* driver)
{
    UsbDriver* next = driver ? driver : &UsbDriver::UniversalInterfaceNullDriver();
    if (next == mDriver)
        return;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mStreamRunning = false;
    }
    std::lock_guard<std::mutex> use(mDriverUseMutex);
    mDriver = next;
}

UsbDriver* RQ940Device::GetUsbDriver() const
{
    return mDriver == &UsbDriver::UniversalInterfaceNullDriver() ? nullptr : mDriver;
}

bool RQ940Device::VendorRequestIn(
    int request, int value, int index, quint8* buffer, int length, int* received)
{
    const bool done
        = mDriver->VendorRequestIn(request, value & 0xFFFF, index & 0xFFFF, buffer, length, received);
    if (!done)
        qDebug("RQ940Device : request %d in (value 0x%04x, index 0x%04x) failed", request, value, index);
    return done;
}

bool RQ940Device::VendorRequestOut(int request, int value, int index, const quint8* data, int length)
{
    const bool done = mDriver->VendorRequestOut(request, value & 0xFFFF, index & 0xFFFF, data, length);
    if (!done)
        qDebug("RQ940Device : request %d out (value 0x%04x, index 0x%04x) failed", request, value, index);
    return done;
}

bool RQ940Device::RequestInExact(int request, int value, int index, quint8* buffer, int length)
{
    int received = 0;
    return VendorRequestIn(request, value, index, buffer, length, &received)
        && IsWholeAnswer("RQ940Device", request, received, length);
}

qint64 RQ940Device::BytesQueued() const
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return mQueue->Count();
}

int RQ940Device::ReadQueue(quint8* buffer, int count)
{
    if (!buffer || count <= 0)
        return 0;
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return int(mQueue->Take(buffer, count));
}

bool RQ940Device::HasHardwareOverflow() const
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return mHardwareOverflow;
}

bool RQ940Device::HasReadError() const
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return mReadError;
}

void RQ940Device::SetStreamMode(int mode)
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    mStreamMode = std::clamp(mode, 1, 100);
}

int RQ940Device::GetStreamMode() const
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return mStreamMode;
}

bool RQ940Device::IsStreamRunning() const
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return mStreamRunning;
}

bool RQ940Device::StartStreams(int startCode)
{
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mStreamRunning = false;
    }
    {
        std::lock_guard<std::mutex> use(mDriverUseMutex);
        mDriver->FlushPipe(UsbFraming::StreamEndpoint);
    }
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mQueue->Clear();
        mHardwareOverflow = false;
        mReadError = false;
    }
    if (!VendorRequestOut(VendorRequest::StartStreams, startCode, 0))
        return false;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mStreamRunning = true;
        ++mStreamGeneration;
    }
    mThread->Start();
    mThread->Wake();
    return true;
}

bool RQ940Device::StopStreams()
{
    const bool sent = VendorRequestOut(StopStreamsRequest, 0, 0);
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mStreamRunning = false;
        ++mStreamGeneration;
    }
    {
        // The thread's read in progress ends within its time-out; nothing it read is queued after.
        std::lock_guard<std::mutex> use(mDriverUseMutex);
    }
    std::lock_guard<std::mutex> lock(mQueueMutex);
    mQueue->Clear();
    return sent;
}

bool RQ940Device::ResetDevice()
{
    return VendorRequestOut(ResetRequest, 0, 0);
}

void RQ940Device::Shutdown()
{
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mStreamRunning = false;
    }
    mThread->Stop();
}

int RQ940Device::StreamPass()
{
    int pause = 0;
    quint64 generation = 0;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        if (!mStreamRunning)
            return UsbStreamThread::Idle;
        pause = mStreamMode;
        generation = mStreamGeneration;
    }
    int received = 0;
    const bool read = UsbStreamThread::ReadChunk(mDriverUseMutex, mDriver, mChunk, received);
    std::lock_guard<std::mutex> lock(mQueueMutex);
    if (!mStreamRunning)
        return UsbStreamThread::Idle;
    // The stream was stopped and started again during the read: its bytes were the last run's tail.
    if (generation != mStreamGeneration)
        return 0;
    if (!read) {
        mStreamRunning = false;
        mReadError = true;
        qWarning("RQ940Device : the stream read failed; the stream stops, queued bytes stay readable.");
        return UsbStreamThread::Idle;
    }
    if (!mQueue->Append(mChunk, received)) {
        mStreamRunning = false;
        mHardwareOverflow = true;
        qWarning(
            "RQ940Device : the received-data queue is full (%lld bytes); the stream stops, queued bytes stay"
            " readable.",
            static_cast<long long>(mQueue->Count()));
        return UsbStreamThread::Idle;
    }
    return received < UsbFraming::StreamChunkBytes ? pause : 0;
}

bool RQ940Device::ReadChannelData(int channel, quint8* buffer, int length, int& count)
{
    return VendorRequestIn(VendorRequest::ChannelData, channel, 0, buffer, length, &count);
}

bool RQ940Device::ReadSpiData(int channel, quint8* buffer, int length, int* count)
{
    return VendorRequestIn(VendorRequest::Spi, channel, 0, buffer, length, count);
}

bool RQ940Device::WriteSpiData(int channel, const quint8* data, int length)
{
    return VendorRequestOut(VendorRequest::Spi, channel, 0, data, length);
}

bool RQ940Device::WriteChannelWord(int channel, quint16 word)
{
    quint8 data[2] = {};
    qToLittleEndian<quint16>(word, data);
    return VendorRequestOut(WordRequest, channel, 0, data, 2);
}

int RQ940Device::ReadSensorId(int channel)
{
    return ReadStableSensorId([this, channel](quint8* answer) {
        return RequestInExact(UsbFraming::DatasheetRequest, 0, channel, answer, 2);
    });
}

bool RQ940Device::ReadDatasheetBlock(int channel, quint8* buffer, int length, int offset)
{
    return RequestInExact(UsbFraming::DatasheetRequest, offset, channel, buffer, length);
}

bool RQ940Device::ReadInterfaceInfo(int& first, int& second, int& third)
{
    quint8 answer[3] = {};
    if (!RequestInExact(VendorRequest::InterfaceInfo, 0, 0, answer, 3))
        return false;
    first = answer[0];
    second = answer[1];
    third = answer[2];
    return true;
}

bool RQ940Device::ReadAdcCalibration(quint8 (&block)[104])
{
    return RequestInExact(AdcCalibrationRequest, 0, 0, block, 104);
}

bool RQ940Device::ReadStoredCalibration(quint8 (&block)[48])
{
    if (!RequestInExact(StoredCalibrationRequest, 0xF000, 0xD41F, block, 48))
        return false;
    return qFromLittleEndian<quint32>(block) == StoredCalibrationMarker
        && qFromLittleEndian<quint32>(block + 4) == 48;
}

bool RQ940Device::ReadPortStatus(quint32& status)
{
    quint8 answer[4] = {};
    if (!RequestInExact(RegisterRequest, 0, 2, answer, 4))
        return false;
    status = qFromLittleEndian<quint32>(answer);
    return true;
}

bool RQ940Device::ReadChannelState(int channel, bool& high)
{
    quint8 answer[4] = {};
    if (!RequestInExact(RegisterRequest, channel, 202, answer, 4))
        return false;
    high = qFromLittleEndian<quint32>(answer) != 0;
    return true;
}

bool RQ940Device::ReadChannelStates(quint32& states)
{
    quint8 answer[4] = {};
    if (!RequestInExact(RegisterRequest, 23, 203, answer, 4))
        return false;
    states = qFromLittleEndian<quint32>(answer);
    return true;
}

bool RQ940Device::ReadOvercurrent(bool& overcurrent)
{
    quint8 answer[4] = {};
    if (!RequestInExact(RegisterRequest, 35, 117, answer, 4))
        return false;
    overcurrent = qFromLittleEndian<quint32>(answer) != 0;
    return true;
}

int RQ940Device::ReadRearPanelID()
{
    const quint8 request[RearPanelRequestBytes] = { RearPanelReadIdentifier };
    if (!VendorRequestOut(RearPanelRequest, 0, 0, request, RearPanelRequestBytes)) {
        qWarning("ReadRearPanelID: Read request Failed");
        return -1;
    }
    quint8 answer[RearPanelAnswerBytes] = {};
    if (!RequestInExact(RearPanelRequest, 0, 0, answer, RearPanelAnswerBytes)) {
        qWarning("ReadRearPanelID: Read response request Failed");
        return -1;
    }
    return qFromLittleEndian<quint16>(answer + 4);
}

int RQ940Device::ReadRearPanelIDStable()
{
    return ReadStableId([this](int& id) {
        id = ReadRearPanelID();
        return id >= 0;
    });
}

void RQ940Device::SetRegisterBatch(bool on)
{
    mRegisterBatch = on;
}

bool RQ940Device::SetRegister(int channel, int reg, quint32 value)
{
    if (mRegisterBatch) {
        mRegisters.append(qMakePair(quint32(channel) + quint32(reg) * 65536u, value));
        return true;
    }
    quint8 data[4] = {};
    qToLittleEndian<quint32>(value, data);
    return VendorRequestOut(RegisterRequest, channel, reg, data, 4);
}

bool RQ940Device::FlushRegisters()
{
    const QVector<QPair<quint32, quint32>> pairs = std::exchange(mRegisters, {});
    for (int first = 0; first < pairs.size(); first += RegisterPairsPerRequest) {
        const int count = std::min(RegisterPairsPerRequest, pairs.size() - first);
        quint8 data[8 * RegisterPairsPerRequest];
        for (int i = 0; i < count; ++i) {
            qToLittleEndian<quint32>(pairs[first + i].first, data + 8 * i);
            qToLittleEndian<quint32>(pairs[first + i].second, data + 8 * i + 4);
        }
        if (!VendorRequestOut(RegisterBatchRequest, 0, 0, data, 8 * count))
            return false;
    }
    return true;
}

bool RQ940Device::SetPeriod(int channel, double seconds)
{
    // Both registers hold 32 bits; 4e6 s is far beyond any period the interfaces offer.
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > 4.0e6) {
        qWarning("RQ940Device::SetPeriod : a period of %g s is refused", seconds);
        return false;
    }
    if (seconds >= 1.0)
        return SetRegister(channel, MillisecondPeriodRegister, quint32(seconds * 1000 + 0.5));
    return SetRegister(channel, NanosecondPeriodRegister, quint32(seconds * 1e9 + 0.5));
}

bool RQ940Device::WriteScanList(const QByteArray& codes)
{
    return VendorRequestOut(
        ScanListRequest, 0, 0, reinterpret_cast<const quint8*>(codes.constData()), codes.size());
}
