#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "framework/core/format/LabelTexts.h"
#include "hardware/catalog/ZHWResourceInfo.h"

namespace ZData {

bool IDataBundle::HasInputDataSource(int input)
{
    return input >= 0 && input < GetNumberOfInputs() && GetInputDataSource(input);
}

bool IDataBundle::IsInputBackedByDataSet(int input)
{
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

int32_t IDataBundle::GetInputUnitCode(int input)
{
    IDataSource* source = HasInputDataSource(input) ? GetInputDataSource(input) : nullptr;
    if (!source)
        return UnitCodes::NoUnit;
    const int32_t unit = GetInputToken(input).GetUnitType();
    return unit != UnitCodes::NoUnit ? unit : source->GetDefaultUnit();
}

QString IDataBundle::GetInputUnitName(int input)
{
    IDataSource* source = HasInputDataSource(input) ? GetInputDataSource(input) : nullptr;
    if (!source)
        return QString();
    const int32_t unit = GetInputUnitCode(input);
    if (unit == UnitCodes::TextUnit || unit == source->GetDefaultUnit())
        return source->GetUnitName();
    return ZHWResourceInfo::Instance().GetUnitName(unit);
}

QString IDataBundle::GetInputDisplayName(int input, int32_t convention, int32_t flags)
{
    IDataSource* source = HasInputDataSource(input) ? GetInputDataSource(input) : nullptr;
    return source ? source->GetDisplayLabel(convention, flags) : QString();
}

QString IDataBundle::GetInputCustomDisplayName(int input, const QString& text, int32_t flags)
{
    IDataSource* source = HasInputDataSource(input) ? GetInputDataSource(input) : nullptr;
    if (!source || !(flags & LabelChannelName))
        return text;
    return JoinValueAndUnit(text, source->GetChannelIDName(), true, false);
}

QString IDataBundle::GetInputUnitText(int input, int32_t)
{
    return GetInputUnitName(input);
}

} // namespace ZData
