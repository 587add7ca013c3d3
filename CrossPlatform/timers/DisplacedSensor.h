#pragma once
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"

#include <QUuid>
#include <QVector>

namespace Korvel {
class ISensor;
}

// A sensor that a new timer displaces from the hardware set-up while it exists, and how it comes back:
// hidden (unplugged and later placed again on the interface and channels it had when it was recorded)
// or removed (kept in the manager's removed store and restored). It holds the sensor's EUID and its
// channels' identities, so a sensor or interface that went meanwhile is skipped. Undo commands keep
// these records. Main thread.
class DisplacedSensor
{
public:
    DisplacedSensor() = default;
    // Records the sensor as it stands now; null for no sensor.
    static DisplacedSensor Of(Korvel::ISensor* sensor, bool hide);

    bool IsNull() const { return mSensor.isNull(); }
    bool IsHidden() const { return mHide; }
    const QUuid& GetSensorUuid() const { return mSensor; }
    const QVector<ChannelIdentity>& GetChannels() const { return mChannels; }

    // Takes the sensor out of the set-up, the manager keeping it for Restore. False when it is gone.
    bool Displace() const;
    bool Restore() const;

private:
    bool mHide = false;
    QUuid mSensor;
    QUuid mInterface;
    QVector<ChannelIdentity> mChannels;
};
