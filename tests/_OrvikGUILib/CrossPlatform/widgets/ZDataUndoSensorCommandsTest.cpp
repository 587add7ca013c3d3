/*
 * Tests the undo commands that rename sensors and video sensors or switch them on and off, against
 * a hub with scripted hardware. The sensor commands find their target by EUID on each redo and
 * undo, so a step taken while the sensor is unplugged changes nothing and the same command works
 * again once it is back. The tests go through that sequence with Unplug and PlugBack. The video
 * sensor commands are tried on a camera that stays connected.
 */
#include "tests/support/hardware/ScriptedInterface.h"
#include "tests/support/hardware/VideoHardwareFixture.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoEnableISensor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoEnableIVideoSensor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameISensor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIVideoSensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/VideoSensor.h"

#include <gtest/gtest.h>

namespace {
// A temperature sensor of the starter catalog on a scripted universal interface, and scripted cameras.
class SensorUndoCommandsTest : public VideoHardwareFixture
{
protected:
    void SetUp() override
    {
        VideoHardwareFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only. Without this check
        // the lines below would go on with a hub that may not have been set up.
        if (HasFatalFailure())
            return;
        mUniversal = new ScriptedInterface(13);
        mHub->AppendInterface(mUniversal);
        mSensor = mUniversal->AddSensorToChannel(mUniversal->GetOrvikChannels().value(0), 1001, false);
        ASSERT_NE(mSensor, nullptr);
    }

    // Unplugged, the hub keeps the sensor aside; plugged back in, it is the same sensor again.
    void Unplug() { ASSERT_TRUE(mHub->RemoveSensor(mSensor, true, nullptr)); }
    void PlugBack() { ASSERT_TRUE(mHub->RestoreSensor(mSensor)); }

    ScriptedInterface* mUniversal = nullptr;
    OrvikSensor* mSensor = nullptr;
};
} // namespace

TEST_F(SensorUndoCommandsTest, EnablingFindsTheSensorByItsEUIDOnEveryStep)
{
    ASSERT_TRUE(mSensor->IsEnabled());
    // The old state is read on construction, so the command must be built before the sensor is
    // changed.
    ZDataUndoEnableISensor command("e", false, mSensor);
    EXPECT_EQ(command.GetSensorEUID(), mSensor->GetEUID());
    EXPECT_TRUE(command.GetOldState());
    command.redo();
    EXPECT_FALSE(mSensor->IsEnabled());

    Unplug();
    // A failed ASSERT inside Unplug would leave only that helper, so this one stops the test if
    // the hub still finds the sensor.
    ASSERT_EQ(mHub->FindSensorByEuid(mSensor->GetEUID()), nullptr);
    command.undo();
    EXPECT_FALSE(mSensor->IsEnabled()) << "an absent sensor is left alone";

    PlugBack();
    ASSERT_EQ(mHub->FindSensorByEuid(mSensor->GetEUID()), mSensor);
    // The undo that met no sensor used nothing up: called again, it switches the sensor back on.
    command.undo();
    EXPECT_TRUE(mSensor->IsEnabled());
    command.redo();
    EXPECT_FALSE(mSensor->IsEnabled());
}

// A sensor placed turned off, as the computer's own sensors are, is on after the command and off
// again after its undo; the user's choice follows, so that it is saved as shown.
TEST_F(SensorUndoCommandsTest, SwitchingOnASensorTurnedOffByTheUserTurnsItOn)
{
    // IsOn depends on the user's choice, so turning that off is enough to give the command
    // something to switch. Both values are checked after redo and undo because they must move
    // together.
    mSensor->SetUserTurnedOn(false);
    ASSERT_FALSE(mSensor->IsOn());
    ZDataUndoEnableISensor command("on", true, mSensor);
    EXPECT_FALSE(command.GetOldState());
    command.redo();
    EXPECT_TRUE(mSensor->IsOn());
    EXPECT_TRUE(mSensor->IsUserTurnedOn());
    command.undo();
    EXPECT_FALSE(mSensor->IsOn());
    EXPECT_FALSE(mSensor->IsUserTurnedOn());
}

TEST_F(SensorUndoCommandsTest, RenamingASensorFollowsItsEUIDToo)
{
    const QString old = mSensor->GetName();
    ZDataUndoRenameISensor command("r", QStringLiteral("Bath"), mSensor);
    EXPECT_EQ(command.GetOldName(), old);
    command.redo();
    EXPECT_EQ(mSensor->GetName(), "Bath");
    Unplug();
    // The sensor object still exists while unplugged and can be read, so an undo that wrongly
    // reached it would show as the old name.
    command.undo();
    EXPECT_EQ(mSensor->GetName(), "Bath");
    PlugBack();
    command.undo();
    EXPECT_EQ(mSensor->GetName(), old);
}

TEST_F(SensorUndoCommandsTest, VideoSensorsAreRenamedAndEnabledDirectly)
{
    VideoSensor* camera = mHub->AddVideoFileSensor(CameraId(), true, true);
    ASSERT_NE(camera, nullptr);
    // The commands take the interface, so the checks go through it as well.
    Korvel::IVideoSensor* face = camera;
    const QString old = face->GetName();
    const bool wasEnabled = face->IsEnabled();
    ZDataUndoRenameIVideoSensor rename("r", QStringLiteral("Bench camera"), face);
    // Asking for the opposite of the current state makes this a real change whichever way the
    // camera starts.
    ZDataUndoEnableIVideoSensor enable("e", !wasEnabled, face);
    rename.redo();
    enable.redo();
    EXPECT_EQ(face->GetName(), "Bench camera");
    EXPECT_EQ(face->IsEnabled(), !wasEnabled);
    // Undone in the order they were done, not in reverse. That works because name and enabled
    // state do not depend on each other.
    rename.undo();
    enable.undo();
    EXPECT_EQ(face->GetName(), old);
    EXPECT_EQ(face->IsEnabled(), wasEnabled);

    // Without a sensor the commands do nothing.
    ZDataUndoRenameIVideoSensor noRename("r", "x", nullptr);
    ZDataUndoEnableIVideoSensor noEnable("e", true, nullptr);
    ZDataUndoEnableISensor noSensor("e", true, nullptr);
    // The casts give the list elements one common type, without which the loop's braced list could
    // not be deduced.
    for (QUndoCommand* command : { static_cast<QUndoCommand*>(&noRename),
             static_cast<QUndoCommand*>(&noEnable), static_cast<QUndoCommand*>(&noSensor) }) {
        command->redo();
        command->undo();
    }
}
