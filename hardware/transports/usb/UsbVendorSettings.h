#pragma once
#include <QString>

// The USB vendor id that the maker's interfaces and cabled wireless sensors report. It is a setting,
// because the program does not know it: "Hardware/MakerUsbVendorId" in the per-user settings file,
// 0x2F7A when absent (docs/usb-transport.md). The udev rule in scripts/udev names the same id.
// Threading: any thread (each read opens its own ZSettings).
class UsbVendorSettings
{
public:
    static const QString MakerVendorIdKey;
    static constexpr int DefaultMakerVendorId = 0x2F7A;
    // The two other vendors whose spectrometers the program drives.
    static constexpr int CommandSetSpectrometerVendorId = 0x2457;
    static constexpr int PacketSpectrometerVendorId = 0x8866;

    // The setting (decimal, or hexadecimal with "0x"), or the default when it is missing or not a
    // vendor id (1 to 0xFFFF; logged).
    static int MakerVendorId();
    // The devices the USB manager lists: the maker's and the two spectrometer vendors'.
    static bool IsListedVendor(int vendorId, int makerVendorId);
};
