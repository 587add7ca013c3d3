/*
 * Checks how a single camera changes the answers to whether hardware is connected, in use and
 * ready to record. The fixture starts the experiment control on top of the video hardware, and the
 * test compares the static hardware queries with those of the control before the camera is added,
 * while it is on and after it is switched off.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "hardware/measurements/VideoSensor.h"
#include "tests/support/hardware/VideoHardwareFixture.h"

#include <gtest/gtest.h>

namespace {
class CameraReadinessTest : public VideoHardwareFixture
{
protected:
    void SetUp() override
    {
        VideoHardwareFixture::SetUp();
        // A fatal failure in the base set-up returns only from the base method. Stopping here
        // leaves mControl null, which TearDown allows for.
        if (HasFatalFailure())
            return;
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
    }
    void TearDown() override
    {
        // The control is cleaned up while the hardware of the base fixture still exists.
        if (mControl)
            mControl->Cleanup();
        VideoHardwareFixture::TearDown();
    }
    ZExperimentControl* mControl = nullptr;
};
} // namespace

// A camera is one of the computer's own devices: connected and switched on it is a sensor in use, and
// a recording may start with it alone; switched off it counts as connected hardware only.
TEST_F(CameraReadinessTest, ACameraSwitchedOnIsEnoughToRecord)
{
    EXPECT_FALSE(ExperimentHardware::HasConnectedComputerDevice());
    EXPECT_FALSE(mControl->HasActiveSensors(true, false, false));
    EXPECT_FALSE(mControl->CanStartRecording());

    VideoSensor* camera = mHub->AddVideoFileSensor(CameraId(), true, true);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->IsConnected());
    camera->SetActive(true);
    camera->SetEnabled(true);
    EXPECT_TRUE(ExperimentHardware::HasConnectedComputerDevice());
    EXPECT_TRUE(ExperimentHardware::HasComputerDeviceInUse());
    EXPECT_TRUE(ExperimentHardware::HasRecordingCamera());
    EXPECT_TRUE(mControl->HasActiveSensors(true, false, false));
    // The second argument leaves out the computer's own devices, so nothing active remains.
    EXPECT_FALSE(mControl->HasActiveSensors(true, true, false)) << "the computer's devices were skipped";
    EXPECT_TRUE(mControl->HasConnectedHardware());
    EXPECT_TRUE(mControl->CanStartRecording());

    camera->SetEnabled(false);
    EXPECT_TRUE(ExperimentHardware::HasConnectedComputerDevice());
    EXPECT_FALSE(ExperimentHardware::HasComputerDeviceInUse());
    EXPECT_FALSE(ExperimentHardware::HasRecordingCamera());
    EXPECT_FALSE(mControl->CanStartRecording());
}
