#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataParameterBaseAdapter.h"

// Shows one run's parameter value as a column of one row. Created bound by the parameter measurement,
// or unbound and bound once by the run's information object. Threading: main thread.
class ZDataParameterMeasurementRunAdapter : public ZDataParameterBaseAdapter
{
public:
    ZDataParameterMeasurementRunAdapter();
    ZDataParameterMeasurementRunAdapter(
        ZData::IDataParameterReferenceMeasurementAccess* access, int32_t runNumber);

    void Bind(ZData::IDataParameterReferenceMeasurementAccess* access, int32_t runNumber);
    int32_t GetRunNumber() const { return mRunOrTrialNumber; }

protected:
    ZData::IDataInfo* ReadParameterInfo() override;
    uint32_t ReadParameterValue(ZDataValue& out) override;
    uint32_t ReadParameterText(QVariant& out) override;

private:
    int32_t mRunOrTrialNumber;
};
