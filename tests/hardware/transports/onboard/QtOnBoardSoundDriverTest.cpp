// The computer's sound input read through a sound server of the test's own whose default input is a
// 440 Hz tone: what the driver delivers is that tone, at the rate the sensor asked for.
#include "tests/support/LogCapture.h"
#include "tests/support/sound/PrivateSoundServer.h"
#include "tests/support/sound/ScriptedSoundServerReport.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/transports/onboard/PulseSoundServerReport.h"
#include "hardware/transports/onboard/QtOnBoardSoundDriver.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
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

    void ExpectTheSoundWithinTheStatedDelay(int moments, const std::string& name);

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

// A Stop's question of the real input, of the monitor's short fragments and of the server's own source
// that hands its sound out in blocks of 2 s: once the input has delivered a while, the sound taken up to
// a moment has come within the delay the input states, at every moment asked, so a run that is complete
// is never said to lack its end.
TEST_F(QtOnBoardSoundDriverTest, TheSoundUpToAMomentComesWithinTheDelayTheInputStates)
{
    struct Input
    {
        const char* mName;
        bool mBlocks;
        int mMoments;
    };
    for (const Input& input : { Input { "monitor", false, 10 }, Input { "2-s blocks", true, 2 } }) {
        SCOPED_TRACE(input.mName);
        struct Restored
        {
            ~Restored() { sServer->UseMonitorSource(); }
        } restored;
        ASSERT_TRUE(input.mBlocks ? sServer->UseBlockSource() : sServer->UseMonitorSource())
            << qPrintable(sServer->ErrorText());
        ExpectTheSoundWithinTheStatedDelay(input.mMoments, input.mName);
    }
}

void QtOnBoardSoundDriverTest::ExpectTheSoundWithinTheStatedDelay(int moments, const std::string& name)
{
    QtOnBoardSoundDriver driver;
    ASSERT_TRUE(driver.Connect());
    ASSERT_TRUE(driver.StartSampling(1.0 / SensorRateHz));
    std::vector<double> records;
    // Two deliveries at least, of two blocks when the sound comes in blocks.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            driver.ReadPendingRecords(records);
            return records.size() >= size_t(2 * SensorRateHz) && driver.DeliveryDelayMs() > 0;
        },
        8000))
        << records.size() / 2 << " samples arrived";
    qint64 longestWaitMs = 0;
    int statedMs = 0;
    for (int moment = 0; moment < moments; ++moment) {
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
    RecordProperty("stated_delay_ms " + name, statedMs);
    RecordProperty("longest_wait_ms " + name, int(longestWaitMs));
}

// The server's own report of this program's recording stream, as its list of streams gives it: the
// monitor's short fragments are held for no more than a few of them, the source of 2-s blocks holds up
// to a block, more or less as the question falls between its blocks; no stream of this program at a
// rate is no answer. Bounds a busy machine leaves apart: a monitor read late holds a few fragments more.
TEST_F(QtOnBoardSoundDriverTest, TheServerSaysHowLongItHoldsTheSoundOfThisProgramsStream)
{
    struct Input
    {
        const char* mName;
        QString mDevice;
        qint64 mMostMs;
        qint64 mSpreadMs;
        // How long it is asked: a block's length or more when the sound comes in blocks.
        int mAskedMs;
    };
    const Input inputs[] = { { "monitor", PrivateSoundServer::SourceName(), 250, 0, 600 },
        { "2-s blocks", PrivateSoundServer::BlockSourceName(), 2200, 500, 2400 } };
    ASSERT_TRUE(sServer->UseBlockSource()) << qPrintable(sServer->ErrorText());
    ASSERT_TRUE(sServer->UseMonitorSource()) << qPrintable(sServer->ErrorText());
    // Before the report: an answer that comes after its wait still finds it.
    std::atomic<qint64> answer { -2 };
    PulseSoundServerReport report;
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.mName);
        QAudioDeviceInfo device;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const QAudioDeviceInfo& listed : QAudioDeviceInfo::availableDevices(QAudio::AudioInput))
                    device = listed.deviceName() == input.mDevice ? listed : device;
                return !device.isNull();
            },
            5000))
            << "the multimedia library does not list " << qPrintable(input.mDevice);
        QAudioFormat format;
        format.setSampleRate(SensorRateHz);
        format.setChannelCount(1);
        format.setSampleSize(16);
        format.setSampleType(QAudioFormat::SignedInt);
        format.setByteOrder(QAudioFormat::LittleEndian);
        format.setCodec(QStringLiteral("audio/pcm"));
        QAudioInput stream(device, format);
        stream.setBufferSize(SensorRateHz * 2 * QtOnBoardSoundDriver::FragmentMs / 1000);
        QIODevice* delivered = stream.start();
        ASSERT_NE(delivered, nullptr);
        // Answers once the stream delivers; the first may come before the connection is made.
        std::vector<qint64> answers;
        const auto ask = [&](int rateHz) {
            answer = -2;
            report.Ask(rateHz, [&answer](qint64 heldNs) { answer = heldNs; });
            return QTest::qWaitFor([&] { return answer != -2; }, 2000) ? answer.load() : qint64(-2);
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return delivered->readAll().size() > 0; }, 5000));
        QElapsedTimer asking;
        asking.start();
        while (asking.elapsed() < input.mAskedMs) {
            delivered->readAll();
            const qint64 heldNs = ask(SensorRateHz);
            ASSERT_NE(heldNs, -2) << "the report did not answer";
            if (heldNs >= 0)
                answers.push_back(heldNs / 1000000);
            QTest::qWait(0);
        }
        EXPECT_EQ(ask(8000), -1) << "an answer for a stream this program does not have";
        stream.stop();
        ASSERT_GE(answers.size(), 5u);
        const auto [fewest, most] = std::minmax_element(answers.begin(), answers.end());
        EXPECT_GE(*fewest, 0);
        EXPECT_LE(*most, input.mMostMs);
        EXPECT_GE(*most - *fewest, input.mSpreadMs);
        RecordProperty(std::string("held_ms_most ") + input.mName, int(*most));
    }
}

// A server that is not there is no answer, at once and not again until a while later.
TEST_F(QtOnBoardSoundDriverTest, WithoutAServerTheReportSaysNothing)
{
    // The multimedia library keeps the test's server: it has found it before the variable changes.
    ASSERT_FALSE(QAudioDeviceInfo::availableDevices(QAudio::AudioInput).isEmpty());
    const QByteArray server = qgetenv("PULSE_SERVER");
    struct Restored
    {
        QByteArray mServer;
        ~Restored() { qputenv("PULSE_SERVER", mServer); }
    } restored { server };
    qputenv("PULSE_SERVER", "unix:/nonexistent/velmarin-test/native");
    std::atomic<qint64> answer { -2 };
    PulseSoundServerReport report;
    QElapsedTimer asked;
    asked.start();
    for (int question = 0; question < 5; ++question) {
        answer = -2;
        report.Ask(SensorRateHz, [&answer](qint64 heldNs) { answer = heldNs; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer != -2; }, 2000))
            << "no answer to question " << question;
        EXPECT_EQ(answer.load(), -1);
        QTest::qWait(0);
    }
    EXPECT_LT(asked.elapsed(), 3000);
}

// The server's own source of 2-s blocks, which the input may be handed a block up to a block after the
// server took it: the sound is placed where the server took it, as its list of streams tells any of its
// clients (what it holds when asked between two blocks), not where it came.
TEST_F(QtOnBoardSoundDriverTest, BlocksArePlacedWhereTheServerTookThem)
{
    struct Restored
    {
        ~Restored() { sServer->UseMonitorSource(); }
    } restored;
    ASSERT_TRUE(sServer->UseBlockSource()) << qPrintable(sServer->ErrorText());
    QtOnBoardSoundDriver driver;
    ASSERT_TRUE(driver.Connect());
    ASSERT_TRUE(driver.StartSampling(1.0 / SensorRateHz));
    std::vector<double> records;
    size_t deliveries = 0;
    QElapsedTimer sinceDelivery;
    const auto read = [&] {
        if (driver.ReadPendingRecords(records)) {
            ++deliveries;
            sinceDelivery.start();
        }
    };
    // Three blocks, so that the server has been asked between them, then half a block on.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            read();
            return deliveries >= 3 && sinceDelivery.elapsed() >= 500;
        },
        12000))
        << deliveries << " blocks came";
    const size_t before = records.size();
    const qint64 askedNs = ZTimeSource::NowNs();
    const qint64 heldUs = sServer->HeldByStreamUs(::getpid(), SensorRateHz);
    const qint64 answeredNs = ZTimeSource::NowNs();
    read();
    ASSERT_EQ(records.size(), before) << "a block came while the server was asked";
    ASSERT_GE(heldUs, 0) << qPrintable(sServer->ErrorText());
    // What the server held was taken since the sample the input waits for next; the question took a while.
    const qint64 takenNs = (askedNs + answeredNs) / 2 - heldUs * 1000;
    const qint64 placedNs = driver.PendingStartNs();
    driver.StopSampling();
    // Within a quarter of a block: a server on a busy machine takes its blocks late, and what it says it
    // holds then strays by a few hundred ms from one question to the next; a block off is the fault.
    EXPECT_LE(std::abs(placedNs - takenNs), 500 * 1000000LL + (answeredNs - askedNs) / 2)
        << "placed " << (placedNs - takenNs) / 1000000 << " ms from where the server took it";
    RecordProperty("held_when_asked_ms", int(heldUs / 1000));
    RecordProperty("placed_off_ms", int((placedNs - takenNs) / 1000000));
}

// The input asks its server at its rate, and a server that says it holds the sound 1.5 s places the
// samples by it: the delay a Stop waits for covers that hold, where the deliveries alone state about a
// tenth of a second.
TEST_F(QtOnBoardSoundDriverTest, TheInputPlacesItsSoundByWhatTheServerSays)
{
    struct Said
    {
        const char* mName;
        qint64 mHeldMs;
        int mLeastDelayMs;
        int mMostDelayMs;
    };
    // Bounds a busy machine's uneven deliveries leave apart.
    for (const Said& said :
        { Said { "held 1.5 s", 1500, 1500, 2500 }, Said { "says nothing", -1, 1, 1000 } }) {
        SCOPED_TRACE(said.mName);
        auto scripted = std::make_unique<ScriptedSoundServerReport>();
        scripted->mHeldNs = said.mHeldMs < 0 ? -1 : said.mHeldMs * 1000000;
        ScriptedSoundServerReport& report = *scripted;
        QtOnBoardSoundDriver driver(std::move(scripted));
        ASSERT_TRUE(driver.Connect());
        ASSERT_TRUE(driver.StartSampling(1.0 / SensorRateHz));
        std::vector<double> records;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                driver.ReadPendingRecords(records);
                return records.size() >= size_t(SensorRateHz) && report.mQuestions >= 2
                    && driver.DeliveryDelayMs() > 0;
            },
            5000))
            << records.size() / 2 << " samples arrived, " << report.mQuestions << " questions";
        EXPECT_EQ(report.mLastRateHz, SensorRateHz);
        EXPECT_GE(driver.DeliveryDelayMs(), said.mLeastDelayMs);
        EXPECT_LE(driver.DeliveryDelayMs(), said.mMostDelayMs);
        driver.StopSampling();
    }
}
