/*
 * Supplies the base adapter's read hooks with the value of one run, addressed by the stored number
 * in the measurement access. The base checks the binding before it calls a hook.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataParameterMeasurementRunAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterReferenceMeasurementAccess.h"

using namespace ZData;

ZDataParameterMeasurementRunAdapter::ZDataParameterMeasurementRunAdapter()
    : mRunOrTrialNumber(0)
{
}

ZDataParameterMeasurementRunAdapter::ZDataParameterMeasurementRunAdapter(
    IDataParameterReferenceMeasurementAccess* access, int32_t runNumber)
    : ZDataParameterBaseAdapter(access)
    , mRunOrTrialNumber(runNumber)
{
}

// Access and number are replaced together, since the number has meaning only within its access.
// Binding null returns the reads to NoDataConnection.
void ZDataParameterMeasurementRunAdapter::Bind(
    IDataParameterReferenceMeasurementAccess* access, int32_t runNumber)
{
    mParameterAccess = access;
    mRunOrTrialNumber = runNumber;
}

IDataInfo* ZDataParameterMeasurementRunAdapter::ReadParameterInfo()
{
    return mParameterAccess->GetRunInfo(mRunOrTrialNumber);
}

uint32_t ZDataParameterMeasurementRunAdapter::ReadParameterValue(ZDataValue& out)
{
    return mParameterAccess->GetRunValue(mRunOrTrialNumber, out);
}

uint32_t ZDataParameterMeasurementRunAdapter::ReadParameterText(QVariant& out)
{
    // The result code passes through unchanged; the base converts the variant only on NoError.
    return mParameterAccess->GetRunValueText(mRunOrTrialNumber, out);
}
