#pragma once
#include "CrossPlatform/hardwaresetup/HardwareUndoCommands.h"
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"

#include <QMap>
#include <QUuid>
#include <QVector>

namespace Korvel {
class IInterface;
class IInterfaceChannel;
class ISensor;
} // namespace Korvel

// Removes one interface with the sensors its caller names, keeping them for the undo, which puts the
// interface back with its sensors on their channels. The probes of photogate timer channels are saved
// by each redo and given back by the following undo. Interface, sensors and channels are held by
// identity and found again on every step; a step whose interface is gone does nothing. Main thread.
class HardwareUndoRemoveCommands : public HardwareUndoCommands
{
public:
    static constexpr int Text = 10477;
    using SensorChannelMap = QMap<Korvel::ISensor*, QVector<Korvel::IInterfaceChannel*>>;

    HardwareUndoRemoveCommands(Korvel::IInterface* iface, const SensorChannelMap& sensorChannels);

    void redo() override;
    void undo() override;

    const QVector<int>& GetSavedProbes() const { return mSavedProbes; }

private:
    struct SensorPlace
    {
        QUuid mSensor;
        QVector<ChannelIdentity> mChannels;
    };
    // The sensors that still exist, on the channels that still exist, in the caller's order.
    SensorChannelMap FindSensorChannels() const;

    QUuid mInterface;
    QVector<SensorPlace> mSensorChannels;
    QVector<int> mSavedProbes;
};
