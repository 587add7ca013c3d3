/*
 * Builds the hardware id text of a port and decides whether two scans saw the same device.
 */
#include "hardware/transports/serial/SerialPortInfo.h"

namespace {
constexpr quint16 FtdiVendorId = 0x0403;

QString FourHexDigits(quint16 value)
{
    // Pads with zeros to four digits: 0x1a becomes "001A".
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}
} // namespace

QString SerialPortInfo::HardwareId() const
{
    if (!mHasUsbIds)
        return QString();
    if (mVendorId == FtdiVendorId)
        return QStringLiteral("FTDIBUS\\COMPORT&VID_0403&PID_") + FourHexDigits(mProductId);
    return QStringLiteral("USB\\VID_%1&PID_%2").arg(FourHexDigits(mVendorId), FourHexDigits(mProductId));
}

// Port name and description are left out. Another adapter that takes over the same device file
// differs in ids or serial number, and so counts as a new device.
bool SerialPortInfo::SameDevice(const SerialPortInfo& other) const
{
    return mSystemLocation == other.mSystemLocation && mHasUsbIds == other.mHasUsbIds
        && mVendorId == other.mVendorId && mProductId == other.mProductId
        && mSerialNumber == other.mSerialNumber;
}
