#pragma once
#include <QString>

#include <cstdint>

namespace Korvel {
class IInterface;
} // namespace Korvel

// One device that a scan of the hardware manager found and that could be connected.
struct WirelessDeviceInfo
{
    // As the scanner classified it, for example a model name, a blank and "ddd-ddd".
    QString mName;
    // Not owned; null for plain scan results.
    Korvel::IInterface* mInterface = nullptr;
    int32_t mType = 0;
    // The cart (1029): 1 red, 2 blue.
    int32_t mSubtype = 0;
    // Averaged received signal strength, dBm.
    int32_t mSignal = 0;
    double mDistance = 0.0;
    bool mScanFlag = false;
    bool mConnected = false;
    bool mHasLoggedData = false;
};
