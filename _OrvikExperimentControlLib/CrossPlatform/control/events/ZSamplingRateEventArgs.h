#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

namespace ExperimentControls {
// One sensor's rate change: the sensor, the common rate, the requested or taken rate, who asked, and
// a flag through which a listener of the announcement cancels it.
class ZSamplingRateEventArgs : public ZEventArgs
{
public:
    ZSamplingRateEventArgs(
        const QUuid& sensorUid, const SamplingRate& commonRate, const SamplingRate& newRate, void* requester)
        : SensorUid(sensorUid)
        , CommonRate(commonRate)
        , NewRate(newRate)
        , Requester(requester)
    {
    }

    QUuid SensorUid;
    SamplingRate CommonRate;
    SamplingRate NewRate;
    void* Requester;
    bool Cancel = false;
};
} // namespace ExperimentControls
