#include "hardware/transports/ble/driver/UsbBLEDevice.h"

#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/UsbFraming.h"

#include <QDebug>

#include <chrono>

namespace {
// A cable device never expires from a scanner's list; it is in none.
constexpr qint64 UsbBLEDeviceExpiryMs = 0;
} // namespace

UsbBLEDevice::UsbBLEDevice(UsbDriver& context)
    : IBLEDevice(context.GetPortName(), 0, 0, false, UsbBLEDeviceExpiryMs)
    , mContext(context)
{
    SetConnected(true);
    mReader = std::thread([this] { Read(); });
}

UsbBLEDevice::~UsbBLEDevice()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mWake.notify_all();
    mReader.join();
    SetEventSink(nullptr);
}

bool UsbBLEDevice::Connect(int)
{
    return IsConnected();
}

bool UsbBLEDevice::Disconnect()
{
    // The cable stays; the device is let go by detaching its context.
    return true;
}

bool UsbBLEDevice::SetNotifications(quint32 characteristicId, bool)
{
    return characteristicId == OrvikBLEProtocol::NotifyCharacteristicId;
}

bool UsbBLEDevice::WriteValue(quint32 characteristicId, const quint8* bytes, int count, bool)
{
    if (characteristicId != OrvikBLEProtocol::CommandCharacteristicId || !bytes || count < 1
        || count > OrvikBLEProtocol::UsbPacketSize || mGone.load())
        return false;
    quint8 frame[1 + OrvikBLEProtocol::UsbPacketSize];
    frame[0] = quint8(count);
    std::copy(bytes, bytes + count, frame + 1);
    if (mContext.BulkWrite(
            OrvikBLEProtocol::UsbCommandEndpoint, frame, count + 1, UsbFraming::CommandTimeoutMs))
        return true;
    // The reader finds out whether the device is gone, and says so on its own thread.
    qWarning().noquote() << "UsbBLEDevice: a command to" << GetName() << "could not be written.";
    return false;
}

bool UsbBLEDevice::TakeBytes(const quint8* bytes, int count)
{
    int offset = 0;
    while (offset < count) {
        if (mFrameLength == 0) {
            const int length = bytes[offset++];
            if (length < 1 || length > OrvikBLEProtocol::UsbPacketSize) {
                qWarning().noquote() << "UsbBLEDevice: a frame of" << length << "bytes from" << GetName()
                                     << "is refused; the rest of the read is dropped.";
                return false;
            }
            mFrameLength = length;
            mFrameFill = 0;
            continue;
        }
        const int take = std::min(count - offset, mFrameLength - mFrameFill);
        std::copy(bytes + offset, bytes + offset + take, mFrame + mFrameFill);
        mFrameFill += take;
        offset += take;
        if (mFrameFill == mFrameLength) {
            mFrameLength = 0;
            RaiseNotification(OrvikBLEProtocol::NotifyCharacteristicId, mFrame, mFrameFill);
        }
    }
    return true;
}

void UsbBLEDevice::Read()
{
    quint8 chunk[UsbFraming::StreamChunkBytes];
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mStopping)
                return;
        }
        const auto start = std::chrono::steady_clock::now();
        int received = 0;
        if (!mContext.BulkRead(OrvikBLEProtocol::UsbNotifyEndpoint, chunk, int(sizeof chunk), received,
                OrvikBLEProtocol::UsbReadTimeoutMs)) {
            qWarning().noquote() << "UsbBLEDevice: reading from" << GetName()
                                 << "failed; the device is gone.";
            Gone();
            return;
        }
        if (received > 0) {
            if (!TakeBytes(chunk, received))
                mFrameLength = 0;
            continue;
        }
        // A device that answers an empty read at once must not make the reader spin.
        std::unique_lock<std::mutex> lock(mMutex);
        mWake.wait_until(lock, start + std::chrono::milliseconds(OrvikBLEProtocol::UsbReadTimeoutMs),
            [this] { return mStopping; });
    }
}

void UsbBLEDevice::Gone()
{
    if (mGone.exchange(true))
        return;
    SetConnected(false);
    RaiseDeviceEvent(1);
}
