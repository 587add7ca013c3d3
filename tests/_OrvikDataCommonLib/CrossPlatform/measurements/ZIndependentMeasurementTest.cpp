#include "tests/_OrvikDataCommonLib/CrossPlatform/measurements/IndependentFixture.h"
#include "tests/support/LogCapture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <set>

namespace {
// The changes a data set announced, as "type first..last".
class ChangeLog : public ZEventHandlerHost
{
public:
    explicit ChangeLog(ZDataSet& dataSet)
    {
        dataSet.DataChanged.AddHandler(ZTwoArgDelegate(this, &ChangeLog::OnChanged));
    }
    QStringList mLines;

private:
    void OnChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
    {
        mLines
            << QStringLiteral("%1 %2..%3").arg(args.mChangeType).arg(args.mFirstIndex).arg(args.mLastIndex);
    }
};

// A stop condition on time: the first time the column grows past a row, the source's rows from that
// row on are cut, as the end of a timed run trims what came after it, while the column's write that
// reached the row is still going on.
class TrimOnGrowth : public ZEventHandlerHost
{
public:
    TrimOnGrowth(ZDataSet& column, ZDataSet& source, uint32_t from)
        : mSource(source)
        , mFrom(from)
    {
        column.DataChanged.AddHandler(ZTwoArgDelegate(this, &TrimOnGrowth::OnChanged));
    }
    bool mTrimmed = false;

private:
    void OnChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
    {
        if (mTrimmed || args.mChangeType != ZData::ChangeAppended || args.mLastIndex < int64_t(mFrom))
            return;
        mTrimmed = true;
        QUuid none;
        mSource.DeleteData(none, mFrom, mSource.GetCount() - 1, false);
    }
    ZDataSet& mSource;
    uint32_t mFrom;
};

class ZIndependentMeasurementTest : public IndependentMeasurementTest
{
protected:
    QVector<double> MasterTimes(const QUuid& runId)
    {
        ZDataSet* dataSet = MasterTime().GetDataSet(runId);
        return dataSet ? ReadTimes(*dataSet) : QVector<double>();
    }

    // Whether the run's column keeps its times in one storage for both sides.
    bool KeepsOneStorage(const QUuid& runId)
    {
        ZDataSet* dataSet = MasterTime().GetDataSet(runId);
        const ZDataSegment* segment = dataSet ? dataSet->FindSegment(0) : nullptr;
        return segment && dataSet->GetSegmentCount() == 1 && segment->SharesSides();
    }

    // A run data set whose stored times can be read only below a position.
    static ZDataSet* AddFailingRun(TestDataMeasurement& source, const QUuid& runId, int32_t number,
        uint32_t failFrom, const QVector<double>& times)
    {
        QUuid made;
        source.CreateDataSet(made, 1, number, runId, QString(), ZDataSet::IndVarTime, false,
            new FailingCache(failFrom), new ZDataCache(false), 0.0);
        ZDataSet* dataSet = source.LookupDataSet(made);
        AppendTimes(*dataSet, times);
        return dataSet;
    }
};

TEST_F(ZIndependentMeasurementTest, TwoSourcesMergeIntoOneSortedListUnderTheFirstSourcesIdentity)
{
    FollowedMeasurement* first = MakeSource();
    FollowedMeasurement* second = MakeSource();
    const QUuid run = QUuid::createUuid();
    AddRun(*first, run, 3, { 0.0, 0.5, 1.0 });
    AddRun(*second, run, 3, { 0.25, 0.5, 0.75 });
    Register(first);
    Register(second);
    ZDataSet* merged = MasterTime().GetDataSet(run);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(ReadTimes(*merged), (QVector<double> { 0.0, 0.25, 0.5, 0.75, 1.0 }));
    EXPECT_EQ(ReadValues(*merged), ReadTimes(*merged));
    EXPECT_EQ(merged->GetDataGroup(), 1);
    EXPECT_EQ(merged->GetDataGroupNumber(), 3u);
    EXPECT_TRUE(merged->IsReadOnly());
    // The date-time master keeps the same column.
    EXPECT_EQ(ReadTimes(*Repository().GetMasterDateTime()->GetDataSet(run)), ReadTimes(*merged));
}

TEST_F(ZIndependentMeasurementTest, StorageFollowsTheSourcesIntervals)
{
    struct Case
    {
        double first;
        double second;
        bool confirmed;
        double interval; // 0: explicit values
    };
    const Case cases[] = {
        { 0.1, 0.05, true, 0.05 }, { 0.1, 0.1, true, 0.1 }, { 0.1, 0.03, true, 0.0 },
        { 0.1, 0.05, false, 0.0 }, // the owner does not confirm the interval
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 + %2").arg(c.first).arg(c.second).toStdString());
        FollowedMeasurement* first = MakeSource();
        FollowedMeasurement* second = MakeSource();
        second->mConfirmsInterval = c.confirmed;
        const QUuid run = QUuid::createUuid();
        AddIntervalRun(*first, run, 1, c.first, 11);
        AddIntervalRun(*second, run, 1, c.second, 21);
        Register(first);
        Register(second);
        ZDataSet* dataSet = MasterTime().GetDataSet(run);
        ASSERT_NE(dataSet, nullptr);
        EXPECT_EQ(dataSet->IsIndependentEvenlySpaced(), c.interval != 0.0);
        if (c.interval != 0.0) {
            EXPECT_DOUBLE_EQ(dataSet->GetIndependentInterval(), c.interval);
            EXPECT_DOUBLE_EQ(MasterTime().GetFixedInterval(), c.interval);
        }
        // Either way the column runs from the first time to the last one.
        const QVector<double> times = ReadTimes(*dataSet);
        ASSERT_FALSE(times.isEmpty());
        EXPECT_DOUBLE_EQ(times.first(), 0.0);
        EXPECT_NEAR(times.last(), std::max(10 * c.first, 20 * c.second), 1e-9);
        Repository().Reset();
    }
    EXPECT_TRUE(MasterTime().AreIntervalsCompatible(0.3, 0.1));
    EXPECT_FALSE(MasterTime().AreIntervalsCompatible(0.25, 0.1));
}

TEST_F(ZIndependentMeasurementTest, EveryFollowerOfAnAppendCopiesTheSourcesTimesFromOneRead)
{
    FollowedMeasurement* source = MakeSource();
    const QUuid run = QUuid::createUuid();
    auto* times = new CountingCache;
    QUuid made;
    source->CreateDataSet(
        made, 1, 1, run, QString(), ZDataSet::IndVarTime, false, times, new ZDataCache(false), 0.0);
    ZDataSet* dataSet = source->LookupDataSet(made);
    AppendTimes(*dataSet, { 0.0, 0.5, 1.0 });
    Register(source);
    times->mReads = 0;
    AppendTimes(*dataSet, { 1.5, 2.0, 2.5 });
    const QVector<double> expected { 0.0, 0.5, 1.0, 1.5, 2.0, 2.5 };
    EXPECT_EQ(MasterTimes(run), expected);
    EXPECT_EQ(ReadTimes(*Repository().GetMasterDateTime()->GetDataSet(run)), expected);
    EXPECT_EQ(times->mReads, 1);
}

TEST_F(ZIndependentMeasurementTest, ASourceTrimmedWhileTheColumnWritesItsTimesLeavesTheColumnItsCopy)
{
    FollowedMeasurement* source = MakeSource();
    const QUuid run = QUuid::createUuid();
    ZDataSet* dataSet = AddRun(*source, run, 1, Series(0.0, 10, 0.5));
    Register(source);
    ASSERT_NE(MasterTime().GetDataSet(run), nullptr);
    // The block's write reaches row 12 of the column, and the trim drops the column's cache under it.
    TrimOnGrowth stop(*MasterTime().GetDataSet(run), *dataSet, 12);
    AppendTimes(*dataSet, Series(5.0, 10, 0.5));
    ASSERT_TRUE(stop.mTrimmed);
    ASSERT_EQ(dataSet->GetCount(), 12u);
    EXPECT_EQ(MasterTimes(run), ReadTimes(*dataSet));
    // The run goes on as usual afterwards.
    AppendTimes(*dataSet, Series(6.0, 4, 0.5));
    EXPECT_EQ(MasterTimes(run), ReadTimes(*dataSet));
}

TEST_F(ZIndependentMeasurementTest, AManuallySampledRunIsACopyOfTheChosenSource)
{
    FollowedMeasurement* first = MakeSource();
    FollowedMeasurement* second = MakeSource();
    const QUuid run = QUuid::createUuid();
    Repository().WriteRunParameters(run, {}, 1, "Manual", ZDataRepository::ManualRecordingMode);
    AddRun(*first, run, 1, { 0.0, 1.0, 2.0 });
    AddRun(*second, run, 1, { 0.5, 1.5 });
    Register(first);
    Register(second);
    EXPECT_EQ(MasterTimes(run), (QVector<double> { 0.0, 1.0, 2.0 }));
    // New samples are appended as they come.
    AppendTimes(*first->GetDataSet(run), { 2.5 });
    EXPECT_EQ(MasterTimes(run), (QVector<double> { 0.0, 1.0, 2.0, 2.5 }));
    // Also those below the last one, which a timed run would place among the others.
    AppendTimes(*first->GetDataSet(run), { 0.75, 3.0 });
    EXPECT_EQ(MasterTimes(run), (QVector<double> { 0.0, 1.0, 2.0, 2.5, 0.75, 3.0 }));
}

TEST_F(ZIndependentMeasurementTest, EachNumberedDataSetCopiesItsOwnSourceAsItGrowsAndShrinks)
{
    // Numbered data sets (predictions) of two measurements: each time column copies the one source
    // that holds its data set, also the second measurement's, which the first association lacks.
    FollowedMeasurement* first = MakeSource();
    FollowedMeasurement* second = MakeSource();
    Register(first);
    Register(second);
    ZDataSet* own = first->Add(1, ZDataMeasurement::DataGroupNumbered);
    ZDataSet* other = second->Add(2, ZDataMeasurement::DataGroupNumbered);
    AppendTimes(*own, { 0.0, 1.0 });
    AppendTimes(*other, { 0.0, 0.5, 1.0, 1.5 });
    AppendTimes(*other, Series(2.0, 5, 0.5));
    const QVector<double> grown = { 0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0 };
    EXPECT_EQ(MasterTimes(other->GetID()), grown);
    EXPECT_EQ(MasterTimes(own->GetID()), (QVector<double> { 0.0, 1.0 }));

    QUuid none;
    ASSERT_EQ(other->DeleteData(none, 2, 8, false), ZData::NoError);
    EXPECT_EQ(MasterTimes(other->GetID()), (QVector<double> { 0.0, 0.5 }));
    AppendTimes(*other, { 0.75 });
    EXPECT_EQ(MasterTimes(other->GetID()), (QVector<double> { 0.0, 0.5, 0.75 }));
    EXPECT_EQ(MasterTimes(own->GetID()), (QVector<double> { 0.0, 1.0 }));
}

// Each block reaches the column of its own data set, whatever happened to the columns between two
// blocks: another data set grew, a column was filled again, taken away and brought back, or made anew
// under the same id.
TEST_F(ZIndependentMeasurementTest, EveryBlockReachesTheColumnOfItsDataSetAsColumnsComeAndGo)
{
    using Times = QVector<double>;
    FollowedMeasurement* source = MakeSource();
    const QUuid run = QUuid::createUuid();
    ZDataSet* timed = AddRun(*source, run, 1, { 0.0, 1.0 });
    Register(source);
    const QUuid numberedId = QUuid::createUuid();
    ZDataSet* numbered = source->Add(1, ZDataMeasurement::DataGroupNumbered, numberedId);
    AppendTimes(*numbered, { 0.5 });
    AppendTimes(*timed, { 2.0 });
    AppendTimes(*numbered, { 1.5 });
    AppendTimes(*timed, { 3.0 });
    EXPECT_EQ(MasterTimes(run), (Times { 0.0, 1.0, 2.0, 3.0 }));
    EXPECT_EQ(MasterTimes(numberedId), (Times { 0.5, 1.5 }));

    // A run that came after the master has no column until the master makes one; then it grows.
    const QUuid late = QUuid::createUuid();
    ZDataSet* lateRun = AddRun(*source, late, 2, { 0.0 });
    AppendTimes(*lateRun, { 0.25 });
    EXPECT_EQ(MasterTime().GetDataSet(late), nullptr);
    MasterTime().SuspendUpdates();
    MasterTime().ResumeUpdates();
    ASSERT_EQ(MasterTimes(late), (Times { 0.0, 0.25 }));
    AppendTimes(*lateRun, { 0.75 });
    EXPECT_EQ(MasterTimes(late), (Times { 0.0, 0.25, 0.75 }));

    // An edit fills the column again, without its cache.
    QUuid none;
    ASSERT_EQ(timed->DeleteData(none, 1, 1, false), ZData::NoError);
    EXPECT_EQ(MasterTimes(run), (Times { 0.0, 2.0, 3.0 }));
    AppendTimes(*timed, { 4.0 });
    AppendTimes(*numbered, { 2.5 });
    EXPECT_EQ(MasterTimes(run), (Times { 0.0, 2.0, 3.0, 4.0 }));
    EXPECT_EQ(MasterTimes(numberedId), (Times { 0.5, 1.5, 2.5 }));

    // Deleted for undo and back: the same column goes on.
    ZDataSet* column = MasterTime().GetDataSet(numberedId);
    source->DeleteDataSet(numberedId, true);
    EXPECT_EQ(MasterTime().GetDataSet(numberedId), nullptr);
    AppendTimes(*timed, { 5.0 });
    ASSERT_TRUE(Repository().UndeleteSnapshotDataSet(ZDataMeasurement::DataGroupNumbered, numberedId));
    EXPECT_EQ(MasterTime().GetDataSet(numberedId), column);
    AppendTimes(*source->GetDataSet(numberedId), { 3.5 });
    EXPECT_EQ(MasterTimes(numberedId), (Times { 0.5, 1.5, 2.5, 3.5 }));

    // Deleted for good and made again under the same id: a new column, which holds only its times,
    // however often the memory of the old one is taken again.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        source->DeleteDataSet(numberedId, false);
        ASSERT_EQ(MasterTime().GetDataSet(numberedId), nullptr);
        ZDataSet* again = source->Add(1, ZDataMeasurement::DataGroupNumbered, numberedId);
        AppendTimes(*again, { 10.0 + round });
        AppendTimes(*timed, { 6.0 + round });
        AppendTimes(*again, { 20.0 + round });
        EXPECT_EQ(MasterTimes(numberedId), (Times { 10.0 + round, 20.0 + round }));
    }
    EXPECT_EQ(MasterTimes(run), (Times { 0.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0 }));
}

// A bundle's time source keeps its current data set with the run it follows: moved to another run,
// the blocks of that one reach both its columns, those of the run it left none.
TEST_F(ZIndependentMeasurementTest, AFollowersCurrentDataSetGrowsWithTheRunItFollowsNow)
{
    using Times = QVector<double>;
    FollowedMeasurement* source = MakeSource();
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    ZDataSet* firstRun = AddRun(*source, first, 1, { 0.0, 1.0 });
    ZDataSet* secondRun = AddRun(*source, second, 2, { 0.5 });
    Register(source);
    auto* follower = dynamic_cast<ZTimeMeasurement*>(Repository().CreateBundleIndependentSource(1, nullptr));
    ASSERT_NE(follower, nullptr);
    ZDataToken token = source->GetDataToken();
    token.SetDataSetID(first);
    follower->AddAssociation(token);
    const auto current = [&]() {
        ZDataSet* dataSet = follower->GetDataSet(follower->GetCurrentDataSetId());
        return dataSet ? ReadTimes(*dataSet) : Times();
    };
    const auto own = [&](const QUuid& id) {
        ZDataSet* dataSet = follower->GetDataSet(id);
        return dataSet ? ReadTimes(*dataSet) : Times();
    };
    AppendTimes(*firstRun, { 2.0 });
    AppendTimes(*secondRun, { 1.5 });
    AppendTimes(*firstRun, { 3.0 });
    EXPECT_EQ(own(first), (Times { 0.0, 1.0, 2.0, 3.0 }));
    EXPECT_EQ(current(), own(first));
    EXPECT_EQ(own(second), Times());

    follower->ReassignAssociationDataSet(token, second);
    AppendTimes(*secondRun, { 2.5 });
    AppendTimes(*firstRun, { 4.0 });
    AppendTimes(*secondRun, { 3.5 });
    EXPECT_EQ(own(second), (Times { 0.5, 1.5, 2.5, 3.5 }));
    EXPECT_EQ(current(), own(second));
    EXPECT_EQ(own(first), Times());
    EXPECT_EQ(MasterTimes(first), (Times { 0.0, 1.0, 2.0, 3.0, 4.0 }));
    Repository().DeleteDataSource(follower->GetEUID(), false);
}

TEST_F(ZIndependentMeasurementTest, ATimeFollowerRefusesTheDateTimeMasterAndFollowsItsOwnMaster)
{
    auto* follower = dynamic_cast<ZTimeMeasurement*>(Repository().CreateBundleIndependentSource(1, nullptr));
    ASSERT_NE(follower, nullptr);
    EXPECT_FALSE(follower->IsMaster());
    EXPECT_TRUE(follower->IsHidden());
    follower->AddAssociation(Repository().GetMasterDateTimeToken());
    EXPECT_EQ(follower->CountAssociations(), 0);
    ZDataToken constant = Repository().CreateConstant("g", ZDataValue::MakeSet(9.81), true);
    follower->AddAssociation(constant);
    EXPECT_EQ(follower->CountAssociations(), 0);
    // Tokens of unknown sources are ignored.
    ZDataToken unknown;
    unknown.SetEUID(QUuid::createUuid());
    unknown.SetDataSourceType(1000);
    follower->AddAssociation(unknown);
    EXPECT_EQ(follower->CountAssociations(), 0);
    follower->AttachToMasterIfUnassociated();
    EXPECT_EQ(follower->CountAssociations(), 1);
    // The master itself follows no other time measurement.
    MasterTime().AddAssociation(follower->GetDataToken());
    EXPECT_EQ(MasterTime().CountAssociations(), 0);
}

TEST_F(ZIndependentMeasurementTest, WhileDetachedNewDataChangesNothing)
{
    FollowedMeasurement* source = MakeSource();
    const QUuid run = QUuid::createUuid();
    AddRun(*source, run, 1, { 0.0, 1.0 });
    Register(source);
    ASSERT_EQ(MasterTimes(run), (QVector<double> { 0.0, 1.0 }));
    MasterTime().SetUpdateOption(true);
    EXPECT_TRUE(MasterTime().GetUpdateOption());
    // Every data set but the current one goes, kept for undo on a master.
    EXPECT_EQ(MasterTime().GetDataSet(run), nullptr);
    EXPECT_NE(MasterTime().GetDataSet(ZDataMeasurement::PreviewDataSetId()), nullptr);
    EXPECT_EQ(MasterTime().CountDeletedDataSets(), 1);
    AppendTimes(*source->GetDataSet(run), { 2.0 });
    EXPECT_EQ(MasterTime().GetDataSet(run), nullptr);
    MasterTime().SetUpdateOption(false);
    EXPECT_EQ(MasterTimes(run), (QVector<double> { 0.0, 1.0, 2.0 }));
}

TEST_F(ZIndependentMeasurementTest, HeldBackStartsAndUndeletesQueueInOrderAndRunAtTheFlush)
{
    FollowedMeasurement* source = MakeSource();
    const QUuid run = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    AddRun(*source, run, 1, { 0.0, 0.5 });
    Register(source);
    ZTimeMeasurement& time = MasterTime();
    DataSetNoticeLog log;
    log.Listen(time);
    log.Name(run, "run");
    log.Name(second, "second");
    time.DeleteDataSet(run, true);
    log.Take();

    time.BeginDeferredEvents();
    time.UndeleteDataSet(run);
    AddRun(*source, second, 2, { 1.0 });
    time.StartCollection(second, 1, 2, 1, 0, 0, 0.0, false);
    time.StartCollection(second, 1, 2, 1, 0, 0, 0.0, false);
    // Actions are appended without the duplicate test; nothing happened yet.
    EXPECT_EQ(time.CountPendingEvents(), 3);
    EXPECT_EQ(time.GetDataSet(run), nullptr);
    EXPECT_EQ(time.GetDataSet(second), nullptr);
    time.EndDeferredEvents();
    EXPECT_EQ(log.Take(), (QStringList { "undeleted run", "added second" }));
    EXPECT_EQ(MasterTimes(run), (QVector<double> { 0.0, 0.5 }));
    EXPECT_EQ(MasterTimes(second), QVector<double> { 1.0 });
    EXPECT_EQ(time.GetCollectionDataSet(), time.GetDataSet(second));
    EXPECT_TRUE(time.GetDataSet(second)->IsMonitoring());
    time.StopCollection(10.0);
    EXPECT_EQ(time.GetCollectionDataSet(), nullptr);
    EXPECT_FALSE(time.GetDataSet(second)->IsMonitoring());
}

TEST_F(ZIndependentMeasurementTest, TheLastFollowedDataSetOfARunTakesTheMastersAlong)
{
    FollowedMeasurement* first = MakeSource();
    FollowedMeasurement* second = MakeSource();
    const QUuid run = QUuid::createUuid();
    AddRun(*first, run, 1, { 0.0, 1.0 });
    AddRun(*second, run, 1, { 0.5 });
    Register(first);
    Register(second);
    ASSERT_EQ(MasterTimes(run), (QVector<double> { 0.0, 0.5, 1.0 }));
    // While another source still holds the run, the column keeps its remaining times.
    second->DeleteDataSet(run, true);
    EXPECT_EQ(MasterTimes(run), (QVector<double> { 0.0, 1.0 }));
    first->DeleteDataSet(run, true);
    EXPECT_EQ(MasterTime().GetDataSet(run), nullptr);
    EXPECT_NE(MasterTime().GetDeletedDataSet(run), nullptr);
}

// Sources leaving while the masters are held (a closed analysis takes many at once): the column is
// filled again once, on resuming, with what the remaining source holds.
TEST_F(ZIndependentMeasurementTest, SourcesLeavingWhileHeldRefillTheColumnOnceOnResuming)
{
    FollowedMeasurement* kept = MakeSource();
    FollowedMeasurement* first = MakeSource();
    FollowedMeasurement* second = MakeSource();
    const QUuid run = QUuid::createUuid();
    AddRun(*kept, run, 1, { 0.0, 1.0 });
    AddRun(*first, run, 1, { 0.25 });
    AddRun(*second, run, 1, { 0.5, 0.75 });
    Register(kept);
    Register(first);
    Register(second);
    ASSERT_EQ(MasterTimes(run), (QVector<double> { 0.0, 0.25, 0.5, 0.75, 1.0 }));
    ZDataSet* column = MasterTime().GetDataSet(run);
    ASSERT_NE(column, nullptr);
    ChangeLog changes(*column);
    MasterTime().SuspendUpdates();
    first->DeleteDataSet(run, false);
    second->DeleteDataSet(run, false);
    EXPECT_TRUE(changes.mLines.isEmpty()) << changes.mLines.join(QLatin1Char(',')).toStdString();
    MasterTime().ResumeUpdates();
    EXPECT_EQ(MasterTimes(run), (QVector<double> { 0.0, 1.0 }));
    EXPECT_FALSE(changes.mLines.isEmpty());
}

TEST_F(ZIndependentMeasurementTest, MergedFillsAndUpdatesEqualAPlainSortedMergeAcrossWindowBoundaries)
{
    // Two sources of 150000 interleaved times fill through several blocks.
    FollowedMeasurement* evens = MakeSource();
    FollowedMeasurement* odds = MakeSource();
    FollowedMeasurement* early = MakeSource();
    FollowedMeasurement* low = MakeSource();
    const QUuid run = QUuid::createUuid();
    AddRun(*evens, run, 1, Series(0.0, 150000, 2.0));
    AddRun(*odds, run, 1, Series(1.0, 150000, 2.0));
    AddRun(*early, run, 1, {});
    AddRun(*low, run, 1, {});
    Register(evens);
    Register(odds);
    Register(early);
    Register(low);
    std::set<double> expected;
    for (int i = 0; i < 300000; ++i)
        expected.insert(i);
    const auto check = [&]() {
        const QVector<double> times = MasterTimes(run);
        ASSERT_EQ(size_t(times.size()), expected.size());
        EXPECT_TRUE(std::equal(times.cbegin(), times.cend(), expected.cbegin()));
        EXPECT_TRUE(ReadValues(*MasterTime().GetDataSet(run)) == times);
        // Merges, inserts and appends write the same times on both sides: one storage holds them.
        EXPECT_TRUE(KeepsOneStorage(run));
    };
    check();

    // Updates land inside the cache's window, before it, after it and on a time already there.
    const auto append = [&](FollowedMeasurement* source, double t) {
        AppendTimes(*source->GetDataSet(run), { t });
        expected.insert(t);
    };
    append(odds, 300000.5);
    append(early, 150000.25);
    append(early, 150000.75);
    append(early, 200000.0); // already there
    append(low, 10.5); // before the window the last ones moved it to
    append(evens, 300001.0);
    append(odds, 400000.0);
    check();

    // A source that loses a time is merged again from the time before it.
    ZDataSet* oddRun = odds->GetDataSet(run);
    ASSERT_EQ(oddRun->DeleteValueAt(70000), ZData::NoError);
    expected.erase(140001.0);
    check();
    // Losing its first time empties the column and fills it again from all sources.
    ASSERT_EQ(oddRun->DeleteValueAt(0), ZData::NoError);
    expected.erase(1.0);
    check();
}

TEST_F(ZIndependentMeasurementTest, ASingleSourceThatLosesRowsIsCopiedAgainOverSeveralBlocks)
{
    // Longer than two blocks, so that the copy from a deleted row on writes over rows it keeps.
    FollowedMeasurement* only = MakeSource();
    const QUuid run = QUuid::createUuid();
    QVector<double> times;
    for (int i = 0; i < 250000; ++i)
        times << i + (i % 3) * 0.25;
    AddRun(*only, run, 1, times);
    Register(only);
    ZDataSet* source = only->GetDataSet(run);
    ASSERT_EQ(MasterTimes(run), ReadTimes(*source));

    struct Cut
    {
        uint32_t first;
        uint32_t last;
    };
    // Inside the first block, across a block's end, and the source's last rows.
    const Cut cuts[] = { { 1000, 1099 }, { 99950, 100049 }, { 189700, 249699 } };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(QStringLiteral("%1..%2").arg(cut.first).arg(cut.last).toStdString());
        ChangeLog changes(*MasterTime().GetDataSet(run));
        QUuid none;
        ASSERT_EQ(source->DeleteData(none, cut.first, cut.last, false), ZData::NoError);
        // The column loses the same rows, and says so once, rather than being written again.
        EXPECT_EQ(changes.mLines,
            QStringList {
                QStringLiteral("%1 %2..%3").arg(ZData::ChangeDeleted).arg(cut.first).arg(cut.last) });
        const QVector<double> expected = ReadTimes(*source);
        const QVector<double> master = MasterTimes(run);
        ASSERT_EQ(master.size(), expected.size());
        EXPECT_TRUE(master == expected);
    }
}

TEST_F(ZIndependentMeasurementTest, ASingleSourceThatLosesSeveralRangesAtOnceLosesThemInTheColumnToo)
{
    FollowedMeasurement* only = MakeSource();
    const QUuid run = QUuid::createUuid();
    QVector<double> times;
    for (int i = 0; i < 250000; ++i)
        times << i + (i % 3) * 0.25;
    AddRun(*only, run, 1, times);
    Register(only);
    ZDataSet* source = only->GetDataSet(run);
    const QVector<double> before = ReadTimes(*source);
    ASSERT_EQ(MasterTimes(run), before);

    ChangeLog changes(*MasterTime().GetDataSet(run));
    const ZIndexRanges cuts { { 500, 599 }, { 2000, 2000 }, { 99950, 100049 }, { 249000, 249999 } };
    QUuid id;
    ASSERT_EQ(source->DeleteRanges(id, cuts, true), ZData::NoError);
    // One cut of the column for all of them, said once.
    EXPECT_EQ(changes.mLines,
        QStringList { QStringLiteral("%1 %2..%3").arg(ZData::ChangeDeleted).arg(500).arg(249999) });
    QVector<double> master = MasterTimes(run);
    EXPECT_EQ(master.size(), source->GetCount());
    EXPECT_TRUE(master == ReadTimes(*source));

    // Taken back, the column holds every time again.
    ASSERT_EQ(source->RecoverDeletion(id), ZData::NoError);
    EXPECT_EQ(ReadTimes(*source), before);
    master = MasterTimes(run);
    ASSERT_EQ(master.size(), before.size());
    EXPECT_TRUE(master == before);

    // The column's own deletion, as a graph's delete of excluded rows makes it, and its undo.
    ZDataSet* column = MasterTime().GetDataSet(run);
    ASSERT_TRUE(KeepsOneStorage(run));
    QUuid columnId;
    ASSERT_EQ(column->DeleteRanges(columnId, cuts, true), ZData::NoError);
    EXPECT_EQ(column->GetCount(), source->GetCount() - uint32_t(ZIndexRangeList::TotalCount(cuts)));
    EXPECT_TRUE(ReadValues(*column) == ReadTimes(*column));
    ASSERT_EQ(column->RecoverDeletion(columnId), ZData::NoError);
    EXPECT_TRUE(ReadTimes(*column) == before);
    EXPECT_TRUE(ReadValues(*column) == before);
    EXPECT_TRUE(KeepsOneStorage(run));
}

TEST_F(ZIndependentMeasurementTest, BlocksOfInterleavedTimesMergeIntoALongRunAsAPlainSortedMerge)
{
    // Three sources each late by its own pattern (some times shared), so that every block of one lands
    // among the last times of the others; the run is longer than a cache window.
    const auto timeOf = [](int source, int sample) {
        return sample + double((sample * 7919 + source * 104729) % 1000) * 0.5e-3;
    };
    const auto times = [&](int source, int from, int count) {
        QVector<double> block;
        for (int sample = from; sample < from + count; ++sample)
            block << timeOf(source, sample);
        std::sort(block.begin(), block.end());
        return block;
    };
    constexpr int SourceCount = 3;
    constexpr int FirstSamples = 40000;
    constexpr int BlockSamples = 250;
    const QUuid run = QUuid::createUuid();
    std::vector<FollowedMeasurement*> sources;
    std::set<double> expected;
    for (int source = 0; source < SourceCount; ++source) {
        sources.push_back(MakeSource());
        const QVector<double> first = times(source, 0, FirstSamples);
        AddRun(*sources.back(), run, 1, first);
        expected.insert(first.cbegin(), first.cend());
        Register(sources.back());
    }
    for (int round = 0; round < 8; ++round) {
        for (int source = 0; source < SourceCount; ++source) {
            const QVector<double> block = times(source, FirstSamples + round * BlockSamples, BlockSamples);
            AppendTimes(*sources[size_t(source)]->GetDataSet(run), block);
            expected.insert(block.cbegin(), block.cend());
        }
    }
    const QVector<double> merged = MasterTimes(run);
    ASSERT_EQ(size_t(merged.size()), expected.size());
    EXPECT_TRUE(std::equal(merged.cbegin(), merged.cend(), expected.cbegin()));
}

TEST_F(ZIndependentMeasurementTest, SourcesSharingTheirTimesMergeAsOneUntilTheyPartAcrossBlocks)
{
    // Two sources recorded together share 150000 times, more than a block; a third shares the first
    // 120000 but one of them lies a hair off (within the tolerance) and ends on a time of its own.
    constexpr int Shared = 150000;
    QVector<double> together = Series(0.0, Shared, 1.0);
    QVector<double> shorter = Series(0.0, 120000, 1.0);
    shorter[60000] += 1e-12;
    shorter << 130000.5;
    const QUuid run = QUuid::createUuid();
    const QVector<double> columns[] = { together + QVector<double> { 150000.5 }, together, shorter };
    for (const QVector<double>& column : columns) {
        FollowedMeasurement* source = MakeSource();
        AddRun(*source, run, 1, column);
        Register(source);
    }
    QVector<double> expected = together;
    expected.insert(130001, 130000.5);
    expected << 150000.5;
    const QVector<double> merged = MasterTimes(run);
    ASSERT_EQ(merged.size(), expected.size());
    EXPECT_TRUE(merged == expected);
}

TEST_F(ZIndependentMeasurementTest, SourcesEqualForWholeBlocksMergeAsAPlainSortedMerge)
{
    // Whole blocks (100000 times) shared by every source, a full buffer waiting when the next one
    // comes, sources that end or part at a block's first time, and equal times of other bits. Sources
    // of one length that part only after a block was written, or only at their last time, merge
    // as any others.
    QVector<double> own = Series(0.0, 200000, 1.0);
    own << 200000.5 << Series(200001.0, 50000, 1.0);
    QVector<double> negativeZero = Series(0.0, 120000, 1.0);
    negativeZero[0] = -0.0;
    QVector<double> partsInTheSecondBlock = Series(0.0, 250000, 1.0);
    partsInTheSecondBlock[150000] = 150000.5;
    QVector<double> partsAtTheEnd = Series(0.0, 250000, 1.0);
    partsAtTheEnd.last() = 250000.5;
    const struct
    {
        const char* mName;
        std::vector<QVector<double>> mColumns;
    } cases[] = {
        { "equal over two and a half blocks",
            { Series(0.0, 250000, 1.0), Series(0.0, 250000, 1.0), Series(0.0, 250000, 1.0) } },
        { "one ends at a block's end, one parts at a block's first time",
            { Series(0.0, 250000, 1.0), Series(0.0, 100000, 1.0), own } },
        { "a negative zero", { Series(0.0, 120000, 1.0), negativeZero } },
        { "one length, the last source parting in the second block",
            { Series(0.0, 250000, 1.0), Series(0.0, 250000, 1.0), partsInTheSecondBlock } },
        { "one length, parting at the last time", { Series(0.0, 250000, 1.0), partsAtTheEnd } },
    };
    int32_t number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // A run of its own number: the master follows the first run of each.
        const QUuid run = QUuid::createUuid();
        ++number;
        std::set<double> expected;
        for (const QVector<double>& column : c.mColumns) {
            FollowedMeasurement* source = MakeSource();
            AddRun(*source, run, number, column);
            Register(source);
            expected.insert(column.cbegin(), column.cend());
        }
        const QVector<double> merged = MasterTimes(run);
        ASSERT_EQ(size_t(merged.size()), expected.size());
        EXPECT_TRUE(std::equal(merged.cbegin(), merged.cend(), expected.cbegin()));
        EXPECT_TRUE(ReadValues(*MasterTime().GetDataSet(run)) == merged);
    }
}

// A time column filled from sources kept in number caches (copied as their stored records) holds what
// one filled from sources kept in another kind of cache (copied as their values) holds: the same
// stored bytes, count, committed count and change events, for one source and for sources sharing
// their times, in one block below the size written through the file and over blocks and MiB steps.
TEST_F(ZIndependentMeasurementTest, AColumnCopiedAsStoredRecordsHoldsWhatOneCopiedAsValuesHolds)
{
    const struct
    {
        const char* mName;
        int mSources;
        int mCount;
    } cases[] = {
        { "one source, a few times", 1, 7 },
        { "one source over three blocks", 1, 250000 },
        { "three sources sharing a block and a half", 3, 150001 },
    };
    int32_t number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        QVector<double> times;
        for (int i = 0; i < c.mCount; ++i)
            times << i * 0.001 + (i % 7) * 1e-5;
        struct Filled
        {
            QByteArray mBytes;
            uint32_t mCommitted = 0;
            QStringList mChanges;
        } filled[2];
        for (int asValues = 0; asValues < 2; ++asValues) {
            const QUuid run = QUuid::createUuid();
            ++number;
            for (int s = 0; s < c.mSources; ++s) {
                FollowedMeasurement* source = MakeSource();
                if (asValues)
                    AddFailingRun(*source, run, number, ZData::NoIndex, times);
                else
                    AddRun(*source, run, number, times);
                Register(source);
            }
            ZDataSet* column = MasterTime().GetDataSet(run);
            ASSERT_TRUE(column);
            ChangeLog changes(*column);
            MasterTime().RefillDataSet(column->GetID());
            ASSERT_EQ(MasterTimes(run), times);
            const ZDataSegment* segment = column->FindSegment(0);
            ASSERT_TRUE(segment && column->GetSegmentCount() == 1);
            const auto* cache = dynamic_cast<const ZDataCache*>(segment->GetIndependentStorage());
            ASSERT_TRUE(cache);
            const ZDataCache::RecordView view = cache->ViewRecords();
            filled[asValues] = { QByteArray(reinterpret_cast<const char*>(view.mRecords),
                                     int(view.mCount) * ZDataValue::StoredSize),
                cache->GetCommittedCount(), changes.mLines };
        }
        EXPECT_TRUE(filled[0].mBytes == filled[1].mBytes);
        EXPECT_EQ(filled[0].mBytes.size(), c.mCount * ZDataValue::StoredSize);
        EXPECT_EQ(filled[0].mCommitted, filled[1].mCommitted);
        EXPECT_EQ(filled[0].mChanges, filled[1].mChanges);
    }
}

// A bundle's time source over runs that share their times holds the master's stored column in both
// its data sets instead of writing it again; each reads what it would over a column of its own, also
// once the sources grow. Over sources that part, each is their merge, of its own.
TEST_F(ZIndependentMeasurementTest, AFollowerOverSharedTimesHoldsTheMastersColumnUntilTheSourcesGrow)
{
    const struct
    {
        const char* mName;
        int mCount;
        bool mParting;
    } cases[] = {
        { "a few times", 7, false },
        { "over three blocks", 250001, false },
        { "the last source parting at its last time", 250001, true },
    };
    int32_t number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        const QUuid run = QUuid::createUuid();
        ++number;
        QVector<double> times;
        for (int i = 0; i < c.mCount; ++i)
            times << i * 0.001 + (i % 7) * 1e-5;
        // The last source's last time a little later: the merge holds both.
        const double parting = times.last() + 0.0005;
        QList<FollowedMeasurement*> sources;
        for (int s = 0; s < 3; ++s) {
            FollowedMeasurement* source = MakeSource();
            QVector<double> own = times;
            if (s == 2 && c.mParting)
                own.last() = parting;
            AddRun(*source, run, number, own);
            // Another run of the first source alone holds its times too, which are not the merge.
            if (s == 0 && c.mParting)
                AddRun(*source, QUuid::createUuid(), number + 1000, times);
            sources << Register(source);
        }
        QVector<double> merged = times;
        if (c.mParting)
            merged << parting;
        ASSERT_EQ(MasterTimes(run), merged);
        auto* follower
            = dynamic_cast<ZTimeMeasurement*>(Repository().CreateBundleIndependentSource(1, nullptr));
        ASSERT_NE(follower, nullptr);
        follower->SuspendUpdates();
        for (FollowedMeasurement* source : sources) {
            ZDataToken token = source->GetDataToken();
            token.SetDataSetID(run);
            follower->AddAssociation(token);
        }
        follower->ResumeUpdates();
        QList<ZDataSet*> own;
        follower->GetDataSets(own, ZData::IDataMeasurement::SelectAll);
        ASSERT_EQ(own.size(), 2);
        const auto storage = [](ZDataSet& dataSet) {
            const ZDataSegment* segment = dataSet.FindSegment(0);
            return segment ? segment->GetIndependentStorage() : nullptr;
        };
        ZDataSet& master = *MasterTime().GetDataSet(run);
        for (ZDataSet* dataSet : own) {
            EXPECT_EQ(ReadTimes(*dataSet), merged);
            EXPECT_EQ(ReadValues(*dataSet), merged);
            EXPECT_EQ(storage(*dataSet) == storage(master), !c.mParting);
        }

        QVector<double> later = Series(times.last() + 1.0, 3, 0.5);
        for (FollowedMeasurement* source : sources)
            AppendTimes(*source->GetDataSet(run), later);
        EXPECT_EQ(MasterTimes(run), merged + later);
        for (ZDataSet* dataSet : own) {
            EXPECT_EQ(ReadTimes(*dataSet), merged + later);
            EXPECT_NE(storage(*dataSet), storage(master));
        }
        EXPECT_NE(storage(*own.first()), storage(*own.last()));
        Repository().DeleteDataSource(follower->GetEUID(), false);
    }
}

TEST_F(ZIndependentMeasurementTest, ReadErrorsInAMergeKeepWhatWasWrittenAndLogTheirText)
{
    LogCapture log;
    FollowedMeasurement* failing = MakeSource();
    FollowedMeasurement* odds = MakeSource();
    const QUuid run = QUuid::createUuid();
    AddFailingRun(*failing, run, 1, 100000, Series(0.0, 150000, 2.0));
    AddRun(*odds, run, 1, Series(1.0, 10001, 2.0));
    Register(failing);
    Register(odds);
    EXPECT_EQ(MasterTimes(run).size(), 100000);
    EXPECT_TRUE(
        log.Contains(QStringLiteral("ZIndependentMeasurement::UpdateDataSet: Error loading subsequent block "
                                    "of data into work buffer, error = StorageBufferError(4)")));

    // A source whose first block cannot be read is left out; the others merge.
    FollowedMeasurement* unreadable = MakeSource();
    FollowedMeasurement* readable = MakeSource();
    const QUuid other = QUuid::createUuid();
    AddFailingRun(*unreadable, other, 2, 0, { 0.0, 2.0 });
    AddRun(*readable, other, 2, { 1.0, 3.0 });
    Register(unreadable);
    Register(readable);
    EXPECT_EQ(MasterTimes(other), (QVector<double> { 1.0, 3.0 }));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("ZIndependentMeasurement::FillDataSet: Error loading first block of data "
                                    "into work buffer, error = StorageBufferError(4)")));
}

TEST_F(ZIndependentMeasurementTest, TheSmallestIntervalSetsTheTolerance)
{
    EXPECT_EQ(MasterTime().ComputeMinimumInterval(), 1e-8);
    FollowedMeasurement* fine = MakeSource();
    AddIntervalRun(*fine, QUuid::createUuid(), 1, 1e-9, 3);
    Register(fine);
    EXPECT_EQ(MasterTime().ComputeMinimumInterval(), 1e-9);
    EXPECT_EQ(MasterTime().GetValueTolerance(), 1e-10);
    FollowedMeasurement* explicitTimes = MakeSource();
    AddRun(*explicitTimes, QUuid::createUuid(), 2, { 0.0, 0.3 });
    Register(explicitTimes);
    EXPECT_EQ(MasterTime().ComputeMinimumInterval(), 1e-8);
}

TEST_F(ZIndependentMeasurementTest, TheSavedFormHoldsTheAccuracyChoiceOfAMasterOnly)
{
    QDomDocument document;
    const auto saved = [&](ZIndependentMeasurement& measurement) {
        QDomElement element = document.createElement("DataSource");
        measurement.SaveSourceSettings(element);
        return element;
    };
    ZTimeMeasurement& time = MasterTime();
    time.SetDefaultAccuracy(0.5);
    EXPECT_TRUE(time.IsAccuracyExplicit());
    EXPECT_EQ(saved(time).attribute("UsingGlobalDefaultAccuracy"), "1");
    time.InitDefaults();
    EXPECT_FALSE(time.IsAccuracyExplicit());
    EXPECT_EQ(saved(time).attribute("UsingGlobalDefaultAccuracy"), "0");
    auto* follower = dynamic_cast<ZTimeMeasurement*>(Repository().CreateBundleIndependentSource(1, nullptr));
    EXPECT_TRUE(saved(*follower).attributes().isEmpty());

    struct Case
    {
        const char* text; // null: no attribute
        bool before;
        bool after;
    };
    for (const Case& c : { Case { "TRUE", false, true }, Case { "1", false, true },
             Case { "true", true, false }, Case { "yes", true, false }, Case { nullptr, true, true } }) {
        SCOPED_TRACE(c.text ? c.text : "missing");
        QDomElement element = saved(time);
        if (c.text)
            element.setAttribute("UsingGlobalDefaultAccuracy", c.text);
        else
            element.removeAttribute("UsingGlobalDefaultAccuracy");
        if (c.before)
            time.SetDefaultAccuracy(0.1);
        else
            time.InitDefaults();
        time.LoadSourceSettings(element);
        EXPECT_EQ(time.IsAccuracyExplicit(), c.after);
    }
}
} // namespace
