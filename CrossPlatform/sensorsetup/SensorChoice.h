#pragma once
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"

#include <QIcon>
#include <QString>

namespace Korvel {
class IInterfaceChannel;
}

// One sensor that the add-sensor popup offers: the catalog id, the text shown and matched, the catalog
// icon and the channel it goes to. The channel is also kept by identity, so that a choice made after
// the hardware changed reports the channel found again (or none) instead of a pointer that may be gone.
struct SensorChoice
{
    qint32 mSensorId = 0;
    QString mName;
    QIcon mIcon;
    // Not owned; valid when the choice was made.
    Korvel::IInterfaceChannel* mChannel = nullptr;
    ChannelIdentity mChannelIdentity;

    // The channel as it stands now: found again by identity when the choice has one; the pointer as
    // given for a channel that belongs to no interface.
    Korvel::IInterfaceChannel* CurrentChannel() const;
};
