#include "hardware/transports/usb/UsbVendorSettings.h"

#include "framework/core/settings/ZSettings.h"

#include <QDebug>

const QString UsbVendorSettings::MakerVendorIdKey = QStringLiteral("Hardware/MakerUsbVendorId");

int UsbVendorSettings::MakerVendorId()
{
    ZSettings settings;
    const QString text = settings.ReadText(MakerVendorIdKey).trimmed();
    if (text.isEmpty())
        return DefaultMakerVendorId;
    // Decimal or, as vendor ids are usually written, hexadecimal with "0x".
    bool ok = false;
    const int id = text.toInt(&ok, 0);
    if (!ok || id < 1 || id > 0xFFFF) {
        qWarning().noquote() << QStringLiteral(
            "UsbVendorSettings::MakerVendorId : \"%1\" is no USB vendor id;"
            " 0x%2 is used.")
                                    .arg(text)
                                    .arg(DefaultMakerVendorId, 4, 16, QLatin1Char('0'));
        return DefaultMakerVendorId;
    }
    return id;
}

bool UsbVendorSettings::IsListedVendor(int vendorId, int makerVendorId)
{
    return vendorId == makerVendorId || vendorId == CommandSetSpectrometerVendorId
        || vendorId == PacketSpectrometerVendorId;
}
