/*
 * Raises errors on the hardware hub by hand and checks what the experiment controller does with
 * them. The fixture creates the hub, initializes the controller and hooks a counting listener to
 * the controller's error event. One test then reads the effect from the stored last error, the
 * state, the listener's count and the captured log, while the other counts the hub's handlers
 * around a cleanup.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/HardwareFixture.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ErrorEventArgs.h"

using namespace ExperimentControls;

namespace {
class ErrorListener : public ZEventHandlerHost
{
public:
    int mErrors = 0;
    void OnError(IExperimentControl&, ZExperimentControlErrorEventArgs&) { ++mErrors; }
};

class HardwareErrorTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        mHub = &CreateHardware();
        // The hub is created first, so it exists by the time the controller initializes.
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
        mControl->ErrorOccurred.AddHandler(ZTwoArgDelegate(&mListener, &ErrorListener::OnError));
    }
    void TearDown() override
    {
        mControl->Cleanup();
        HardwareFixture::TearDown();
    }

    void RaiseHubError(int code, bool stop)
    {
        Korvel::ErrorEventArgs args(code, 0, stop);
        mHub->OnError.Raise(*mHub, args);
    }

    OrvikHardware* mHub = nullptr;
    ZExperimentControl* mControl = nullptr;
    ErrorListener mListener;
};
} // namespace

TEST_F(HardwareErrorTest, AnErrorWhileIdleIsLoggedAndKeptWithoutAnErrorEvent)
{
    LogCapture log;
    RaiseHubError(DataReadError, true);
    EXPECT_EQ(mControl->GetLastHardwareError(), int(DataReadError));
    EXPECT_EQ(mListener.mErrors, 0);
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_TRUE(log.Contains("ExperimentControl: Hardware error  2 (  \"DataReadError\"  ) detected."))
        << log.Lines().join('\n').toStdString();
    // The second error replaces the first. Code 9 has no name to print, yet the number itself is
    // still stored.
    RaiseHubError(9, false);
    EXPECT_EQ(mControl->GetLastHardwareError(), 9);
    EXPECT_TRUE(log.Contains("\"***Bad value***\""));
}

TEST_F(HardwareErrorTest, CleanupLetsGoOfTheHub)
{
    const int before = mHub->OnError.HandlerCount();
    mControl->Cleanup();
    EXPECT_EQ(mHub->OnError.HandlerCount(), before - 1);
    // TearDown cleans up through mControl, so it is given an initialized controller again.
    mControl = ZExperimentControl::Instance();
    mControl->Initialize();
}
