/*
 * Drives a harvest, which brings samples a device logged by itself into a new run, in its timed
 * and its untimed form. An event log turns the repository's start and stop events into text, and
 * the test takes the lines after each step so that the next check sees new events alone. Each pass
 * begins a harvest, tries to begin two more, checks the run and its parameters, delivers samples,
 * finishes and delivers once more. A last harvest uses a device with no logging start.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordingFixture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/events/DataCollectionEventArgs.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

namespace {
// Writes the repository's collection events.
class HarvestEventLog : public ZEventHandlerHost
{
public:
    // Handlers are attached here, so events raised before the log is constructed are not in it.
    explicit HarvestEventLog(ZDataRepository& repository)
    {
        repository.DataCollectionStarted.AddHandler(ZTwoArgDelegate(this, &HarvestEventLog::OnStarted));
        repository.DataCollectionStopped.AddHandler(ZTwoArgDelegate(this, &HarvestEventLog::OnStopped));
    }
    // Hands over the lines since the last call and forgets them, so an empty result means that
    // nothing was announced in between.
    QStringList Take()
    {
        const QStringList lines = mLines;
        mLines.clear();
        return lines;
    }

private:
    void Log(const char* event, const ZData::DataCollectionEventArgs& args)
    {
        // The id is turned into the run's number so that a test can write the expected line
        // without knowing the id.
        const uint32_t run = ZDataRepository::GetDataParameterManager()->GetRunNumber(args.mRunId);
        // Each arg fills the lowest marker still open, so the calls must stay in the order of %1
        // to %5. A null id is written as "none" and the number looked up for it is dropped.
        mLines << QStringLiteral("%1 new=%2 old=%3 run=%4 resumed=%5")
                      .arg(QLatin1String(event))
                      .arg(args.mNewMode)
                      .arg(args.mOldMode)
                      .arg(args.mRunId.isNull() ? QStringLiteral("none") : QString::number(run))
                      .arg(args.mResumed);
    }
    void OnStarted(ZData::IRepository&, ZData::DataCollectionEventArgs& args) { Log("event4", args); }
    void OnStopped(ZData::IRepository&, ZData::DataCollectionEventArgs& args) { Log("event5", args); }

    QStringList mLines;
};

using ZDataRepositoryHarvestTest = RecordingTest;

QVariant HarvestRunValue(uint32_t run, BuiltInParameters::BuiltInParameter parameter)
{
    // Starts as a text that converts to an invalid date and an empty map, so a lookup that leaves
    // it untouched fails the checks for a set date or a filled map.
    QVariant value(QStringLiteral("NoFormat"));
    ZDataRepository::GetDataParameterManager()->GetRunParameterValue(
        value, run, BuiltInParameters::BuiltInParameterIds[parameter]);
    return value;
}

// Logged data comes from the devices given: only their sensor measurements record, into a new run
// dated when the first device began logging. The timed form takes the samples through the hardware
// stream; the untimed one leaves its data sets to be written by the harvest itself.
TEST_F(ZDataRepositoryHarvestTest, BothFormsRecordOnlyTheHarvestedDevicesIntoANewRun)
{
    using namespace BuiltInParameters;
    SimulatedSensor& logger = AddSensor(QStringLiteral("A"), 0.5);
    SimulatedSensor& other = AddSensor(QStringLiteral("B"), 0.1);
    const qint64 loggingStartMs = 1700000000000;
    // Only the first sensor gets a logging start; the last harvest below relies on the other
    // having none.
    mSensors.mLoggingStarts.insert(logger.mSensor->Handle(), loggingStartMs);
    HarvestEventLog log(*mRepository);
    const struct
    {
        // Chooses the begin and finish calls, which have to be of the same form within a pass.
        bool mTimed;
        // Samples of the block the stream delivers that land in the run.
        uint32_t mStreamed;
    } forms[] = { { true, 3 }, { false, 0 } };
    uint32_t runNumber = 0;
    for (const auto& form : forms) {
        SCOPED_TRACE(form.mTimed ? "timed" : "untimed");
        ++runNumber;
        const QVector<Korvel::ISensor*> devices { logger.mSensor->Handle() };
        const QString name = QStringLiteral("Run %1").arg(runNumber);
        if (form.mTimed)
            mRepository->BeginHarvest(devices, int32_t(runNumber), name);
        else
            mRepository->BeginHarvestUntimed(devices, int32_t(runNumber), name);
        // Recording goes from mode 0 to 1, announced once. Taking the line here empties the log
        // for the check after the repeated begins.
        EXPECT_EQ(
            log.Take(), QStringList { QStringLiteral("event4 new=1 old=0 run=%1 resumed=0").arg(runNumber) });
        const ZData::CollectionState& state = mRepository->GetCollectionState();
        EXPECT_EQ(state.mCollectionKind, ZData::CollectionState::Harvest);
        EXPECT_EQ(state.mRecordingMode, 1);
        const QUuid runId = RunId(runNumber);
        // Fatal, because the lookups below would say nothing about the new run if its id were
        // null.
        ASSERT_FALSE(runId.isNull());
        EXPECT_EQ(state.mCurrentRunId, runId);

        // A second begin while harvesting changes nothing.
        mRepository->BeginHarvestUntimed(devices, int32_t(runNumber) + 10, name);
        // Both forms are tried in either pass, under a number ten higher (11 in the first pass, 12
        // in the second), so a run begun by mistake would show as an event or as another current
        // id.
        mRepository->BeginHarvest(devices, int32_t(runNumber) + 10, name);
        EXPECT_TRUE(log.Take().isEmpty());
        EXPECT_EQ(mRepository->GetCollectionState().mCurrentRunId, runId);

        // The pointer is kept past the finish, to count the rows again once the run has stopped.
        ZDataSet* run = MirrorOf(logger)->LookupDataSet(runId);
        ASSERT_NE(run, nullptr);
        // The second sensor is connected and announced as well, but it is not among the devices
        // given, so it must have no data set for this run.
        EXPECT_EQ(MirrorOf(other)->LookupDataSet(runId), nullptr);
        EXPECT_EQ(HarvestRunValue(runNumber, RecordingStartParameter).toDateTime(),
            QDateTime::fromMSecsSinceEpoch(loggingStartMs));
        EXPECT_EQ(HarvestRunValue(runNumber, RunStartTimeParameter).toDateTime(),
            QDateTime::fromMSecsSinceEpoch(loggingStartMs));
        // The run records the rate of the harvested device alone.
        EXPECT_EQ(HarvestRunValue(runNumber, SamplingRatesParameter).toMap(),
            (QVariantMap { { logger.mSensor->mFacts.mId.toString(), 0.5 } }));

        // The numbers are pairs of time and value: 1 at 0 s, 2 at 0.5 s and 3 at 1 s. The timed
        // form takes all three rows; the untimed one stays at 0.
        FakeSensorHardware::Deliver(*logger.mMeasurement, { 0.0, 1.0, 0.5, 2.0, 1.0, 3.0 });
        EXPECT_EQ(run->GetCount(), form.mStreamed);

        if (form.mTimed)
            mRepository->FinishHarvest();
        else
            mRepository->FinishHarvestUntimed();
        EXPECT_EQ(
            log.Take(), QStringList { QStringLiteral("event5 new=0 old=1 run=%1 resumed=0").arg(runNumber) });
        // The state is fetched anew after the finish, not read through the reference taken
        // earlier.
        EXPECT_EQ(mRepository->GetCollectionState().mRecordingMode, 0);
        EXPECT_TRUE(mRepository->GetCollectionState().mCurrentRunId.isNull());
        EXPECT_EQ(MirrorOf(logger)->GetCollectionDataSet(), nullptr);
        EXPECT_TRUE(HarvestRunValue(runNumber, RunStopTimeParameter).toDateTime().isValid());
        // Stopped, the data set takes no more from the stream.
        FakeSensorHardware::Deliver(*logger.mMeasurement, { 1.5, 4.0 });
        // Still 3 or 0 rows: the pair at 1.5 s must not have been added.
        EXPECT_EQ(run->GetCount(), form.mStreamed);
    }

    // A first device that logged nothing leaves the run's start undated.
    mRepository->BeginHarvest({ other.mSensor->Handle() }, 3, QStringLiteral("Run 3"));
    // A missing logging start costs the run its date but not its data: the data set is made all
    // the same.
    EXPECT_NE(MirrorOf(other)->LookupDataSet(RunId(3)), nullptr);
    EXPECT_FALSE(HarvestRunValue(3, RecordingStartParameter).toDateTime().isValid());
    // Ends the open harvest without naming its form, so that nothing is recording when the fixture
    // destroys the repository.
    mRepository->FinishAnyCollection();
    EXPECT_EQ(mRepository->GetCollectionState().mRecordingMode, 0);
}
} // namespace
