#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZValueSteps.h"

#include <QVariant>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>

namespace {
// Holds the adapter for one read, when it can be had within the wait.
class BusyGuard
{
public:
    // Free, the adapter is had at once, without reading the clock that a wait would need.
    explicit BusyGuard(std::shared_timed_mutex& mutex)
        : mLock(mutex, std::try_to_lock)
    {
        if (!mLock.owns_lock())
            mLock.try_lock_for(std::chrono::milliseconds(ZSelectionAdapter::BusyWaitMs));
    }
    bool IsHeld() const { return mLock.owns_lock(); }

private:
    std::shared_lock<std::shared_timed_mutex> mLock;
};

void SetSelected(ZDataValue& value, bool selected)
{
    if (selected)
        value.AddFlags(ZData::AttributeSelection);
    else
        value.RemoveFlags(ZData::AttributeSelection);
}
} // namespace

ZSelectionAdapter::ZSelectionAdapter(
    const QUuid& selectionSetId, const ZDataToken& token, const QUuid& scopeId)
    : ZDataAdapter(AdapterRank)
    , mSelectionSetID(selectionSetId)
    , mScopeID(scopeId)
    , mDataToken(token)
{
}

ZSelectionAdapter::~ZSelectionAdapter()
{
    std::lock_guard<std::shared_timed_mutex> finished(mMutex);
}

void ZSelectionAdapter::SetUseScope(bool useScope)
{
    ChainChangeGuard guard(GetChainLock());
    mUseScope = useScope;
}

void ZSelectionAdapter::GetAdapterToken(ZAdapterToken& token)
{
    token = ZAdapterToken(0, TypeSelection, int32_t(mRank), QVariant(0.0), QVariant(0.0), QVariant());
}

void ZSelectionAdapter::MarkValue(uint32_t row, ZDataValue& value)
{
    // Readers on other threads never make the manager: without one nothing is selected.
    ZSelectionManager* manager = ZSelectionManager::Existing();
    if (!manager) {
        SetSelected(value, false);
        return;
    }
    SetSelected(value,
        mUseScope ? manager->IsValueSelected(mDataToken, mScopeID, row, value)
                  : manager->IsValueSelectedInSet(mSelectionSetID, row, value));
}

void ZSelectionAdapter::MarkValues(uint32_t first, QVector<ZDataValue>& values)
{
    if (ZSelectionManager* manager = ZSelectionManager::Existing()) {
        if (mUseScope) {
            manager->MarkSelectedPoints(mDataToken, mScopeID, first, values, true);
            return;
        }
        if (manager->MarkSelectedPointsOfSet(mSelectionSetID, first, values, false))
            return;
    }
    for (ZDataValue& value : values)
        value.RemoveFlags(ZData::AttributeSelection);
}

uint32_t ZSelectionAdapter::GetValue(uint32_t index, ZDataValue& out)
{
    BusyGuard busy(mMutex);
    if (!busy.IsHeld())
        return ZData::UndefinedResult;
    const uint32_t result = ZDataAdapter::GetValue(index, out);
    if (result == ZData::NoError)
        MarkValue(index, out);
    return result;
}

uint32_t ZSelectionAdapter::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return GetSteppedValues(first, count, out, ZValueSteps());
}

uint32_t ZSelectionAdapter::GetSteppedValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& later)
{
    BusyGuard busy(mMutex);
    if (!busy.IsHeld())
        return ZData::UndefinedResult;
    // The marks of the adapter's set go up the chain with the steps, to be made as the block is read.
    ZSelectionManager* manager = mUseScope ? nullptr : ZSelectionManager::Existing();
    if (manager) {
        // Kept between reads of a thread, which read side by side.
        thread_local QVector<std::pair<int, int>> stretches;
        const ZSelectionManager::StretchesAnswer answer = manager->GetSelectedStretchesOfSet(
            mSelectionSetID, first, int(std::min<uint32_t>(count, uint32_t(INT32_MAX))), stretches);
        ZValueSteps steps;
        if (answer == ZSelectionManager::FlagsLeft && steps.Append(later))
            return GetUpstreamSteppedValues(first, count, out, steps);
        if (answer == ZSelectionManager::Stretches && steps.AddMarks(stretches.constData(), stretches.size())
            && steps.Append(later))
            return GetUpstreamSteppedValues(first, count, out, steps);
    }
    // The marks look at the numbers only to leave NaN unmarked; where the later steps cannot make or
    // unmake a NaN, they are made as the block is read and the marks follow.
    if (later.KeepsNaNs()) {
        const uint32_t result = GetUpstreamSteppedValues(first, count, out, later);
        if (result == ZData::NoError)
            MarkValues(first, out);
        return result;
    }
    const uint32_t result = ZDataAdapter::GetValues(first, count, out);
    if (result == ZData::NoError) {
        MarkValues(first, out);
        later.Apply(out.data(), out.size());
    }
    return result;
}

uint32_t ZSelectionAdapter::GetExcludedRuns(uint32_t first, uint32_t count, ZIndexRanges& runs)
{
    // Refused while busy, as a read is.
    BusyGuard busy(mMutex);
    if (!busy.IsHeld())
        return ZData::UndefinedResult;
    return GetUpstreamExcludedRuns(first, count, runs);
}

uint32_t ZSelectionAdapter::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    BusyGuard busy(mMutex);
    if (!busy.IsHeld())
        return ZData::UndefinedResult;
    const uint32_t result = ZDataAdapter::GetValueAt(x, index, out);
    if (result == ZData::NoError)
        MarkValue(index, out);
    return result;
}

uint32_t ZSelectionAdapter::GetLastValue(ZDataValue& out)
{
    BusyGuard busy(mMutex);
    if (!busy.IsHeld())
        return ZData::UndefinedResult;
    const uint32_t result = ZDataAdapter::GetLastValue(out);
    if (result == ZData::NoError)
        MarkValue(ZDataAdapter::GetCount() - 1, out);
    return result;
}

uint32_t ZSelectionAdapter::MapValue(const ZDataValue& in, ZDataValue& out)
{
    BusyGuard busy(mMutex);
    if (!busy.IsHeld())
        return ZData::UndefinedResult;
    const uint32_t result = ZDataAdapter::MapValue(in, out);
    if (result == ZData::NoError)
        MarkValue(ZData::NoIndex, out);
    return result;
}
