#include "hardware/transports/serial/UsbSerialLine.h"

#include "hardware/transports/serial/UsbSerialFraming.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <algorithm>
#include <chrono>

UsbSerialLine::UsbSerialLine()
    : mDevice(&UsbDriver::SerialAdapterNullDriver())
{
}

void UsbSerialLine::SetDevice(UsbDriver* device)
{
    std::lock_guard<std::mutex> lock(mDeviceMutex);
    mDevice = device ? device : &UsbDriver::SerialAdapterNullDriver();
}

UsbDriver& UsbSerialLine::Device() const
{
    std::lock_guard<std::mutex> lock(mDeviceMutex);
    return *mDevice;
}

UsbDriver* UsbSerialLine::AttachedDevice() const
{
    UsbDriver* device = &Device();
    return device == &UsbDriver::SerialAdapterNullDriver() ? nullptr : device;
}

bool UsbSerialLine::SendStopRequest()
{
    return Device().VendorRequestOut(UsbSerialFraming::StopRequest, 0, 0, nullptr, 0);
}

bool UsbSerialLine::Open(const SerialLineSettings& settings, QString& reason)
{
    mInterrupted = false;
    mOpenDevice = &Device();
    mSettings = settings;
    if (!AttachedDevice()) {
        reason = QStringLiteral("the adapter has no USB device");
        return false;
    }
    if (!mOpenDevice->SpeaksOwnFraming()) {
        reason = QStringLiteral("the requests of this USB-to-serial adapter are not known to the program");
        return false;
    }
    const QByteArray line = UsbSerialFraming::EncodeLine(settings);
    if (!mOpenDevice->VendorRequestOut(UsbSerialFraming::LineRequest, 0, 0,
            reinterpret_cast<const quint8*>(line.constData()), line.size())) {
        reason = QStringLiteral("the adapter did not take the line settings (request %1)")
                     .arg(UsbSerialFraming::LineRequest);
        return false;
    }
    return true;
}

bool UsbSerialLine::Send(const QByteArray& bytes, QString& reason)
{
    const auto* data = reinterpret_cast<const quint8*>(bytes.constData());
    for (int offset = 0; offset < bytes.size(); offset += UsbSerialFraming::TransferBytes) {
        if (mInterrupted) {
            reason = QStringLiteral("the port was stopped while sending");
            return false;
        }
        const int piece = std::min(UsbSerialFraming::TransferBytes, bytes.size() - offset);
        // The time the piece takes on the line, and a second for the bus.
        const int timeoutMs = int(qint64(piece) * mSettings.BitsPerCharacter() * 1000
                                  / std::max<qint32>(mSettings.mBaudRate, 1))
            + RequestTimeoutMs;
        if (!mOpenDevice->BulkWrite(UsbSerialFraming::SendEndpoint, data + offset, piece, timeoutMs)) {
            reason = QStringLiteral("the adapter took no bytes: it is gone or stalled");
            return false;
        }
    }
    return true;
}

bool UsbSerialLine::Pump(QByteArray& received, int timeoutMs, QString& reason)
{
    const auto start = std::chrono::steady_clock::now();
    quint8 chunk[UsbSerialFraming::TransferBytes];
    int count = 0;
    if (!mOpenDevice->BulkRead(
            UsbSerialFraming::ReceiveEndpoint, chunk, int(sizeof chunk), count, timeoutMs)) {
        reason = QStringLiteral("a read from the adapter failed: it is gone");
        return false;
    }
    if (count > 0) {
        received.append(reinterpret_cast<const char*>(chunk), count);
        return true;
    }
    // A device that answers an empty read at once must not make the reader spin.
    std::unique_lock<std::mutex> lock(mWakeMutex);
    mWake.wait_until(
        lock, start + std::chrono::milliseconds(timeoutMs), [this] { return mInterrupted.load(); });
    return true;
}

void UsbSerialLine::Close()
{
    mOpenDevice = nullptr;
}

void UsbSerialLine::Interrupt()
{
    {
        std::lock_guard<std::mutex> lock(mWakeMutex);
        mInterrupted = true;
    }
    mWake.notify_all();
}
