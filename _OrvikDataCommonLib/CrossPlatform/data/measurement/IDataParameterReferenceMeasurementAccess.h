#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataTypeChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZEvent.h"

#include <QUuid>
#include <cstdint>

class QVariant;

namespace ZData {
class IDataInfo;
class IDataMeasurement;

// How run and trial records and the data-parameter adapters read a parameter measurement's value by run
// or trial number. The measurements that show run and trial parameters as data implement it; the data
// model only calls it, so it stays free of their library. Results are data error codes: 0, 8 when there
// is no value, 12 when the value is not a number. Threading: main thread, as the measurements.
class IDataParameterReferenceMeasurementAccess
{
public:
    // The measurement's EUID, which is also the parameter's id.
    virtual QUuid GetEUID() = 0;
    virtual ZDataToken GetDataToken() = 0;
    virtual IDataMeasurement* GetDataMeasurement() = 0;
    // The record of that run's or trial's row; null when there is none.
    virtual IDataInfo* GetRunInfo(int32_t runNumber) = 0;
    virtual IDataInfo* GetTrialInfo(int32_t trialNumber) = 0;
    virtual uint32_t GetRunValueText(int32_t runNumber, QVariant& text) = 0;
    virtual uint32_t GetRunValue(int32_t runNumber, ZDataValue& value) = 0;
    virtual uint32_t GetTrialValueText(int32_t trialNumber, QVariant& text) = 0;
    virtual uint32_t GetTrialValue(int32_t trialNumber, ZDataValue& value) = 0;

    // Raised when the parameter's values switch between numbers and texts.
    ZEvent<IDataParameterReferenceMeasurementAccess&, ZDataTypeChangedEventArgs&> DataTypeChanged;

protected:
    // Never deleted through this face: the measurement owns itself.
    ~IDataParameterReferenceMeasurementAccess() = default;
};
} // namespace ZData
