#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementNumFmtDigitsCountChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementPreferredColorChangedEventArgs.h"
#include "framework/core/events/ZEvent.h"
#include "hardware/measurements/IMeasurementInfo.h"

namespace Korvel {
class ICalibration;

// A hardware measurement as the data model and the user interface hold it. Its events are raised
// synchronously, each only while it has subscribers: the preferred colour or its use was set, and a
// range measurement gave this one a new digit count. Main thread.
class IMeasurement : public IMeasurementInfo
{
public:
    ~IMeasurement() override = default;

    // Its calibration, to read and to change.
    virtual ICalibration* GetCalibration() = 0;

    ZEvent<IMeasurement&, MeasurementPreferredColorChangedEventArgs&> PreferredColorChangedEvent;
    ZEvent<IMeasurement&, MeasurementNumFmtDigitsCountChangedEventArgs&> NumFmtDigitsCountChangedEvent;
};
} // namespace Korvel
