/*
 * Changes the outputs of a simulated interface and compares the register writes it receives, byte
 * for byte. A test connects, clears the recorded requests, calls an OrvikOutput and checks what
 * RegisterWrites picks out. In the expected texts v is the channel, i the register, and the
 * brackets hold a 32-bit little-endian value. Overcurrent travels the other way: it is set on the
 * simulated device and reaches the event and ReadOutputValue through PollForConnections.
 */
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/measurements/OvercurrentChangedEventArgs.h"
#include "tests/hardware/interfaces/universal/UniversalInterfaceFixture.h"

#include <functional>

namespace {

// The register writes (vendor request 97 out) the device received since the last clearing.
QStringList RegisterWrites(const SimulatedUniversalInterface& device)
{
    // The order of arrival is kept, so comparing whole lists also catches an extra or misplaced
    // write.
    QStringList writes;
    for (const SimulatedUsbDevice::Request& request : device.Requests()) {
        if (!request.mIn && request.mRequest == 97)
            writes << request.Text();
    }
    return writes;
}

class OvercurrentLog : public ZEventHandlerHost
{
public:
    void OnChanged(Korvel::IOutput&, Korvel::OvercurrentChangedEventArgs& arguments)
    {
        mStates.append(arguments.mOvercurrent);
    }
    // One entry per event, so the list shows how many were raised as well as what they said.
    QVector<bool> mStates;
};

class UniversalOutputsTest : public UniversalInterface
{
protected:
    OrvikOutput* OutputOn(int channel) { return ChannelOf(channel)->GetOrvikOutput(); }
    OrvikInterfaceChannel* ChannelOf(int channel) { return mInterface->GetOrvikChannels()[channel]; }
};

// Each setting of an enabled output as the exact request the device received.
TEST_F(UniversalOutputsTest, EachSettingReachesItsRegisterAsTheDeviceReceivesIt)
{
    Simulate(RQ940Product);
    Connect();
    OrvikOutput* signal = OutputOn(35);
    ASSERT_NE(signal, nullptr);
    ASSERT_TRUE(signal->SetMode(OrvikOutput::On));
    // 1000.5 Hz is written as 1 000 500 millihertz (0x000f4434) and -1.5 V as -1 500 000
    // microvolts. A duty cycle of 50 % is 2^31 - 1, and a phase of 90 degrees is three quarters of
    // 2^32, less one. Wave type 6 goes out as 7. A refused setting returns false and must write
    // nothing.
    const struct
    {
        const char* mName;
        std::function<bool()> mChange;
        bool mResult;
        QStringList mWrites;
    } cases[] = {
        { "phase 90 degrees", [&] { return signal->SetPhase(90.0); }, true,
            { "OUT 97 v=0x0023 i=0x0076 [ff ff ff bf]" } },
        { "duty cycle 50 %", [&] { return signal->SetDutyCycle(50.0); }, true,
            { "OUT 97 v=0x0023 i=0x0078 [ff ff ff 7f]" } },
        { "duty cycle 100 %", [&] { return signal->SetDutyCycle(100.0); }, true,
            { "OUT 97 v=0x0023 i=0x0078 [ff ff ff ff]" } },
        { "frequency 1000.5 Hz", [&] { return signal->SetFrequency(1000.5); }, true,
            { "OUT 97 v=0x0023 i=0x0065 [34 44 0f 00]" } },
        { "current limit type 1", [&] { return signal->SetCurrentLimitType(1); }, true,
            { "OUT 97 v=0x0023 i=0x006f [4c 04 00 00]" } },
        { "current limit type 3", [&] { return signal->SetCurrentLimitType(3); }, false, {} },
        { "wave type 6", [&] { return signal->SetWaveType(6); }, true,
            { "OUT 97 v=0x0023 i=0x006a [07 00 00 00]" } },
        { "wave type 10", [&] { return signal->SetWaveType(10); }, false, {} },
        { "sweep type 2", [&] { return signal->SetSweepType(2); }, true,
            { "OUT 97 v=0x0023 i=0x0070 [02 00 00 00]", "OUT 97 v=0x0023 i=0x006e [01 00 00 00]" } },
        { "sweep type 4", [&] { return signal->SetSweepType(4); }, false, {} },
        { "offset -1.5 V", [&] { return signal->SetDCOffset(-1.5); }, true,
            { "OUT 97 v=0x0023 i=0x006c [a0 1c e9 ff]" } },
        { "a phase no register holds", [&] { return signal->SetPhase(std::nan("")); }, false, {} },
    };
    // The cases share one output and run in order, so settings made by an earlier case are still
    // in force.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        mSimulated->ClearRequests();
        EXPECT_EQ(testCase.mChange(), testCase.mResult);
        EXPECT_EQ(RegisterWrites(*mSimulated), testCase.mWrites);
    }
}

TEST_F(UniversalOutputsTest, ADisabledStartWritesTheStartModeAndOffOnly)
{
    Simulate(RQ940Product);
    Connect();
    OrvikOutput* power = OutputOn(36);
    mSimulated->ClearRequests();
    EXPECT_TRUE(power->SetEnabled(false));
    // 0x24 is channel 36. The start mode (0x77) goes out before the on/off register (0x6e), and
    // the exact comparison rules out writes of other settings.
    EXPECT_EQ(RegisterWrites(*mSimulated),
        (QStringList { "OUT 97 v=0x0024 i=0x0077 [00 00 00 00]", "OUT 97 v=0x0024 i=0x006e [00 00 00 00]" }));
    // An automatic output starts with the run unless the trigger state holds it back.
    mSimulated->ClearRequests();
    EXPECT_TRUE(power->SetMode(OrvikOutput::Auto));
    EXPECT_EQ(RegisterWrites(*mSimulated),
        (QStringList { "OUT 97 v=0x0024 i=0x0077 [01 00 00 00]", "OUT 97 v=0x0024 i=0x006e [00 00 00 00]" }));
}

TEST_F(UniversalOutputsTest, TheRQ620RefusesACurrentLimitAndAFailedWriteFailsTheStart)
{
    Simulate(RQ620Product);
    Connect();
    OrvikOutput* signal = OutputOn(8);
    ASSERT_NE(signal, nullptr);
    // With the output enabled, the empty list below means a refusal and not a setting kept back
    // for a later start.
    ASSERT_TRUE(signal->SetEnabled(true));
    mSimulated->ClearRequests();
    EXPECT_FALSE(signal->SetCurrentLimitType(0));
    EXPECT_TRUE(RegisterWrites(*mSimulated).isEmpty());

    // The start answers whether every register was written, and names the first that was not.
    mSimulated->FailRequest(97);
    LogCapture log;
    EXPECT_FALSE(signal->SetEnabled(true));
    EXPECT_FALSE(signal->IsEnabled());
    EXPECT_TRUE(log.Contains("RQ940Interface::StartOutput : register 119 of channel 8 was not written"));
    mSimulated->FailRequest(97, false);
    // A failed start must leave nothing behind that blocks the next one.
    EXPECT_TRUE(signal->SetEnabled(true));
}

TEST_F(UniversalOutputsTest, TheOvercurrentStateReachesTheSignalOutput)
{
    Simulate(RQ940Product);
    Connect();
    OrvikOutput* signal = OutputOn(35);
    OvercurrentLog log;
    signal->OvercurrentChanged.AddHandler(ZTwoArgDelegate(&log, &OvercurrentLog::OnChanged));
    mSimulated->SetOvercurrent(true);
    mInterface->PollForConnections();
    // This poll finds the same state as the one before and must not raise a second event.
    mInterface->PollForConnections();
    double value = 0.0;
    // Value 1 of the signal output is its overcurrent state. Value 2, or the same value of channel
    // 36, is answered with false.
    EXPECT_TRUE(mInterface->ReadOutputValue(signal, 1, &value));
    EXPECT_EQ(value, 1.0);
    EXPECT_FALSE(mInterface->ReadOutputValue(signal, 2, &value));
    EXPECT_FALSE(mInterface->ReadOutputValue(OutputOn(36), 1, &value));
    mSimulated->SetOvercurrent(false);
    mInterface->PollForConnections();
    EXPECT_EQ(log.mStates, (QVector<bool> { true, false }));
}

} // namespace
