// Timer test strings, the timing events that complete them, and the custom timers built test by test.
#include "hardware/macros/OrvikTimerTests.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/macros/OrvikMacroCustomTimer.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/macros/OrvikTimerEvent.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/support/LogCapture.h"

#include <QDomDocument>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

// "value@time" of every pair a measurement publishes.
class PairLog : public ZEventHandlerHost
{
public:
    // The log holds what is published after it was built, so a test attaches it before sending the
    // first event.
    explicit PairLog(OrvikMeasurement* measurement)
    {
        measurement->NewDataEvent.AddHandler(ZTwoArgDelegate(this, &PairLog::OnNewData));
    }
    void OnNewData(Korvel::IDataStreamProvider&, Korvel::ZNewDataEventArgs& arguments)
    {
        // Numbers print in QString's default form of up to six significant digits, so a time of
        // 1.0 reads as "1" and the expected strings stay free of rounding noise.
        for (int32_t i = 0; i < arguments.mCount; ++i)
            mPairs.append(QStringLiteral("%1@%2").arg(arguments.ValueAt(i)).arg(arguments.TimeAt(i)));
    }
    QStringList mPairs;
};

// The fields stand in the order in which the case tables fill them. The count may be left out and
// is then 0; it matters to the case that tests count events.
struct TimingEvent
{
    double mTime;
    int mPort;
    uint8_t mKind;
    int32_t mCount = 0;
};

// A timing sensor on three ports numbered 0 to 2, whose measurement 0 carries the timer test, beside a
// raw entry and a constant; reset for a run, as the sampling start does.
class TimingSensor
{
public:
    // The test string becomes an XML attribute, so it is escaped before it enters the sheet.
    explicit TimingSensor(const QString& tests)
    {
        const QString sheet
            = QStringLiteral("<Sensor ID=\"9400\" DefaultRate=\"10Hz\">"
                             "<Measurement ID=\"0\" TimerTest=\"%1\" Visible=\"1\"/>"
                             "<Measurement ID=\"1\" Type=\"RawDigital\" DataSize=\"1\" Visible=\"1\"/>"
                             "<Measurement ID=\"2\" Type=\"Constant\" Value=\"5\" Visible=\"1\"/>"
                             "</Sensor>")
                  .arg(tests.toHtmlEscaped());
        QDomDocument document;
        EXPECT_TRUE(document.setContent(sheet));
        EXPECT_TRUE(mSensor.BuildFromDatasheet(document.documentElement()));
        // The channel number equals the index in mPorts, so the digit in a test string and
        // TimingEvent::mPort name the same port.
        for (int number = 0; number < 3; ++number) {
            mPorts.push_back(std::make_unique<OrvikInterfaceChannel>());
            mPorts.back()->SetChannelNumber(number);
        }
        // The sensor gets plain pointers; mPorts keeps the ownership.
        mSensor.SetChannels({ mPorts[0].get(), mPorts[1].get(), mPorts[2].get() });
        mSensor.ResetForSampling();
    }

    OrvikMeasurement* Timer() const { return mSensor.FindMeasurementById(0); }
    OrvikTimerTests* Tests() const { return Timer()->GetMacro()->GetTimerTests(); }

    void Send(const TimingEvent& timing)
    {
        OrvikTimerEvent event;
        event.mTime = timing.mTime;
        event.mChannel = mPorts[timing.mPort].get();
        event.mKind = timing.mKind;
        event.mCount = timing.mCount;
        mSensor.ProcessDigitalEvent(event);
    }

    // Members are destroyed in reverse order, so with the ports declared first the sensor goes
    // while its channels still exist.
    std::vector<std::unique_ptr<OrvikInterfaceChannel>> mPorts;
    OrvikSensor mSensor;
};

constexpr uint8_t B = OrvikTimerEvent::Blocked;
constexpr uint8_t U = OrvikTimerEvent::Unblocked;
constexpr uint8_t C = OrvikTimerEvent::Count;

TEST(OrvikTimerTests, TestStringsTurnEventSequencesIntoValues)
{
    const struct
    {
        const char* tests;
        // Events that do not fit the test now waited for are passed over and do not break the
        // sequence; in "B*Y1" the unblocked event at 2.0 leaves no trace.
        QVector<TimingEvent> events;
        // With Y3 the value is the number of completions, including those not published: I1 leaves
        // out the first and third of four and gives 2 and 4. S2 ends after two, while A3 starts
        // again at 1 on the fourth event.
        QStringList pairs;
    } cases[] = {
        { "B0B1", { { 1.0, 0, B }, { 1.25, 1, B } }, { "0.25@1.25" } },
        // Blocked on the wrong port first: the sequence waits for port 0.
        { "B0B1", { { 0.5, 1, B }, { 1.0, 0, B }, { 2.0, 1, B } }, { "1@2" } },
        { "B0U0Y1", { { 1.0, 0, B }, { 1.5, 0, U } }, { "1.5@1.5" } },
        { "B0U0T1", { { 1.0, 0, B }, { 1.5, 0, U } }, { "0.5@1" } },
        { "B0U0Y5T2", { { 1.0, 0, B }, { 2.0, 0, U } }, { "1.5@1.5" } },
        // The completing event starts the next sequence.
        { "B0B0K1", { { 1.0, 0, B }, { 2.0, 0, B }, { 3.0, 0, B } }, { "1@2", "1@3" } },
        { "B0K1", { { 1.0, 0, B }, { 2.0, 0, B } }, {} },
        { "B2B1G1", { { 1.0, 2, B }, { 1.5, 1, B } }, { "-0.5@1.5" } },
        { "B1B2G1", { { 1.0, 1, B }, { 1.5, 2, B } }, { "0.5@1.5" } },
        { "B1B2G2", { { 1.0, 1, B }, { 1.5, 2, B } }, { "-0.5@1.5" } },
        { "B1B1G2", { { 1.0, 1, B }, { 1.5, 1, B } }, { "0.5@1.5" } },
        { "B0I1Y3", { { 1.0, 0, B }, { 2.0, 0, B }, { 3.0, 0, B }, { 4.0, 0, B } }, { "2@2", "4@4" } },
        { "B0I2Y3", { { 1.0, 0, B }, { 2.0, 0, B }, { 3.0, 0, B } }, { "1@1", "3@3" } },
        { "B0S2Y3", { { 1.0, 0, B }, { 2.0, 0, B }, { 3.0, 0, B } }, { "1@1", "2@2" } },
        // The fourth event after three completions restarts the count first.
        { "B0A3Y3", { { 1, 0, B }, { 2, 0, B }, { 3, 0, B }, { 4, 0, B }, { 5, 0, B } },
            { "1@1", "2@2", "3@3", "1@4", "2@5" } },
        { "B*Y1", { { 1.0, 2, B }, { 2.0, 0, U }, { 3.0, 1, B } }, { "1@1", "3@3" } },
        { "b0y1", { { 1.0, 1, B }, { 2.0, 0, B } }, { "2@2" } },
        { "X1B0Y1", { { 1.0, 0, B } }, { "1@1" } },
        // A last letter without its parameter takes -1: any channel.
        { "B", { { 1.0, 2, B } }, { "0@1" } },
        { "Z0Y4", { { 1.0, 0, U }, { 2.0, 0, B } }, { "0@1", "1@2" } },
        { "C1", { { 1.0, 0, C, 7 }, { 2.0, 1, C, 9 } }, { "9@2" } },
        // Learning: the ports take the tests' places in the order they first report blocked.
        { "Q1B0B1", { { 1.0, 2, B }, { 2.0, 0, U }, { 3.0, 1, B } }, { "2@3" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tests);
        // Each case gets a new sensor, so no half-finished sequence, completion count or learned
        // port order carries over.
        TimingSensor sensor(QString::fromLatin1(c.tests));
        PairLog log(sensor.Timer());
        for (const TimingEvent& event : c.events)
            sensor.Send(event);
        // The whole list is compared, so a pair too many fails as well as a missing or wrong one.
        EXPECT_EQ(log.mPairs, c.pairs);
    }
}

TEST(OrvikTimerTests, UnknownLettersAreLoggedAndSkipped)
{
    LogCapture log;
    OrvikTimerTests tests;
    // An unknown letter does not make the call fail; it shows in the log and in the shorter list.
    EXPECT_TRUE(tests.SetTests(QStringLiteral("X1B0")));
    EXPECT_TRUE(log.Contains(QStringLiteral("SetTests: Unrecognized test 'X'")));
    // The digit after X is dropped with it, leaving B0 as the one test. The assertion is fatal
    // because the lines below index the list.
    ASSERT_EQ(tests.GetTestCount(), 1);
    EXPECT_EQ(tests.TestAt(0).mKind, OrvikTimerEvent::Blocked);
    EXPECT_EQ(tests.TestAt(0).mChannelIndex, 0);
    // The odd letter's parameter is not read past the text.
    EXPECT_TRUE(tests.SetTests(QStringLiteral("B0U")));
    // Two tests, not three: a new string replaces the earlier list.
    ASSERT_EQ(tests.GetTestCount(), 2);
    EXPECT_EQ(tests.TestAt(1).mChannelIndex, -1);
}

TEST(OrvikTimerTests, EventsCarryNoRowAndRowsRepeatNoEvent)
{
    TimingSensor sensor(QStringLiteral("B0"));
    PairLog timer(sensor.Timer());
    PairLog raw(sensor.mSensor.FindMeasurementById(1));
    PairLog constant(sensor.mSensor.FindMeasurementById(2));
    // One event reaches the timer entry and the constant, while the raw entry waits for a row.
    sensor.Send({ 1.5, 0, B });
    const uint8_t row[1] = { 42 };
    // The row comes after the event yet is stamped 0, its own time on the sample clock, and the
    // event's 1.5 does not shift it.
    sensor.mSensor.DeliverRawSamples(row, 1, false);
    EXPECT_EQ(timer.mPairs, QStringList { "0@1.5" }) << "a row does not take the last event again";
    EXPECT_EQ(raw.mPairs, QStringList { "42@0" }) << "the raw entry reads rows only";
    EXPECT_EQ(constant.mPairs, (QStringList { "5@1.5", "5@0" })) << "at the event's time, then the row's";
    EXPECT_FALSE(sensor.Timer()->MacroIsPeriodic());
    EXPECT_FALSE(sensor.Timer()->MacroIsOnSampleClock());
}

TEST(OrvikTimerTests, CustomTimersAreBuiltTestByTestAndLoseDeletedChannels)
{
    // Declared before the channels, the measurement and its timer outlive them when the test ends.
    OrvikMeasurement measurement;
    measurement.BuildUserTimer(3, QStringLiteral("Gate to gate"));
    auto* timer = dynamic_cast<OrvikMacroCustomTimer*>(measurement.GetMacro());
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(measurement.GetMeasType(), 1);
    EXPECT_EQ(measurement.GetUnitType(), 256);
    EXPECT_EQ(timer->GetMeasurement(), &measurement);
    EXPECT_EQ(timer->GetTestCount(), 0);

    auto first = std::make_unique<OrvikInterfaceChannel>();
    first->SetChannelNumber(4);
    auto second = std::make_unique<OrvikInterfaceChannel>();
    second->SetChannelNumber(5);
    EXPECT_TRUE(timer->AddChannelTest(first.get(), OrvikTimerEvent::Blocked));
    EXPECT_TRUE(timer->AddChannelTest(second.get(), OrvikTimerEvent::Unblocked));
    // The link has two sides: the timer's test points to the channel, and the channel lists the
    // timer. Both are set here, ahead of the deletion below.
    first->AddCustomTimer(timer);
    second->AddCustomTimer(timer);
    Korvel::IInterfaceChannel* channel = nullptr;
    int kind = 0;
    ASSERT_TRUE(timer->GetTest(1, &channel, &kind));
    EXPECT_EQ(channel, second.get());
    EXPECT_EQ(kind, OrvikTimerEvent::Unblocked);
    // Tests are numbered from 0, so with two of them 2 is past the end.
    EXPECT_FALSE(timer->GetTest(2, &channel, &kind));

    // The channel goes: the test keeps its number, the same number gives the channel again.
    second.reset();
    // GetTest still succeeds for a test without a channel; callers have to check the pointer as
    // well as the result.
    ASSERT_TRUE(timer->GetTest(1, &channel, &kind));
    EXPECT_EQ(channel, nullptr);
    EXPECT_EQ(timer->GetTimerTests()->TestAt(1).mChannelIndex, 5);
    // Meanwhile no other channel stands in for the lost one.
    OrvikTimerTests* tests = timer->GetTimerTests();
    // The first event satisfies test 0 and leaves the sequence waiting for test 1. The second has
    // the right kind but comes from channel 4, so an empty pointer must not be read as "any
    // channel".
    OrvikTimerEvent event;
    event.mChannel = first.get();
    event.mKind = OrvikTimerEvent::Blocked;
    event.mTime = 1.0;
    EXPECT_FALSE(tests->ProcessEvent(event));
    event.mKind = OrvikTimerEvent::Unblocked;
    event.mTime = 2.0;
    EXPECT_FALSE(tests->ProcessEvent(event));
    auto again = std::make_unique<OrvikInterfaceChannel>();
    again->SetChannelNumber(5);
    // The test is found again by the number it kept, 5, though the channel is a new object.
    timer->SetChannelByIndex(5, again.get());
    ASSERT_TRUE(timer->GetTest(1, &channel, &kind));
    EXPECT_EQ(channel, again.get());
    event.mChannel = again.get();
    // The kind is still Unblocked from above. The sequence begun at 1.0 was kept through the loss
    // of the channel, so completing it at 3.0 gives 2.0.
    event.mTime = 3.0;
    EXPECT_TRUE(tests->ProcessEvent(event));
    EXPECT_DOUBLE_EQ(tests->GetResultValue(), 2.0);

    EXPECT_TRUE(timer->ClearTests());
    EXPECT_EQ(timer->GetTestCount(), 0);
}

TEST(OrvikTimerTests, ChannelsAndTimersForgetEachOtherWhicheverGoesFirst)
{
    auto channel = std::make_unique<OrvikInterfaceChannel>();
    {
        // The inner scope destroys the measurement, and the timer with it, while the channel lives
        // on; the channel's list must be empty afterwards.
        OrvikMeasurement measurement;
        measurement.BuildUserTimer(1, QString());
        auto* timer = dynamic_cast<OrvikMacroCustomTimer*>(measurement.GetMacro());
        channel->AddCustomTimer(timer);
        EXPECT_EQ(channel->GetCustomTimers().size(), 1);
    }
    EXPECT_TRUE(channel->GetCustomTimers().isEmpty());

    OrvikMeasurement measurement;
    measurement.BuildUserTimer(2, QString());
    auto* timer = dynamic_cast<OrvikMacroCustomTimer*>(measurement.GetMacro());
    channel->AddCustomTimer(timer);
    timer->AddChannelTest(channel.get(), OrvikTimerEvent::Blocked);
    // Deleting the channel first leaves the timer nothing to reach back into.
    channel.reset();
    Korvel::IInterfaceChannel* held = nullptr;
    // The kind may be left out by passing null.
    ASSERT_TRUE(timer->GetTest(0, &held, nullptr));
    EXPECT_EQ(held, nullptr);
}

} // namespace
