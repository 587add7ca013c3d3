// The computer's sound input against the clock, as a teacher records it: a test source whose server
// hands the sound out 40 ms late in 20 ms fragments stands in for the sound server, its level steps
// 1 s into the run, and Record Data and Stop are clicked on the control bar. The run holds the sound
// from its start to its stop, the step where it happened, the rate the bar showed, and the bar's timer
// moves on every tenth of a second without ever showing a time the run has not reached.
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"
#include "tests/support/hardware/FakeOnBoardDrivers.h"

#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "hardware/manager/InterfaceMakers.h"

#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ClockTimeLabel = 2;
constexpr int ClockRateLabel = 3;
constexpr int ClockIncreaseRateButton = 8;
constexpr double ClockRateHz = 22050;
constexpr double ClockLatencyMs = 40;
constexpr double ClockFragmentMs = 20;
constexpr int ClockStepAfterMs = 1000;
constexpr int ClockRunMs = 2000;

class SoundClockRoadTest : public RoadSoundFixture
{
protected:
    // The test source in the sound server's place: the computer's interface is made with it.
    void BeforeStartUp() override
    {
        InterfaceMakers::Register(OnBoardSensorInterface::OnBoardType, [this](int, int) -> OrvikInterface* {
            OnBoardDriverSet drivers;
            drivers.mSound = &mSound;
            return new OnBoardSensorInterface(drivers);
        });
        mSound.mSource.SetDeliveryLatencyMs(ClockLatencyMs);
        mSound.mSource.SetRecordsByTime([this](double takenMs) {
            const double level = mStepMs >= 0 && takenMs >= mStepMs ? 0.5 : 0.1;
            return std::vector<double> { level * 32767, level };
        });
    }
    // "00:01.23" as a person reads it.
    static double SecondsOf(const QString& text)
    {
        double seconds = 0;
        for (const QString& part : text.split(QLatin1Char(':')))
            seconds = seconds * 60 + QLocale::c().toDouble(part);
        return seconds;
    }
    // "22.05 kHz" as a person reads it; -1 for any other text.
    static double RateOf(const QString& text)
    {
        const QStringList parts = text.split(QLatin1Char(' '));
        const double factor = parts.value(1) == QLatin1String("kHz") ? 1000.0
            : parts.value(1) == QLatin1String("Hz")                  ? 1.0
                                                                     : -1.0;
        bool ok = false;
        const double value = QLocale::c().toDouble(parts.value(0), &ok);
        return ok && factor > 0 ? value * factor : -1;
    }

    FakeOnBoardSoundDriver mSound;
    double mStepMs = -1;
};

TEST_F(SoundClockRoadTest, ARunHoldsTheSoundFromRecordToStopAndTheTimerFollowsIt)
{
    Window()->show();
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    ASSERT_TRUE(sound->IsOn());
    ZDataMeasurement* wave = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(wave, nullptr);

    // The bar's faster arrow, clicked until it shows 22,050 Hz: each click shows the next rate.
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* faster = bar->GetButton(ClockIncreaseRateButton);
    QLabel* rate = bar->GetLabel(ClockRateLabel);
    QLabel* timer = bar->GetLabel(ClockTimeLabel);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_TRUE(faster && rate && timer && record);
    QStringList shownRates { rate->text() };
    for (int click = 0; click < 6 && RateOf(rate->text()) < ClockRateHz; ++click) {
        ASSERT_TRUE(faster->isEnabled()) << "no faster rate than " << rate->text().toStdString();
        QTest::mouseClick(faster, Qt::LeftButton);
        EXPECT_NE(rate->text(), shownRates.last()) << "a click left the rate at " << qPrintable(rate->text());
        shownRates << rate->text();
    }
    EXPECT_EQ(shownRates, QStringList({ "11.03 kHz", "16.00 kHz", "22.05 kHz" }));
    const double shownHz = RateOf(rate->text());
    mSound.mSource.SetBlockRecords(int(std::lround(ClockFragmentMs / 1000.0 * shownHz)));

    ASSERT_TRUE(record->isEnabled());
    // The input runs before the run, as it does once its sensor is on.
    mClock->AdvanceMs(500);
    QCoreApplication::processEvents();
    const double recordMs = double(mClock->NowMs());
    mStepMs = recordMs + ClockStepAfterMs;
    QTest::mouseClick(record, Qt::LeftButton);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
    // The bar's timer in 10 ms steps of the clock: never ahead of the run, never still for 0.1 s.
    double lastShown = -1;
    double shownSinceMs = recordMs;
    double longestStillMs = 0;
    double mostAhead = -1;
    while (double(mClock->NowMs()) - recordMs < ClockRunMs) {
        mClock->AdvanceMs(10);
        QCoreApplication::processEvents();
        const double nowMs = double(mClock->NowMs());
        const double shown = SecondsOf(timer->text());
        mostAhead = std::max(mostAhead, shown - (nowMs - recordMs) / 1000.0);
        if (shown != lastShown) {
            lastShown = shown;
            shownSinceMs = nowMs;
        } else if (nowMs - recordMs > 200) {
            longestStillMs = std::max(longestStillMs, nowMs - shownSinceMs);
        }
    }
    const double stopMs = double(mClock->NowMs());
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([control] { return control->IsIdle(); }, 2000)) << "Stop did not stop";
    // Hundredths shown: a time may round up by half of one.
    EXPECT_LE(mostAhead, 0.005) << "the timer showed a time the run had not reached";
    EXPECT_LE(longestStillMs, 100) << "the timer stood still";

    QList<QUuid> runs;
    wave->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    const RecordedRun run = RecordedRun::Read(*wave, runs.first());
    ASSERT_GE(run.mValues.size(), 2);
    const int stepAt = int(std::find_if(run.mValues.begin(), run.mValues.end(), [](double v) {
        return v > 0.3;
    }) - run.mValues.begin());
    ASSERT_LT(stepAt, run.mValues.size()) << "the run holds no step";
    const double lastS = run.mTimes.last();
    const double runS = (stopMs - recordMs) / 1000.0;
    // The hub staggers a sensor's start by less than 50 ms: times count from the run's first sample.
    EXPECT_GE(run.mTimes.first(), 0.0);
    EXPECT_LT(run.mTimes.first(), 0.05);
    EXPECT_NEAR(run.mTimes[stepAt], ClockStepAfterMs / 1000.0, 0.05);
    EXPECT_NEAR(lastS, runS, 0.05);
    const double rowsPerSecond = (run.mValues.size() - 1) / (run.mTimes.last() - run.mTimes.first());
    EXPECT_NEAR(rowsPerSecond, shownHz, 0.001 * shownHz) << "the bar showed " << shownHz << " Hz";
    RecordProperty(
        "step_offset_ms", int(std::lround((run.mTimes[stepAt] - ClockStepAfterMs / 1000.0) * 1000)));
    RecordProperty("end_before_stop_ms", int(std::lround((runS - lastS) * 1000)));
    RecordProperty("longest_still_timer_ms", int(std::lround(longestStillMs)));
    RecordProperty("timer_most_ahead_ms", int(std::lround(mostAhead * 1000)));
    RecordProperty("rows_per_s", int(std::lround(rowsPerSecond)));
    SaveScreenshot(QStringLiteral("sound-clock-stopped"));
}

} // namespace
