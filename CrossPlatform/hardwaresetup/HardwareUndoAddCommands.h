#pragma once
#include "CrossPlatform/hardwaresetup/HardwareUndoCommands.h"

#include <QUuid>
#include <QVector>

class OrvikHardware;
class OrvikInterface;
class SignalGeneratorSettings;
namespace Korvel {
class IInterface;
class IOutput;
class ISensor;
} // namespace Korvel

// Connects an interface of a type code. When the new interface replaces the old set-up (leaving or
// entering the analog interfaces) the first redo releases the old hardware, carries every page's
// signal generator settings over to the new generator and has the history cleared after the push,
// since the release deleted timers and sensors that older steps name. Later redos put the same
// interface (and the sensor added with it) back. Holds the interface and sensor by identity. Main
// thread.
class HardwareUndoAddCommands : public HardwareUndoCommands
{
public:
    static constexpr int Text = 10476;

    explicit HardwareUndoAddCommands(int interfaceType);

    void redo() override;
    void undo() override;

    // The interface the first redo connected; null before and when none was (the calibration reads it
    // right after the push).
    Korvel::IInterface* GetInterface() const;
    // The sensor the first redo added with the interface (types 21 and 30); null otherwise.
    Korvel::ISensor* GetAddedSensor() const;
    // Whether the first redo released the old hardware (and so asked for the history to be cleared).
    bool ClearsUndoHistory() const { return mClearsUndoHistory; }

    // The generator output kind of the types that carry a signal generator (9, 11, 13); 0 for others.
    static int GeneratorOutputKind(int interfaceType);
    // The first connected interface of the type with an output of its generator kind; null when none.
    static Korvel::IOutput* FindGeneratorOutput(OrvikHardware& hub, int interfaceType);

private:
    void FirstRedo(OrvikHardware& hub);
    void Connect(OrvikHardware& hub, int type);
    // Leaving the analog interfaces: their user-built timers and photogate sensors go, then every
    // interface; the devices are released.
    void ReleaseAnalogHardware(OrvikHardware& hub);
    // Entering the analog interfaces: expansion-port panels, wireless sensors and every interface go.
    void ReleaseForAnalogInterface(OrvikHardware& hub);
    void ApplyCarryOver(OrvikHardware& hub, QVector<SignalGeneratorSettings>& settings) const;

    QUuid mInterface;
    int mInterfaceType;
    bool mClearsUndoHistory = false;
    QUuid mAddedSensor;
};
