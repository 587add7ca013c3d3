#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataParameterBaseAdapter.h"

// Shows one trial's parameter value as a column of one row. Created bound by the parameter measurement,
// or unbound and bound once by the trial's information object. Threading: main thread.
class ZDataParameterMeasurementTrialAdapter : public ZDataParameterBaseAdapter
{
public:
    ZDataParameterMeasurementTrialAdapter();
    ZDataParameterMeasurementTrialAdapter(
        ZData::IDataParameterReferenceMeasurementAccess* access, int32_t trialNumber);

    void Bind(ZData::IDataParameterReferenceMeasurementAccess* access, int32_t trialNumber);
    int32_t GetTrialNumber() const { return mRunOrTrialNumber; }

protected:
    ZData::IDataInfo* ReadParameterInfo() override;
    uint32_t ReadParameterValue(ZDataValue& out) override;
    uint32_t ReadParameterText(QVariant& out) override;

private:
    int32_t mRunOrTrialNumber;
};
