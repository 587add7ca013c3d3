#include "hardware/interfaces/generator/ZIZInterface.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/measurements/OvercurrentChangedEventArgs.h"
#include "hardware/measurements/RMSChangedEventArgs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/usb/SimulatedFunctionGenerator.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class GeneratorReadBackLog : public ZEventHandlerHost
{
public:
    explicit GeneratorReadBackLog(OrvikOutput& output)
    {
        output.RMSChanged.AddHandler(ZTwoArgDelegate(this, &GeneratorReadBackLog::OnRms));
        output.OvercurrentChanged.AddHandler(ZTwoArgDelegate(this, &GeneratorReadBackLog::OnOvercurrent));
    }
    QStringList Take() { return std::exchange(mLines, {}); }

private:
    void OnRms(Korvel::IOutput&, Korvel::RMSChangedEventArgs& arguments)
    {
        mLines << QStringLiteral("rms %1").arg(arguments.mRms);
    }
    void OnOvercurrent(Korvel::IOutput&, Korvel::OvercurrentChangedEventArgs& arguments)
    {
        mLines << QStringLiteral("overcurrent %1").arg(arguments.mOvercurrent);
    }

    QStringList mLines;
};

class FunctionGenerator : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        mHub = &CreateHardware();
    }

    // The hub makes the interface from the device on the bus.
    ZIZInterface* Arrive()
    {
        mBus.Plug(mSimulated);
        mHub->PollForConnections();
        if (mHub->GetInterfaces().size() != 1)
            return nullptr;
        return dynamic_cast<ZIZInterface*>(mHub->GetInterfaces().first());
    }
    static OrvikOutput* OutputOf(ZIZInterface& iface)
    {
        return iface.GetOrvikChannels()[0]->GetOrvikOutput();
    }

    OrvikHardware* mHub = nullptr;
    std::shared_ptr<SimulatedFunctionGenerator> mSimulated
        = std::make_shared<SimulatedFunctionGenerator>(Maker());
};

// Enabling sends every setting in the device's order, then the enable; the arrival sent the enable
// of the output (off) and then the same settings.
TEST_F(FunctionGenerator, TheArrivalAndTheEnableSendTheRequestTable)
{
    ZIZInterface* iface = Arrive();
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->GetType(), ZIZInterface::ZIZType);
    EXPECT_EQ(iface->GetProductId(), SimulatedFunctionGenerator::Product);
    EXPECT_TRUE(iface->IsConnected());
    OrvikOutput* output = OutputOf(*iface);
    ASSERT_TRUE(output);
    EXPECT_EQ(iface->GetOutputs(), QVector<Korvel::IOutput*>({ output }));
    const QStringList arrival = mSimulated->SettingRequests();
    ASSERT_EQ(arrival.size(), 15);
    EXPECT_EQ(arrival.first(), QStringLiteral("65 v=0x0001 i=0x0000"));

    output->SetWaveType(2);
    output->SetFrequency(1234.5678);
    output->SetScale(1.5);
    output->SetDCVoltage(-2.5);
    output->SetDCOffset(0.25);
    output->SetVoltageLimit(4.0);
    output->SetCurrentLimitType(2);
    output->SetSweepType(1);
    output->SetSweepInitFrequency(10.0);
    output->SetSweepFinalFrequency(100.0);
    output->SetSweepStepFrequency(5.5);
    output->SetSweepDuration(7.9);
    mSimulated->ClearRequests();
    EXPECT_TRUE(output->SetEnabled(true));
    EXPECT_EQ(mSimulated->SettingRequests(),
        QStringList({ "64 v=0x0001 i=0x0000", "66 v=0xd687 i=0x0012", "68 v=0x0096 i=0x0000",
            "69 v=0x0096 i=0x0000", "67 v=0xf63c i=0xffff", "70 v=0x09c4 i=0x0000", "71 v=0x00fa i=0x0000",
            "72 v=0x0fa0 i=0x0000", "73 v=0x05dc i=0x0000", "74 v=0x0001 i=0x0000", "75 v=0x2710 i=0x0000",
            "76 v=0x86a0 i=0x0001", "77 v=0x157c i=0x0000", "78 v=0x0007 i=0x0000",
            "65 v=0x0000 i=0x0000" }));
}

TEST_F(FunctionGenerator, EachSettingOfAnEnabledOutputIsOneRequest)
{
    ZIZInterface* iface = Arrive();
    ASSERT_TRUE(iface);
    OrvikOutput* output = OutputOf(*iface);
    ASSERT_TRUE(output->SetEnabled(true));
    const struct
    {
        const char* mName;
        std::function<bool()> mChange;
        bool mResult;
        QStringList mRequests;
    } cases[] = {
        { "wave type 6 has no device code", [&] { return output->SetWaveType(6); }, true,
            { "64 v=0x0000 i=0x0000" } },
        { "wave type 14", [&] { return output->SetWaveType(14); }, true, { "64 v=0x000a i=0x0000" } },
        { "current-limit type 0", [&] { return output->SetCurrentLimitType(0); }, true,
            { "73 v=0x0226 i=0x0000" } },
        { "the phase is not sent", [&] { return output->SetPhase(90.0); }, false, {} },
        { "the duty cycle is not sent", [&] { return output->SetDutyCycle(20.0); }, false, {} },
        { "a frequency no device word holds", [&] { return output->SetFrequency(3.0e6); }, false, {} },
        { "disabling", [&] { return output->SetEnabled(false); }, true, { "65 v=0x0001 i=0x0000" } },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        mSimulated->ClearRequests();
        EXPECT_EQ(testCase.mChange(), testCase.mResult);
        EXPECT_EQ(mSimulated->SettingRequests(), testCase.mRequests);
    }
}

// The enable answers whether the device took every request and names the first it refused; a
// scale whose first request failed sends no second one.
TEST_F(FunctionGenerator, AFailedRequestFailsTheEnableAndIsLoggedOnce)
{
    ZIZInterface* iface = Arrive();
    ASSERT_TRUE(iface);
    OrvikOutput* output = OutputOf(*iface);
    mSimulated->FailRequest(68);
    mSimulated->FailRequest(72);
    mSimulated->ClearRequests();
    LogCapture log;
    EXPECT_FALSE(output->SetEnabled(true));
    EXPECT_FALSE(output->IsEnabled());
    EXPECT_TRUE(log.Contains("ZIZInterface : request 68 was not taken"));
    EXPECT_FALSE(log.Contains("request 72"));
    EXPECT_FALSE(mSimulated->SettingRequests().join(',').contains(QLatin1String("69 ")));
    EXPECT_TRUE(mSimulated->SettingRequests().last().startsWith(QLatin1String("65 ")));

    mSimulated->FailRequest(68, false);
    mSimulated->FailRequest(72, false);
    EXPECT_TRUE(output->SetEnabled(true));
    iface->SetUsbDriver(nullptr);
    EXPECT_FALSE(output->SetFrequency(100.0));
    EXPECT_FALSE(iface->IsConnected());
}

TEST_F(FunctionGenerator, TheReadBackRaisesChangesAtMostOnceASecond)
{
    ZIZInterface* iface = Arrive();
    ASSERT_TRUE(iface);
    OrvikOutput* output = OutputOf(*iface);
    GeneratorReadBackLog events(*output);
    mSimulated->SetRmsMilli(1500);
    mSimulated->SetOvercurrent(true);
    mClock->AdvanceMs(1001);
    iface->PollForConnections();
    EXPECT_EQ(events.Take(), QStringList({ "overcurrent 1", "rms 1.5" }));
    double value = 0.0;
    EXPECT_TRUE(iface->ReadOutputValue(output, 0, &value));
    EXPECT_EQ(value, 1.5);
    EXPECT_TRUE(iface->ReadOutputValue(output, 1, &value));
    EXPECT_EQ(value, 1.0);
    EXPECT_FALSE(iface->ReadOutputValue(output, 2, &value));

    // Within the second nothing is read; the same answers a second later raise nothing.
    mSimulated->SetRmsMilli(2000);
    mSimulated->ClearRequests();
    mClock->AdvanceMs(500);
    iface->PollForData();
    EXPECT_TRUE(mSimulated->Requests().isEmpty());
    mSimulated->SetRmsMilli(1500);
    mClock->AdvanceMs(600);
    iface->PollForData();
    EXPECT_TRUE(events.Take().isEmpty());

    // Without a device the read-back reports no over-current and no RMS, once.
    iface->SetUsbDriver(nullptr);
    mClock->AdvanceMs(1100);
    iface->PollForConnections();
    mClock->AdvanceMs(1100);
    iface->PollForConnections();
    EXPECT_EQ(events.Take(), QStringList({ "overcurrent 0", "rms 0" }));
}

} // namespace
