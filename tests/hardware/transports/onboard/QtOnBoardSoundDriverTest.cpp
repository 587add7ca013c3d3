// The computer's sound input read through a sound server of the test's own whose default input is a
// 440 Hz tone: what the driver delivers is that tone, at the rate the sensor asked for.
#include "tests/support/LogCapture.h"
#include "tests/support/sound/PrivateSoundServer.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/transports/onboard/QtOnBoardSoundDriver.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int ToneHz = 440;
constexpr int SensorRateHz = 22050;

class QtOnBoardSoundDriverTest : public ::testing::Test
{
protected:
    // One server for the program: the sound back end keeps its connection for the process's life.
    static void SetUpTestSuite()
    {
        sServer = new PrivateSoundServer;
        sStarted = sServer->Start(ToneHz);
    }
    static void TearDownTestSuite()
    {
        delete sServer;
        sServer = nullptr;
    }
    void SetUp() override
    {
        if (sStarted)
            return;
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << qPrintable(sServer->ErrorText());
        GTEST_SKIP() << qPrintable(sServer->ErrorText());
    }

    static PrivateSoundServer* sServer;
    static bool sStarted;
};

PrivateSoundServer* QtOnBoardSoundDriverTest::sServer = nullptr;
bool QtOnBoardSoundDriverTest::sStarted = false;

// Rising zero crossings per second of the normalised values (every second value of a record).
double CrossingsPerSecond(const std::vector<double>& records, int rateHz)
{
    int crossings = 0;
    size_t samples = 0;
    for (size_t i = 3; i < records.size(); i += 2, ++samples) {
        if (records[i - 2] < 0.0 && records[i] >= 0.0)
            ++crossings;
    }
    return samples ? crossings * double(rateHz) / double(samples) : 0.0;
}

} // namespace

TEST_F(QtOnBoardSoundDriverTest, TheDefaultInputIsTheServersToneAtTheSensorsRate)
{
    QtOnBoardSoundDriver driver;
    ASSERT_TRUE(driver.HasCaptureDevice());
    ASSERT_TRUE(driver.Connect());
    ASSERT_TRUE(driver.StartSampling(1.0 / SensorRateHz));
    std::vector<double> records;
    // Half a second of sound, in real time, read as the hub's poll reads it.
    const size_t wanted = 2 * SensorRateHz / 2;
    const bool arrived = QTest::qWaitFor(
        [&] {
            driver.ReadPendingRecords(records);
            return records.size() >= wanted;
        },
        5000);
    driver.StopSampling();
    ASSERT_TRUE(arrived) << records.size() / 2 << " samples arrived";
    double peak = 0.0;
    for (size_t i = 1; i < records.size(); i += 2)
        peak = std::max(peak, std::abs(records[i]));
    EXPECT_GT(peak, 0.05) << "the input is silent";
    EXPECT_LE(peak, 1.0);
    EXPECT_NEAR(CrossingsPerSecond(records, SensorRateHz), ToneHz, ToneHz * 0.02);
}

// A suspended sound server keeps its socket open and never answers: the start gives up within its
// bound and says so, the polls that follow do not wait again, and the input comes once the server does.
TEST_F(QtOnBoardSoundDriverTest, AStartTheServerDoesNotAnswerGivesUpWithinItsBound)
{
    QtOnBoardSoundDriver driver;
    ASSERT_TRUE(driver.Connect());
    struct Resumed
    {
        ~Resumed() { sServer->Resume(); }
    } resumed;
    ASSERT_TRUE(sServer->Pause());
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(driver.StartSampling(1.0 / SensorRateHz));
    EXPECT_LT(clock.elapsed(), QtOnBoardSoundDriver::StartTimeoutMs + 1000);
    EXPECT_EQ(log.Count(QtWarningMsg, QStringLiteral("did not start within")), 1)
        << qPrintable(log.Lines().join('\n'));
    clock.restart();
    EXPECT_FALSE(driver.StartSampling(1.0 / SensorRateHz));
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_EQ(log.Count(QtWarningMsg, QStringLiteral("did not start within")), 1);

    ASSERT_TRUE(sServer->Resume());
    std::vector<double> records;
    const bool arrived = QTest::qWaitFor(
        [&] {
            if (driver.StartSampling(1.0 / SensorRateHz))
                driver.ReadPendingRecords(records);
            return records.size() >= 2 * SensorRateHz / 10;
        },
        10000);
    EXPECT_TRUE(arrived) << records.size() / 2 << " samples arrived";
}

// The tone stopped while the input runs: the sound comes in fragments of tens of milliseconds, and the
// silence is placed where the server stopped the tone, on the program's clock, within 50 ms.
TEST_F(QtOnBoardSoundDriverTest, TheSoundComesInShortFragmentsPlacedWhereItWasTaken)
{
    QtOnBoardSoundDriver driver;
    ASSERT_TRUE(driver.Connect());
    ASSERT_TRUE(driver.StartSampling(1.0 / SensorRateHz));
    struct Played
    {
        ~Played() { sServer->PlayTone(); }
    } played;
    // Each read's samples with the moment the first of them was taken.
    std::vector<double> values;
    std::vector<qint64> takenNs;
    qint64 longestGapNs = 0;
    qint64 lastDataNs = -1;
    const auto read = [&] {
        const qint64 firstNs = driver.PendingStartNs();
        std::vector<double> records;
        if (!driver.ReadPendingRecords(records) || firstNs < 0)
            return;
        const qint64 nowNs = ZTimeSource::NowNs();
        if (lastDataNs >= 0)
            longestGapNs = std::max(longestGapNs, nowNs - lastDataNs);
        lastDataNs = nowNs;
        for (size_t i = 1; i < records.size(); i += 2) {
            values.push_back(records[i]);
            takenNs.push_back(firstNs + qint64(std::llround(double(i / 2) * 1e9 / SensorRateHz)));
        }
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            read();
            return values.size() >= size_t(SensorRateHz / 2);
        },
        5000))
        << values.size() << " samples arrived";
    const qint64 beforeNs = ZTimeSource::NowNs();
    ASSERT_TRUE(sServer->StopTone()) << qPrintable(sServer->ErrorText());
    const qint64 afterNs = ZTimeSource::NowNs();
    // Until a tenth of a second of silence has come in after the stop (the checks below say if not).
    (void)QTest::qWaitFor(
        [&] {
            read();
            size_t silent = values.size();
            while (silent > 0 && std::abs(values[silent - 1]) < 0.01)
                --silent;
            return values.size() - silent > size_t(SensorRateHz / 10);
        },
        3000);
    driver.StopSampling();

    // The first sample of the last stretch of silence that lasts to the end.
    size_t silent = values.size();
    while (silent > 0 && std::abs(values[silent - 1]) < 0.01)
        --silent;
    ASSERT_LT(silent, values.size() - size_t(SensorRateHz / 10)) << "the tone did not stop";
    const double placedMs = double(takenNs[silent]) / 1e6;
    EXPECT_GE(placedMs, double(beforeNs) / 1e6 - 50.0);
    EXPECT_LE(placedMs, double(afterNs) / 1e6 + 50.0);
    EXPECT_LT(longestGapNs, 100 * 1000000LL) << "the sound came in fragments longer than 0.1 s";
    RecordProperty("silence_placed_after_stop_call_ms", int(std::lround(placedMs - double(beforeNs) / 1e6)));
    RecordProperty("stop_call_ms", int((afterNs - beforeNs) / 1000000));
    RecordProperty("longest_delivery_gap_ms", int(longestGapNs / 1000000));
}

// A Stop's question of the real input: once the input has delivered a while, the sound taken up to a
// moment has come within the delay the input states from its own deliveries, at every moment asked,
// so a run that is complete is never said to lack its end.
TEST_F(QtOnBoardSoundDriverTest, TheSoundUpToAMomentComesWithinTheDelayTheInputStates)
{
    QtOnBoardSoundDriver driver;
    ASSERT_TRUE(driver.Connect());
    ASSERT_TRUE(driver.StartSampling(1.0 / SensorRateHz));
    std::vector<double> records;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            driver.ReadPendingRecords(records);
            return records.size() >= size_t(SensorRateHz) && driver.DeliveryDelayMs() > 0;
        },
        5000))
        << records.size() / 2 << " samples arrived";
    qint64 longestWaitMs = 0;
    int statedMs = 0;
    for (int moment = 0; moment < 10; ++moment) {
        SCOPED_TRACE(moment);
        statedMs = driver.DeliveryDelayMs();
        ASSERT_GT(statedMs, 0);
        const qint64 askedNs = ZTimeSource::NowNs();
        QElapsedTimer waited;
        waited.start();
        // Bounded by the stated delay and a margin for a busy machine; the figure shows the real wait.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                driver.ReadPendingRecords(records);
                return driver.HasRecordsUntil(askedNs);
            },
            statedMs + 1000));
        longestWaitMs = std::max(longestWaitMs, waited.elapsed());
        EXPECT_LE(waited.elapsed(), statedMs + 400) << "the sound came later than the input said";
    }
    driver.StopSampling();
    RecordProperty("stated_delay_ms", statedMs);
    RecordProperty("longest_wait_ms", int(longestWaitMs));
}
