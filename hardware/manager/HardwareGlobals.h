#pragma once
#include "framework/constants/TextLookup.h"

#include <QString>
#include <QUuid>

namespace Korvel {
class IKorvel;
}

// The process-wide values behind the hub's text and sound-device operations: one of each per process,
// not per manager, so they outlive a reset and a new manager. The five texts are empty and the sound
// input device null until set. Any thread; one mutex guards them.
class HardwareGlobals
{
public:
    enum Text {
        NoUnitText, // the unit of a measurement without unit or sensor description
        InputNamePattern, // the name of an empty sensor calibration slot %1 (0 to 3)
        UsbPortName, // the port name of an interface on a direct USB connection
        NoUsbPortName, // the port name of an interface without a USB driver
        GatePortTemplate, // the display text of a probe or gate port, %1 its name
        TextCount
    };
    // The user-interface texts the start-up gives the hub, in the order of Text.
    static const int TextIds[TextCount];

    static QString GetText(Text text);
    static void SetText(Text text, const QString& value);
    static QUuid GetSoundInputDevice();
    static void SetSoundInputDevice(const QUuid& device);

    // The start-up's step: looks each text up and hands it to the hub through its five setters, in
    // order.
    static void FillTexts(Korvel::IKorvel& hub, const TextLookup& lookup);
};
