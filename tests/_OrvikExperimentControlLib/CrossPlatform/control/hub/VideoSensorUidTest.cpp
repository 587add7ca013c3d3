/*
 * Checks that ExperimentHardware names a camera by the sensor's own experiment id, that two
 * cameras get different ids, and that no camera gives a null one.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "hardware/measurements/VideoSensor.h"
#include "tests/support/hardware/VideoHardwareFixture.h"

#include <gtest/gtest.h>

namespace {
class VideoSensorUidTest : public VideoHardwareFixture
{
};
} // namespace

// The runs a removed camera leaves are kept under the camera's own id, apart from another camera's.
TEST_F(VideoSensorUidTest, ACameraIsKnownByItsExperimentId)
{
    VideoSensor* first = mHub->AddVideoFileSensor(CameraId(), true, true);
    VideoSensor* second = mHub->AddVideoFileSensor(CameraId(QStringLiteral("Second")), true, true);
    ASSERT_TRUE(first && second);
    // UidOf is asked through the IVideoSensor interface, hence the casts. For the null case the
    // cast is also what gives nullptr a type.
    EXPECT_EQ(ExperimentHardware::UidOf(static_cast<Korvel::IVideoSensor*>(first)), first->GetEUID());
    EXPECT_NE(ExperimentHardware::UidOf(static_cast<Korvel::IVideoSensor*>(first)),
        ExperimentHardware::UidOf(static_cast<Korvel::IVideoSensor*>(second)));
    EXPECT_TRUE(ExperimentHardware::UidOf(static_cast<Korvel::IVideoSensor*>(nullptr)).isNull());
}
