/*
 * Pushes sensor, volume and muting commands on the undo stack and checks the hub or the player
 * after each step back and forth. Pushing a command also carries it out, so the tests look at the
 * effect straight after the push. For sensors, undo and redo move one and the same object between
 * the hub's live and removed sensors, which is why pointers are compared and not just ids. For
 * sound, successive changes to one player merge into one entry that remembers the state before the
 * first of them.
 */
#include "CrossPlatform/movie/AddVideoSensorCommand.h"
#include "CrossPlatform/movie/AddVideoSnapshotSensorCommand.h"
#include "CrossPlatform/movie/RemoveDisconnectedVideoSensorCommand.h"
#include "CrossPlatform/movie/RemoveVideoSensorCommand.h"
#include "CrossPlatform/movie/ReplaceMutingCommand.h"
#include "CrossPlatform/movie/ReplaceVolumeCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "hardware/measurements/IVideoMeasurement.h"
#include "hardware/measurements/IVideoSensor.h"
#include "hardware/measurements/VideoSensor.h"
#include "tests/CrossPlatform/movie/CameraCommandFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/video/player/ScriptedVideoPlayer.h"

#include <QSignalSpy>

using namespace OrvikVideo;

namespace {

class SensorAndSoundCommandsTest : public CameraCommandFixture
{
protected:
    // The last command carried out, which is not the last pushed once something has been undone.
    // With nothing done the index is 0 and the result is null. The stack hands out const commands,
    // hence the cast.
    QUndoCommand* Top() const { return const_cast<QUndoCommand*>(Stack()->command(Stack()->index() - 1)); }
};

} // namespace

TEST_F(SensorAndSoundCommandsTest, AnAddedSensorComesBackWithItsIdentityAfterUndoAndRedo)
{
    Push(new AddVideoSensorCommand(Camera(QStringLiteral("Second"))));
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(TopText(), QStringLiteral("Add Second"));
    const QUuid sensorID = static_cast<AddVideoSensorCommand*>(Top())->GetVideoSensorEUID();
    ASSERT_FALSE(sensorID.isNull());
    Korvel::IVideoSensor* sensor = mHub->FindVideoSensor(sensorID);
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->GetCameraID(), Camera(QStringLiteral("Second")));
    EXPECT_TRUE(sensor->IsEnabled()) << "a present camera's sensor starts switched on";

    Undo();
    EXPECT_EQ(mHub->FindVideoSensor(sensorID), nullptr);
    // The undone sensor is parked, not destroyed; redo needs this very object to restore it under
    // its old identity.
    EXPECT_EQ(mHub->FindRemovedVideoSensor(sensorID), sensor);
    Redo();
    EXPECT_EQ(mHub->FindVideoSensor(sensorID), sensor) << "the same sensor, not a new one";
    EXPECT_EQ(mHub->GetVideoSensors().size(), 1);
    EXPECT_EQ(sensor->GetCameraID(), Camera(QStringLiteral("Second")));
    // A second round shows that redo leaves the command able to undo again, not just once.
    Undo();
    Redo();
    EXPECT_EQ(mHub->FindVideoSensor(sensorID), sensor);
}

TEST_F(SensorAndSoundCommandsTest, ASensorChosenForADisplayPutsTheDisplayBackOnUndo)
{
    VNVideoPlayer* display = NewDisplay();
    QSignalSpy rebuilds(display, &VNVideoPlayer::RebuildBrowser);
    Push(new AddVideoSensorCommand(Camera(), display));
    const QUuid sensorID = static_cast<AddVideoSensorCommand*>(Top())->GetVideoSensorEUID();
    EXPECT_NE(mHub->FindVideoSensor(sensorID), nullptr);
    Undo();
    // Counts from before the push, so the push and the undo together give a single rebuild.
    EXPECT_EQ(rebuilds.count(), 1);
    EXPECT_EQ(mHub->FindVideoSensor(sensorID), nullptr);

    // A display gone before the undo is left alone; the sensor still goes.
    Redo();
    delete display;
    Undo();
    EXPECT_EQ(mHub->FindVideoSensor(sensorID), nullptr);
    EXPECT_NE(mHub->FindRemovedVideoSensor(sensorID), nullptr);
}

TEST_F(SensorAndSoundCommandsTest, ARemovedSensorComesBackOnItsCameraWithTheUndo)
{
    // Added on the hub directly, so the stack starts empty and the removal is its first entry.
    VideoSensor* sensor = mHub->AddVideoFileSensor(Camera(QStringLiteral("Second")), true, true);
    ASSERT_NE(sensor, nullptr);
    const QUuid sensorID = sensor->GetEUID();

    Push(new RemoveVideoSensorCommand(sensor));
    EXPECT_EQ(
        TopText(), ZResourceManager::GetString(RemoveVideoSensorCommand::Text).arg(QStringLiteral("Second")));
    // Qt offers a command for merging only to one with the same id. The ids 36, 37 and 38 in these
    // tests differ, so adding a snapshot sensor and the two kinds of removal stay separate
    // entries.
    EXPECT_EQ(Top()->id(), 37);
    EXPECT_EQ(mHub->FindVideoSensor(sensorID), nullptr);
    Undo();
    ASSERT_EQ(mHub->FindVideoSensor(sensorID), sensor);
    EXPECT_EQ(sensor->GetCameraID(), Camera(QStringLiteral("Second")));
    Redo();
    EXPECT_EQ(mHub->FindRemovedVideoSensor(sensorID), sensor);
    // Puts the sensor back before the next push, which also discards this undone removal from the
    // stack.
    Undo();

    // The disconnected form finds the same sensor by its identity and restores it on its camera.
    Push(new RemoveDisconnectedVideoSensorCommand(sensor));
    EXPECT_EQ(Top()->id(), 38);
    EXPECT_EQ(mHub->FindVideoSensor(sensorID), nullptr);
    Undo();
    ASSERT_EQ(mHub->FindVideoSensor(sensorID), sensor);
    EXPECT_EQ(sensor->GetCameraID(), Camera(QStringLiteral("Second")));

    // Nothing to find, nothing to restore: the stack stays as it was.
    Push(new RemoveVideoSensorCommand(nullptr));
    Undo();
    Redo();
    EXPECT_EQ(mHub->FindVideoSensor(sensorID), sensor);
}

TEST_F(SensorAndSoundCommandsTest, ASnapshotSensorIsAddedTakenOffAndBroughtBackTheSame)
{
    Push(new AddVideoSnapshotSensorCommand(Camera()));
    EXPECT_EQ(TopText(), QStringLiteral("Add Camera"));
    EXPECT_EQ(Top()->id(), 36);
    const auto* command = static_cast<AddVideoSnapshotSensorCommand*>(Top());
    const QUuid sensorID = command->GetVideoSensorEUID();
    Korvel::IVideoSensor* sensor = mHub->FindVideoSensor(sensorID);
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(sensor->DoesSnapshots());
    // Must hold before first() is called, which is not allowed on an empty list.
    ASSERT_FALSE(sensor->GetMeasurements().isEmpty());
    EXPECT_EQ(command->GetMeasurementEUID(), sensor->GetMeasurements().first()->GetEUID());
    // The measurement's id doubles as the id of its data source, so the command's answer can be
    // looked up in the repository directly.
    ZData::IDataSource* source = ZDataRepository::Instance()->GetDataSource(command->GetMeasurementEUID());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(
        source->GetLongName(), ZResourceManager::GetString(AddVideoSnapshotSensorCommand::LongNameText));
    EXPECT_EQ(
        source->GetShortName(), ZResourceManager::GetString(AddVideoSnapshotSensorCommand::ShortNameText));
    // Compared with a literal as well: the two checks above would also agree if both sides were
    // empty for want of loaded texts.
    EXPECT_EQ(source->GetLongName(), QStringLiteral("Snapshot"));
    Undo();
    EXPECT_EQ(mHub->FindVideoSensor(sensorID), nullptr);
    Redo();
    EXPECT_EQ(mHub->FindVideoSensor(sensorID), sensor);

    // No camera: no sensor, and a later redo finds nothing to restore.
    Push(new AddVideoSnapshotSensorCommand(QUuid()));
    Undo();
    Redo();
    // The one sensor is the one from the first command; the command without a camera added none in
    // its push or its redo.
    EXPECT_EQ(mHub->GetVideoSensors().size(), 1);
}

TEST_F(SensorAndSoundCommandsTest, AVolumeDragIsOneEntryAndUndoGivesBackVolumeAndMuting)
{
    VNVideoPlayer* display = NewDisplay();
    auto* player = new ScriptedVideoPlayer(display->GetPage(1));
    QSignalSpy properties(display, &VNVideoPlayer::UpdateProperty);
    struct Case
    {
        const char* name;
        int volume;
        bool muted;
    };
    const Case cases[] = { { "audible", 70, false }, { "muted", 70, true }, { "muted at nought", 0, true } };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        player->SlotSetVolume(test.volume);
        player->SlotSetMuting(test.muted);
        // Setting the starting state may emit signals too; clearing here leaves only those of the
        // pushes to be counted.
        properties.clear();
        for (int volume : { 60, 50, 40 })
            Push(new ReplaceVolumeCommand(display, player, volume));
        // The drag 60, 50, 40 merges into one entry that keeps the newest volume for redo and the
        // state before 60 for undo: starting at 70, one undo goes from 40 to 70, not to 50.
        EXPECT_EQ(Stack()->count(), 1);
        EXPECT_EQ(TopText(), QStringLiteral("Change Volume to 40"));
        EXPECT_EQ(player->GetVolume(), 40);
        // Changing the volume also unmutes the player, so undo has to restore the muting as well,
        // as the two muted cases show.
        EXPECT_FALSE(player->IsMuted());
        // Three pushes with two announcements each.
        EXPECT_EQ(properties.count(), 6) << "each change announces the volume and the muting";
        Undo();
        EXPECT_EQ(player->GetVolume(), test.volume);
        EXPECT_EQ(player->IsMuted(), test.muted);
        Redo();
        EXPECT_EQ(player->GetVolume(), 40);
        // Empties the stack so that the first push of the next case cannot merge with this one's
        // entry, and the count of 1 holds again.
        ZUndoStack::Instance()->Clear();
    }

    // Muting toggled twice is one entry; another player's change is its own.
    auto* other = new ScriptedVideoPlayer(display->GetPage(1));
    const int otherVolume = other->GetVolume();
    player->SlotSetMuting(false);
    Push(new ReplaceMutingCommand(display, player, true));
    Push(new ReplaceMutingCommand(display, player, false));
    Push(new ReplaceMutingCommand(display, player, true));
    EXPECT_EQ(TopText(), QStringLiteral("Change Muting"));
    Push(new ReplaceVolumeCommand(display, other, 10));
    Push(new ReplaceMutingCommand(display, other, true));
    // The three mutings of the first player make one entry; the volume and the muting of the other
    // player stay apart, being different kinds of change. The undos below take them back in
    // reverse: the other's muting, its volume, then the first player's muting, back to the state
    // before its first toggle.
    EXPECT_EQ(Stack()->count(), 3);
    Undo();
    Undo();
    EXPECT_EQ(other->GetVolume(), otherVolume);
    Undo();
    EXPECT_FALSE(player->IsMuted());

    // A player gone before the undo is left alone.
    Redo();
    delete player;
    Undo();
    Redo();
    // The index still moves 1, 0, 1 with the player gone: the command stays on the stack and
    // merely has nothing to act on.
    EXPECT_EQ(Stack()->index(), 1);
}
