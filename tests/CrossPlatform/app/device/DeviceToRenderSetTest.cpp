/*
 * Records two runs from a simulated interface and checks how a ZRenderSet follows them. Record
 * starts a run, steps the test clock while polling the hub, and stops the controller, so no real
 * time has to pass. The render set takes its input from the probe's data source and reports to a
 * test plot area. The test joins that area's batch entries with the renderer counts into one log
 * and compares the whole of it.
 */
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/hardware/UniversalProbe.h"
#include "tests/support/plot/TestPlotArea.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <cstdio>

namespace {
constexpr int FollowedProbe = 3006;
constexpr qint64 FollowedRecordMs = 500;
constexpr double FollowedRateHz = 10.0;

// A render set showing the latest run of a voltage probe while the controller records two runs from a
// simulated universal interface on the test clock.
class DeviceToRenderSetTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so code added below needs
        // this check.
        if (HasFatalFailure())
            return;
    }
    void TearDown() override
    {
        // The render set goes before the base class tears down what it set up.
        mRenderSet.reset();
        RecordingControllerFixture::TearDown();
    }

    void Record(const std::shared_ptr<SimulatedUniversalInterface>& simulated)
    {
        ZNumberedObjectID run;
        ASSERT_TRUE(mControl->RecordNewRun(run));
        // Jumps to the start of the stream when that lies ahead; a wait of zero or less is
        // skipped, so the clock does not run backwards.
        const qint64 wait = simulated->StreamStartNs() - mClock->NowNs();
        if (wait > 0)
            mClock->AdvanceNs(wait);
        // 500 / 10 gives 50 steps, with a poll after each, so data arrives in small portions.
        for (qint64 step = 0; step < FollowedRecordMs / 10; ++step) {
            mClock->AdvanceMs(10);
            mHub->PollForData();
        }
        mControl->Stop();
    }

    TestPlotArea mPlotArea;
    std::unique_ptr<ZRenderSet> mRenderSet;
};
} // namespace

TEST_F(DeviceToRenderSetTest, EachNewRunIsShownAloneInsideOneBatch)
{
    std::shared_ptr<SimulatedUniversalInterface> simulated;
    OrvikMeasurement* volts = PlugUniversalProbe(*mHub, mBus, Maker(), FollowedProbe, simulated);
    ASSERT_NE(volts, nullptr);
    ZData::IDataSource* mirror = ZDataRepository::Instance()->GetDataSource(volts->GetEUID());
    ASSERT_NE(mirror, nullptr);
    mControl->GetActiveSettings()->SetCommonSamplingRate(
        SamplingRate(FollowedRateHz, int32_t(SamplingRate::Hertz)));

    mPlotArea.mBehavior = 1;
    mRenderSet = std::make_unique<ZRenderSet>(&mPlotArea, nullptr);
    ZDataToken token = mirror->GetDataToken();
    // The null id ties the token to no single run, which lets one input serve both recordings.
    token.SetDataSetID(QUuid());
    mRenderSet->AddInput(token, true, false);

    QStringList log;
    for (int run = 1; run <= 2; ++run) {
        // Cleared for each run, so the filter below picks up only this run's batch entries.
        mPlotArea.mLog.clear();
        Record(simulated);
        log << mPlotArea.mLog.filter(QStringLiteral("batch"));
        log << QStringLiteral("run %1 renderers %2 shown %3")
                   .arg(run)
                   .arg(mRenderSet->GetRenderers().size())
                   .arg(mRenderSet->GetShownRendererCount());
    }

    // The test's own log, so that a run shows what the render set did after each recording.
    for (const QString& line : qAsConst(log))
        std::printf("%s\n", qPrintable(line));
    // In run 2 the batch opens with the first run's renderer still shown and closes with none
    // shown; afterwards one of the two renderers is shown.
    EXPECT_EQ(log,
        QStringList({ "batch on shown 0", "batch off shown 0", "run 1 renderers 1 shown 1",
            "batch on shown 1", "batch off shown 0", "run 2 renderers 2 shown 1" }));
}
