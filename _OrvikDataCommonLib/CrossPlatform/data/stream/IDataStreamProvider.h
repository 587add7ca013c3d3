#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/ZNewDataEventArgs.h"
#include "framework/core/events/ZEvent.h"

namespace Korvel {
class IKorvel;

// The stream face of a hardware measurement, through which recorded samples reach the data model.
// Its events are raised on the main thread during the hardware poll, each only while it has
// subscribers: a flushed block of samples; the start of a triggered capture and its end (sender: the
// hardware manager); and the current single value of a channel as one pair with time 0.
class IDataStreamProvider
{
public:
    virtual ~IDataStreamProvider() = default;

    ZEvent<IDataStreamProvider&, ZNewDataEventArgs&> NewDataEvent;
    ZEvent<IKorvel&, MeasurementEventArgs&> TriggerFoundEvent;
    ZEvent<IKorvel&, MeasurementEventArgs&> CaptureCompleteEvent;
    ZEvent<IDataStreamProvider&, ZNewDataEventArgs&> CurrentValueEvent;
};
} // namespace Korvel
