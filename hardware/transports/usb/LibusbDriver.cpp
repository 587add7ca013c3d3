#include "hardware/transports/usb/LibusbDriver.h"

#include "hardware/transports/usb/UsbFraming.h"

#include <QDebug>

#include <libusb.h>

namespace {
constexpr quint8 VendorIn = LIBUSB_ENDPOINT_IN | LIBUSB_REQUEST_TYPE_VENDOR | LIBUSB_RECIPIENT_DEVICE;
constexpr quint8 VendorOut = LIBUSB_ENDPOINT_OUT | LIBUSB_REQUEST_TYPE_VENDOR | LIBUSB_RECIPIENT_DEVICE;
// A flush reads what is queued on the pipe in short reads, a bounded number of them.
constexpr int FlushReadTimeoutMs = 10;
constexpr int MaxFlushReads = 64;

bool ValidTransfer(int value, int index, int length)
{
    return value >= 0 && value <= 0xFFFF && index >= 0 && index <= 0xFFFF && length >= 0 && length <= 0xFFFF;
}
} // namespace

LibusbDriver::LibusbDriver(libusb_device_handle* handle, const UsbDriverMgr::Presence& presence)
    : mHandle(handle)
    , mPresence(presence)
{
    libusb_device_descriptor descriptor {};
    if (libusb_get_device_descriptor(libusb_get_device(mHandle), &descriptor) == 0
        && descriptor.iProduct != 0) {
        unsigned char text[256] = {};
        const int length
            = libusb_get_string_descriptor_ascii(mHandle, descriptor.iProduct, text, sizeof text);
        if (length > 0)
            mDescription = QString::fromLatin1(reinterpret_cast<const char*>(text), length);
    }
    libusb_set_auto_detach_kernel_driver(mHandle, 1);
    const int claimed = libusb_claim_interface(mHandle, 0);
    mClaimed = claimed == 0;
    if (!mClaimed)
        qWarning().noquote() << "LibusbDriver :" << GetPortName() << "interface 0 cannot be claimed ("
                             << libusb_error_name(claimed) << "); bulk transfers will fail.";
}

LibusbDriver::~LibusbDriver()
{
    if (mClaimed)
        libusb_release_interface(mHandle, 0);
    libusb_close(mHandle);
}

bool LibusbDriver::VendorRequestIn(
    int request, int value, int index, quint8* buffer, int maxLength, int* received)
{
    if (received)
        *received = 0;
    if (!ValidTransfer(value, index, maxLength) || (maxLength > 0 && !buffer))
        return false;
    const int result = libusb_control_transfer(mHandle, VendorIn, quint8(request), quint16(value),
        quint16(index), buffer, quint16(maxLength), UsbFraming::ControlTimeoutMs);
    if (result < 0) {
        qDebug().noquote() << "LibusbDriver::VendorRequestIn :" << GetPortName() << "request" << request
                           << libusb_error_name(result);
        return false;
    }
    if (received)
        *received = result;
    return true;
}

bool LibusbDriver::VendorRequestOut(int request, int value, int index, const quint8* data, int length)
{
    if (!ValidTransfer(value, index, length) || (length > 0 && !data))
        return false;
    const int result = libusb_control_transfer(mHandle, VendorOut, quint8(request), quint16(value),
        quint16(index), const_cast<quint8*>(data), quint16(length), UsbFraming::ControlTimeoutMs);
    if (result < 0) {
        qDebug().noquote() << "LibusbDriver::VendorRequestOut :" << GetPortName() << "request" << request
                           << libusb_error_name(result);
        return false;
    }
    return result == length;
}

bool LibusbDriver::BulkRead(int endpoint, quint8* buffer, int length, int& received, int timeoutMs)
{
    received = 0;
    if (length <= 0 || !buffer)
        return length == 0;
    int transferred = 0;
    const int result = libusb_bulk_transfer(
        mHandle, quint8(endpoint | LIBUSB_ENDPOINT_IN), buffer, length, &transferred, quint32(timeoutMs));
    if (result != 0 && result != LIBUSB_ERROR_TIMEOUT) {
        qDebug().noquote() << "LibusbDriver::BulkRead :" << GetPortName() << libusb_error_name(result);
        return false;
    }
    received = transferred;
    return true;
}

bool LibusbDriver::BulkWrite(int endpoint, const quint8* data, int length, int timeoutMs)
{
    if (length <= 0 || !data)
        return length == 0;
    int transferred = 0;
    const int result = libusb_bulk_transfer(mHandle, quint8(endpoint & ~LIBUSB_ENDPOINT_IN),
        const_cast<quint8*>(data), length, &transferred, quint32(timeoutMs));
    if (result != 0) {
        qDebug().noquote() << "LibusbDriver::BulkWrite :" << GetPortName() << libusb_error_name(result);
        return false;
    }
    return transferred == length;
}

bool LibusbDriver::FlushPipe(int endpoint)
{
    quint8 scratch[UsbFraming::StreamChunkBytes];
    for (int read = 0; read < MaxFlushReads; ++read) {
        int received = 0;
        if (!BulkRead(endpoint, scratch, sizeof scratch, received, FlushReadTimeoutMs))
            return false;
        if (received == 0)
            return true;
    }
    return true;
}
