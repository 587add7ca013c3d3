/*
 * Checks the life of a bundle: adding, connecting, locking, suspending and removing inputs,
 * holding back realignment, and deletion through the repository. The fixture registers one source
 * with one run, makes a two-column bundle and attaches a log that writes each event as a text
 * line. Most tests set the inputs up, empty the log with Take, act, and compare the new lines,
 * which fixes the order of the events too. A "reset" line stands for a realignment of the rows and
 * carries the sample period. Time columns read a private time source that the bundle itself owns.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/bundles/TwoColumnTestBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZAlignmentResetEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {
// Writes one line per bundle event heard.
class BundleEventLog : public ZEventHandlerHost
{
public:
    explicit BundleEventLog(ZDataBundle& bundle)
    {
        // Most of the events sit on the bundle's public interface, while the alignment reset is an
        // event of the bundle itself. That is why the constructor takes the concrete bundle.
        ZData::IDataBundle& face = *bundle.GetDataBundle();
        face.InputDataSourceChanged.AddHandler(ZTwoArgDelegate(this, &BundleEventLog::OnSourceChanged));
        face.InputDataSourceDisconnected.AddHandler(ZTwoArgDelegate(this, &BundleEventLog::OnSourceRemoved));
        face.InputDataSetChanged.AddHandler(ZTwoArgDelegate(this, &BundleEventLog::OnDataSetChanged));
        face.InputDataSetDisconnected.AddHandler(ZTwoArgDelegate(this, &BundleEventLog::OnDataSetRemoved));
        face.InputUnitChanged.AddHandler(ZTwoArgDelegate(this, &BundleEventLog::OnUnitChanged));
        face.BundleDeleted.AddHandler(ZTwoArgDelegate(this, &BundleEventLog::OnDeleted));
        bundle.mAlignmentResetEvent.AddHandler(ZTwoArgDelegate(this, &BundleEventLog::OnReset));
    }
    // The lines heard since the last call.
    QStringList Take() { return std::exchange(mLines, QStringList()); }

    QStringList mLines;

private:
    void OnSourceChanged(ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
    {
        mLines << QStringLiteral("source %1").arg(args.mInput);
    }
    void OnSourceRemoved(ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
    {
        mLines << QStringLiteral("source removed %1").arg(args.mInput);
    }
    void OnDataSetChanged(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
    {
        mLines << QStringLiteral("data set %1").arg(args.mInput);
    }
    void OnDataSetRemoved(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
    {
        mLines << QStringLiteral("data set removed %1").arg(args.mInput);
    }
    void OnUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs& args)
    {
        // The second number is the unit before the change, with -1 for none; the new unit has to
        // be read from the bundle.
        mLines << QStringLiteral("unit %1: %2").arg(args.mInput).arg(args.mPreviousUnit);
    }
    void OnDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
    {
        mLines << QStringLiteral("deleted");
    }
    void OnReset(IBundleDetail&, ZAlignmentResetEventArgs& args)
    {
        // The period tells the cases apart: 1 is the value without a time input, and 0 is what a
        // suspended time input gives.
        mLines << QStringLiteral("reset %1").arg(args.mSamplePeriod);
    }
};

class ZDataBundleTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mSource = Register(1007, "speed");
        mRun = mSource->Add(1);
        mBundle = std::make_unique<TwoColumnTestBundle>();
        // The log comes last because it attaches its handlers to a bundle that must already exist.
        mLog = std::make_unique<BundleEventLog>(*mBundle);
    }
    void TearDown() override
    {
        // The log goes before the bundle it listens to, so the events of the bundle's destruction
        // are not recorded, and the bundle goes before the repository it takes its sources from.
        mLog.reset();
        mBundle.reset();
        RepositoryTest::TearDown();
    }
    // Names both the source and its run. An input given this token is connected at once, whereas
    // one given an empty token stays unconnected.
    ZDataToken RunToken() const
    {
        ZDataToken token = mSource->GetDataToken();
        token.SetDataSetID(mRun->GetID());
        return token;
    }

    // A plain pointer that TearDown does not delete. It must not be used after the repository has
    // been reset, since a reset destroys every source.
    WatchedMeasurement* mSource = nullptr;
    ZDataSet* mRun = nullptr;
    std::unique_ptr<TwoColumnTestBundle> mBundle;
    std::unique_ptr<BundleEventLog> mLog;
};
} // namespace

TEST_F(ZDataBundleTest, ANewBundleIsEmptyIndexAlignedAndTracksTheLatestRun)
{
    EXPECT_TRUE(mBundle->IsEmpty());
    EXPECT_EQ(mBundle->GetInputCount(), 0);
    EXPECT_EQ(mBundle->GetAlignmentMode(), ZDataBundle::AlignmentIndex);
    EXPECT_EQ(mBundle->GetRowLimitMode(), 1);
    // Mode 3 follows the latest run and mode 0 stays on the present one, as the locking test below
    // shows.
    EXPECT_EQ(mBundle->GetAllInputTrackingMode(), 3);
    EXPECT_TRUE(mBundle->IsAllInputTrackingLatest());
    EXPECT_TRUE(mBundle->IsAlignmentComplete());
    EXPECT_EQ(mBundle->GetBurstMode(), 0);
    EXPECT_FALSE(mBundle->GetBundleId().isNull());
    EXPECT_EQ(mBundle->GetBundleKind(), ZDataBundle::TwoColumnKind);
    // Neither a time reference nor a time input.
    EXPECT_EQ(mBundle->GetSamplePeriod(), 1.0);
    EXPECT_EQ(mBundle->GetTimeInput(), nullptr);
}

TEST_F(ZDataBundleTest, AddInputConnectsKnownSourcesAndRefusesUnknownAndMediaOnes)
{
    WatchedMeasurement* video = Register(200, "movie");
    ZDataToken unknown;
    unknown.SetEUID(QUuid::createUuid());
    struct Case
    {
        const char* name;
        ZDataToken token;
        int index;
        bool connected;
    };
    // The cases share one bundle, so the order sets the indexes. The empty token takes index 0,
    // the two refused sources take none, and the run therefore gets index 1.
    const Case cases[] = {
        { "no source id", ZDataToken(), 0, false },
        { "unknown source", unknown, -1, false },
        { "media source", video->GetDataToken(), -1, false },
        { "measurement run", RunToken(), 1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = mBundle->GetInputCount();
        EXPECT_EQ(mBundle->AddInput(c.token), c.index);
        // A refused token answers -1 and must leave the input count as it was.
        EXPECT_EQ(mBundle->GetInputCount(), before + (c.index >= 0 ? 1 : 0));
        if (c.index >= 0) {
            EXPECT_EQ(mBundle->GetInputAt(c.index)->GetInputIndex(), c.index);
            EXPECT_EQ(mBundle->IsInputConnected(c.index), c.connected);
        }
    }
    EXPECT_EQ(mBundle->GetInputAt(1)->GetDataSource(), mSource);
    // The connection told the source and the run, and realigned; the unit shown stayed the
    // source's (none).
    EXPECT_EQ(mLog->Take(), (QStringList { "source 1", "data set 1", "reset 1" }));
    EXPECT_EQ(mBundle->GetInputUnit(1), -1);
}

TEST_F(ZDataBundleTest, TimeTokensShareTheBundlesPrivateTimeSource)
{
    ZDataToken time = mRepository->GetMasterTimeToken();
    ASSERT_FALSE(time.GetEUID().isNull());
    ASSERT_EQ(mBundle->AddInput(time), 0);
    ASSERT_EQ(mBundle->AddInput(time), 1);

    ZData::IDataSource* first = mBundle->GetInputAt(0)->GetDataSource();
    ASSERT_NE(first, nullptr);
    // The token carries the id of the master time source, but the inputs end up on a source with
    // another id, the bundle's own. Both time columns share it, so a single private source is
    // made.
    EXPECT_NE(first->GetEUID(), time.GetEUID());
    EXPECT_EQ(mBundle->GetInputAt(1)->GetDataSource(), first);
    ASSERT_EQ(mBundle->GetPrivateSources().size(), 1);
    // The list holds independent measurements while the input returns a data source, so the cast
    // is needed to compare the two as the same object.
    EXPECT_EQ(dynamic_cast<ZData::IDataSource*>(mBundle->GetPrivateSources().first()), first);
    EXPECT_EQ(mBundle->GetIndependentSource(ZData::IIndependentMeasurement::TimeKind),
        mBundle->GetPrivateSources().first());
    // The bundle reads its private time source through its own time input.
    ASSERT_NE(mBundle->GetTimeInput(), nullptr);
    EXPECT_EQ(mBundle->GetTimeInput()->GetDataSource(), first);
    EXPECT_EQ(mBundle->GetTimeInput()->GetTrackingMode(), 0);
}

TEST_F(ZDataBundleTest, SettersGivenTheCurrentValueRaiseNothing)
{
    ASSERT_EQ(mBundle->AddInput(RunToken()), 0);
    ASSERT_TRUE(mBundle->IsInputConnected(0));
    mLog->Take();

    // Every entry sets what the bundle already has. Index alignment, no suspension and burst mode
    // 0 are the state of a new bundle, and the last two entries use the unit and the run that
    // input 0 holds.
    const std::pair<const char*, std::function<void()>> same[] = {
        { "alignment mode", [&] { mBundle->SetAlignmentMode(ZDataBundle::AlignmentIndex); } },
        { "suspension", [&] { mBundle->SetSuspended(false); } },
        { "burst mode", [&] { mBundle->SetBurstMode(0); } },
        { "unit", [&] { mBundle->SetInputUnit(0, mBundle->GetInputUnit(0)); } },
        { "source and run", [&] { mBundle->SetInputToken(0, RunToken()); } },
    };
    for (const auto& change : same) {
        SCOPED_TRACE(change.first);
        change.second();
        EXPECT_EQ(mLog->Take(), QStringList());
    }

    mBundle->SetAlignmentMode(ZDataBundle::AlignmentTimeInterpolated);
    EXPECT_EQ(mBundle->GetAlignmentMode(), ZDataBundle::AlignmentTimeInterpolated);
    EXPECT_EQ(mLog->Take(), QStringList { "reset 1" });
    mBundle->SetBurstMode(1);
    EXPECT_EQ(mLog->Take(), QStringList { "reset 1" });
    EXPECT_EQ(mBundle->SetInputUnit(0, 3), int32_t(ZData::NoError));
    EXPECT_EQ(mBundle->GetInputUnit(0), 3);
    // The rows are realigned before the unit change is reported, and the line shows the former
    // unit -1, not the new 3.
    EXPECT_EQ(mLog->Take(), (QStringList { "reset 1", "unit 0: -1" }));
}

TEST_F(ZDataBundleTest, LockingAllInputsKeepsEachOnItsRunAndUnlockingLetsThemFollow)
{
    mBundle->AddInput(RunToken());
    mBundle->AddInput(ZDataToken());
    // The result is the number of inputs, 2 here and 3 after another one is added. The unconnected
    // input counts as well.
    EXPECT_EQ(mBundle->SetAllInputLocked(true), 2);
    EXPECT_FALSE(mBundle->IsAllInputTrackingLatest());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(mBundle->GetInputAt(i)->GetTrackingMode(), 0);
    // A new input takes the bundle's mode.
    mBundle->AddInput(ZDataToken());
    EXPECT_EQ(mBundle->GetInputAt(2)->GetTrackingMode(), 0);

    EXPECT_EQ(mBundle->SetAllInputLocked(false), 3);
    EXPECT_TRUE(mBundle->IsAllInputTrackingLatest());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mBundle->GetInputAt(i)->GetTrackingMode(), 3);
}

TEST_F(ZDataBundleTest, DisconnectingTheOnlyInputReportsBothRemovalsAndRealignsNothing)
{
    ASSERT_EQ(mBundle->AddInput(RunToken()), 0);
    mLog->Take();
    mBundle->DisconnectInput(0);
    EXPECT_FALSE(mBundle->HasInputSource(0));
    EXPECT_FALSE(mBundle->IsInputConnected(0));
    // No "reset" line follows, because without another connected input there is nothing left to
    // align.
    EXPECT_EQ(mLog->Take(), (QStringList { "source removed 0", "data set removed 0" }));

    // Connected again through the source and then the run, as a file's input is.
    mBundle->SetInputDataSource(0, mSource->GetEUID());
    // The source alone already counts as an input source. The realignment waits for the run, so
    // one "reset" closes the sequence and not one per step.
    EXPECT_TRUE(mBundle->HasInputSource(0));
    mBundle->SetInputDataSet(0, mRun->GetID());
    EXPECT_TRUE(mBundle->IsInputConnected(0));
    EXPECT_EQ(mLog->Take(), (QStringList { "source 0", "data set 0", "reset 1" }));
}

TEST_F(ZDataBundleTest, RemovingAnInputReportsItsRemovalsUnderItsIndexAndRenumbersTheLaterOnes)
{
    ASSERT_EQ(mBundle->AddInput(ZDataToken()), 0);
    ASSERT_EQ(mBundle->AddInput(RunToken()), 1);
    mLog->Take();

    // With two inputs, index 2 is just past the end, and the call neither removes nor reports
    // anything.
    mBundle->RemoveInput(2);
    EXPECT_EQ(mBundle->GetInputCount(), 2);
    EXPECT_EQ(mLog->Take(), QStringList());

    // The connected input moves down into the place of the unconnected one.
    mBundle->RemoveInput(0);
    ASSERT_EQ(mBundle->GetInputCount(), 1);
    EXPECT_EQ(mBundle->GetInputAt(0)->GetInputIndex(), 0);
    EXPECT_TRUE(mBundle->IsInputConnected(0));
    // The removed input had no source, so no removal is reported for it. The other input's move
    // from index 1 to 0 raises none of the logged events either; only the rows are reset.
    EXPECT_EQ(mLog->Take(), QStringList { "reset 1" });

    // The last one is heard going under its own index before the rows are reset.
    mBundle->RemoveInput(0);
    EXPECT_TRUE(mBundle->IsEmpty());
    EXPECT_EQ(mLog->Take(), (QStringList { "source removed 0", "data set removed 0", "reset 1" }));
}

TEST_F(ZDataBundleTest, AnUpdateHoldsEveryRealignmentBackAndItsEndRealignsOnce)
{
    ASSERT_EQ(mBundle->AddInput(RunToken()), 0);
    mLog->Take();
    mBundle->BeginUpdate();
    // A second begin while the update is already open, to show below that it needs no second end.
    mBundle->BeginUpdate();
    mBundle->SetAlignmentMode(ZDataBundle::AlignmentTimeInterleaved);
    mBundle->DisconnectInput(0);
    mBundle->SetInputToken(0, RunToken());
    mBundle->SetBurstMode(2);
    // Looks into the lines without emptying them. Disconnecting and reconnecting the input may
    // still be heard during an update, so only the absence of the reset is required.
    EXPECT_FALSE(mLog->mLines.contains("reset 1"));
    mLog->Take();
    // Begins do not nest: one end ends the update.
    mBundle->EndUpdate();
    EXPECT_EQ(mLog->Take(), QStringList { "reset 1" });
    // An end without an open update still realigns, so a surplus call costs a reset.
    mBundle->EndUpdate();
    EXPECT_EQ(mLog->Take(), QStringList { "reset 1" });

    // A quiet end of an input update resets the rows without asking for a realignment.
    mBundle->BeginInputUpdate();
    mBundle->SetAlignmentMode(ZDataBundle::AlignmentIndex);
    EXPECT_EQ(mLog->Take(), QStringList());
    mBundle->EndInputUpdate(true);
    EXPECT_EQ(mLog->Take(), QStringList { "reset 1" });
}

TEST_F(ZDataBundleTest, EveryOperationOnAnInputIndexOutOfRangeAnswersTheBadIndexResult)
{
    ASSERT_EQ(mBundle->AddInput(RunToken()), 0);
    mLog->Take();
    // These are the index before the first input, the one just past the only input, and one far
    // outside. Queries answer null, -1 or false, and the calls without a result do nothing and
    // raise nothing.
    for (int index : { -1, 1, 7 }) {
        SCOPED_TRACE(index);
        EXPECT_EQ(mBundle->GetInputAt(index), nullptr);
        EXPECT_EQ(mBundle->SetInputUnit(index, 0), int32_t(ZData::InputIndexInvalid));
        EXPECT_EQ(mBundle->GetInputUnit(index), -1);
        EXPECT_FALSE(mBundle->HasInputSource(index));
        EXPECT_FALSE(mBundle->IsInputConnected(index));
        mBundle->DisconnectInput(index);
        mBundle->SetInputToken(index, RunToken());
        mBundle->SetInputDataSource(index, mSource->GetEUID());
        mBundle->SetInputDataSet(index, mRun->GetID());
    }
    EXPECT_EQ(mBundle->GetInputCount(), 1);
    EXPECT_EQ(mLog->Take(), QStringList());
    // An input without connection cannot change its unit.
    mBundle->AddInput(ZDataToken());
    // Index 1 exists by now, so the answer is the missing connection and no longer the invalid
    // index.
    EXPECT_EQ(mBundle->SetInputUnit(1, 0), int32_t(ZData::NoDataConnection));
}

TEST_F(ZDataBundleTest, ABundleReleasedThroughTheRepositoryGoesOnItsTimerAndHearsNothingAfter)
{
    // Made with plain new and not held in a unique_ptr, because the repository takes the bundle
    // over in AddBundle and destroys it after DeleteBundle. The bundle must not be touched once
    // the deletion has been heard.
    auto* bundle = new TwoColumnTestBundle();
    BundleEventLog log(*bundle);
    ZData::IDataBundle* face = mRepository->AddBundle(bundle);
    ASSERT_EQ(face, bundle);
    ASSERT_EQ(bundle->AddInput(RunToken()), 0);
    bool detailGone = false;
    // Records in a flag outside the bundle that its detail part was destroyed, since the bundle
    // itself cannot be asked any more at that point.
    struct DetailWatch : ZEventHandlerHost
    {
        bool* mGone = nullptr;
        void OnGone(IBundleDetail&) { *mGone = true; }
    } watch;
    watch.mGone = &detailGone;
    bundle->mDetailDestroyedEvent.AddHandler(ZOneArgDelegate(&watch, &DetailWatch::OnGone));
    log.Take();

    mRepository->DeleteBundle(face);
    // DeleteBundle returns before anything is destroyed, so nothing has been heard yet.
    EXPECT_EQ(log.mLines, QStringList());
    // The destruction hangs on a timer and needs a running event loop. qWaitFor processes events
    // until the first line arrives, for five seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.mLines.isEmpty(); }, 5000));
    // The inputs go after the deletion notice, their listeners hearing each removal.
    EXPECT_EQ(log.Take(), QStringList({ "deleted", "source removed 0", "data set removed 0" }));
    EXPECT_TRUE(detailGone);
    // The inputs went with the bundle: their source's events reach nothing of it.
    mSource->SetLongName(QStringLiteral("velocity"));
    // A new value on the run, like the new source name before it, would reach an input that was
    // still attached. The log stays empty after both.
    mRun->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(1));
    EXPECT_EQ(log.mLines, QStringList());
}

TEST_F(ZDataBundleTest, SourcesDeletedForGoodLeaveNoInputReadingThem)
{
    ASSERT_EQ(mBundle->AddInput(RunToken()), 0);
    ASSERT_EQ(mBundle->AddInput(mRepository->GetMasterTimeToken()), 1);
    ASSERT_NE(mBundle->GetTimeInput(), nullptr);

    // Kept for undo, the source leaves its input until the undo brings it back.
    ASSERT_TRUE(mRepository->DeleteDataSource(mSource->GetEUID(), true));
    EXPECT_FALSE(mBundle->HasInputSource(0));
    ASSERT_TRUE(mRepository->UndeleteDataSource(mSource->GetEUID()));
    EXPECT_TRUE(mBundle->HasInputSource(0));

    // Emptying the experiment destroys every source, the bundle's private time source among them.
    mRepository->Reset();
    EXPECT_FALSE(mBundle->HasInputSource(0));
    EXPECT_FALSE(mBundle->HasInputSource(1));
    EXPECT_TRUE(mBundle->GetPrivateSources().isEmpty());
    EXPECT_EQ(mBundle->GetTimeInput(), nullptr);
    // Without a time input the period falls back to 1.0, the value of a new bundle.
    EXPECT_EQ(mBundle->GetSamplePeriod(), 1.0);
}

TEST_F(ZDataBundleTest, ASuspendedBundleDetachesItsInputsAndAttachesThemToTheSameRunAgain)
{
    ASSERT_EQ(mBundle->AddInput(RunToken()), 0);
    ASSERT_EQ(mBundle->AddInput(mRepository->GetMasterTimeToken()), 1);
    // value(0) gives null for an empty list, so a missing time source fails the next check and is
    // not an access out of range.
    ZData::IIndependentMeasurement* time = mBundle->GetPrivateSources().value(0);
    ASSERT_NE(time, nullptr);
    mLog->Take();

    mBundle->SetSuspended(true);
    EXPECT_TRUE(mBundle->IsSuspended());
    EXPECT_FALSE(mBundle->IsInputConnected(0));
    EXPECT_TRUE(mBundle->GetInputAt(0)->IsSuspended());
    EXPECT_TRUE(mBundle->GetTimeInput()->IsSuspended());
    // The private time source's update option is switched on for as long as the bundle is
    // suspended, and the check after resuming finds it off again.
    EXPECT_TRUE(time->GetUpdateOption());
    // A suspended time input has no sample period.
    EXPECT_EQ(mLog->Take(), QStringList { "reset 0" });
    // An input made meanwhile starts detached.
    mBundle->AddInput(ZDataToken());
    EXPECT_TRUE(mBundle->GetInputAt(2)->IsSuspended());

    mBundle->SetSuspended(false);
    EXPECT_TRUE(mBundle->IsInputConnected(0));
    // Resuming connects the input to the very run it had before, so the bundle remembers it while
    // suspended.
    EXPECT_EQ(mBundle->GetInputAt(0)->GetDataSetID(), mRun->GetID());
    EXPECT_FALSE(mBundle->GetInputAt(2)->IsSuspended());
    EXPECT_FALSE(time->GetUpdateOption());
    // Attached again, the bundle's time source holds the run, and the time column follows it there.
    EXPECT_EQ(mBundle->GetInputAt(1)->GetDataSetID(), mRun->GetID());
    // Resuming realigns the rows twice, and both times the reported sample period is 0.
    EXPECT_EQ(mLog->Take(), (QStringList { "reset 0", "reset 0" }));
}

TEST_F(ZDataBundleTest, TheTwoColumnStandInReadsTheRowsBothColumnsHave)
{
    WatchedMeasurement* other = Register(1007, "force");
    ZDataSet* otherRun = other->Add(1);
    for (int row = 0; row < 3; ++row)
        mRun->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(10 + row));
    for (int row = 0; row < 2; ++row)
        otherRun->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(20 + row));
    // Without a column nothing limits the rows, so the count is the largest uint32_t. With both
    // columns the shorter run decides: three and two rows give 2.
    EXPECT_EQ(mBundle->GetRowCount(), std::numeric_limits<uint32_t>::max());
    mBundle->AddInput(RunToken());
    ZDataToken y = other->GetDataToken();
    y.SetDataSetID(otherRun->GetID());
    mBundle->AddInput(y);
    ASSERT_EQ(mBundle->GetRowCount(), 2u);

    // Goes in as the number of rows wanted and comes back as the number read. Five rows from row 1
    // on leave one, because only rows 0 and 1 exist in both columns; that row holds 10 + 1 = 11
    // and 20 + 1 = 21.
    uint32_t count = 5;
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    ASSERT_EQ(mBundle->ReadValueBlock(1, count, xs, ys), int(ZData::NoError));
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(xs.value(0).GetValue(), 11.0);
    EXPECT_EQ(ys.value(0).GetValue(), 21.0);
    // A start equal to the row count is already out of range and answers an error, not an empty
    // block.
    EXPECT_EQ(mBundle->ReadValueBlock(2, count, xs, ys), int(ZData::InvalidIndex));
}
