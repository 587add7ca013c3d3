/*
 * Keeps the statistics object of an input and turns its results into records for the owner. The
 * object is made on demand and not at all while the input is suspended, so each method tests
 * mStats before using it. Results reach the owner in two ways: pushed through OnStatsChanged when
 * a pass announces something, or sent again by UpdateStatistics when a complete result is already
 * there. GetStatistics can be called at any time and also covers sources that have no data set.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/IInputOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStats.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ZTwoArgDelegate.h"

// The statistics of the column: a statistics object reads the input on its worker thread and
// announces each result through the input's own StatsChanged event, which the input completes with
// its index and data set and hands to its owner.

namespace {
constexpr int32_t StatsIndexSourceType = 1006;
} // namespace

void ZDataInput::CreateStatistics()
{
    // One object at a time, and so one handler at a time. Callers test mStats again afterwards
    // because a suspended input leaves it null.
    if (mStats || mSuspended)
        return;
    mStats = std::make_unique<ZDataStats>();
    StatsChanged.AddHandler(ZTwoArgDelegate(this, &ZDataInput::OnStatsChanged));
}

void ZDataInput::StartStatistics(ZData::IDataBundle* bundle)
{
    CreateStatistics();
    if (!mStats)
        return;
    // The input itself is the reader that the statistics use. The bundle may be null, as it is
    // when UpdateStatistics starts them.
    mStats->SetSources(this, mInputIndex, nullptr);
    mStats->SetBundle(bundle);
}

void ZDataInput::PairStatistics(ZDataInput* partner, ZData::IDataBundle* bundle)
{
    // An input made before its source still needs itself as the statistics' reader.
    StartStatistics(bundle);
    if (!mStats)
        return;
    // A null partner ends the pairing and returns the statistics to working alone.
    mStats->SetPartner(partner, partner ? ZDataStats::PairedMode : ZDataStats::AloneMode);
}

void ZDataInput::EnsureStatistics(int32_t selector)
{
    CreateStatistics();
    // Only zero or not zero counts: 0 leaves the preview out, 1 and 5 both include it.
    if (mStats)
        mStats->SetIncludePreview(selector != 0);
}

void ZDataInput::SetStatisticsSettings(ZData::IDataBundle* bundle)
{
    CreateStatistics();
    if (mStats)
        mStats->SetBundle(bundle);
}

void ZDataInput::UpdateStatistics()
{
    if (!mStats) {
        if (mSuspended)
            return;
        // The first call only starts the work; the owner hears of the result later, through
        // OnStatsChanged.
        StartStatistics(nullptr);
        RenameStatistics();
        return;
    }
    // A complete result is sent again without a new pass, and an incomplete one is not sent from
    // here.
    if (!mStats->IsComplete())
        return;
    ZData::ZDataStatsEventArgs args;
    mStats->GetStatistics(args.mRecord);
    args.mRecord.mInputIndex = mInputIndex;
    if (mDataSet) {
        args.mRecord.mCollecting = mDataSet->IsCollecting();
        args.mRecord.mMonitoring = mDataSet->IsMonitoring();
        args.mRecord.mDataSetId = mDataSet->GetID();
    }
    if (mOwner)
        mOwner->OnInputStatisticsChanged(*this, args);
}

void ZDataInput::OnStatsChanged(ZData::IDataRead&, ZData::ZDataStatsEventArgs& args)
{
    // An announcement that arrives when the statistics object is gone is ignored.
    if (!mStats)
        return;
    ZStatisticsRecord& summary = args.mRecord;
    if (mDataSet) {
        summary.mCollecting = mDataSet->IsCollecting();
        summary.mMonitoring = mDataSet->IsMonitoring();
        summary.mDataSetId = mDataSet->GetID();
    }
    summary.mInputIndex = mInputIndex;
    mStats->GetStatistics(summary);
    // While rows may still arrive, a finished pass is not final: its record goes to the owner
    // marked as incomplete.
    if (summary.mCollecting || summary.mMonitoring) {
        summary.mComplete = false;
    } else if (summary.mComplete && !summary.mHasUserSelections) {
        // Rows that arrived during the pass are counted; a pass that saw them all answers nothing more.
        mStats->Recalculate(ZDataStats::KindContinue, QString());
    }
    if (mOwner)
        mOwner->OnInputStatisticsChanged(*this, args);
}

void ZDataInput::GetStatistics(ZStatisticsRecord& summary)
{
    // Starts from a fresh record, so a source that fits no case below yields an empty one that
    // carries just the input index.
    summary = ZStatisticsRecord();
    const int32_t type = GetSourceType();
    if (mDataSet && IsConnected()) {
        if (mStats)
            mStats->GetStatistics(summary);
        // The column also counts as collecting while the owner's alignment is unfinished, even if
        // the data set itself has stopped.
        summary.mCollecting = mDataSet->IsCollecting() || (mOwner && !mOwner->IsAlignmentComplete());
        summary.mMonitoring = mDataSet->IsMonitoring();
        summary.mDataSetId = mDataSet->GetID();
    } else if (IsSingleValueSourceType(type)) {
        if (mStats)
            mStats->GetStatistics(summary);
    } else if (type == StatsIndexSourceType && !mSuspended) {
        // The index measurement's rows are 0 .. n - 1: their statistics need no pass.
        auto* info = dynamic_cast<ZData::IDataInfo*>(mSource);
        auto* rows = dynamic_cast<ZData::IDataRead*>(mSource);
        // Both interfaces are needed, one for the ID and one for the row count.
        if (info && rows) {
            const double count = rows->GetCount();
            summary.mComplete = true;
            summary.mPercent = 100;
            summary.mDataSetId = info->GetID();
            if (summary.mStatistics.size() > ZDataStatistics::NumberOfPoints) {
                // For 5 rows this gives 0, 4, 2, 0, 5, 0, 0. Because count is a double, the third
                // entry keeps its half: 4 rows give 1.5.
                const double entries[] = { 0.0, count - 1.0, (count - 1.0) / 2.0, 0.0, count, 0.0, 0.0 };
                for (int entry = 0; entry <= ZDataStatistics::Area; ++entry) {
                    // Only the number is replaced; the entry keeps the unit it had.
                    const int32_t unit = summary.mStatistics.at(entry).GetUnit();
                    summary.mStatistics[entry] = ZPhysicalQuantity(entries[entry], unit);
                }
            }
        }
    }
    summary.mInputIndex = mInputIndex;
}

// Takes the range from the minimum and maximum of the statistics instead of scanning rows. Until
// both are valid it returns ValueNotFound, with empty true and both ends unset.
uint32_t ZDataInput::GetTimeRange(ZDataValue& first, ZDataValue& last, bool& empty)
{
    ZStatisticsRecord summary;
    GetStatistics(summary);
    const QList<ZPhysicalQuantity>& entries = summary.mStatistics;
    // The size is tested first because QList::at needs an index within the list.
    if (entries.size() == ZDataStatistics::EntryCount && entries.at(ZDataStatistics::Minimum).IsValid()
        && entries.at(ZDataStatistics::Maximum).IsValid()) {
        first = ZDataValue::MakeSet(entries.at(ZDataStatistics::Minimum).GetValue());
        last = ZDataValue::MakeSet(entries.at(ZDataStatistics::Maximum).GetValue());
        empty = false;
        return ZData::NoError;
    }
    first = ZDataValue();
    last = ZDataValue();
    empty = true;
    return ZData::ValueNotFound;
}

void ZDataInput::RenameStatistics()
{
    // Asks for a full pass under the source's present long name. Like the methods below, it
    // creates no statistics object if there is none.
    if (mStats)
        mStats->Recalculate(ZDataStats::KindFullAgain, mSource ? mSource->GetDisplayLongName() : QString());
}

void ZDataInput::ResetStatistics()
{
    if (mStats)
        mStats->Recalculate(ZDataStats::KindFullAgain, QString());
}

void ZDataInput::SetStatisticsOption(int32_t value)
{
    if (mStats)
        mStats->SetCalculationDisabled(value != 0);
}

void ZDataInput::RecalculateStatistics()
{
    if (mStats)
        mStats->Recalculate(ZDataStats::KindFullAgain, QString());
}

void ZDataInput::StopStatistics()
{
    // Ends the calculation but keeps the object, so a later Recalculate still has something to
    // work with.
    if (mStats)
        mStats->DeleteCalculation();
}

void ZDataInput::DropStatistics()
{
    // The handler goes together with the object; CreateStatistics adds it again with the next one.
    StatsChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataInput::OnStatsChanged));
    mStats.reset();
}
