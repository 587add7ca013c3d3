/*
 * Supplies the base adapter's read hooks with the value of one trial, taking info, value and text
 * from the access under the same stored number so that they describe the same trial.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataParameterMeasurementTrialAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterReferenceMeasurementAccess.h"

using namespace ZData;

ZDataParameterMeasurementTrialAdapter::ZDataParameterMeasurementTrialAdapter()
    : mRunOrTrialNumber(0)
{
}

ZDataParameterMeasurementTrialAdapter::ZDataParameterMeasurementTrialAdapter(
    IDataParameterReferenceMeasurementAccess* access, int32_t trialNumber)
    : ZDataParameterBaseAdapter(access)
    , mRunOrTrialNumber(trialNumber)
{
}

// Takes effect from the next read, as nothing read earlier is cached here. No change event is
// raised.
void ZDataParameterMeasurementTrialAdapter::Bind(
    IDataParameterReferenceMeasurementAccess* access, int32_t trialNumber)
{
    mParameterAccess = access;
    mRunOrTrialNumber = trialNumber;
}

IDataInfo* ZDataParameterMeasurementTrialAdapter::ReadParameterInfo()
{
    // Requires a bound access; GetDataInfo answers null by itself when there is none.
    return mParameterAccess->GetTrialInfo(mRunOrTrialNumber);
}

uint32_t ZDataParameterMeasurementTrialAdapter::ReadParameterValue(ZDataValue& out)
{
    return mParameterAccess->GetTrialValue(mRunOrTrialNumber, out);
}

uint32_t ZDataParameterMeasurementTrialAdapter::ReadParameterText(QVariant& out)
{
    return mParameterAccess->GetTrialValueText(mRunOrTrialNumber, out);
}
