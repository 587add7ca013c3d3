#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"

#include <QUuid>

#include <cstdint>

class QVariant;

// What reference columns need of the run and trial parameters and of the repository's measurements.
// The repository installs its implementation; called on the main thread.
class IReferenceCacheServices
{
public:
    // Result of the last-value reads when the source has no data set for the run.
    static constexpr uint32_t NoDataSetForRun = 15;

    virtual ~IReferenceCacheServices() = default;

    // Run and trial parameters: 0 on success, as the parameter manager answers.
    virtual int32_t GetValueByNumber(const QUuid& parameterId, uint32_t number, QVariant& out) = 0;
    // 10 when the run or trial has no value for the parameter.
    virtual int32_t GetValueForRecord(const QUuid& parameterId, const QUuid& recordId, QVariant& out) = 0;
    virtual int32_t SetValueByNumber(uint32_t number, const QUuid& parameterId, const QVariant& value) = 0;
    virtual int32_t SetValueForRecord(const QUuid& parameterId, const QUuid& recordId, const QVariant& value)
        = 0;
    virtual QUuid GetRunID(uint32_t runNumber) = 0;
    virtual QUuid GetTrialID(uint32_t trialNumber) = 0;

    // Measurements: whether a measurement has the EUID, and the last value of its data set of a run
    // (NoDataSetForRun when it has none, else the reader's result).
    virtual bool HasMeasurement(const QUuid& sourceId) = 0;
    virtual uint32_t GetLastValueOfRun(const QUuid& sourceId, const QUuid& runId, ZDataValue& out) = 0;
    virtual uint32_t GetLastDisplayValueOfRun(const QUuid& sourceId, const QUuid& runId, ZTextValue& out) = 0;
};
