#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZErrorOptionsChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <cmath>

// Error options

int ZDataBundle::ResetInputErrorToSource(int input)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZData::InputIndexInvalid;
    found->ReloadErrorOptions();
    found->ReapplyErrorSources();
    return ZData::NoError;
}

double ZDataBundle::GetInputErrorAtIndex(int input, int index, int side)
{
    ZDataInput* found = GetInputAt(input);
    if (!found || index < 0 || (side != 0 && side != 1))
        return 0.0;
    return std::fabs(found->GetErrorAtIndex(uint32_t(index), side));
}

double ZDataBundle::GetInputSourceErrorAtIndex(int input, int index, int side)
{
    ZDataInput* found = GetInputAt(input);
    if (!found || index < 0 || (side != 0 && side != 1))
        return 0.0;
    const int32_t type = found->GetSourceAccuracyType();
    const double amount = found->GetSourceAccuracy(type, side);
    if (type != ZDataInput::PercentAccuracy)
        return std::fabs(amount);
    ZDataValue value;
    if (found->GetValue(uint32_t(index), value) != ZData::NoError)
        return 0.0;
    return std::fabs(value.GetValue() * amount / 100.0);
}

double ZDataBundle::GetInputErrorAmount(int input, int side)
{
    ZDataInput* found = GetInputAt(input);
    return found && (side == 0 || side == 1) ? found->GetAccuracy(side) : 0.0;
}

void ZDataBundle::SetInputErrorAmount(int input, int side, double amount)
{
    ZDataInput* found = GetInputAt(input);
    if (found && (side == 0 || side == 1))
        found->SetAccuracy(side, amount);
}

ZDataToken ZDataBundle::GetInputErrorDataSet(int input, int side)
{
    ZDataInput* found = GetInputAt(input);
    return found && (side == 0 || side == 1) ? found->GetErrorSource(side) : ZDataToken();
}

void ZDataBundle::SetInputErrorDataSet(int input, int side, const ZDataToken& token)
{
    ZDataInput* found = GetInputAt(input);
    if (!found || (side != 0 && side != 1))
        return;
    // A token without data set stands for the one the error input would read for it.
    ZDataToken resolved = token;
    if (resolved.GetDataSetID().isNull())
        resolved.SetDataSetID(ResolveInputDataSetId(input, side, token));
    found->SetErrorSource(resolved, side);
}

ZDataToken ZDataBundle::GetInputSourceErrorDataSet(int input, int side)
{
    ZDataInput* found = GetInputAt(input);
    return found && (side == 0 || side == 1) ? found->GetSourceErrorSource(side) : ZDataToken();
}

int ZDataBundle::GetInputSourceAccuracyType(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found ? found->GetSourceAccuracyType() : 0;
}

int ZDataBundle::GetInputAccuracyType(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found ? found->GetAccuracyType() : 0;
}

void ZDataBundle::SetInputAccuracyType(int input, int type)
{
    ZDataInput* found = GetInputAt(input);
    if (found && found->GetAccuracyType() != type)
        found->SetAccuracyType(type);
}

ZNumberFormatter ZDataBundle::GetInputErrorNumberFormatter(int input, int side)
{
    ZDataInput* found = GetInputAt(input);
    return found && (side == 0 || side == 1) ? found->GetNumberFormatter(side) : ZNumberFormatter();
}

ZNumberFormatter ZDataBundle::GetInputErrorNumberFormatterDefault(int input)
{
    return GetInputErrorNumberFormatter(input, 0);
}

void ZDataBundle::SetInputErrorNumberFormatter(int input, const ZNumberFormatter& formatter)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return;
    found->EnsureErrorInput(0);
    found->EnsureErrorInput(1);
    found->SetErrorInputsNumberFormatter(formatter);
}

void ZDataBundle::SetInputUsingGlobalDefaultAccuracy(int input, bool use)
{
    ZDataInput* found = GetInputAt(input);
    if (!found || found->IsUsingGlobalDefaultAccuracy() == use)
        return;
    found->SetUsingGlobalDefaultAccuracy(use);
    ZData::ZErrorOptionsChangedEventArgs args(
        input, found->IsErrorBarsVisible(), false, 0, 0.0, found->GetAccuracyType());
    RaiseErrorOptionsChanged(args);
}

bool ZDataBundle::IsInputUsingGlobalDefaultAccuracy(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found && found->IsUsingGlobalDefaultAccuracy();
}

void ZDataBundle::SetInputErrorBarsVisible(int input, bool visible)
{
    // The input announces a change itself.
    if (ZDataInput* found = GetInputAt(input))
        found->SetErrorBarsVisible(visible);
}

bool ZDataBundle::IsInputErrorBarsVisible(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found && found->IsErrorBarsVisible();
}

int ZDataBundle::SetInputStatisticsOption(int input, int option)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZData::InputIndexInvalid;
    found->EnsureStatistics(option);
    return ZData::NoError;
}
