#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/stats/GatedDataSet.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/stats/TestBundle.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/stats/TwoPassReference.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"
#include "tests/support/data/MarkedStretchDataSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStats.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QDomElement>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using namespace ZData;
using namespace ZDataStatistics;

namespace {
// Hears the statistics of one reader on the test's thread.
class StatsListener : public ZEventHandlerHost
{
public:
    explicit StatsListener(IDataRead& reader)
    {
        reader.StatsChanged.AddHandler(ZTwoArgDelegate(this, &StatsListener::OnStatsChanged));
    }
    void OnStatsChanged(IDataRead&, ZDataStatsEventArgs& args)
    {
        mRecords.push_back(args.mRecord);
        if (mOnEvent)
            mOnEvent();
    }
    bool HasComplete(double count) const
    {
        return !mRecords.empty() && mRecords.back().mComplete
            && mRecords.back().mStatistics.size() == EntryCount
            && mRecords.back().mStatistics[Count].GetValue() == count
            && mRecords.back().mStatistics[NumberOfPoints].IsValid();
    }
    const QList<ZPhysicalQuantity>& Last() const { return mRecords.back().mStatistics; }

    std::vector<ZStatisticsRecord> mRecords;
    std::function<void()> mOnEvent;
};

// Answers the master time token like a repository does.
class MasterTimeServices : public IDataSourceServices
{
public:
    IDataSource* FindDataSource(const QUuid&) override { return nullptr; }
    IDataSource* FindDeletedDataSource(const QUuid&) override { return nullptr; }
    void OnLongNameChanged(ZDataSource&, const QString&, const QString&) override { }
    void OnSymbolNameChanged() override { }
    void RaiseGenericTypeUnitChanged(ZDataSourceGenericTypeUnitChangedArgs&) override { }
    void GetMasterTimeToken(ZDataToken& out) override { out = mMaster; }

    ZDataToken mMaster;
};

ZDataToken MakeToken(const QUuid& source, const QUuid& dataSet = QUuid())
{
    ZDataToken token;
    token.SetEUID(source);
    token.SetDataSetID(dataSet);
    return token;
}

void ExpectMatches(const QList<ZPhysicalQuantity>& stats, const QVector<double>& values, double offset)
{
    ExpectMatchesReference(stats, TwoPass(values, offset), values.size());
}

QVector<ZDataValue> Values(const QVector<double>& numbers, uint32_t flags = 0)
{
    QVector<ZDataValue> values;
    for (double number : numbers)
        values.append(ZDataValue(ZDataValue::StateSet | flags, number));
    return values;
}

ZDataCache* MakeValueCache(const QVector<ZDataValue>& values)
{
    auto* cache = new ZDataCache(false);
    EXPECT_TRUE(cache->Reserve(0));
    if (!values.isEmpty()) {
        EXPECT_EQ(cache->AppendValues(values), NoError);
    }
    return cache;
}

class ZDataStatsTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        mMainQueue.Attach(QThread::currentThread());
    }
    void TearDown() override { IDataSourceServices::Register(nullptr); }

    static std::unique_ptr<ZDataSet> MakeDataSet(const QVector<ZDataValue>& values)
    {
        return std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
            ZDataSet::IndVarTime, MakeCache(Series(0, values.size())), MakeValueCache(values), nullptr);
    }
    static std::unique_ptr<ZDataSet> MakeDataSet(const QVector<double>& values)
    {
        return MakeDataSet(Values(values));
    }

    static bool WaitFor(const std::function<bool()>& condition, int milliseconds = 10000)
    {
        return QTest::qWaitFor(condition, milliseconds);
    }

    WinThreadWithMessageQueue mMainQueue;
};

TEST_F(ZDataStatsTest, FreshStatisticsAreEmptyAndLoadedOnesComplete)
{
    ZDataStats stats;
    ZStatisticsRecord record;
    record.mPercent = 55;
    record.mComplete = true;
    stats.GetStatistics(record);
    ASSERT_EQ(record.mStatistics.size(), int(EntryCount));
    for (const ZPhysicalQuantity& entry : record.mStatistics)
        EXPECT_FALSE(entry.IsValid());
    EXPECT_FALSE(record.mComplete);
    EXPECT_EQ(record.mPercent, 0);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Statistics"));
    stats.Save(element);
    EXPECT_FALSE(element.hasAttributes());
    EXPECT_FALSE(element.hasChildNodes());
    stats.Load(element);
    stats.GetStatistics(record);
    EXPECT_TRUE(record.mComplete);
    EXPECT_EQ(record.mPercent, 100);

    // Without a reader nothing starts, whatever is asked.
    stats.Recalculate(ZDataStats::KindFull, QStringLiteral("loaded"));
    stats.Recalculate(ZDataStats::KindContinue, QString());
    EXPECT_FALSE(stats.HasCalculation());
}

TEST_F(ZDataStatsTest, LargeOffsetAndSmallSpreadMatchTwoPasses)
{
    const double offset = 1e9;
    const QVector<double> values = OffsetData(25000, offset, 1e-3);
    auto dataSet = MakeDataSet(values);
    StatsListener listener(*dataSet);
    ZDataStats stats;
    stats.SetSources(dataSet.get(), 0, nullptr);
    stats.Recalculate(ZDataStats::KindFull, QStringLiteral("y"));
    ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(values.size()); }));
    ExpectMatches(listener.Last(), values, offset);
    ZStatisticsRecord record;
    stats.GetStatistics(record);
    EXPECT_TRUE(record.mComplete);
    EXPECT_EQ(record.mPercent, 100);
    ExpectMatches(record.mStatistics, values, offset);
}

// Blocks arrive while the data set records; each is counted, and while a full recalculation of the
// live data runs, readers keep the last complete statistics.
TEST_F(ZDataStatsTest, LiveGrowingDataMatchTwoPasses)
{
    const double offset = 1e9;
    const QVector<double> values = OffsetData(32000, offset, 1e-3);
    auto dataSet = MakeDataSet(values.mid(0, 2000));
    dataSet->SetCollecting(true);
    StatsListener listener(*dataSet);
    ZDataStats stats;
    stats.SetSources(dataSet.get(), 0, nullptr);
    stats.Recalculate(ZDataStats::KindFull, QStringLiteral("live"));
    ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(2000); }));

    int total = 2000;
    for (int block : { 500, 7000, 12500, 10000 }) {
        const QVector<double> next = values.mid(total, block);
        QVector<ZDataValue> times;
        for (int i = 0; i < block; ++i)
            times.append(ZDataValue::MakeSet(double(total + i)));
        ASSERT_EQ(dataSet->AppendValues(times, Values(next)), NoError);
        total += block;
        ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(total); }));
        ExpectMatches(listener.Last(), values.mid(0, total), offset);
    }

    // A full start of live data: the reset statistics are not shown, the previous complete ones are.
    stats.Recalculate(ZDataStats::KindFullAgain, QString());
    ZStatisticsRecord record;
    stats.GetStatistics(record);
    EXPECT_TRUE(record.mComplete);
    EXPECT_EQ(record.mPercent, 100);
    ExpectMatches(record.mStatistics, values, offset);
    listener.mRecords.clear();
    ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(total); }));
    ExpectMatches(listener.Last(), values, offset);
    dataSet->SetCollecting(false);
}

TEST_F(ZDataStatsTest, CancelAndRestartGiveTheSameResult)
{
    const double offset = 1e9;
    const QVector<double> values = OffsetData(400000, offset, 1e-3);
    auto dataSet = std::make_unique<GatedDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
        ZDataSet::IndVarTime, MakeCache(Series(0, values.size())), MakeValueCache(Values(values)), nullptr);
    StatsListener listener(*dataSet);
    ZDataStats stats;
    stats.SetSources(dataSet.get(), 0, nullptr);

    // Stopped at once, before or during the first pass (which cannot pass its second block before
    // the gate opens): nothing is announced, and appended values do not wake the calculation while
    // the stop holds.
    stats.Recalculate(ZDataStats::KindFull, QStringLiteral("cancel"));
    EXPECT_TRUE(stats.IsInProgress());
    stats.StopCalculation();
    dataSet->Open();
    EXPECT_FALSE(stats.IsInProgress());
    ASSERT_EQ(dataSet->AppendValues({ ZDataValue::MakeSet(1e7) }, { ZDataValue::MakeSet(offset) }), NoError);
    HandOutPostedEvents();
    EXPECT_TRUE(listener.mRecords.empty());

    // Stopped part-way through a pass (a live data set reports every block), then started again.
    dataSet->SetCollecting(true);
    stats.Recalculate(ZDataStats::KindFullAgain, QString());
    ASSERT_TRUE(WaitFor([&] { return !listener.mRecords.empty(); }));
    stats.StopCalculation();
    dataSet->SetCollecting(false);
    HandOutPostedEvents();
    QVector<double> all = values;
    all.append(offset);
    stats.Recalculate(ZDataStats::KindFullAgain, QString());
    ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(all.size()); }, 30000));
    ExpectMatches(listener.Last(), all, offset);
}

TEST_F(ZDataStatsTest, ChangesOfTheValues)
{
    auto dataSet = MakeDataSet(QVector<double> { 1.0, 2.0, 3.0, 4.0 });
    StatsListener listener(*dataSet);
    ZDataStats stats;
    stats.SetSources(dataSet.get(), 0, nullptr);

    // Ignored before anything ran: a preview change and an unknown recalculation kind.
    ZDataChangedEventArgs preview(0, 3, ChangeAttributePreview);
    static_cast<IDataRead&>(*dataSet).DataChanged.Raise(*dataSet, preview);
    stats.Recalculate(2, QStringLiteral("none"));
    EXPECT_FALSE(stats.HasCalculation());

    // Any other change starts the statistics.
    ZDataChangedEventArgs modified(0, 3, ChangeModified);
    static_cast<IDataRead&>(*dataSet).DataChanged.Raise(*dataSet, modified);
    ASSERT_TRUE(stats.HasCalculation());
    ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(4); }));
    EXPECT_DOUBLE_EQ(listener.Last()[Mean].GetValue(), 2.5);
    EXPECT_DOUBLE_EQ(listener.Last()[StandardDeviation].GetValue(), 1.2909944487358056);

    // Appends to a finished, not-live data set are all counted, not only the first.
    ASSERT_EQ(dataSet->AppendValues({ ZDataValue::MakeSet(4.0) }, { ZDataValue::MakeSet(5.0) }), NoError);
    ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(5); }));
    ASSERT_EQ(dataSet->AppendValues({ ZDataValue::MakeSet(5.0) }, { ZDataValue::MakeSet(6.0) }), NoError);
    ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(6); }));
    EXPECT_DOUBLE_EQ(listener.Last()[Mean].GetValue(), 3.5);

    // A completed frame refreshes minimum and maximum at once and announces them complete.
    listener.mRecords.clear();
    static_cast<IDataRead&>(*dataSet).FrameCompleted.Raise(*dataSet);
    ASSERT_EQ(listener.mRecords.size(), 1u);
    EXPECT_TRUE(listener.mRecords.back().mComplete);
    EXPECT_EQ(listener.Last()[Minimum].GetValue(), 1.0);
    EXPECT_EQ(listener.Last()[Maximum].GetValue(), 6.0);

    // Deleting every value announces the empty statistics twice, then recalculates.
    while (dataSet->GetCount() != 0) {
        listener.mRecords.clear();
        ASSERT_EQ(dataSet->DeleteValueAt(dataSet->GetCount() - 1, ZDataSet::EditPolicy::Forced), NoError);
    }
    ASSERT_EQ(listener.mRecords.size(), 2u);
    for (int i : { 0, 1 }) {
        const ZStatisticsRecord& record = listener.mRecords[size_t(i)];
        EXPECT_TRUE(record.mComplete);
        EXPECT_EQ(record.mPercent, 100);
        EXPECT_TRUE(record.mStatistics[Count].IsValid());
        EXPECT_EQ(record.mStatistics[Count].GetValue(), 0.0);
        EXPECT_TRUE(record.mStatistics[NumberOfPoints].IsValid());
        EXPECT_EQ(record.mStatistics[NumberOfPoints].GetValue(), 0.0);
        EXPECT_FALSE(record.mStatistics[Mean].IsValid());
    }
    EXPECT_TRUE(stats.IsInProgress());
    ASSERT_TRUE(WaitFor([&] { return listener.mRecords.size() >= 3 && listener.HasComplete(0); }));
}

// Appends made while the owner's thread stays out of its event loop continue the statistics once it
// is back there; whatever comes between them and that turn (a stop, a full start, the calculation
// gone) leaves the next appends counted.
TEST_F(ZDataStatsTest, AppendsOfOneTurnAreCountedWhenTheEventLoopRuns)
{
    enum class Then { Nothing, Stop, FullStart, DeleteCalculation };
    const struct
    {
        const char* name;
        Then then;
    } cases[] = {
        { "appends alone", Then::Nothing },
        { "then a stop", Then::Stop },
        { "then a full start", Then::FullStart },
        { "then the calculation deleted", Then::DeleteCalculation },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QVector<double> values = OffsetData(1000, 50.0, 0.5);
        auto dataSet = MakeDataSet(values.mid(0, 100));
        StatsListener listener(*dataSet);
        ZDataStats stats;
        stats.SetSources(dataSet.get(), 0, nullptr);
        stats.Recalculate(ZDataStats::KindFull, QStringLiteral("turn"));
        ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(100); }));

        const auto append = [&](int from, int count) {
            QVector<ZDataValue> times;
            for (int i = 0; i < count; ++i)
                times.append(ZDataValue::MakeSet(double(from + i)));
            ASSERT_EQ(dataSet->AppendValues(times, Values(values.mid(from, count))), NoError);
        };
        // Twenty appends without an event between them, like the moves of one stroke.
        for (int from = 100; from < 900; from += 40)
            append(from, 40);
        switch (c.then) {
        case Then::Nothing:
            break;
        case Then::Stop:
            stats.StopCalculation();
            HandOutPostedEvents();
            stats.Recalculate(ZDataStats::KindFull, QStringLiteral("turn"));
            break;
        case Then::FullStart:
            stats.Recalculate(ZDataStats::KindFullAgain, QString());
            break;
        case Then::DeleteCalculation:
            stats.DeleteCalculation();
            HandOutPostedEvents();
            EXPECT_FALSE(stats.HasCalculation());
            stats.Recalculate(ZDataStats::KindFull, QStringLiteral("turn"));
            break;
        }
        ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(900); }));
        ExpectMatches(listener.Last(), values.mid(0, 900), 50.0);

        // An append after that turn still continues.
        append(900, 100);
        ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(1000); }));
        ExpectMatches(listener.Last(), values, 50.0);
    }
}

TEST_F(ZDataStatsTest, MinimumAndMaximumOnRequestSkipValuesWithoutNumber)
{
    QVector<ZDataValue> values = Values({ 3.0, -2.0, 8.0 });
    values.append(ZDataValue(ZDataValue::StateUnset, -50.0));
    values.append(ZDataValue::MakeImaginary(100.0));
    values.append(ZDataValue(ZDataValue::StateSet | AttributeExclusion, 9.5));
    auto dataSet = MakeDataSet(values);
    ZDataStats stats;
    QList<ZPhysicalQuantity> out;
    stats.GetMinMax(out);
    EXPECT_FALSE(out[Minimum].IsValid());
    EXPECT_FALSE(out[Maximum].IsValid());

    stats.SetSources(dataSet.get(), 0, nullptr);
    stats.GetMinMax(out);
    ASSERT_EQ(out.size(), int(EntryCount));
    EXPECT_TRUE(out[Minimum].IsValid());
    EXPECT_EQ(out[Minimum].GetValue(), -2.0);
    EXPECT_EQ(out[Maximum].GetValue(), 9.5); // an excluded value still shows on the axis
}

// The owner goes away mid-pass, with results already queued, and from inside its own announcement.
TEST_F(ZDataStatsTest, DestroyingTheOwnerDuringACalculation)
{
    const QVector<double> values = OffsetData(300000, 5.0, 1.0);
    auto dataSet = MakeDataSet(values);
    dataSet->SetCollecting(true); // progress results after every block
    {
        auto stats = std::make_unique<ZDataStats>();
        stats->SetSources(dataSet.get(), 0, nullptr);
        stats->Recalculate(ZDataStats::KindFull, QStringLiteral("early"));
        stats.reset();
    }
    {
        auto stats = std::make_unique<ZDataStats>();
        stats->SetSources(dataSet.get(), 0, nullptr);
        const quint64 posted = PostCountOfThisThread();
        stats->Recalculate(ZDataStats::KindFull, QStringLiteral("queued"));
        // Results pile up unprocessed.
        ASSERT_TRUE(WaitWithoutEvents([&] { return PostCountOfThisThread() >= posted + 2; }, 10000));
        stats.reset();
        QCoreApplication::processEvents();
    }
    {
        StatsListener listener(*dataSet);
        auto* stats = new ZDataStats();
        listener.mOnEvent = [&] {
            delete stats;
            stats = nullptr;
        };
        stats->SetSources(dataSet.get(), 0, nullptr);
        stats->Recalculate(ZDataStats::KindFull, QStringLiteral("handler"));
        ASSERT_TRUE(WaitFor([&] { return stats == nullptr; }));
        listener.mOnEvent = nullptr;
        HandOutPostedEvents();
        EXPECT_EQ(listener.mRecords.size(), 1u);
    }
    dataSet->SetCollecting(false);
}

// Points count only while they carry the selection flag and the input has an active selection.
TEST_F(ZDataStatsTest, SelectionCountsOnlySelectedPoints)
{
    QVector<ZDataValue> values = Values({ 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0 });
    for (int i : { 1, 2, 3, 6 })
        values[i].AddFlags(AttributeSelection);
    auto dataSet = MakeDataSet(values);
    StatsListener listener(*dataSet);
    TestBundle bundle;
    bundle.mRows = 8;
    bundle.mActiveSelections[0] = true;
    bundle.mUserSelections[0] = 1;
    ZDataStats stats;
    stats.SetSources(dataSet.get(), 0, nullptr);
    stats.SetBundle(&bundle);
    stats.Recalculate(ZDataStats::KindFull, QStringLiteral("selected"));
    ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(4); }));
    EXPECT_EQ(listener.Last()[Minimum].GetValue(), 2.0);
    EXPECT_EQ(listener.Last()[Maximum].GetValue(), 7.0);
    EXPECT_DOUBLE_EQ(listener.Last()[Mean].GetValue(), 4.0);
    EXPECT_EQ(listener.Last()[NumberOfPoints].GetValue(), 8.0);
    EXPECT_TRUE(listener.mRecords.back().mHasUserSelections);

    // A selection that holds no point: only the number of points is known.
    auto unselected = MakeDataSet(QVector<double> { 1.0, 2.0, 3.0 });
    StatsListener unselectedListener(*unselected);
    ZDataStats none;
    none.SetSources(unselected.get(), 0, nullptr);
    none.SetBundle(&bundle);
    none.Recalculate(ZDataStats::KindFull, QStringLiteral("empty selection"));
    ASSERT_TRUE(WaitFor([&] {
        return !unselectedListener.mRecords.empty() && unselectedListener.mRecords.back().mComplete;
    }));
    const QList<ZPhysicalQuantity>& last = unselectedListener.Last();
    for (int entry = 0; entry < NumberOfPoints; ++entry)
        EXPECT_FALSE(last[entry].IsValid()) << entry;
    EXPECT_TRUE(last[NumberOfPoints].IsValid());
    EXPECT_EQ(last[NumberOfPoints].GetValue(), 3.0);

    // Without an active selection every point counts.
    bundle.mActiveSelections[0] = false;
    ZDataChangedEventArgs modified(0, 7, ChangeModified);
    static_cast<IDataRead&>(*dataSet).DataChanged.Raise(*dataSet, modified);
    ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(8); }));
}

// Within a selection the area is summed per selected range and never bridges the gap between two.
TEST_F(ZDataStatsTest, AreaWithinASelectionStaysInsideItsRanges)
{
    QVector<ZDataValue> ys = Values({ 1.0, 1.0, 1.0, 5.0, 5.0, 2.0, 2.0, 2.0 });
    for (int i : { 0, 1, 2, 5, 6, 7 })
        ys[i].AddFlags(AttributeSelection);
    auto y = MakeDataSet(ys);
    auto x = MakeDataSet(QVector<double> { 0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0 });
    StatsListener listener(*y);
    TestBundle bundle;
    bundle.mRows = 8;
    bundle.mActiveSelections[0] = true;
    const QUuid selectionId = QUuid::createUuid();
    bundle.SetRanges(selectionId, { { 0, 2 }, { 5, 7 } });
    const QUuid source = QUuid::createUuid();
    bundle.mTokens[0] = MakeToken(source, y->GetID());

    ZDataStats stats;
    stats.SetSources(y.get(), 0, x.get());
    stats.SetBundle(&bundle);
    // The selection event brings the selection's id.
    ZSelectionEventArgs selected(ZSelection(selectionId, MakeToken(source, y->GetID())));
    bundle.SelectionApplied1.Raise(bundle, selected);
    ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(6); }));
    EXPECT_TRUE(listener.Last()[Area].IsValid());
    EXPECT_DOUBLE_EQ(listener.Last()[Area].GetValue(), 2.0 * 1.0 + 2.0 * 2.0);
    EXPECT_GT(bundle.Queries(), 0);
}

// Which bundle events start the statistics anew: a full start resets what readers see.
TEST_F(ZDataStatsTest, BundleEventsThatRestart)
{
    const QUuid source = QUuid::createUuid();
    const QUuid timeSource = QUuid::createUuid();
    MasterTimeServices services;
    services.mMaster = MakeToken(timeSource);
    IDataSourceServices::Register(&services);

    auto dataSet = MakeDataSet(QVector<double> { 1.0, 2.0, 3.0 });
    StatsListener listener(*dataSet);
    TestBundle bundle;
    bundle.mRows = 3;
    bundle.mTokens[0] = MakeToken(source, dataSet->GetID());
    ZDataStats stats;
    stats.SetSources(dataSet.get(), 0, nullptr);
    stats.SetBundle(&bundle);
    stats.SetBundle(&bundle); // a second subscription is ignored

    const ZSelection own(QUuid::createUuid(), MakeToken(source, dataSet->GetID()));
    const ZSelection otherRun(QUuid::createUuid(), MakeToken(source, QUuid::createUuid()));
    const ZSelection masterTime(QUuid::createUuid(), MakeToken(timeSource));

    struct Case
    {
        const char* name;
        bool selection; // the bundle has a selection
        std::function<void()> raise;
        bool restarts;
    };
    auto dataChanged = [&](int first, int last, int type, int reason, int sourceType) {
        return [&bundle, first, last, type, reason, sourceType] {
            ZBundleDataChangedEventArgs args(first, last, last, type, reason, sourceType);
            bundle.BundleDataChanged.Raise(bundle, args);
        };
    };
    auto selectionEvent
        = [&](ZEvent<IDataBundle&, ZSelectionEventArgs&>& event, const ZSelection& selection) {
              return [&bundle, &event, selection] {
                  ZSelectionEventArgs args(selection);
                  event.Raise(bundle, args);
              };
          };
    const Case cases[] = {
        { "unit changed", false, dataChanged(0, 2, ChangeModified, ReasonUnitChanged, 0), true },
        { "input added", false, dataChanged(1, 2, ChangeAppended, ReasonInputAddedRemoved, 0), true },
        { "input rows deleted", false, dataChanged(1, 2, ChangeDeleted, ReasonUndefined, ChangeDeleted),
            true },
        { "adapter changed", false, dataChanged(1, 2, ChangeModified, ReasonAdapterChanged, 0), true },
        { "user requested", false, dataChanged(1, 2, ChangeModified, ReasonUserRequested, 0), false },
        { "rows from the first", false, dataChanged(0, 2, ChangeAppended, ReasonMeasurementDataChanged, 0),
            true },
        { "selection attribute", false,
            dataChanged(1, 2, ChangeAttributeSelection, ReasonMeasurementDataChanged, 0), true },
        { "appended rows", false, dataChanged(3, 5, ChangeAppended, ReasonMeasurementDataChanged, 0), false },
        { "modified old rows", false, dataChanged(1, 1, ChangeModified, ReasonMeasurementDataChanged, 0),
            true },
        { "any change with a selection", true, dataChanged(3, 5, ChangeAppended, ReasonUserRequested, 0),
            true },
        { "source unit", false,
            [&] {
                ZInputUnitChangedEventArgs args(0, 1, 2);
                bundle.InputSourceUnitChanged.Raise(bundle, args);
            },
            true },
        { "input unit", false,
            [&] {
                ZInputUnitChangedEventArgs args(0, 1, 2);
                bundle.InputUnitChanged.Raise(bundle, args);
            },
            true },
        { "adapter", false,
            [&] {
                ZInputAdapterChangedEventArgs args(0, 1006, ZAdapterSetting(), ZAdapterSetting(1, 1006));
                bundle.InputAdapterChanged.Raise(bundle, args);
            },
            true },
        { "first selection event", true, selectionEvent(bundle.SelectionApplied1, own), true },
        { "first selection event on the master time", true,
            selectionEvent(bundle.SelectionApplied1, masterTime), false },
        { "first selection event without a selection", false, selectionEvent(bundle.SelectionApplied1, own),
            false },
        { "second selection event, own input", true, selectionEvent(bundle.SelectionApplied3, own), true },
        { "second selection event, another run", true, selectionEvent(bundle.SelectionApplied3, otherRun),
            false },
        { "third selection event, own input", false, selectionEvent(bundle.SelectionApplied4, own), true },
        { "third selection event, another run", false, selectionEvent(bundle.SelectionApplied4, otherRun),
            false },
        { "fourth selection event", false, selectionEvent(bundle.SelectionApplied5, otherRun), true },
        { "fourth selection event on the master time", false,
            selectionEvent(bundle.SelectionApplied5, masterTime), false },
        { "selection updated, own input", true,
            [&] {
                ZSelectionUpdatedEventArgs args(own, own);
                bundle.SelectionUpdated.Raise(bundle, args);
            },
            true },
        { "selection updated, another run", true,
            [&] {
                ZSelectionUpdatedEventArgs args(otherRun, otherRun);
                bundle.SelectionUpdated.Raise(bundle, args);
            },
            false },
    };
    stats.Recalculate(ZDataStats::KindFull, QStringLiteral("bundle"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bundle.mActiveSelections[0] = false;
        ASSERT_TRUE(WaitFor([&] { return stats.IsComplete(); }));
        bundle.mActiveSelections[1] = c.selection; // another input's selection: all points still count
        c.raise();
        EXPECT_EQ(!stats.IsComplete(), c.restarts);
        bundle.mActiveSelections[1] = false;
        ASSERT_TRUE(WaitFor([&] { return stats.IsComplete(); }));
        ASSERT_TRUE(listener.HasComplete(3));
    }
}

// A box's statistics over a data set whose reads mark the box's rows as a selection adapter does, its
// times and a bundle that answers the box's ranges; the rows go on growing where the test appends.
class DraggedBox
{
public:
    DraggedBox(const QVector<double>& ys, const QVector<double>& xs, const QUuid& source)
        : mY(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime,
            MakeCache(Series(0, ys.size())), MakeValueCache(Values(ys)), nullptr)
        , mX(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime,
              MakeCache(Series(0, xs.size())), MakeValueCache(Values(xs)), nullptr)
        , mListener(mY)
        , mSelection(QUuid::createUuid(), MakeToken(source, mY.GetID()))
    {
        mBundle.mRows = ys.size();
        mBundle.mActiveSelections[0] = true;
        mBundle.mUserSelections[0] = 1;
        mBundle.mTokens[0] = MakeToken(source, mY.GetID());
        mStats.SetSources(&mY, 0, &mX);
        mStats.SetBundle(&mBundle);
    }
    // The rows marked and the ranges the bundle answers, announced as the box's update is; the rows
    // of y read until the figures of count rows came.
    int64_t Announce(int markFirst, int markLast, const QVector<QPair<int, int>>& ranges, int count)
    {
        const int64_t before = mY.mRowsRead;
        const size_t heard = mListener.mRecords.size();
        mY.Mark(markFirst, markLast);
        mBundle.SetRanges(mSelection.GetSelectionID(), ranges);
        ZSelectionUpdatedEventArgs args(mSelection, mSelection);
        mBundle.SelectionUpdated.Raise(mBundle, args);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return mListener.mRecords.size() > heard && mListener.HasComplete(count); }, 10000))
            << "no figures of " << count << " rows";
        return mY.mRowsRead - before;
    }
    // The rows first to last, as the box's joint selection marks and answers them.
    int64_t Select(int first, int last)
    {
        return Announce(first, last, { { first, last } }, last - first + 1);
    }
    // Rows of both columns appended as a recording appends them, until the statistics saw them all.
    void Append(const QVector<double>& ys, const QVector<double>& xs)
    {
        const int before = int(mY.GetCount());
        QVector<ZDataValue> rows;
        for (int i = 0; i < ys.size(); ++i)
            rows.append(ZDataValue::MakeSet(double(before + i)));
        ASSERT_EQ(mX.AppendValues(rows, Values(xs)), uint32_t(NoError));
        ASSERT_EQ(mY.AppendValues(rows, Values(ys)), uint32_t(NoError));
        mBundle.mRows = before + ys.size();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return !mListener.mRecords.empty() && mListener.mRecords.back().mComplete
                    && mListener.Last()[NumberOfPoints].GetValue() == double(before + ys.size());
            },
            10000));
    }

    MarkedStretchDataSet mY;
    ZDataSet mX;
    StatsListener mListener;
    TestBundle mBundle;
    ZDataStats mStats;
    ZSelection mSelection;
};

// The figures of rows first to last by a plain loop over them, as the read-outs show them.
void ExpectPlainLoop(const QList<ZPhysicalQuantity>& stats, const QVector<double>& ys,
    const QVector<double>& xs, int first, int last)
{
    double sum = 0.0;
    double area = 0.0;
    double low = ys[first];
    double high = ys[first];
    for (int i = first; i <= last; ++i) {
        sum += ys[i];
        low = std::min(low, ys[i]);
        high = std::max(high, ys[i]);
        if (i > first)
            area += (xs[i] - xs[i - 1]) * (ys[i] + ys[i - 1]) / 2;
    }
    const double mean = sum / (last - first + 1);
    double squares = 0.0;
    for (int i = first; i <= last; ++i)
        squares += (ys[i] - mean) * (ys[i] - mean);
    EXPECT_EQ(stats[Count].GetValue(), double(last - first + 1));
    EXPECT_EQ(stats[Minimum].GetValue(), low);
    EXPECT_EQ(stats[Maximum].GetValue(), high);
    EXPECT_NEAR(stats[Mean].GetValue(), mean, 1e-12 * mean);
    EXPECT_NEAR(stats[StandardDeviation].GetValue(), std::sqrt(squares / (last - first)), 1e-9);
    EXPECT_NEAR(stats[Area].GetValue(), area, 1e-9 * area);
}

// The figures of a box that took blocks from its passes before, against those of a box that reads every
// block of the same rows: the same digits.
void ExpectTheDigitsOfAWholePass(const QList<ZPhysicalQuantity>& moved, const QVector<double>& ys,
    const QVector<double>& xs, const QUuid& source, int first, int last)
{
    DraggedBox fresh(ys, xs, source);
    fresh.Select(first, last);
    const QList<ZPhysicalQuantity> whole = fresh.mListener.Last();
    for (int entry : { int(Minimum), int(Maximum), int(Mean), int(StandardDeviation), int(Count), int(Area) })
        EXPECT_EQ(moved[entry].GetValue(), whole[entry].GetValue()) << "entry " << entry;
}

// Values of a long run with a slow wave, a faster ripple and an offset.
void LongRun(int rows, QVector<double>& ys, QVector<double>& xs)
{
    for (int i = 0; i < rows; ++i) {
        xs << 0.05 * i;
        ys << 2.0 + 0.5 * std::sin(i * 0.0137) + 1e-3 * ((i * 7919) % 101);
    }
}

// A box dragged along a long run: the statistics of its new rows, over the same values, take the blocks
// wholly inside it from the pass before and read only those at its edges; the figures have the digits of
// a pass that reads every row, and are those of a plain loop. A changed value is read again, with the
// rows after it: from the start of its block to the end of the box's last block.
TEST_F(ZDataStatsTest, AMovedSelectionReadsOnlyTheBlocksAtItsEdgesAndCountsAsAWholePass)
{
    constexpr int EditedRow = 70000;
    QVector<double> times;
    QVector<double> numbers;
    LongRun(200000, numbers, times);
    MasterTimeServices services;
    services.mMaster = MakeToken(QUuid::createUuid());
    IDataSourceServices::Register(&services);
    const QUuid source = QUuid::createUuid();

    DraggedBox dragged(numbers, times, source);
    EXPECT_EQ(dragged.Select(30000, 129999), 100000) << "the box's first figures read its rows";
    // Moved by a block and a half: the block it reached whole and the two it ends in.
    EXPECT_EQ(dragged.Select(45000, 144999), 30000) << "the moved box read more than its edges";
    ExpectPlainLoop(dragged.mListener.Last(), numbers, times, 45000, 144999);
    ExpectTheDigitsOfAWholePass(dragged.mListener.Last(), numbers, times, source, 45000, 144999);

    // A value inside the blocks kept: its change is read.
    numbers[EditedRow] = 50.0;
    const int64_t before = dragged.mY.mRowsRead;
    ASSERT_EQ(dragged.mY.ReplaceValueAt(
                  EditedRow, ZDataValue::MakeSet(double(EditedRow)), ZDataValue::MakeSet(50.0)),
        uint32_t(NoError));
    ASSERT_TRUE(WaitFor([&] {
        return dragged.mListener.HasComplete(100000) && dragged.mListener.Last()[Maximum].GetValue() == 50.0;
    }));
    EXPECT_EQ(dragged.mY.mRowsRead - before, 149999 - EditedRow + 1);
    ExpectPlainLoop(dragged.mListener.Last(), numbers, times, 45000, 144999);
}

// A pass whose rows were marked by another selection than the one the bundle answered by then (the box
// moved on meanwhile, and the pass is dropped) keeps nothing of what the marks left out: the next pass
// of the box, whose marks and ranges agree, has the figures of its rows.
TEST_F(ZDataStatsTest, ABlockCountedUnderAnotherSelectionThanTheBundlesIsNotTakenLater)
{
    QVector<double> times;
    QVector<double> numbers;
    LongRun(60000, numbers, times);
    MasterTimeServices services;
    services.mMaster = MakeToken(QUuid::createUuid());
    IDataSourceServices::Register(&services);
    const QUuid source = QUuid::createUuid();
    struct Disagreement
    {
        const char* mName;
        int mMarkFirst, mMarkLast;
        QVector<QPair<int, int>> mRanges;
        int mCount;
    };
    const Disagreement cases[] = {
        { "fewer rows marked than the ranges hold", 15000, 39999, { { 10000, 39999 } }, 25000 },
        { "the ranges apart inside a block", 10000, 39999, { { 10000, 14999 }, { 15000, 39999 } }, 30000 },
    };
    for (const Disagreement& disagreement : cases) {
        SCOPED_TRACE(disagreement.mName);
        DraggedBox box(numbers, times, source);
        box.Announce(
            disagreement.mMarkFirst, disagreement.mMarkLast, disagreement.mRanges, disagreement.mCount);
        box.Select(10000, 39999);
        ExpectPlainLoop(box.mListener.Last(), numbers, times, 10000, 39999);
    }
}

// A run that grows: rows appended after a pass are read with the block they end, those recorded while
// the run is live are never taken from a pass before, and every box has the figures of its rows, from
// and to rows inside blocks.
TEST_F(ZDataStatsTest, ABoxOverAGrowingRunHasTheFiguresOfItsRows)
{
    QVector<double> times;
    QVector<double> numbers;
    LongRun(170000, numbers, times);
    MasterTimeServices services;
    services.mMaster = MakeToken(QUuid::createUuid());
    IDataSourceServices::Register(&services);
    const QUuid source = QUuid::createUuid();
    DraggedBox box(numbers.mid(0, 105000), times.mid(0, 105000), source);
    const auto grow
        = [&](int from, int to) { box.Append(numbers.mid(from, to - from), times.mid(from, to - from)); };
    // What a step read, and its figures against a loop and against a pass over every block of its rows.
    const auto step = [&](int first, int last) {
        const int64_t read = box.Select(first, last);
        ExpectPlainLoop(box.mListener.Last(), numbers, times, first, last);
        ExpectTheDigitsOfAWholePass(box.mListener.Last(), numbers.mid(0, int(box.mY.GetCount())),
            times.mid(0, int(box.mY.GetCount())), source, first, last);
        return read;
    };

    {
        SCOPED_TRACE("to the run's end, in a block of its own");
        EXPECT_EQ(step(20000, 104999), 85000);
    }
    grow(105000, 135000);
    {
        SCOPED_TRACE("over the grown end: the block that was the end and those appended");
        EXPECT_EQ(step(30000, 129999), 30000);
    }
    box.mY.SetCollecting(true);
    grow(135000, 165000);
    {
        SCOPED_TRACE("while recording, every block of the box");
        EXPECT_EQ(step(40000, 154999), 120000);
    }
    grow(165000, 170000);
    box.mY.SetCollecting(false);
    {
        SCOPED_TRACE("after the recording, every block once");
        EXPECT_EQ(step(45000, 159999), 120000);
    }
    {
        SCOPED_TRACE("then only those at the box's edges");
        EXPECT_EQ(step(50000, 169999), 10000);
    }
}

TEST_F(ZDataStatsTest, DeletedDataSetAndDeletedBundle)
{
    const QVector<double> values = OffsetData(50000, 10.0, 1.0);
    auto dataSet = MakeDataSet(values);
    StatsListener listener(*dataSet);
    auto bundle = std::make_unique<TestBundle>();
    ZDataStats stats;
    stats.SetSources(dataSet.get(), 0, nullptr);
    stats.SetBundle(bundle.get());
    stats.Recalculate(ZDataStats::KindFull, QStringLiteral("deleted"));

    // The input's data set goes: the worker ends, the calculation stays and starts again on demand.
    ZInputDataSetDeletedEventArgs deleted(0, dataSet->GetID(), dataSet.get(), true);
    bundle->InputDataSetDeleted.Raise(*bundle, deleted);
    EXPECT_TRUE(stats.HasCalculation());
    stats.Recalculate(ZDataStats::KindFullAgain, QString());
    ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(values.size()); }));

    // The bundle goes: the calculation ends and later changes of the values start nothing.
    bundle.reset();
    EXPECT_FALSE(stats.HasCalculation());
    ZDataChangedEventArgs modified(0, 3, ChangeModified);
    static_cast<IDataRead&>(*dataSet).DataChanged.Raise(*dataSet, modified);
    EXPECT_FALSE(stats.HasCalculation());
}

// A live run's rows counted, then what a recording does near its end: its last row written again (a
// calculation's row computed once more), its end cut at a Stop, rows appended. The rows from the start of
// the block the change begins in are read again, those before it not; the figures are those of the
// rows as they stand, against two passes over them.
TEST_F(ZDataStatsTest, AChangeNearTheEndOfALiveRunReadsAgainOnlyFromTheBlockItBeginsIn)
{
    constexpr int Rows = 95000;
    const double offset = 1e6;
    const QVector<double> values = OffsetData(Rows + 1000, offset, 1e-2);
    const struct
    {
        const char* name;
        std::function<void(ZDataSet&, QVector<double>&)> change;
        int64_t read;
    } cases[] = {
        { "the last row written again",
            [&](ZDataSet& run, QVector<double>& kept) {
                kept.last() = offset + 0.5;
                ASSERT_EQ(run.ReplaceValueAt(
                              Rows - 1, ZDataValue::MakeSet(Rows - 1.0), ZDataValue::MakeSet(kept.last())),
                    uint32_t(NoError));
            },
            Rows - 90000 },
        { "the end cut at a Stop",
            [&](ZDataSet& run, QVector<double>& kept) {
                run.SetEndTime(92999.5);
                kept.resize(93000);
            },
            93000 - 90000 },
        { "rows appended",
            [&](ZDataSet& run, QVector<double>& kept) {
                QVector<ZDataValue> times;
                for (int i = Rows; i < Rows + 1000; ++i)
                    times.append(ZDataValue::MakeSet(double(i)));
                kept = values;
                ASSERT_EQ(run.AppendValues(times, Values(values.mid(Rows))), uint32_t(NoError));
            },
            1000 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVector<double> kept = values.mid(0, Rows);
        MarkedStretchDataSet run(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime,
            MakeCache(Series(0, Rows)), MakeValueCache(Values(kept)), nullptr);
        run.SetCollecting(true);
        StatsListener listener(run);
        ZDataStats stats;
        stats.SetSources(&run, 0, nullptr);
        stats.Recalculate(ZDataStats::KindFull, QStringLiteral("live"));
        ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(Rows); }));
        const int64_t before = run.mRowsRead;
        ASSERT_NO_FATAL_FAILURE(c.change(run, kept));
        ASSERT_TRUE(WaitFor([&] {
            return listener.HasComplete(kept.size())
                && listener.Last()[Maximum].GetValue() == TwoPass(kept, offset).mMaximum;
        }));
        EXPECT_EQ(run.mRowsRead - before, c.read);
        ExpectMatches(listener.Last(), kept, offset);
        run.SetCollecting(false);
    }
}

// The end of a run cut at its Stop while a pass started before is reading it (it waits at a block past
// the cut): the pass ends where the rows end, says nothing failed, and the figures are those of the rows
// that stay.
TEST_F(ZDataStatsTest, ARunCutAtItsStopUnderAReadingPassHasTheFiguresOfTheRowsThatStay)
{
    const double offset = 1e3;
    const QVector<double> values = OffsetData(30000, offset, 1.0);
    GatedDataSet run(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime,
        MakeCache(Series(0, values.size())), MakeValueCache(Values(values)), nullptr);
    run.SetCollecting(true);
    StatsListener listener(run);
    const LogCapture log;
    ZDataStats stats;
    stats.SetSources(&run, 0, nullptr);
    stats.Recalculate(ZDataStats::KindFull, QStringLiteral("cut"));
    ASSERT_TRUE(WaitFor([&] { return run.IsReached(); }));
    // Rows from 5000 on go; the pass waits to read those from 10000.
    run.SetEndTime(4999.5);
    ASSERT_EQ(run.GetCount(), 5000u);
    run.Open();
    ASSERT_TRUE(WaitFor([&] { return listener.HasComplete(5000); }));
    ExpectMatches(listener.Last(), values.mid(0, 5000), offset);
    EXPECT_EQ(log.Count(QStringLiteral("failed")), 0) << qPrintable(log.Lines().join(QLatin1Char('\n')));
    run.SetCollecting(false);
}
} // namespace
