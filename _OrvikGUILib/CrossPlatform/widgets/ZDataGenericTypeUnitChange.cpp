#include "_OrvikGUILib/CrossPlatform/widgets/ZDataGenericTypeUnitChange.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"

namespace {
// The last argument of the source's setters: whether the change comes from an undo.
constexpr int32_t UnitChangeFromRedo = 0;
constexpr int32_t UnitChangeFromUndo = 1;
} // namespace

ZDataGenericTypeUnitChange::ZDataGenericTypeUnitChange(
    ZData::IDataSource* source, int32_t newGenericType, int32_t newUnit, const QString& newCustomText)
    : mSource(source)
    , mNewGenericType(newGenericType)
    , mNewUnit(newUnit)
    , mNewCustomText(newCustomText)
{
    if (!mSource)
        return;
    mOldGenericType = mSource->GetGenericType();
    mOldUnit = mSource->GetBaseUnit();
    mOldUnitName = mSource->GetUnitName();
}

void ZDataGenericTypeUnitChange::redo()
{
    if (!mSource)
        return;
    if (mNewUnit == CustomUnit)
        mSource->SetGenericType(CustomGenericType, mNewCustomText, UnitChangeFromRedo);
    else
        mSource->SetGenericTypeAndUnit(mNewGenericType, mNewUnit, true, UnitChangeFromRedo);
}

void ZDataGenericTypeUnitChange::undo()
{
    if (!mSource)
        return;
    if (mOldUnit == CustomUnit)
        mSource->SetGenericType(CustomGenericType, mOldUnitName, UnitChangeFromUndo);
    else
        mSource->SetGenericTypeAndUnit(mOldGenericType, mOldUnit, true, UnitChangeFromUndo);
}
