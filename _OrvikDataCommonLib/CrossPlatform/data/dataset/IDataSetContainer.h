#pragma once

#include "framework/core/format/ZNumberFormatter.h"

#include <QUuid>
#include <cstdint>

class ZDataToken;

namespace ZData {
class IDataMeasurement;
}

// The face of the measurement that owns a data set. Main thread only.
class IDataSetContainer
{
public:
    virtual ~IDataSetContainer() = default;
    // The measurement's identifier, data-source type and unit.
    virtual void FillToken(ZDataToken& token) = 0;
    virtual QUuid GetMeasurementID() const = 0;
    // 0 for measurements without a sampling period.
    virtual double GetSamplingPeriod() const = 0;
    virtual bool IsFixedRate(const QUuid& dataSetId) const = 0;
    virtual bool GetFlag() const = 0;
    // The sample rate with which that data set's run was recorded; 0 when unknown.
    virtual double GetRecordedRate(const QUuid& dataSetId) const = 0;
    virtual ZNumberFormatter GetNumberFormatter() const = 0;
    virtual ZData::IDataMeasurement* GetMeasurement() = 0;
    // A storage append or write failed with FileSystemError or StorageBufferOverflow.
    virtual void OnStorageFailed(uint32_t code) = 0;
    virtual void FilterChanged(const QUuid& dataSetId) = 0;
    virtual bool IsCollectingLive() const = 0;
    virtual bool IsCollecting() const = 0;
    virtual void OnEndTimeReached() = 0;
    virtual bool UsesPreferredColor() const = 0;
    // The preferred colour while the measurement uses it, else -1. Named apart from the data source's
    // own GetPreferredColor, which the measurement also carries.
    virtual int32_t GetPreferredColorOrNone() const = 0;
    // User-entered data whose run data sets the user may rename directly; no other measurement does.
    virtual bool AllowsRunDataSetRename() const { return false; }
    // Values that are texts whatever they read as (a run's comment "40"): shown as held, never as a
    // number formatted. Fixed for the measurement's life, so readers on any thread may ask.
    virtual bool HoldsTexts() const { return false; }
};
