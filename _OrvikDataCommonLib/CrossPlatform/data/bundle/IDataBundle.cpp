/*
 * Gives the answers of a bundle that overrides nothing: no run, no offset, no error bars and every
 * row selectable. The source, unit and adapter operations are instead built from the pure virtual
 * ones, so they follow whatever the concrete bundle answers there.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"

#include <limits>

namespace ZData {

bool IDataBundle::IsInputBackedByDataSet(int input)
{
    // Follows an override of GetInputDataInfo; with the default one it is false for every input.
    return GetInputDataInfo(input) != nullptr;
}

IDataSource* IDataBundle::GetInputRepositoryDataSource(int input)
{
    if (input < 0 || input >= GetNumberOfInputs())
        return nullptr;
    const QUuid euid = GetInputToken(input).GetEUID();
    IDataSourceServices* services = IDataSourceServices::Current();
    return euid.isNull() || !services ? nullptr : services->FindDataSource(euid);
}

IDataInfo* IDataBundle::GetInputDataInfo(int)
{
    return nullptr;
}

void IDataBundle::GetSelectableRowSpan(uint32_t& first, uint32_t& last)
{
    // The span from 0 to 4294967295 excludes no row, so a caller that skips rows outside it misses
    // no selection.
    first = 0;
    last = std::numeric_limits<uint32_t>::max();
}

bool IDataBundle::GetSelectionMarkStretches(QVector<std::pair<int, int>>& stretches)
{
    stretches.clear();
    return false;
}

bool IDataBundle::GetSelectedRowStretches(QVector<std::pair<int, int>>& rows)
{
    rows.clear();
    return false;
}

bool IDataBundle::CanOffsetInput(int)
{
    return false;
}

double IDataBundle::GetInputOffset(int)
{
    return 0.0;
}

int IDataBundle::OffsetInput(int input, double)
{
    // The delta is ignored: a valid input is still refused, in step with CanOffsetInput.
    return input < 0 || input >= GetNumberOfInputs() ? int(InputIndexInvalid) : int(NoDataConnection);
}

int32_t IDataBundle::GetInputUnitCode(int input)
{
    IDataSource* source = HasInputDataSource(input) ? GetInputDataSource(input) : nullptr;
    // Checked before the token is read, so a unit kept in the token of an input without a source
    // is reported as NoUnit.
    if (!source)
        return UnitCodes::NoUnit;
    const int32_t unit = GetInputToken(input).GetUnitType();
    return unit != UnitCodes::NoUnit ? unit : source->GetDefaultUnit();
}

void IDataBundle::SetInputErrorBarsVisible(int, bool)
{
}

bool IDataBundle::IsInputErrorBarsVisible(int)
{
    return false;
}

int IDataBundle::SetInputStatisticsOption(int input, int)
{
    // The option is not stored here; only the index decides the status.
    return input >= 0 && input < GetNumberOfInputs() ? NoError : InputIndexInvalid;
}

bool IDataBundle::ApplyAdapterToken(int input, const ZAdapterToken& token)
{
    if (input < 0 || input >= GetNumberOfInputs())
        return false;
    // The result is that of SetInputAdapter, so false can also mean that nothing changed.
    return SetInputAdapter(input,
        ZAdapterSetting(token.GetKind(), token.GetCategory(), token.GetParameter1(), token.GetParameter2(),
            token.GetParameter3()));
}

} // namespace ZData
