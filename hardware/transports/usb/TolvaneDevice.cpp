#include "hardware/transports/usb/TolvaneDevice.h"

#include "framework/core/platform/PlatformUtilities.h"
#include "hardware/transports/usb/ByteQueue.h"
#include "hardware/transports/usb/TolvaneThread.h"
#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/VendorRequests.h"
#include "hardware/transports/usb/WholeAnswer.h"

#include <QByteArray>
#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {
constexpr int EndpointsRequest = 240;
constexpr int InterfaceInfoBytes = 63;
constexpr int BatteryRequest = 251;
constexpr int BatteryIndex = 0x2500;
constexpr int BatteryBytes = 10;
constexpr int HandheldModeRequest = 138;
constexpr int PortPowerRequest = 249;
constexpr int DrainModeProduct = 8;

bool IsWord(int value)
{
    return value >= 0 && value <= 0xFFFF;
}
} // namespace

TolvaneDevice::TolvaneDevice(UsbDriver* driver)
    : mDriver(driver)
    , mThread(std::make_unique<TolvaneThread>(*this))
{
}

TolvaneDevice::~TolvaneDevice()
{
    Shutdown();
}

void TolvaneDevice::SetUsbDriver(UsbDriver* driver)
{
    if (driver == mDriver)
        return;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mStreamRunning = false;
    }
    // Waits for a read of the stream thread to end: it never uses the old driver afterwards.
    std::lock_guard<std::mutex> use(mDriverUseMutex);
    mDriver = driver;
    mWrapped = false;
    mCommandIn = 0;
    mCommandOut = 0;
    mDrainMode = false;
}

bool TolvaneDevice::VendorRequestIn(
    int request, int value, int index, quint8* buffer, int maxLength, int* received)
{
    if (received)
        *received = 0;
    if (!mDriver || !IsWord(value) || !IsWord(index) || maxLength < 0 || maxLength > 0xFFFF
        || (maxLength > 0 && !buffer)) {
        qDebug("TolvaneDevice::VendorRequestIn : request %d refused (no driver or bad arguments)", request);
        return false;
    }
    const bool done = mWrapped ? WrappedRequest(true, request, value, index, buffer, maxLength, received)
                               : mDriver->VendorRequestIn(request, value, index, buffer, maxLength, received);
    if (!done)
        qDebug("TolvaneDevice::VendorRequestIn : request %d (value 0x%04x, index 0x%04x) failed", request,
            value, index);
    return done;
}

bool TolvaneDevice::VendorRequestOut(int request, int value, int index, const quint8* data, int length)
{
    if (!mDriver || !IsWord(value) || !IsWord(index) || length < 0 || length > 0xFFFF
        || (length > 0 && !data)) {
        qDebug("TolvaneDevice::VendorRequestOut : request %d refused (no driver or bad arguments)", request);
        return false;
    }
    const bool done = mWrapped
        ? WrappedRequest(false, request, value, index, const_cast<quint8*>(data), length, nullptr)
        : mDriver->VendorRequestOut(request, value, index, data, length);
    if (!done)
        qDebug("TolvaneDevice::VendorRequestOut : request %d (value 0x%04x, index 0x%04x) failed", request,
            value, index);
    return done;
}

bool TolvaneDevice::RequestInExact(int request, int value, int index, quint8* buffer, int length)
{
    int received = 0;
    return VendorRequestIn(request, value, index, buffer, length, &received)
        && IsWholeAnswer("TolvaneDevice", request, received, length);
}

bool TolvaneDevice::WrappedRequest(
    bool in, int request, int value, int index, quint8* buffer, int length, int* received)
{
    using namespace UsbFraming;
    const quint16 sequence = ++mWrapSequence;
    QByteArray out(WrapHeaderBytes + (in ? 0 : length), '\0');
    auto* header = reinterpret_cast<quint8*>(out.data());
    header[0] = WrapSignature;
    header[1] = in ? WrapDirectionIn : 0;
    header[2] = quint8(request);
    qToLittleEndian<quint16>(quint16(value), header + 4);
    qToLittleEndian<quint16>(quint16(index), header + 6);
    qToLittleEndian<quint16>(quint16(length), header + 8);
    qToLittleEndian<quint16>(sequence, header + 10);
    if (!in && length > 0)
        std::memcpy(header + WrapHeaderBytes, buffer, size_t(length));
    if (!mDriver->BulkWrite(mCommandOut, header, out.size(), CommandTimeoutMs))
        return false;
    // The status and an in request's data come in one transfer.
    QByteArray answer(WrapStatusBytes + (in ? length : 0), '\0');
    auto* status = reinterpret_cast<quint8*>(answer.data());
    int got = 0;
    if (!mDriver->BulkRead(mCommandIn, status, answer.size(), got, CommandTimeoutMs))
        return false;
    if (got < WrapStatusBytes || status[0] != WrapSignature
        || qFromLittleEndian<quint16>(status + 2) != sequence) {
        qWarning("TolvaneDevice : wrapped request %d got no matching status (%d bytes)", request, got);
        HexDump(status, size_t(qMin(got, 32)));
        return false;
    }
    const quint32 count = qFromLittleEndian<quint32>(status + 4);
    if (status[1] != 0) {
        qDebug("TolvaneDevice : wrapped request %d failed with status %d", request, status[1]);
        return false;
    }
    if (!in)
        return count == quint32(length);
    if (count != quint32(got - WrapStatusBytes)) {
        qWarning("TolvaneDevice : wrapped request %d announced %u bytes and sent %d", request, count,
            got - WrapStatusBytes);
        return false;
    }
    std::memcpy(buffer, status + WrapStatusBytes, count);
    if (received)
        *received = int(count);
    return true;
}

bool TolvaneDevice::FindEndpoints()
{
    mWrapped = false;
    quint8 answer[2] = {};
    if (!RequestInExact(EndpointsRequest, 0, 0, answer, 2))
        return false;
    const bool in = (answer[0] & 0x80) && (answer[0] & 0x0F) != 0;
    const bool out = !(answer[1] & 0x80) && (answer[1] & 0x0F) != 0;
    if (!in || !out) {
        qDebug("TolvaneDevice::FindEndpoints : no command endpoints (0x%02x, 0x%02x)", answer[0], answer[1]);
        return false;
    }
    mCommandIn = answer[0];
    mCommandOut = answer[1];
    // Devices whose framing is not known keep control transfers.
    mWrapped = mDriver->SpeaksOwnFraming();
    return true;
}

bool TolvaneDevice::CheckDrainMode()
{
    if (!mDriver || mDriver->GetProductId() != DrainModeProduct)
        return false;
    int major = 0;
    int minor = 0;
    if (!ReadInterfaceInfo(major, minor))
        return false;
    mDrainMode = ((major << 8) | minor) > 1;
    return mDrainMode;
}

bool TolvaneDevice::ReadInterfaceInfo(int& major, int& minor, char* text, int textSize, int selector)
{
    quint8 answer[InterfaceInfoBytes] = {};
    int received = 0;
    if (!VendorRequestIn(VendorRequest::InterfaceInfo, selector, 0, answer, InterfaceInfoBytes, &received))
        return false;
    if (received < 2) {
        qWarning("TolvaneDevice::ReadInterfaceInfo : %d bytes are no version", received);
        return false;
    }
    major = answer[0];
    minor = answer[1];
    if (text && textSize > 0) {
        const int copied = std::min(received - 2, textSize - 1);
        std::memcpy(text, answer + 2, size_t(copied));
        text[copied] = '\0';
    }
    return true;
}

bool TolvaneDevice::ReadBatteryStatus(qint32& level, bool& charging, bool& full)
{
    quint8 answer[BatteryBytes] = {};
    if (!RequestInExact(BatteryRequest, 0, BatteryIndex, answer, BatteryBytes))
        return false;
    level = qFromLittleEndian<qint32>(answer);
    const quint16 status = qFromLittleEndian<quint16>(answer + 8);
    charging = (status & 1) != 0;
    full = (status & 2) != 0;
    return true;
}

bool TolvaneDevice::SetHandheldMode(bool on)
{
    return VendorRequestOut(HandheldModeRequest, on ? 1 : 0, 0);
}

bool TolvaneDevice::SetPortPower(int port, bool on)
{
    return VendorRequestOut(PortPowerRequest, on ? 1 : 0, port);
}
