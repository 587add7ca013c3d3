// The computer's sound input against the clock, as a teacher records it: a test source whose server
// hands the sound out 40 ms late, in 20 ms fragments and then in blocks of 2 s, stands in for the sound
// server, its level steps 1 s into the run, and Record Data and Stop are clicked on the control bar.
// The run holds the sound from its start to its stop (the Stop click returns at once and the run waits
// for the sound up to it while the window goes on), the step where it happened, the rate the bar
// showed, and the bar's timer moves on every tenth of a second without ever showing a time the run has
// not reached.
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"
#include "tests/support/LogCapture.h"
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

    static RecordedRun LastRunOf(ZDataMeasurement& measurement)
    {
        QList<QUuid> runs;
        measurement.GetDataSetIdsOfGroup(
            runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        return runs.isEmpty() ? RecordedRun() : RecordedRun::Read(measurement, runs.last());
    }

    FakeOnBoardSoundDriver mSound;
    double mStepMs = -1;
};

// What one run by Record Data and Stop showed: the timer's worst moments, the run's values and times.
struct ClockRun
{
    double mLongestStillMs = 0;
    double mLargestStepS = 0;
    double mMostAhead = -1;
    bool mWaitedAfterStop = false;
    double mStopMs = 0;
    double mRecordMs = 0;
    RecordedRun mRun;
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
    ZExperimentControl* control = ZExperimentControl::Instance();

    // A source of short fragments, as a sound card's, and one that hands the sound out in blocks of
    // 2 s, as a server left to choose its fragments may.
    struct Source
    {
        const char* mName;
        double mBlockMs;
    };
    for (const Source& source :
        { Source { "20 ms fragments", ClockFragmentMs }, Source { "2 s blocks", 2000 } }) {
        SCOPED_TRACE(source.mName);
        mSound.mSource.SetBlockRecords(int(std::lround(source.mBlockMs / 1000.0 * shownHz)));
        ASSERT_TRUE(record->isEnabled());
        LogCapture log;
        // The input runs before the run, as it does once its sensor is on.
        mClock->AdvanceMs(500);
        QCoreApplication::processEvents();
        ClockRun clock;
        clock.mRecordMs = double(mClock->NowMs());
        mStepMs = clock.mRecordMs + ClockStepAfterMs;
        QTest::mouseClick(record, Qt::LeftButton);
        ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
        // The bar's timer in 10 ms steps of the clock: never ahead of the run, never still for 0.1 s.
        double lastShown = 0;
        double shownSinceMs = clock.mRecordMs;
        while (double(mClock->NowMs()) - clock.mRecordMs < ClockRunMs) {
            mClock->AdvanceMs(10);
            QCoreApplication::processEvents();
            const double nowMs = double(mClock->NowMs());
            const double shown = SecondsOf(timer->text());
            clock.mMostAhead = std::max(clock.mMostAhead, shown - (nowMs - clock.mRecordMs) / 1000.0);
            if (shown != lastShown) {
                clock.mLargestStepS = std::max(clock.mLargestStepS, shown - lastShown);
                lastShown = shown;
                shownSinceMs = nowMs;
            } else if (nowMs - clock.mRecordMs > 200) {
                clock.mLongestStillMs = std::max(clock.mLongestStillMs, nowMs - shownSinceMs);
            }
        }
        clock.mStopMs = double(mClock->NowMs());
        QTest::mouseClick(record, Qt::LeftButton);
        // The click returns at once: the run waits for its sound while the window and the polls go on.
        EXPECT_EQ(double(mClock->NowMs()), clock.mStopMs) << "the Stop click waited";
        clock.mWaitedAfterStop = !control->IsIdle();
        ASSERT_TRUE(SettleUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
        const double shownAtEnd = SecondsOf(timer->text());
        clock.mRun = LastRunOf(*wave);
        ASSERT_GE(clock.mRun.mValues.size(), 2);

        // Hundredths shown: a time may round up by half of one.
        EXPECT_LE(clock.mMostAhead, 0.005) << "the timer showed a time the run had not reached";
        EXPECT_LE(clock.mLongestStillMs, 100) << "the timer stood still";
        EXPECT_LE(clock.mLargestStepS, 0.1 + 0.005) << "the timer jumped";
        EXPECT_EQ(log.Count(QStringLiteral("did not come")), 0) << qPrintable(log.Lines().join('\n'));
        if (source.mBlockMs > 100)
            EXPECT_TRUE(clock.mWaitedAfterStop) << "the run did not wait for the sound up to the Stop";

        const RecordedRun& run = clock.mRun;
        const int stepAt = int(std::find_if(run.mValues.begin(), run.mValues.end(), [](double v) {
            return v > 0.3;
        }) - run.mValues.begin());
        ASSERT_LT(stepAt, run.mValues.size()) << "the run holds no step";
        const double lastS = run.mTimes.last();
        const double runS = (clock.mStopMs - clock.mRecordMs) / 1000.0;
        // The hub staggers a sensor's start by less than 50 ms: times count from the run's first sample.
        EXPECT_GE(run.mTimes.first(), 0.0);
        EXPECT_LT(run.mTimes.first(), 0.05);
        EXPECT_NEAR(run.mTimes[stepAt], ClockStepAfterMs / 1000.0, 0.05);
        EXPECT_NEAR(lastS, runS, 0.05);
        // At the end the timer shows the run's end, never a time past its samples.
        EXPECT_NEAR(shownAtEnd, lastS, 0.006);
        const double rowsPerSecond = (run.mValues.size() - 1) / (run.mTimes.last() - run.mTimes.first());
        EXPECT_NEAR(rowsPerSecond, shownHz, 0.001 * shownHz) << "the bar showed " << shownHz << " Hz";
        const std::string name = source.mName;
        RecordProperty("step_offset_ms " + name,
            int(std::lround((run.mTimes[stepAt] - ClockStepAfterMs / 1000.0) * 1000)));
        RecordProperty("end_before_stop_ms " + name, int(std::lround((runS - lastS) * 1000)));
        RecordProperty("longest_still_timer_ms " + name, int(std::lround(clock.mLongestStillMs)));
        RecordProperty("largest_timer_step_ms " + name, int(std::lround(clock.mLargestStepS * 1000)));
        RecordProperty("timer_most_ahead_ms " + name, int(std::lround(clock.mMostAhead * 1000)));
        RecordProperty("rows_per_s " + name, int(std::lround(rowsPerSecond)));
        SaveScreenshot(
            QStringLiteral("sound-clock-stopped-") + QString::fromLatin1(source.mName).replace(' ', '-'));
    }
}

} // namespace
