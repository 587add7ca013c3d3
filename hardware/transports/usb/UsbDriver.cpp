#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/VendorRequests.h"

#include <QDebug>

#include <algorithm>

namespace {
constexpr int RamPatchPieceBytes = 1000;
} // namespace

UsbDriver::UsbDriver() = default;

UsbDriver::~UsbDriver() = default;

int UsbDriver::GetVendorId() const
{
    return 0;
}

int UsbDriver::GetProductId() const
{
    return 0;
}

QString UsbDriver::GetPortName() const
{
    return QString();
}

int UsbDriver::GetConnectionKind() const
{
    return 0;
}

QString UsbDriver::GetDeviceDescription() const
{
    return QString();
}

bool UsbDriver::VendorRequestIn(int, int, int, quint8*, int, int* received)
{
    if (received)
        *received = 0;
    return false;
}

bool UsbDriver::VendorRequestOut(int, int, int, const quint8*, int)
{
    return false;
}

bool UsbDriver::BulkRead(int, quint8*, int, int& received, int)
{
    received = 0;
    return false;
}

bool UsbDriver::BulkWrite(int, const quint8*, int, int)
{
    return false;
}

bool UsbDriver::FlushPipe(int)
{
    return false;
}

int UsbDriver::GetCurrentFrameNumber()
{
    return -1;
}

bool UsbDriver::SpeaksOwnFraming() const
{
    return false;
}

bool UsbDriver::LoadRamPatch()
{
    qWarning() << "UsbDriver::LoadRamPatch : the interface controller's RAM image is not available;"
                  " the patch is not loaded.";
    return false;
}

bool UsbDriver::LoadRamImage(const QByteArray& image)
{
    if (image.isEmpty() || image.size() > 0x10000) {
        qWarning() << "UsbDriver::LoadRamImage : an image of" << image.size() << "bytes is refused.";
        return false;
    }
    const quint8 hold = 1;
    if (!VendorRequestOut(VendorRequest::Memory, VendorRequest::ControllerResetAddress, 0, &hold, 1)) {
        qWarning() << "UsbDriver::LoadRamImage : the controller could not be held in reset.";
        return false;
    }
    const auto* bytes = reinterpret_cast<const quint8*>(image.constData());
    for (int address = 0; address < image.size(); address += RamPatchPieceBytes) {
        const int piece = std::min(RamPatchPieceBytes, image.size() - address);
        if (!VendorRequestOut(VendorRequest::Memory, address, 0, bytes + address, piece)) {
            qWarning() << "UsbDriver::LoadRamImage : writing" << piece << "bytes at" << address << "failed.";
            return false;
        }
    }
    const quint8 release = 0;
    if (!VendorRequestOut(VendorRequest::Memory, VendorRequest::ControllerResetAddress, 0, &release, 1)) {
        qWarning() << "UsbDriver::LoadRamImage : the controller could not be released from reset.";
        return false;
    }
    return true;
}

UsbDriver& UsbDriver::SerialAdapterNullDriver()
{
    static UsbDriver driver;
    return driver;
}

UsbDriver& UsbDriver::UniversalInterfaceNullDriver()
{
    static UsbDriver driver;
    return driver;
}
