#include "CrossPlatform/timers/TimerRef.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/IMeasurement.h"

namespace {

constexpr int UnnamedTimerText = 17030;

} // namespace

QString TimerRef::GetName() const
{
    if (sensor)
        return sensor->GetName();
    Korvel::IMeasurement* measurement = customTimer ? customTimer->GetMeasurement() : nullptr;
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = measurement && repository ? repository->GetDataSource(measurement->GetEUID()) : nullptr;
    if (source)
        return source->GetLongName();
    return ZResourceManager::GetString(UnnamedTimerText);
}

bool TimerRef::UsesChannel(Korvel::IInterfaceChannel* channel) const
{
    if (!channel)
        return false;
    if (sensor)
        return sensor->GetChannels().contains(channel);
    if (!customTimer)
        return false;
    for (int index = 0; index < customTimer->GetTestCount(); ++index) {
        Korvel::IInterfaceChannel* step = nullptr;
        int kind = 0;
        if (customTimer->GetTest(index, &step, &kind) && step == channel)
            return true;
    }
    return false;
}
