#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundlenD.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZProgressEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/ProgressCancelException.h"

#include <algorithm>

ZDataBundlenD::ZDataBundlenD(ZData::IDataBundleOwner* owner)
    : ZDataBundleRaising(owner)
{
    SetUseOwnSelectionSet(true);
}

void ZDataBundlenD::SetInput(int input, const ZDataToken& token)
{
    if (GetInputAt(input))
        SetInputToken(input, token);
}

int ZDataBundlenD::GetMaxNumberOfValues(bool validOnly)
{
    uint32_t largest = 0;
    for (int i = 0; i < GetInputCount(); ++i) {
        ZDataInput* input = GetInputAt(i);
        if (!input->IsConnected())
            continue;
        uint32_t count = 0;
        uint32_t usable = 0;
        input->GetCounts(count, usable);
        largest = std::max(largest, validOnly ? usable : count);
    }
    return int(largest);
}

int ZDataBundlenD::AddColumn(const ZDataToken& token)
{
    return AddInput(token);
}

void ZDataBundlenD::RemoveColumn(int column)
{
    RemoveInput(column);
}

ZDataSet* ZDataBundlenD::GetColumnDataSet(int column)
{
    ZDataInput* input = GetInputAt(column);
    auto* measurement
        = input ? dynamic_cast<ZData::IDataMeasurement*>(input->GetMeasurementSource()) : nullptr;
    return measurement ? measurement->GetDataSet(input->GetDataSetID()) : nullptr;
}

ZData::IDataSource* ZDataBundlenD::GetColumnSource(int column)
{
    ZDataInput* input = GetInputAt(column);
    // The time and index columns read through their sources too.
    return input ? input->GetDataSource() : nullptr;
}

int ZDataBundlenD::GetColumnRowCount(int column)
{
    ZDataInput* input = GetInputAt(column);
    return input && input->IsConnected() ? int(input->GetCount()) : 0;
}

int ZDataBundlenD::GetMaxRowCount()
{
    int largest = 0;
    for (int i = 0; i < GetInputCount(); ++i)
        largest = std::max(largest, GetColumnRowCount(i));
    return largest;
}

void ZDataBundlenD::GetRowCounts(uint32_t limit, uint32_t& longest, int& sum)
{
    longest = 0;
    sum = 0;
    for (int i = 0; i < GetInputCount(); ++i) {
        const uint32_t count = std::min(uint32_t(GetColumnRowCount(i)), limit);
        longest = std::max(longest, count);
        sum += int(count);
    }
}

int ZDataBundlenD::GetCellText(int column, int row, ZTextValue& out)
{
    ZDataInput* input = GetInputAt(column);
    if (!input)
        return ZData::InputIndexInvalid;
    if (row < 0 || !input->IsConnected() || uint32_t(row) >= input->GetCount())
        return ZData::InvalidIndex;
    return int(input->GetDisplayValue(uint32_t(row), out));
}

int ZDataBundlenD::GetCellTexts(int column, int first, int count, QVector<ZTextValue>& out)
{
    out.clear();
    ZDataInput* input = GetInputAt(column);
    if (!input)
        return ZData::InputIndexInvalid;
    const int rows = GetColumnRowCount(column);
    if (first < 0 || first >= rows || count <= 0)
        return ZData::InvalidIndex;
    uint32_t wanted = uint32_t(std::min(count, rows - first));
    return int(input->GetDisplayValues(uint32_t(first), wanted, out));
}

int ZDataBundlenD::GetCellValue(int column, int row, ZDataValue& out)
{
    return GetInputRawValueAtIndex(column, row, out);
}

bool ZDataBundlenD::FillRows(uint32_t limit, bool withProgress)
{
    if (mStopped)
        return true;
    try {
        ZDataBundle::CompleteAlignment(limit, withProgress);
    } catch (const ProgressCancelException&) {
        return false;
    }
    return true;
}

void ZDataBundlenD::StopRecomputing()
{
    mStopped = true;
    BeginUpdate();
}

void ZDataBundlenD::DisconnectDataEvents()
{
    SetFollowAddedDataSets(false);
    SetTrackNewDataSets(false);
}

void ZDataBundlenD::SetAllInputTracking(bool locked)
{
    SetAllInputTrackingMode(locked ? TrackingLocked : TrackingLatest);
}
