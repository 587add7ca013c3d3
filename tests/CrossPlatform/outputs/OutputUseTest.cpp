/*
 * Checks the use count that keeps an output from being removed while something refers to it. The
 * count lives on the output's asset: AcquireOutputUse raises it and stores the output's id,
 * ReleaseOutputUse takes that id and lowers it, and commands do both over their lifetime. The last
 * test goes to a consumer of the count, AccessoryMap, where the removal query is raised once the
 * count is back at 0.
 */
#include "tests/support/hardware/StarterCatalogFixture.h"

#include "CrossPlatform/outputs/OutputUse.h"
#include "CrossPlatform/outputs/SetOutputModeCommand.h"
#include "CrossPlatform/outputs/UseModeOrExpressionCommand.h"
#include "CrossPlatform/outputs/VNExpressionModeWidget.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/OutputQueryEventArgs.h"
#include "hardware/measurements/AccessoryMap.h"
#include "hardware/measurements/OrvikOutput.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class OutputUseTest : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this test
        // the code below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        mHub = &CreateHardware();
        auto* iface = new RQ940Interface(RQ940Interface::RQ940Type);
        mHub->AppendInterface(iface);
        // Calling first on an empty list is undefined, so this has to come before it.
        ASSERT_FALSE(iface->GetOutputs().isEmpty());
        mOutput = iface->GetOutputs().first();
        // Uses goes through the asset without a null test.
        ASSERT_NE(mOutput->GetAsset(), nullptr);
    }
    int Uses() const { return mOutput->GetAsset()->GetUseCount(); }

    OrvikHardware* mHub = nullptr;
    Korvel::IOutput* mOutput = nullptr;
};

// A mode parameter driving the output, so that its commands hold a use of it.
class OutputModeWidget : public VNExpressionModeWidget
{
public:
    explicit OutputModeWidget(const QUuid& output)
        : VNExpressionModeWidget(QStringLiteral("Switch"), 1, nullptr)
        , mOutput(output)
    {
    }
    void OnSourceValueChanged(ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs&) override { }
    void ShowExpressionControls(bool) override { }
    void ExpressionIdChanged(int, const QUuid&) override { }
    void ExpressionChanged(int, ZExpressionChangedEventArgs&) override { }
    void ExpressionRemoved(int, ZExpressionRemovedEventArgs&) override { }
    QUuid GetOutputId() override { return mOutput; }

private:
    QUuid mOutput;
};

TEST_F(OutputUseTest, AUseIsTakenAndGivenBackNeverBelowNone)
{
    ASSERT_EQ(Uses(), 0);
    QUuid id;
    AcquireOutputUse(id, nullptr);
    EXPECT_TRUE(id.isNull());
    AcquireOutputUse(id, mOutput);
    EXPECT_EQ(id, mOutput->GetEUID());
    EXPECT_EQ(Uses(), 1);
    EXPECT_EQ(FindOutputById(id), mOutput);

    // An output that is gone, or no output at all, is left alone.
    ReleaseOutputUse(QUuid::createUuid());
    ReleaseOutputUse(QUuid());
    EXPECT_EQ(Uses(), 1);
    ReleaseOutputUse(id);
    EXPECT_EQ(Uses(), 0);
    // The id still names the output, but the count is already 0 and stays there rather than going
    // to -1.
    ReleaseOutputUse(id);
    EXPECT_EQ(Uses(), 0);
}

// A command on an output's parameter holds a use for its life, which keeps the output from removal.
TEST_F(OutputUseTest, CommandsHoldAUseOfTheirOutput)
{
    OutputModeWidget widget(mOutput->GetEUID());
    {
        // The inner block ends both commands: the count is 2 while they live, one use each, and 0
        // once their destructors have run.
        UseModeOrExpressionCommand use(&widget, widget.GetValueMonitor(), true);
        SetOutputModeCommand mode(&widget, 0, 1, 0, true);
        EXPECT_EQ(use.GetOutputId(), mOutput->GetEUID());
        EXPECT_EQ(mode.GetOutputId(), mOutput->GetEUID());
        EXPECT_EQ(Uses(), 2);
    }
    EXPECT_EQ(Uses(), 0);
    // A command for an output the hub does not have holds nothing.
    OutputModeWidget missing(QUuid::createUuid());
    SetOutputModeCommand mode(&missing, 0, 1, 0, true);
    EXPECT_TRUE(mode.GetOutputId().isNull());
}

// The hub's removal check keeps an output whose use count is not 0, before asking anybody.
TEST_F(OutputUseTest, AnOutputInUseIsNotRemoved)
{
    int asked = 0;
    struct Listener : ZEventHandlerHost
    {
        // A local struct cannot use the test's local variables, so the counter is reached through
        // a pointer.
        int* mAsked = nullptr;
        void OnOutput(Korvel::IKorvel&, Korvel::OutputQueryEventArgs&) { ++*mAsked; }
    } listener;
    listener.mAsked = &asked;
    mHub->OnOutputRemoveQuery.AddHandler(ZTwoArgDelegate(&listener, &Listener::OnOutput));
    AccessoryMap map;
    auto* fan = new OrvikOutput(OrvikOutput::FanAccessoryOutputId);
    map.Insert(1, fan);
    QUuid id;
    AcquireOutputUse(id, fan);
    // The held use gives false before the query is raised, so asked stays 0. After the release the
    // count is 0, the listener is asked once and, as it does not object, the change is allowed.
    EXPECT_FALSE(map.CanChangeAll(nullptr, nullptr));
    EXPECT_EQ(asked, 0);
    fan->GetAsset()->ReleaseUse();
    EXPECT_TRUE(map.CanChangeAll(nullptr, nullptr));
    EXPECT_EQ(asked, 1);
}

} // namespace
