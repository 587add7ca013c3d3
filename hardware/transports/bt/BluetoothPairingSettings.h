#pragma once
#include <QString>

// The PIN the maker's classic-Bluetooth interfaces pair with: "Hardware/BluetoothPairingPin" in the
// per-user settings file, four digits, 9583 when absent. The pairing of the interfaces and the
// module settings written into them take this one value. It is never written to the log.
// Threading: any thread (each read opens its own ZSettings).
class BluetoothPairingSettings
{
public:
    static const QString PairingPinKey;
    static const QString DefaultPairingPin;

    // The setting, or the default when it is missing or not four digits (logged without the value).
    static QString PairingPin();
    // The text with every occurrence of the PIN masked, for the log.
    static QString MaskPin(const QString& text);
};
