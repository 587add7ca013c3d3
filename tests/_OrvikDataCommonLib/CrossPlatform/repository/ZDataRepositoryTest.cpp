/*
 * Exercises the data repository as a whole: its single instance and the services it registers, the
 * life of its sources from adding to deletion, its reset, its error reports, its caches, its saved
 * selections and the texts it passes on. Most tests register watched sources, act on the
 * repository and then compare the lines that the fixture's listener collected, which checks order
 * and number of the notices at once. Error reports and delayed deletions arrive through the event
 * loop, so those tests wait with a time limit instead of checking at once. The default texts are
 * shared by the whole process, so the tests that change them use a fixture that restores them.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/LogCapture.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataSetAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZBaseReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStats.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageCacheBase.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IVisitableEntries.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/RepositoryDefaultTexts.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/CalculatorConstants.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/DataModelNames.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDomDocument>
#include <QFile>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>

namespace {
using ZDataRepositoryTest = RepositoryTest;

TEST_F(ZDataRepositoryTest, IsOneInstanceThatRegistersItselfForTheDataModel)
{
    // The fixture's repository already exists here, so this call must leave it in place; a second
    // instance would make the pointer comparisons below fail.
    ZDataRepository::CreateInstance();
    EXPECT_EQ(ZDataRepository::Instance(), mRepository);
    EXPECT_EQ(ZDataRepository::RunControl(), mRepository);
    EXPECT_EQ(ZDataRepository::TrialControl(), mRepository);
    EXPECT_EQ(IDataSourceServices::Current(), mRepository);
    EXPECT_EQ(IDataMeasurementServices::Current(), mRepository);
    EXPECT_EQ(ZBaseReferenceCache::GetServices(), mRepository);
    EXPECT_TRUE(ZSelectionManager::HasInstance());
    EXPECT_EQ(mRepository->GetUnitSystem(), -1);
    // The leading '!' belongs to the built-in name and is part of the comparison.
    EXPECT_EQ(mRepository->GetWellKnownName(ZDataRepository::ClockGroupName), "!Clock");
    EXPECT_EQ(mRepository->GetWellKnownName(ZDataRepository::SpareGroupName), "");
    mRepository->SetCrossRunName("Mean");
    EXPECT_EQ(mRepository->GetWellKnownName(ZDataRepository::CrossRunName), "Mean");

    // From here on mRepository is not used any more. Each registration made for the repository
    // must be cleared along with it, or callers of Current() and GetServices() would get a pointer
    // to a destroyed object.
    ZDataRepository::DestroyInstance();
    EXPECT_EQ(ZDataRepository::Instance(), nullptr);
    EXPECT_EQ(IDataSourceServices::Current(), nullptr);
    EXPECT_EQ(IDataMeasurementServices::Current(), nullptr);
    EXPECT_EQ(ZBaseReferenceCache::GetServices(), nullptr);
    EXPECT_FALSE(ZSelectionManager::HasInstance());
}

TEST_F(ZDataRepositoryTest, RegistersASourceOnceAndFindsItByEUIDWhileLive)
{
    mListener.Listen(*mRepository);
    WatchedMeasurement* source = Register(1007, "calc");
    const QUuid euid = source->GetEUID();
    EXPECT_EQ(mRepository->GetDataSource(euid), source);
    EXPECT_EQ(mRepository->GetDeletedDataSource(euid), nullptr);
    EXPECT_EQ(mRepository->GetDataSource(QUuid()), nullptr);

    // A second source with a live EUID is not taken; the caller keeps it.
    WatchedMeasurement sameEuid(1007, "same", nullptr, euid);
    mRepository->AddDataSource(&sameEuid);
    mRepository->AddDataSource(nullptr);
    // The listener was attached before the first source was added, so this one line shows that
    // neither the duplicate nor the null caused a notice. The duplicate is a local object, which
    // the repository must not come to own.
    EXPECT_EQ(mListener.mLines, QStringList { "added calc" });
    EXPECT_EQ(mRepository->GetDataSource(euid), source);

    // The deleted flag alone moves a source between the two lookups: the EUID is found by exactly
    // one of them at a time, and clearing the flag brings the source back.
    source->SetDeleted(true);
    EXPECT_EQ(mRepository->GetDataSource(euid), nullptr);
    EXPECT_EQ(mRepository->GetDeletedDataSource(euid), source);
    source->SetDeleted(false);

    struct Case
    {
        int32_t type;
        bool dataMeasurement;
        bool measurement;
    };
    // The types sit on both sides of each change: 1006, 1007 and 1008, then 1017 and 1018. A range
    // check that is off by one fails for at least one of them.
    for (const Case& c : { Case { 1000, true, true }, Case { 1006, false, false }, Case { 1007, true, true },
             Case { 1008, false, false }, Case { 1017, true, true }, Case { 1018, false, false } }) {
        SCOPED_TRACE(c.type);
        WatchedMeasurement* kind = Register(c.type, QString::number(c.type));
        // AsDataMeasurement must give back the same object for a type that counts as a measurement
        // and null for the others, so callers have to check its result.
        EXPECT_EQ(mRepository->AsDataMeasurement(kind), c.dataMeasurement ? kind : nullptr);
        EXPECT_EQ(mRepository->HasMeasurement(kind->GetEUID()), c.measurement);
    }
}

TEST_F(ZDataRepositoryTest, ResetRemovesEverySourceAndTheExperimentsListeners)
{
    bool calculationGone = false;
    bool sensorGone = false;
    Register(1000, "sensor", &sensorGone);
    Register(1007, "calc", &calculationGone);
    Register(1018, "cross");
    Register(1002, "time");
    // Listening starts after the registrations, so the lines hold just what Reset announces.
    mListener.Listen(*mRepository);
    mRepository->SetUnitSystem(1);
    ZDataSymbol::ResetAutomaticSequence();
    // The sequence is restarted to learn its first color and then moved on by one more call. After
    // Reset the next color can equal firstColor only if Reset restarted the sequence too.
    const uint32_t firstColor = ZDataSymbol::NextAutomaticColor();
    ZDataSymbol::NextAutomaticColor();

    mRepository->Reset();

    EXPECT_EQ(mRepository->GetUnitSystem(), -1);
    EXPECT_EQ(ZDataSymbol::NextAutomaticColor(), firstColor);
    // Calculations go first, then the data timer before the time master it runs on, the time
    // masters, their followers, and the rest in list order.
    EXPECT_EQ(mListener.mLines,
        (QStringList { "deleted cross gone", "deleted calc gone", "deleted !DataTimer! gone",
            "deleted Time gone", "deleted Date and Time gone", "deleted time gone", "deleted Wavelength gone",
            "deleted Index gone", "deleted sensor gone" }));
    // The notices alone do not show that an object was freed; these flags are set by the sources
    // themselves when they are destroyed.
    EXPECT_TRUE(calculationGone);
    EXPECT_TRUE(sensorGone);
    // The built-in sources come back.
    QList<int32_t> types;
    // This is the order of the list after a reset. None of the four sources registered by the test
    // is left in it.
    for (const ZDataSource* source : mRepository->GetSources())
        types << source->GetDataSourceType();
    EXPECT_EQ(types, (QList<int32_t> { 1012, 1006, 1002, 1002, 1004 }));

    // The added listener belonged to the old experiment; the error listener stays.
    mListener.mLines.clear();
    // If the old listener were still attached, "added next" would come before the error line and
    // the comparison below would fail.
    Register(1007, "next");
    mRepository->ReportStorageError();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mListener.mLines.isEmpty(); }, 5000));
    EXPECT_EQ(mListener.mLines, QStringList { "error 1" });
}

TEST_F(ZDataRepositoryTest, StorageFailuresAreReportedOnceOnTheNextTurnOfTheEventLoop)
{
    mListener.Listen(*mRepository);
    WatchedMeasurement* source = Register(1007, "calc");
    // Two failures with different codes before the event loop runs must lead to one report.
    source->OnStorageFailed(9);
    source->OnStorageFailed(13);
    // Nothing may be reported from inside the failing call; the report has to wait until control
    // is back in the event loop.
    EXPECT_TRUE(mListener.mLines.filter("error").isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mListener.mLines.filter("error").isEmpty(); }, 5000));

    mRepository->ReportStorageError();
    // A later failure of the same collection stays unreported, so the timer does not run again.
    QCoreApplication::processEvents();
    // Two storage failures and one direct report add up to three requests, yet one line is
    // expected.
    EXPECT_EQ(mListener.mLines.filter("error"), QStringList { "error 1" });
}

// Hands a source back to the repository when the source announces a new name.
class RemoveOnRename : public ZEventHandlerHost
{
public:
    RemoveOnRename(ZData::IDataSource& source, ZDataRepository& repository)
        : mRepository(repository)
    {
        // Creating the object is enough to subscribe it; there is no separate call to make.
        source.NameChanged.AddHandler(ZTwoArgDelegate(this, &RemoveOnRename::OnName));
    }

private:
    void OnName(ZData::IDataSource& source, ZData::ZNameChangedEventArgs&)
    {
        // The source is still inside its own SetLongName at this point, so it is queued. Deleting
        // it here would let the rest of the rename run on a destroyed object.
        mRepository.QueueSourceForDeletion(&source);
    }

    ZDataRepository& mRepository;
};

TEST_F(ZDataRepositoryTest, ASourceQueuedForDeletionFromItsOwnHandlerGoesAfterTheCleanupTimer)
{
    bool destroyed = false;
    WatchedMeasurement* source = Register(1007, "calc", &destroyed);
    mListener.Listen(*mRepository);
    // The remover has to exist before the rename, as its handler is what puts the source in the
    // queue.
    RemoveOnRename remover(*source, *mRepository);
    // The rename goes on inside the source after its handlers ran.
    source->SetLongName("renamed");
    // The three checks pin the state in between: the object still exists, the repository no longer
    // finds it by EUID, and the rename has been completed on it.
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(mRepository->GetDataSource(source->GetEUID()), nullptr);
    EXPECT_EQ(source->GetLongName(), "renamed");
    ASSERT_TRUE(QTest::qWaitFor([&] { return destroyed; }, 5000));
    // It left the list at once, so it is not announced as deleted.
    EXPECT_TRUE(mListener.mLines.isEmpty());

    // A source of no list is not queued.
    WatchedMeasurement stranger(1007, "stranger");
    // The stranger lives on the stack and belongs to the test, so deleting it later would be an
    // error; a source that is not in the repository's list has to be ignored, and so does null.
    mRepository->QueueSourceForDeletion(&stranger);
    mRepository->QueueSourceForDeletion(nullptr);
}

TEST_F(ZDataRepositoryTest, InitialReserveCountFollowsTheSamplePeriod)
{
    struct Case
    {
        double period;
        bool burst;
        int32_t count;
    };
    // The count is a recording time divided by the period, and that time shrinks as sampling gets
    // faster: 0.02 gives 120 s / 0.02 = 6000, 0.004 gives 60 s / 0.004 = 15000, 0.0005 gives 30 s
    // / 0.0005 = 60000 and 0.0001 gives 15 s / 0.0001 = 150000. The count stops at 1000000. Zero,
    // negative and NaN periods, which allow no division, give 1000. A burst at 0.02 reserves 30 s
    // / 0.02 = 1500.
    const Case cases[] = {
        { 0.02, false, 6000 },
        { 1.0, false, 120 },
        { 0.004, false, 15000 },
        { 0.01, false, 6000 },
        { 0.0005, false, 60000 },
        { 0.0001, false, 150000 },
        { 1e-9, false, 1000000 },
        { 0.0, false, 1000 },
        { -1.0, false, 1000 },
        { std::numeric_limits<double>::quiet_NaN(), false, 1000 },
        { 0.02, true, 1500 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        // The count goes through the repository's current recording mode, whereas the static
        // function below takes the mode as an argument, so manual mode can be checked without
        // switching the repository.
        EXPECT_EQ(mRepository->GetInitialReserveCount(c.period, c.burst), c.count);
        // Manual sampling keeps a few values whatever the period.
        EXPECT_EQ(
            ZDataRepository::InitialReserveCountFor(ZDataRepository::ManualRecordingMode, c.period, c.burst),
            10);
    }
}

TEST_F(ZDataRepositoryTest, CreatesTextAndNumberCachesOnly)
{
    struct Case
    {
        int32_t kind;
        int storageType;
        bool text;
    };
    for (const Case& c :
        { Case { -1, IDataStorage::NumberCache, true }, Case { 1, IDataStorage::NumberCache, false } }) {
        SCOPED_TRACE(c.kind);
        // The caller owns the cache that comes back, hence the unique_ptr.
        std::unique_ptr<IDataStorage> cache(mRepository->CreateCache(c.kind, 10, 1e-9, false, true));
        ASSERT_NE(cache, nullptr);
        EXPECT_EQ(cache->IsText(), c.text);
        EXPECT_EQ(cache->GetEpsilon(), 1e-9);
        // The last argument of CreateCache comes back as this flag. It is read through
        // ZStorageCacheBase, so the cast relies on both kinds of cache deriving from that class.
        EXPECT_TRUE(static_cast<ZStorageCacheBase*>(cache.get())->GetDeleteOnClose());
    }
    // A kind other than -1 and 1 gives null and not a default cache, so callers must check the
    // result.
    for (int32_t kind : { 0, 2, 7 })
        EXPECT_EQ(mRepository->CreateCache(kind, 10, 1e-9, false, false), nullptr);
    // An interval cache has a function of its own, which takes the interval and no kind.
    std::unique_ptr<IDataStorage> interval(ZDataRepository::CreateIntervalCache(0.5));
    EXPECT_EQ(interval->GetStorageType(), IDataStorage::IntervalCache);
    EXPECT_EQ(interval->GetInterval(), 0.5);
}

TEST_F(ZDataRepositoryTest, TheSelectionElementIsTheSelectionManagersOwn)
{
    const QString scope = QStringLiteral("{5c000000-0000-4000-8000-000000000002}");
    const QString set = QStringLiteral("{5c000000-0000-4000-8000-000000000003}");
    QDomDocument document;
    // %1 is the scope's id and goes into all three places that refer to it; %2 is the set's id.
    // The attribute Other and the element Unknown are there to be dropped on saving.
    document.setContent(
        QStringLiteral("<DataRepository><SelectionManager SelectionScopeID=\"%1\" Other=\"1\">"
                       "<SelectionScope SelectionScopeID=\"%1\"/><Unknown A=\"x\"/>"
                       "<SelectionSet SelectionSetID=\"%2\" SelectionScopeID=\"%1\"/>"
                       "</SelectionManager></DataRepository>")
            .arg(scope, set));
    QDomElement section = document.documentElement();
    mRepository->Load(section);
    EXPECT_TRUE(ZSelectionManager::Instance().HasScope(QUuid(scope)));
    EXPECT_NE(ZSelectionManager::Instance().FindSet(QUuid(set)), nullptr);

    // Each call saves into a new document, so nothing of an earlier save can show up in a later
    // one. The element returned holds a reference to its node and stays usable after the local
    // document is gone.
    const auto savedSelections = [this] {
        QDomDocument saved;
        QDomElement written = saved.createElement(QStringLiteral("DataRepository"));
        saved.appendChild(written);
        mRepository->Save(written);
        return written.firstChildElement(ZDataRepository::SelectionManagerElement);
    };
    const QDomElement selections = savedSelections();
    EXPECT_EQ(selections.attribute("SelectionScopeID"), scope);
    // The set has to come out exactly once after being loaded, neither lost nor written twice.
    EXPECT_EQ(selections.elementsByTagName(QStringLiteral("SelectionSet")).size(), 1);
    // What the manager does not know of is not kept.
    EXPECT_FALSE(selections.hasAttribute("Other"));
    EXPECT_TRUE(selections.firstChildElement("Unknown").isNull());

    // A new experiment has no selections; the scopes of the displays stay.
    mRepository->Reset();
    EXPECT_EQ(savedSelections().elementsByTagName(QStringLiteral("SelectionSet")).size(), 0);
}

TEST_F(ZDataRepositoryTest, VisitsEveryEntryWithTheTwoValues)
{
    class Entries : public ZData::IVisitableEntries
    {
    public:
        int32_t GetEntryCount() override { return 3; }
        void VisitEntry(int32_t index, int32_t first, int32_t second) override
        {
            mVisits << QStringLiteral("%1:%2:%3").arg(index).arg(first).arg(second);
        }
        QStringList mVisits;
    } entries;
    // False comes back after a full pass just as it does for null below, so the result does not
    // tell a caller whether anything was visited.
    EXPECT_FALSE(mRepository->VisitEntries(&entries, 4, 5));
    // The indexes run upwards from 0 to the entry count less one, and both values reach each entry
    // unchanged and in the same order.
    EXPECT_EQ(entries.mVisits, (QStringList { "0:4:5", "1:4:5", "2:4:5" }));
    EXPECT_FALSE(mRepository->VisitEntries(nullptr, 0, 0));
}

TEST_F(ZDataRepositoryTest, ReferenceColumnsReadTheLastValueOfARunDataSet)
{
    WatchedMeasurement* measurement = Register(1007, "calc");
    ZDataSet* run = measurement->Add(1);
    ASSERT_NE(run, nullptr);
    // The second argument is the one read back as the run's last value: 2.5, not 0.0.
    ASSERT_EQ(run->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(2.5)), ZData::NoError);
    ZDataValue value;
    EXPECT_EQ(mRepository->GetLastValueOfRun(measurement->GetEUID(), run->GetID(), value), ZData::NoError);
    EXPECT_EQ(value.GetValue(), 2.5);
    // An unknown run of a known measurement and a known run of an unknown measurement give the
    // same code, so a caller cannot tell the two apart by it.
    EXPECT_EQ(mRepository->GetLastValueOfRun(measurement->GetEUID(), QUuid::createUuid(), value),
        IReferenceCacheServices::NoDataSetForRun);
    EXPECT_EQ(mRepository->GetLastValueOfRun(QUuid::createUuid(), run->GetID(), value),
        IReferenceCacheServices::NoDataSetForRun);
}

// A run summary's row per run (peak of each run against its height, say) while the newest run still
// records and has no value yet: the rows read as the runs' values with that run's unset, the statistics
// count the runs that have one without a failed read, and a later pass counts the newest too.
TEST_F(ZDataRepositoryTest, ARowPerRunReadsARunWithoutItsValueYetAsUnsetAndItsStatisticsCountTheRest)
{
    // A source that holds a single value per run and takes part in collection, which is the kind
    // that a summary row per run is built from.
    class PeakPerRun : public WatchedMeasurement
    {
    public:
        PeakPerRun()
            : WatchedMeasurement(1007, QStringLiteral("peak"))
        {
        }
        bool IsOneValuePerRun() const override { return true; }
        bool TakesPartInCollection() const override { return true; }
    };
    WinThreadWithMessageQueue mainQueue;
    mainQueue.Attach(QThread::currentThread());
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    ASSERT_NE(manager, nullptr);
    mRepository->CreateTrial(1, QStringLiteral("Trial 1"));
    mRepository->SetCurrentTrial(1);
    // The repository takes over the sources it accepts, so the test allocates this one with new
    // and does not delete it.
    auto* peak = new PeakPerRun;
    mRepository->AddDataSource(peak);
    // The largest peak belongs to run 2 and the smallest to run 3. When the third value arrives,
    // the maximum stays 4.0 while the mean drops from 6.5 / 2 = 3.25 to 8 / 3, so the mean shows
    // whether the newest run was counted.
    const QVector<double> peaks { 2.5, 4.0, 1.5 };
    QList<ZDataSet*> runs;
    for (int run = 1; run <= peaks.size(); ++run) {
        mRepository->CreateParameterRun(0, run, QStringLiteral("Run %1").arg(run));
        // Run numbers start at 1 and list positions at 0. The data set gets the id of the run's
        // row in the parameter manager, which ties the value to its row.
        runs << peak->Add(run, 1, manager->GetRunRowId(uint32_t(run)));
        ASSERT_NE(runs.last(), nullptr);
    }
    // The newest run's value comes at its end.
    for (int run = 0; run + 1 < peaks.size(); ++run)
        ASSERT_EQ(runs[run]->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(peaks[run])),
            ZData::NoError);
    // The same id is used to create the data set, to look it up and later to refill it.
    QUuid id = ZDataMeasurement::DataParameterDataSetId();
    peak->CreateDataParameterDataSet(ZDataMeasurement::DataGroupRunControlParameter, 1, id);
    ZDataSet* perRun = peak->LookupDataSet(id);
    ASSERT_NE(perRun, nullptr);
    // There are three rows although run 3 has no value yet: the runs determine the number of rows,
    // not the values.
    ASSERT_EQ(perRun->GetCount(), uint32_t(peaks.size()));

    // The first valued runs must have their peak and the rest must be unset. An ASSERT in here
    // leaves just the lambda, so the test itself goes on after such a failure.
    const auto expectRows = [&](int valued) {
        QVector<ZDataValue> rows;
        uint32_t count = perRun->GetCount();
        ASSERT_EQ(perRun->GetValues(0, count, rows), ZData::NoError);
        ASSERT_EQ(rows.size(), peaks.size());
        // A table shows the rows' texts: the newest run's cell empty until it has its value.
        QVector<ZTextValue> texts;
        count = perRun->GetCount();
        ASSERT_EQ(perRun->GetDisplayValues(0, count, texts), ZData::NoError);
        ASSERT_EQ(texts.size(), peaks.size());
        for (int run = 0; run < peaks.size(); ++run) {
            SCOPED_TRACE(run + 1);
            if (run < valued) {
                EXPECT_EQ(rows[run].GetValue(), peaks[run]);
                EXPECT_FALSE(texts[run].GetText().isEmpty());
            } else {
                EXPECT_TRUE(rows[run].IsUnset());
                EXPECT_TRUE(texts[run].GetText().isEmpty());
            }
        }
    };
    // The statistics against a plain loop over the runs that have a value.
    const auto expectCounted = [&](ZDataStats& stats, int valued) {
        double sum = 0.0;
        // The starting value lies far below each peak, so the first run replaces it.
        double largest = -1e300;
        for (int run = 0; run < valued; ++run) {
            sum += peaks[run];
            largest = std::max(largest, peaks[run]);
        }
        ZStatisticsRecord record;
        // The statistics may arrive later, so they are read again until they fit. Waiting for the
        // expected count matters in the second round, where a complete record with the old count
        // of 2 may still be the one returned.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                stats.GetStatistics(record);
                return record.mComplete && record.mStatistics[ZDataStatistics::Count].IsUsable()
                    && record.mStatistics[ZDataStatistics::Count].GetValue() == valued;
            },
            10000))
            << "counted " << record.mStatistics[ZDataStatistics::Count].GetValue() << " of " << valued;
        EXPECT_DOUBLE_EQ(record.mStatistics[ZDataStatistics::Mean].GetValue(), sum / valued);
        EXPECT_DOUBLE_EQ(record.mStatistics[ZDataStatistics::Maximum].GetValue(), largest);
    };

    // The capture spans both rounds, so a failed read in either of them is found by the last check
    // of the test.
    LogCapture log;
    {
        SCOPED_TRACE("the newest run still recording");
        expectRows(2);
        // Read as a graph's input reads it, through the adapter that relays the data set's notices.
        ZDataSetAdapter input(perRun);
        // Declared after the adapter, so it is destroyed first and its source outlives it.
        ZDataStats stats;
        stats.SetSources(&input, 0, nullptr);
        // This is the one explicit recalculation. The second round does not ask again, so the new
        // count must come from the data set's notices.
        stats.Recalculate(ZDataStats::KindFull, QStringLiteral("peak"));
        expectCounted(stats, 2);

        // Its value written at its end, and the row per run written again, as a calculation does
        // when it has computed a run.
        SCOPED_TRACE("its value written at its end");
        // The value goes into the run's own data set first. The refill below then writes the row
        // per run from it; in the other order row 3 would be written while its run is still
        // without a value.
        ASSERT_EQ(runs.last()->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(peaks.last())),
            ZData::NoError);
        peak->RefillDataSet(id);
        // The same data set object is read again: the refill must update it in place, as perRun
        // and the adapter still point to it.
        expectRows(3);
        expectCounted(stats, 3);
    }
    EXPECT_FALSE(log.Contains(QStringLiteral("failed"))) << qPrintable(log.Lines().join('\n'));
}

TEST_F(ZDataRepositoryTest, SensorMeasurementsNamedLikeARenamedSourceShowTheirChannel)
{
    // Stores the flag that the repository sets, so that the test can read directly whether a
    // sensor measurement shows its channel.
    class SensorLike : public WatchedMeasurement
    {
    public:
        explicit SensorLike(const QString& name)
            : WatchedMeasurement(1000, name)
        {
        }
        bool GetShowChannelIDName() const override { return mShow; }
        void SetShowChannelIDName(bool show) override { mShow = show; }
        bool mShow = false;
    };
    auto* first = new SensorLike("Temperature");
    auto* second = new SensorLike("Temperature");
    auto* other = new SensorLike("Pressure");
    for (SensorLike* sensor : { first, second, other })
        mRepository->AddDataSource(sensor);
    // It starts with the name of two of the sensor measurements, and each rename below changes who
    // shares a name with whom.
    WatchedMeasurement* calculation = Register(1007, "Temperature");

    // Both the old and the new name are looked at. Temperature is still borne by first and second,
    // and Pressure is now borne by other and the calculation, so all three show their channel.
    calculation->SetLongName("Pressure");
    EXPECT_TRUE(first->mShow);
    EXPECT_TRUE(second->mShow);
    EXPECT_TRUE(other->mShow);

    // A deleted source no longer counts for a shared name. After the rename back, other is alone
    // with Pressure and its flag is cleared, while first shares Temperature with the calculation
    // and keeps its flag.
    second->SetDeleted(true);
    calculation->SetLongName("Temperature");
    EXPECT_FALSE(other->mShow);
    EXPECT_TRUE(first->mShow);
}
// Keeps the default texts that the repository passes on, and gives them back after each test.
class RepositoryTextsTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        // The base sets up first, and the texts are then saved as the test finds them, before its
        // body can change one.
        RepositoryTest::SetUp();
        for (QString* text : Texts())
            mSaved << *text;
    }
    void TearDown() override
    {
        // Texts are restored in the order in which they were saved, since takeFirst hands them
        // back from the front. Without this the new texts would carry over into later tests of the
        // same process.
        for (QString* text : Texts())
            *text = mSaved.takeFirst();
        RepositoryTest::TearDown();
    }
    // In the order of the eleven setters.
    static QVector<QString*> Texts()
    {
        // The time setters are not in numeric order here: the one numbered 2 writes index 1, then
        // 4 writes 3, 3 writes 2 and 1 writes 0. The list of setters in the test below has to keep
        // to the same order.
        return { &DataModelNames::AutoRunName, &CalculationPlaceholderNames::UserEnteredRunName,
            &DataModelNames::TimeMeasurementNames[1], &DataModelNames::TimeMeasurementNames[3],
            &DataModelNames::TimeMeasurementNames[2], &DataModelNames::TimeMeasurementNames[0],
            &DataModelNames::TimeSymbolName, &DataModelNames::FrequencyMeasurementName,
            &CalculationPlaceholderNames::CalculationModelName,
            &CalculationPlaceholderNames::CalculationSetName, &CalculationPlaceholderNames::ModelRangeName };
    }

    QStringList mSaved;
};

TEST_F(RepositoryTextsTest, EachSetterPassesItsTextOnToTheTextItReplaces)
{
    // The calls go through the interface, so the pointers to its members reach the repository's
    // overrides.
    ZData::IRepository& repository = *mRepository;
    using Setter = void (ZData::IRepository::*)(const QString&);
    const Setter setters[] = { &ZData::IRepository::SetTimeAutoText,
        &ZData::IRepository::SetUserEnteredRunNameText, &ZData::IRepository::SetTimeText2,
        &ZData::IRepository::SetTimeText4, &ZData::IRepository::SetTimeText3,
        &ZData::IRepository::SetTimeText1, &ZData::IRepository::SetTimeSymbolText,
        &ZData::IRepository::SetFrequencyText, &ZData::IRepository::SetModelText,
        &ZData::IRepository::SetSetText, &ZData::IRepository::SetRangeText };
    const QVector<QString*> texts = Texts();
    // Setters and texts are paired by position, so unequal lengths would read past the end of one
    // of the lists.
    ASSERT_EQ(texts.size(), int(std::size(setters)));
    for (int i = 0; i < texts.size(); ++i) {
        const QString text = QStringLiteral("text %1").arg(i);
        (repository.*setters[i])(text);
        // The texts set earlier are checked again after each setter, so one that also overwrites
        // an earlier text is caught. After i = 2, for example, the first three must read "text 0",
        // "text 1" and "text 2".
        for (int j = 0; j <= i; ++j)
            EXPECT_EQ(*texts[j], QStringLiteral("text %1").arg(j)) << "setter " << i << ", text " << j;
    }
}

// The preview run of a new experiment and a run started without a name carry the texts given.
TEST_F(RepositoryTextsTest, RunsAreNamedWithTheTextsGiven)
{
    mRepository->SetTimeAutoText(QStringLiteral("Automatisch"));
    mRepository->SetUserEnteredRunNameText(QStringLiteral("Messung %1"));
    // The reset makes the preview run anew, so the texts must be set before it for that run to
    // carry them.
    mRepository->Reset();
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    QVariant name;
    ASSERT_EQ(manager->GetRunParameterValue(
                  name, ZTimeMeasurement::PreviewRunNumber, BuiltInParameterIds[RunNameParameter]),
        0);
    EXPECT_EQ(name.toString(), QStringLiteral("Automatisch"));

    // This is run 3, started without a name: its number takes the place of %1, which gives
    // "Messung 3". The next run brings its own name, and the pattern must leave that alone.
    mRepository->BeginCollection(1, 3, QString(), 1);
    mRepository->FinishCollection();
    ASSERT_EQ(manager->GetRunParameterValue(name, 3, BuiltInParameterIds[RunNameParameter]), 0);
    EXPECT_EQ(name.toString(), QStringLiteral("Messung 3"));
    mRepository->BeginCollection(1, 4, QStringLiteral("Mine"), 1);
    mRepository->FinishCollection();
    ASSERT_EQ(manager->GetRunParameterValue(name, 4, BuiltInParameterIds[RunNameParameter]), 0);
    EXPECT_EQ(name.toString(), QStringLiteral("Mine"));
}

// The start-up's one call gives all eleven their language's texts: those of the table exist in the
// shipped English one, and the time and frequency names are the catalog's.
TEST_F(RepositoryTextsTest, StartUpGivesTheElevenTextsFromTheTextTableAndTheCatalog)
{
    // The path depends on the environment variable VELMARIN_SOURCE_DIR. Without it the file is not
    // found there, and the check on opening it stops the test.
    QFile file(
        qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources/Strings/Velmarin_enu.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    ASSERT_TRUE(ZResourceManager::LoadStrings(file));
    QList<int> asked;
    // The lookup function notes each id it is asked for, which shows how many texts come from the
    // table and lets each id be checked for existence.
    SetRepositoryDefaultTexts(*mRepository, [&asked](int id) {
        asked << id;
        return ZResourceManager::GetString(id);
    });
    // Five texts come from the table. The other six, the four time names, the time symbol and the
    // frequency name, are taken from the catalog, which makes eleven.
    EXPECT_EQ(asked.size(), 5);
    for (int id : asked)
        EXPECT_TRUE(ZResourceManager::HasString(id)) << id;
    EXPECT_EQ(DataModelNames::AutoRunName, QStringLiteral("Auto"));
    // The table's text must still contain its %1, or the run number could not be filled in.
    EXPECT_EQ(CalculationPlaceholderNames::UserEnteredRunName.arg(2), QStringLiteral("Run 2"));
    EXPECT_EQ(CalculationPlaceholderNames::CalculationModelName, QStringLiteral("Model"));
    const ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    // All the time names get the same catalog text, although each has a setter of its own.
    for (const QString& time : DataModelNames::TimeMeasurementNames)
        EXPECT_EQ(time, catalog.TranslateMeasurementString(QStringLiteral("Time")));
    EXPECT_EQ(DataModelNames::TimeSymbolName, catalog.TranslateSymbolString(QStringLiteral("t")));
    EXPECT_EQ(DataModelNames::FrequencyMeasurementName,
        catalog.TranslateMeasurementString(QStringLiteral("Frequency")));
    // Built-in placeholder texts such as "!Clock" start with '!', so a text that start-up did not
    // replace would be noticed here.
    for (QString* text : Texts())
        EXPECT_FALSE(text->startsWith('!')) << text->toStdString();
}

} // namespace
