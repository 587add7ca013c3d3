/*
 * Keeps the statistics of one column current by handing its reader, partner, bundle and selection
 * to a background calculation and announcing what comes back through the reader's StatsChanged
 * event. Change events from the reader, the partner and the bundle end in a full start, a start
 * from the first changed row, or a continuation after appended rows. Results return through the
 * owner's message queue, are matched by generation and are applied from a zero timer, so several
 * results in one pass of the event loop become one announcement. Start, continue and apply share
 * mStatistics, mExpectedGeneration and the pending flags, and they belong on the owner's thread.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStats.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsCalculation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QDebug>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ZDataStatistics;

namespace {
constexpr int32_t DataGroupUserEnteredData = 2;
constexpr int32_t MatchSameSource = 0x10;
constexpr int32_t MatchSameDataSet = 0x20;
// RefreshMinMax reads in blocks of this many rows; 25000 rows are asked for as 10000, 10000 and
// 5000.
constexpr uint32_t ReadBlockSize = 10000;

// The flags are bits and can be combined: 0x10 | 0x20 asks for the same source and the same data
// set. With no current services object the basic comparison decides.
bool TokensMatch(const ZDataToken& a, const ZDataToken& b, int32_t flags)
{
    IDataSourceServices* services = IDataSourceServices::Current();
    return services ? services->TokensMatch(a, b, flags) : IDataSourceServices::BasicTokensMatch(a, b, flags);
}

// The rows of a column of one value per run, read here for the worker: a run parameter's values live
// in the parameter manager, which answers on the main thread only. Null for any other column, which the
// worker reads itself; a failed read leaves the copy empty, with a log line.
ZDataStatsCalculation::RowCopy CopyOfRunValues(ZData::IDataRead* reader)
{
    ZData::IDataInfo* info = reader ? reader->GetDataInfo() : nullptr;
    ZData::IDataMeasurement* measurement = info ? info->GetMeasurement() : nullptr;
    if (!measurement || !measurement->IsOneValuePerRun())
        return nullptr;
    auto values = std::make_shared<QVector<ZDataValue>>();
    uint32_t count = reader->GetCount();
    // An empty copy is not the same as null: null leaves the reading to the worker, while an empty
    // copy says that this is a run column without values.
    if (count == 0 || count == ZData::NoIndex)
        return values;
    const uint32_t result = reader->GetValues(0, count, *values);
    if (result != ZData::NoError) {
        // Named after its own measurement: the paired column is another's.
        qDebug() << "ZDataStats : reading the run values of" << measurement->GetLongName() << "failed with"
                 << result;
        values->clear();
    }
    return values;
}

// Rows inserted, written again or taken away: the rows before them stay as they were counted.
bool IsRowsChange(int32_t changeType)
{
    return changeType == ZData::ChangeInserted || changeType == ZData::ChangeModified
        || changeType == ZData::ChangeDeleted;
}

// The count entry as a whole number; an imaginary or unusable count reads as 0.
int64_t CountOf(const QList<ZPhysicalQuantity>& list)
{
    if (list.size() <= Count || !list.at(Count).IsUsable())
        return 0;
    return static_cast<int64_t>(list.at(Count).GetValue());
}
} // namespace

ZDataStats::ZDataStats()
{
    // The reset has to come first, so that the last complete list starts as a fresh nine-entry
    // list and GetStatistics has no empty list to hand out.
    ResetStatistics();
    mLastCompleteStatistics = mStatistics;
}

ZDataStats::~ZDataStats()
{
    // The worker reads the reader and the bundle: it ends before anything else goes.
    if (mCalculation) {
        // The callback points at this object, so it is removed before the worker is deleted.
        mCalculation->DeleteCompletionCallback();
        delete mCalculation;
        mCalculation = nullptr;
    }
    // An ApplyResults call further up the stack may hold this flag; it reads false there and
    // returns without touching the members again.
    if (mAlive)
        *mAlive = false;
    // Zero timers use this object as their context, and Qt drops their calls once it is destroyed,
    // so no queued lambda runs with a dangling this.
    mContext.reset();
    // The remaining subscriptions go with ZEventHandlerHost, which touches only events still alive.
}

void ZDataStats::Save(QDomElement&)
{
}

void ZDataStats::Load(QDomElement&)
{
    mComplete = true;
    mPercent = 100;
}

void ZDataStats::SetSources(ZData::IDataRead* reader, int32_t inputIndex, ZData::IDataRead* xReader)
{
    mReader = reader;
    mInputIndex = inputIndex;
    mXReader = xReader;
    if (!reader)
        return;
    reader->DataChanged.AddHandler(ZTwoArgDelegate(this, &ZDataStats::OnDataChanged));
    reader->FrameStarted.AddHandler(ZOneArgDelegate(this, &ZDataStats::OnFrameStarted));
    reader->FrameCompleted.AddHandler(ZOneArgDelegate(this, &ZDataStats::OnFrameCompleted));
}

// Switches the column read together with this one; a mode other than PairedMode counts as
// AloneMode. Nothing is restarted here: the worker is deleted, and the next full start creates a
// new one that gets the new partner.
void ZDataStats::SetPartner(ZData::IDataRead* partner, int32_t mode)
{
    if (mode != PairedMode)
        mode = AloneMode;
    // An unchanged setting must return here, otherwise a repeated call would throw away a running
    // calculation.
    if (partner == mPartner && mode == mMode)
        return;
    // The worker may be reading the old partner.
    DeleteCalculation();
    if (mPartner)
        mPartner->DataChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataStats::OnPartnerDataChanged));
    mPartner = partner;
    mMode = mode;
    if (mPartner && mMode == PairedMode)
        mPartner->DataChanged.AddHandler(ZTwoArgDelegate(this, &ZDataStats::OnPartnerDataChanged));
}

// A reader given through SetSources wins over the partner, whatever the mode. The partner counts
// in PairedMode alone, and null means that the column is evaluated by itself.
ZData::IDataRead* ZDataStats::PairedReader() const
{
    if (mXReader)
        return mXReader;
    return mMode == PairedMode ? mPartner : nullptr;
}

void ZDataStats::SetBundle(ZData::IDataBundle* bundle)
{
    mBundle = bundle;
    if (!bundle)
        return;
    bundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &ZDataStats::OnBundleDeleted));
    bundle->SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &ZDataStats::OnSelectionUpdated));
    // The numbers of events and handlers do not match: SelectionApplied3 goes to
    // OnSelectionEvent2, 4 to 3, 1 to 1 and 5 to 4. Check the pair here before changing a handler.
    bundle->SelectionApplied3.AddHandler(ZTwoArgDelegate(this, &ZDataStats::OnSelectionEvent2));
    bundle->SelectionApplied4.AddHandler(ZTwoArgDelegate(this, &ZDataStats::OnSelectionEvent3));
    bundle->SelectionApplied1.AddHandler(ZTwoArgDelegate(this, &ZDataStats::OnSelectionEvent1));
    bundle->SelectionApplied5.AddHandler(ZTwoArgDelegate(this, &ZDataStats::OnSelectionEvent4));
    bundle->BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &ZDataStats::OnBundleDataChanged));
    bundle->InputUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZDataStats::OnInputUnitChanged));
    bundle->InputSourceUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZDataStats::OnInputUnitChanged));
    bundle->InputAdapterChanged.AddHandler(ZTwoArgDelegate(this, &ZDataStats::OnInputAdapterChanged));
    bundle->InputDataSetDeleted.AddHandler(ZTwoArgDelegate(this, &ZDataStats::OnInputDataSetDeleted));
}

// Kinds other than the two full ones and KindContinue are ignored.
void ZDataStats::Recalculate(int32_t kind, const QString& name)
{
    if (kind == KindFull || kind == KindFullAgain)
        StartCalculation(kind, name);
    else if (kind == KindContinue)
        ContinueCalculation();
}

// While data is being collected or monitored, a restarted calculation has no valid number of
// points at first. Until it has one, the caller gets the last complete list, reported as complete
// at 100 percent, in place of the freshly reset entries.
void ZDataStats::GetStatistics(ZStatisticsRecord& out) const
{
    ZData::IDataInfo* info = mReader ? mReader->GetDataInfo() : nullptr;
    const bool live = info && (info->IsCollecting() || info->IsMonitoring());
    if (mInProgress && live && !mStatistics.isEmpty()
        && (mStatistics.size() <= NumberOfPoints || !mStatistics.at(NumberOfPoints).IsValid())) {
        out.mStatistics = mLastCompleteStatistics;
        out.mComplete = true;
        out.mPercent = 100;
        return;
    }
    out.mStatistics = mStatistics;
    out.mComplete = mComplete;
    out.mPercent = mPercent;
}

// Reads the whole column on the calling thread and overwrites the minimum and maximum in
// mStatistics; the other entries are returned as they stand.
void ZDataStats::GetMinMax(QList<ZPhysicalQuantity>& out)
{
    RefreshMinMax();
    out = mStatistics;
}

// Disabling deletes the worker at once. Enabling starts nothing: the next full start creates the
// worker again.
void ZDataStats::SetCalculationDisabled(bool disabled)
{
    mCalculationDisabled = disabled;
    if (!disabled || !mCalculation)
        return;
    mCalculation->DeleteCompletionCallback();
    delete mCalculation;
    mCalculation = nullptr;
}

void ZDataStats::DeleteCalculation()
{
    if (!mCalculation)
        return;
    if (mCalculation->isRunning())
        mCalculation->Quit();
    mCalculation->DeleteCompletionCallback();
    delete mCalculation;
    mCalculation = nullptr;
}

// The stop flag is set even without a worker. It blocks continuations after appended rows until
// EnsureCalculation clears it in the next full start.
void ZDataStats::StopCalculation()
{
    mStopRequested = true;
    if (mReader && mCalculation && !mCalculation->IsQuitRequested()) {
        mCalculation->RequestStop(true);
        mInProgress = false;
    }
}

void ZDataStats::SetIncludePreview(bool include)
{
    mIncludePreview = include;
    if (mCalculation)
        mCalculation->SetIncludePreview(include);
}

void ZDataStats::ResetStatistics()
{
    // A list whose number of points is not yet valid is partial and must not replace the last
    // complete one. Two restarts in quick succession therefore keep the list from before the
    // first.
    if (mStatistics.size() == EntryCount && mStatistics.at(NumberOfPoints).IsValid())
        mLastCompleteStatistics = mStatistics;
    mStatistics = InitStatisticsList();
    mComplete = false;
    mPercent = 0;
}

void ZDataStats::EnsureCalculation(const QString& name)
{
    if (!mCalculation && !mCalculationDisabled) {
        if (!WinThreadWithMessageQueue::GetCurrentThreadQueue()) {
            // Results could only arrive on the worker thread, racing with this object.
            qWarning() << "ZDataStats::EnsureCalculation : the owner's thread has no message queue;"
                       << "no statistics are computed for" << name;
        } else {
            // The context is created before the callback is set, because the timers that deliver
            // results and continuations need it. A worker exists only together with a context,
            // which ContinueAfterAppend relies on.
            if (!mContext)
                mContext = std::make_unique<QObject>();
            mName = name;
            mCalculation = new ZDataStatsCalculation(name);
            mCalculation->SetCompletionCallback(new ZDataStatsCalculation::CompletionCallback(
                this, &ZDataStats::OnCalculationComplete, false));
            mCalculation->SetStatistics(mStatistics);
            mCalculation->SetIncludePreview(mIncludePreview);
        }
    }
    // Cleared whether or not a worker was created, since a full start is what lifts an earlier
    // stop.
    mStopRequested = false;
}

void ZDataStats::StartForSelection()
{
    StartCalculation(KindFullAgain, QString(), false);
}

void ZDataStats::StartFromChangedRows(int32_t firstRow)
{
    StartCalculation(KindFullAgain, QString(), true, firstRow);
}

// Starts a full pass. All inputs are handed to the worker before Request wakes it, so that it does
// not begin with the sources or selection of the previous pass. valuesChanged is false when only a
// selection changed, and firstChangedRow tells from where the rows differ.
void ZDataStats::StartCalculation(
    int32_t kind, const QString& name, bool valuesChanged, int32_t firstChangedRow)
{
    // Counted before the early returns, so a change that arrives while no worker can start still
    // shows in the number handed over at the next start.
    if (valuesChanged)
        ++mValuesChanges;
    // Without values to read a worker would only poll.
    if (!mReader)
        return;
    ZData::IDataInfo* info = mReader->GetDataInfo();
    // A reader with a data info is started even when it has no rows, since rows can still be
    // appended; without info and rows there is nothing to do.
    if (!info && mReader->GetCount() == 0)
        return;
    EnsureCalculation(name);
    if (!mCalculation)
        return;
    mCalculation->SetSources(mReader, PairedReader(), static_cast<uint32_t>(mInputIndex));
    mCalculation->SetBundle(mBundle);
    mCalculation->SetSelectionId(mSelectionId);
    ZDataStatsCalculation::InputState state;
    state.mSourceType = info ? info->GetToken().GetDataSourceType() : 0;
    // Describes the partner set by SetPartner only; a reader paired through SetSources does not
    // set this flag.
    state.mPaired = mMode == PairedMode && mPartner;
    if (mBundle) {
        // Input 0 looks at input 1, and every other input looks at input 0; input 2, for example,
        // takes input 0 as its counterpart.
        const int other = mInputIndex == 0 ? 1 : 0;
        state.mOwnSelection = mBundle->HasInputSelectedData(mInputIndex);
        state.mInput1Selection = mBundle->HasInputSelectedData(1);
        state.mOtherSelection = mBundle->HasInputSelectedData(other);
        ZData::IDataSource* otherSource = mBundle->GetInputDataSource(other);
        state.mOtherSourceType = otherSource ? otherSource->GetSourceType() : 0;
        state.mInputToken = mBundle->GetInputToken(mInputIndex);
        mBundle->GetSelectableRowSpan(state.mSelectableFirst, state.mSelectableLast);
    }
    // A start for a selection hands over the same number as the start before it, while a start
    // after changed values hands over a higher one.
    state.mValuesChanges = mValuesChanges;
    mCalculation->SetInputState(state);
    HandOverRowCopies();
    mUserEnteredData = info && info->GetDataGroup() == DataGroupUserEnteredData;
    // A full pass counts the appended values too.
    mContinuePending = false;
    mCalculation->SetStopRequested(false);
    mCalculation->SetQuit(false);
    // A negative first row is taken as 0, a pass from the start; cast directly, -1 would become
    // 4294967295.
    mCalculation->Request(kind, uint32_t(std::max(firstChangedRow, 0)));
    // Taken after Request, so that it belongs to this pass; results carrying another generation
    // are dropped. A continuation leaves the number as it is.
    mExpectedGeneration = mCalculation->GetRequestedGeneration();
    ResetStatistics();
    mInProgress = true;
}

void ZDataStats::ContinueCalculation()
{
    // A stop holds until the next full start.
    if (!mCalculation || mStopRequested)
        return;
    mContinuePending = false;
    // The copies are taken anew, because run values appended since the last request are not in the
    // old ones.
    HandOverRowCopies();
    mCalculation->SetStopRequested(false);
    mCalculation->Request(ZDataStatsCalculation::RequestContinue);
}

void ZDataStats::HandOverRowCopies()
{
    mCalculation->SetRowCopies(CopyOfRunValues(mReader), CopyOfRunValues(PairedReader()));
}

// Appends in one pass of the event loop are merged: three in a row queue one timer, and the two
// later ones return at the pending flag.
void ZDataStats::ContinueAfterAppend()
{
    if (!mCalculation || mStopRequested || mContinuePending)
        return;
    // The worker is woken once the owner's thread is back in its event loop, where its results are
    // announced anyway: woken at every append it read while the owner went on writing the same
    // values' other columns, and each lock they shared passed between the threads.
    mContinuePending = true;
    QTimer::singleShot(0, mContext.get(), [this] {
        if (!mContinuePending)
            return;
        mContinuePending = false;
        ContinueCalculation();
    });
}

// Scans the column for its extremes on the calling thread. For 3, unset and -2 the result is
// minimum -2 and maximum 3, both valid. Without a usable number the starting extremes remain and
// are marked invalid.
void ZDataStats::RefreshMinMax()
{
    if (mStatistics.size() != EntryCount)
        mStatistics = InitStatisticsList();
    ZPhysicalQuantity& minimum = mStatistics[Minimum];
    ZPhysicalQuantity& maximum = mStatistics[Maximum];
    double low = std::numeric_limits<double>::max();
    double high = -std::numeric_limits<double>::max();
    bool any = false;
    if (mReader) {
        const uint32_t count = mReader->GetCount();
        QVector<ZDataValue> values;
        for (uint32_t first = 0; count != ZData::NoIndex && first < count;) {
            uint32_t got = std::min(ReadBlockSize, count - first);
            const uint32_t result = mReader->GetValues(first, got, values);
            // An empty block must end the loop as well, because first moves on by the number of
            // values received and would otherwise stay where it is. Extremes found in earlier
            // blocks are kept.
            if (result != ZData::NoError || values.isEmpty()) {
                if (result != ZData::NoError)
                    qDebug() << "ZDataStats::RefreshMinMax : reading" << mName << "failed with" << result;
                break;
            }
            for (const ZDataValue& value : values) {
                // Unset and not-a-number values hold no number; flagged values take part.
                if (value.IsUnset() || value.IsImaginary() || std::isnan(value.GetValue()))
                    continue;
                low = std::min(low, value.GetValue());
                high = std::max(high, value.GetValue());
                any = true;
            }
            first += static_cast<uint32_t>(values.size());
        }
    }
    // The quantities are built anew, so the unit is carried over from the old entry and the valid
    // flag is set afterwards.
    minimum = ZPhysicalQuantity(low, minimum.GetUnit());
    maximum = ZPhysicalQuantity(high, maximum.GetUnit());
    minimum.SetValidFlag(any);
    maximum.SetValidFlag(any);
}

// Stores a result and announces it. The members are set before the event is raised, so a handler
// that calls GetStatistics already sees the new values.
void ZDataStats::ApplyResults(const QList<ZPhysicalQuantity>& list, bool complete, int32_t percent)
{
    mStatistics = list;
    mComplete = complete;
    mPercent = percent;
    ZStatisticsRecord record;
    record.mComplete = complete;
    record.mPercent = percent;
    record.mStatistics = list;
    if (!mReader)
        return;
    const bool userSelections = mBundle && mBundle->GetInputSelectionCount(mInputIndex) != 0;
    record.mHasUserSelections = userSelections;
    ZData::ZDataStatsEventArgs args(record);
    const bool minMaxKnown
        = list.size() > Maximum && list.at(Minimum).IsValid() && list.at(Maximum).IsValid();
    // Stays silent in one case only: a bundle with rows, a count above zero, no user selection,
    // and a minimum or maximum that is not valid yet.
    const bool announce
        = !mBundle || mBundle->GetNumberOfRows() == 0 || CountOf(list) == 0 || userSelections || minMaxKnown;
    // A handler may delete this object (its owner reacting to the statistics).
    const std::shared_ptr<bool> alive = Alive();
    // Held locally because a handler may clear mReader, as OnBundleDeleted does, while the event
    // is still to be raised a second time.
    ZData::IDataRead* reader = mReader;
    if (announce && reader->StatsChanged.HandlerCount() > 0) {
        reader->StatsChanged.Raise(*reader, args);
        if (!*alive)
            return;
    }
    if (mRaiseTwice) {
        // Cleared before the second raise, so a handler that leads back here during it does not
        // cause another repeat.
        mRaiseTwice = false;
        if (reader->StatsChanged.HandlerCount() > 0) {
            reader->StatsChanged.Raise(*reader, args);
            if (!*alive)
                return;
        }
    }
    // After a stop the calculation still counts as in progress until a result covers the whole
    // column, for example a count of 500 for 500 rows. mReader is tested again because the
    // handlers have run in between.
    if (mStopRequested && mReader && list.size() > Count && list.at(Count).IsValid()
        && list.at(Count).GetValue() == double(mReader->GetCount()))
        mInProgress = false;
}

// The flag is shared, so a caller's copy outlives this object. Take it before raising an event and
// test it before touching a member afterwards.
std::shared_ptr<bool> ZDataStats::Alive()
{
    if (!mAlive)
        mAlive = std::make_shared<bool>(true);
    return mAlive;
}

// Selections on the master time are recognised here, and the selection handlers do not restart for
// them. Without services the comparison is made with a default-constructed token.
bool ZDataStats::IsMasterTimeToken(const ZDataToken& token) const
{
    ZDataToken master;
    if (IDataSourceServices* services = IDataSourceServices::Current())
        services->GetMasterTimeToken(master);
    return TokensMatch(token, master, MatchSameSource);
}

bool ZDataStats::IsOwnInputToken(const ZDataToken& token) const
{
    if (!mBundle)
        return false;
    return TokensMatch(token, mBundle->GetInputToken(mInputIndex), MatchSameSource | MatchSameDataSet);
}

void ZDataStats::OnDataChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
{
    switch (args.mChangeType) {
    case ZData::ChangeAppended:
        // Every append continues: a reader that is not live is not polled by the worker, and
        // values appended after its first wake-up would otherwise never be counted.
        ContinueAfterAppend();
        return;
    case ZData::ChangeDeleted:
        if (!mReader)
            return;
        if (mReader->GetCount() != 0) {
            StartFromChangedRows(args.mFirstIndex);
            return;
        }
        // The last row is gone: an empty result with a valid count of 0 is announced twice without
        // waiting for the worker.
        mRaiseTwice = true;
        ResetStatistics();
        for (int entry : { int(Count), int(NumberOfPoints) }) {
            mStatistics[entry] = ZPhysicalQuantity(0.0, mStatistics[entry].GetUnit());
            mStatistics[entry].SetValidFlag(true);
        }
        {
            const std::shared_ptr<bool> alive = Alive();
            // A copy is passed because ApplyResults goes on reading its list after the handlers
            // ran, and they may have replaced mStatistics.
            ApplyResults(QList<ZPhysicalQuantity>(mStatistics), true, 100);
            if (!*alive)
                return;
        }
        // The number of points is valid here, so the reset inside this start keeps the zero list
        // as the last complete one. During collection GetStatistics then shows zero counts and not
        // the values of the deleted rows.
        StartCalculation(KindFullAgain);
        return;
    case ZData::ChangeAttributePreview:
        return;
    case ZData::ChangeInserted:
    case ZData::ChangeModified:
    case ZData::ChangeAttributeExclusion:
        StartFromChangedRows(args.mFirstIndex);
        return;
    default:
        StartCalculation(KindFullAgain);
        return;
    }
}

void ZDataStats::OnPartnerDataChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
{
    switch (args.mChangeType) {
    case ZData::ChangeAppended:
        // Rows the partner now fills may pair with values this column already has.
        ContinueAfterAppend();
        return;
    case ZData::ChangeAttributePreview:
        return;
    case ZData::ChangeInserted:
    case ZData::ChangeModified:
    case ZData::ChangeDeleted:
    case ZData::ChangeAttributeExclusion:
        // The partner's first changed row serves as the first changed row of this column. With no
        // rows of its own this column has nothing to pair, so nothing is started.
        if (mReader && mReader->GetCount() != 0)
            StartFromChangedRows(args.mFirstIndex);
        return;
    default:
        if (mReader && mReader->GetCount() != 0)
            StartCalculation(KindFullAgain);
        return;
    }
}

void ZDataStats::OnFrameStarted(ZData::IDataRead&)
{
}

void ZDataStats::OnFrameCompleted(ZData::IDataRead&)
{
    // Only the extremes are refreshed when a frame ends; the other entries are announced as they
    // stand, and the result is marked complete.
    RefreshMinMax();
    ApplyResults(QList<ZPhysicalQuantity>(mStatistics), true, 100);
}

void ZDataStats::OnBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    // Needed although SetPartner also deletes the worker: with no partner and AloneMode already
    // set, SetPartner returns early and the worker would keep reading the bundle.
    DeleteCalculation();
    SetPartner(nullptr, AloneMode);
    mBundle = nullptr;
    mReader = nullptr;
    mXReader = nullptr;
}

void ZDataStats::OnBundleDataChanged(ZData::IDataBundle& sender, ZData::ZBundleDataChangedEventArgs& args)
{
    // A change of selection marks leaves the values alone, so the starts below pass !marks as
    // valuesChanged.
    const bool marks = args.mReason == ZData::ReasonMeasurementDataChanged
        && args.mChangeType == ZData::ChangeAttributeSelection;
    // With a selection in the bundle, whatever changed leads to a full start, and the finer cases
    // below are skipped.
    if (sender.HasSelection()) {
        StartCalculation(KindFullAgain, QString(), !marks);
        return;
    }
    // Realignments restart; rows that the input reports as inserted, modified or deleted are counted
    // again from the first of them.
    if (args.mReason == ZData::ReasonInputAddedRemoved || args.mReason == ZData::ReasonUnitChanged
        || args.mReason == ZData::ReasonAlignmentModeChanged || args.mReason == ZData::ReasonAdapterChanged) {
        StartCalculation(KindFullAgain);
        return;
    }
    if (IsRowsChange(args.mSourceChangeType)) {
        StartFromChangedRows(args.mFirstRow);
        return;
    }
    if (args.mReason != ZData::ReasonMeasurementDataChanged)
        return;
    if (args.mChangeType == ZData::ChangeAttributeSelection || args.mFirstRow == 0) {
        StartCalculation(KindFullAgain, QString(), !marks);
        return;
    }
    // Rows beyond those counted need a continuation only: with a count of 100, a last row of 120
    // continues, while a last row of 40 goes on to the checks below.
    if (!mStatistics.isEmpty() && mStatistics.size() > Count && mStatistics.at(Count).IsUsable()
        && double(args.mLastRow) >= mStatistics.at(Count).GetValue()) {
        ContinueAfterAppend();
        return;
    }
    if (args.mChangeType == ZData::ChangeUndefined || args.mChangeType == ZData::ChangeAppended)
        return;
    if (IsRowsChange(args.mChangeType)) {
        StartFromChangedRows(args.mFirstRow);
        return;
    }
    StartCalculation(KindFullAgain);
}

void ZDataStats::OnInputUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs&)
{
    StartCalculation(KindFullAgain);
}

void ZDataStats::OnInputAdapterChanged(ZData::IDataBundle&, ZData::ZInputAdapterChangedEventArgs&)
{
    StartCalculation(KindFullAgain);
}

void ZDataStats::OnInputDataSetDeleted(ZData::IDataBundle&, ZData::ZInputDataSetDeletedEventArgs&)
{
    // The worker is told to quit but is not deleted; the next full start takes the quit request
    // back and uses it again.
    if (mCalculation && mCalculation->isRunning())
        mCalculation->Quit();
}

void ZDataStats::OnSelectionEvent1(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs& args)
{
    if (!sender.HasSelection())
        return;
    // The id is stored before the token is tested, so a selection on the master time starts
    // nothing here but is still handed over at the next start.
    mSelectionId = args.mSelection.GetSelectionID();
    if (!IsMasterTimeToken(args.mSelection.GetDataToken()))
        StartForSelection();
}

void ZDataStats::OnSelectionEvent2(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs& args)
{
    if (!sender.HasSelection())
        return;
    mSelectionId = args.mSelection.GetSelectionID();
    const ZDataToken& token = args.mSelection.GetDataToken();
    if (IsOwnInputToken(token) && !IsMasterTimeToken(token))
        StartForSelection();
}

void ZDataStats::OnSelectionEvent3(ZData::IDataBundle&, ZData::ZSelectionEventArgs& args)
{
    // The id is cleared for any token, and there is no HasSelection test, so the restart also
    // happens when no selection is left.
    mSelectionId = QUuid();
    const ZDataToken& token = args.mSelection.GetDataToken();
    if (IsOwnInputToken(token) && !IsMasterTimeToken(token))
        StartForSelection();
}

void ZDataStats::OnSelectionEvent4(ZData::IDataBundle&, ZData::ZSelectionEventArgs& args)
{
    mSelectionId = QUuid();
    if (!IsMasterTimeToken(args.mSelection.GetDataToken()))
        StartForSelection();
}

void ZDataStats::OnSelectionUpdated(ZData::IDataBundle& sender, ZData::ZSelectionUpdatedEventArgs& args)
{
    const ZDataToken& token = args.mSelection.GetDataToken();
    // Unlike in the other selection handlers, an update for another input leaves the stored id
    // untouched.
    if (!sender.HasSelection() || !IsOwnInputToken(token))
        return;
    mSelectionId = args.mSelection.GetSelectionID();
    if (!IsMasterTimeToken(token))
        StartForSelection();
}

// Keeps the newest result and queues one timer for it. If three results arrive before the event
// loop runs, the last one is announced and the first two are overwritten.
void ZDataStats::OnCalculationComplete(ZDataStatsCompleteArgs results)
{
    if (results.mGeneration != mExpectedGeneration)
        return;
    mPendingResults = results;
    if (mHasPendingResults)
        return;
    mHasPendingResults = true;
    QTimer::singleShot(0, mContext.get(), [this] { ApplyPendingResults(); });
}

void ZDataStats::ApplyPendingResults()
{
    if (!mHasPendingResults)
        return;
    // Flag and stored result are cleared before the handlers run, so a result arriving meanwhile
    // queues its own timer, and nothing here is touched after ApplyResults, which may end with
    // this object deleted.
    mHasPendingResults = false;
    const ZDataStatsCompleteArgs results = mPendingResults;
    mPendingResults = ZDataStatsCompleteArgs();
    // Tested a second time because a full start may have come between the arrival and this timer:
    // a result of generation 3 is dropped once 4 is expected.
    if (results.mGeneration != mExpectedGeneration)
        return;
    ApplyResults(results.mStatistics, results.mComplete, results.mPercent);
}
