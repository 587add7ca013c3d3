/*
 * Drives the undo commands for camera picture settings, recording sound and frame parameters
 * against scripted recorders. Each test pushes commands on the program's undo stack, which runs
 * them, and then reads the recorder or its exposure controls after undo and redo. Besides the
 * values, the tests check which commands merge into one entry, what text the entry carries and how
 * long a command keeps its recorder alive. Levels and flags of all picture controls are captured
 * as one list, so a change that spills into another control shows up in a comparison.
 */
#include "CrossPlatform/movie/ExposureSettingCommands.h"
#include "CrossPlatform/movie/FrameParametersCommand.h"
#include "CrossPlatform/movie/RecordMutingCommand.h"
#include "CrossPlatform/movie/RecordVolumeCommand.h"
#include "CrossPlatform/movie/ResetExposureDefaultsCommand.h"
#include "tests/CrossPlatform/movie/CameraCommandFixture.h"
#include "tests/support/PrintQString.h"

#include <functional>

using namespace OrvikVideo;
using OrvikVideo::ExposureParameters::Enum;

namespace {

class CameraSettingCommandsTest : public CameraCommandFixture
{
};

// What the camera holds for each group: the level, then the automatic flag.
struct GroupState
{
    qint32 mLevel;
    bool mAuto;
    bool operator==(const GroupState& other) const { return mLevel == other.mLevel && mAuto == other.mAuto; }
};

// This array and the next are read with the same index, so both need one entry per exposure group,
// in group order. Backlight, gain and gamma name the same parameter in both: GetValue reads its
// level and GetBoolValue its automatic flag.
const Enum SettingLevels[] = { Enum::Exposure, Enum::BacklightComp, Enum::Brightness, Enum::Contrast,
    Enum::Gain, Enum::Gamma, Enum::WhiteBalance };
const Enum SettingFlags[] = { Enum::AutoExposure, Enum::BacklightComp, Enum::AutoBrightness,
    Enum::AutoContrast, Enum::Gain, Enum::Gamma, Enum::AutoWhiteBalance };

QVector<GroupState> SettingsOf(ScriptedCameraRecorder* recorder)
{
    QVector<GroupState> state;
    for (int group = 0; group < ExposureParameters::GroupCount; ++group) {
        state.append({ recorder->Exposure()->GetValue(SettingLevels[group]),
            recorder->Exposure()->GetBoolValue(SettingFlags[group]) });
    }
    return state;
}

// Lets a failed comparison print a state such as "128 auto". It stands in the namespace of
// GroupState so that GoogleTest finds it by argument lookup.
std::ostream& operator<<(std::ostream& stream, const GroupState& state)
{
    return stream << state.mLevel << (state.mAuto ? " auto" : " manual");
}

} // namespace

// Runs every setting command through push and undo on a recorder of its own, whose write log
// therefore holds nothing but what that command wrote.
TEST_F(CameraSettingCommandsTest, EachCommandChangesItsOwnSettingAndUndoGivesItBack)
{
    using Make = std::function<QUndoCommand*(IVideoRecorder*)>;
    struct Case
    {
        const char* name;
        Make make;
        Enum parameter;
        // Says which way to read the parameter back, since for backlight, gain and gamma the
        // parameter alone does not tell level from flag.
        bool flag;
        // The number expected in the write log; a flag that is switched on is logged as 1.
        qint32 value;
    };
    // The levels 40 to 46 all differ, so a value that ends up in the wrong control can be traced
    // to its command.
    const Case cases[] = {
        { "exposure", [](IVideoRecorder* r) { return new ChangeExposureCommand(r, 40, "e"); }, Enum::Exposure,
            false, 40 },
        { "auto exposure", [](IVideoRecorder* r) { return new ChangeAutoExposureCommand(r, true, "e"); },
            Enum::AutoExposure, true, 1 },
        { "backlight", [](IVideoRecorder* r) { return new ChangeBacklightCompCommand(r, 41, "b"); },
            Enum::BacklightComp, false, 41 },
        { "auto backlight",
            [](IVideoRecorder* r) { return new ChangeAutoBacklightCompCommand(r, true, "b"); },
            Enum::BacklightComp, true, 1 },
        { "brightness", [](IVideoRecorder* r) { return new ChangeBrightnessCommand(r, 42, "b"); },
            Enum::Brightness, false, 42 },
        { "auto brightness", [](IVideoRecorder* r) { return new ChangeAutoBrightnessCommand(r, true, "b"); },
            Enum::AutoBrightness, true, 1 },
        { "contrast", [](IVideoRecorder* r) { return new ChangeContrastCommand(r, 43, "c"); }, Enum::Contrast,
            false, 43 },
        { "auto contrast", [](IVideoRecorder* r) { return new ChangeAutoContrastCommand(r, true, "c"); },
            Enum::AutoContrast, true, 1 },
        { "gain", [](IVideoRecorder* r) { return new ChangeGainCommand(r, 44, "g"); }, Enum::Gain, false,
            44 },
        { "auto gain", [](IVideoRecorder* r) { return new ChangeAutoGainCommand(r, true, "g"); }, Enum::Gain,
            true, 1 },
        { "gamma", [](IVideoRecorder* r) { return new ChangeGammaCommand(r, 45, "g"); }, Enum::Gamma, false,
            45 },
        { "auto gamma", [](IVideoRecorder* r) { return new ChangeAutoGammaCommand(r, true, "g"); },
            Enum::Gamma, true, 1 },
        { "white balance", [](IVideoRecorder* r) { return new ChangeWhiteBalanceCommand(r, 46, "w"); },
            Enum::WhiteBalance, false, 46 },
        { "auto white balance",
            [](IVideoRecorder* r) { return new ChangeAutoWhiteBalanceCommand(r, true, "w"); },
            Enum::AutoWhiteBalance, true, 1 },
    };
    QSet<int> ids;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ScriptedCameraRecorder* recorder = NewRecorder();
        ScriptedVideoExposure* exposure = recorder->Exposure();
        const QVector<GroupState> before = SettingsOf(recorder);
        QUndoCommand* command = test.make(recorder);
        // The id is read before the push, because from then on the command belongs to the stack,
        // which may delete it.
        ids.insert(command->id());
        Push(command);
        // Fatal on purpose: with an empty log, first() on the next line would have nothing to
        // return.
        ASSERT_EQ(exposure->mWrites.size(), 1);
        EXPECT_EQ(exposure->mWrites.first(), qMakePair(int(test.parameter), test.value))
            << "the write reached another control";
        EXPECT_EQ(
            test.flag ? qint32(exposure->GetBoolValue(test.parameter)) : exposure->GetValue(test.parameter),
            test.value);
        Undo();
        // Compares all groups, not just the one changed, so an undo that disturbs a neighbouring
        // control is caught too.
        EXPECT_EQ(SettingsOf(recorder), before);
        // Drops the undone command, so each case starts on an empty stack.
        ZUndoStack::Instance()->Clear();
    }
    // Qt offers two commands for merging only when their ids are equal, so a shared id could fold
    // different settings into one entry. The set drops duplicates: 14 cases with 14 ids means that
    // none is shared.
    EXPECT_EQ(ids.size(), 14) << "every setting has an id of its own";
    // 49 to 62 are 14 numbers, so together with the size check the ids are exactly these.
    for (int id = 49; id <= 62; ++id)
        EXPECT_TRUE(ids.contains(id)) << id;
}

TEST_F(CameraSettingCommandsTest, ADragOnOneCameraIsOneEntryAndAnotherCameraIsAnEntryOfItsOwn)
{
    ScriptedCameraRecorder* first = NewRecorder();
    ScriptedCameraRecorder* second = NewRecorder(QStringLiteral("Second"));
    // Written straight to the controls, past the stack, so that 100 and 90 are the values from
    // before the first entry.
    first->Exposure()->SetValue(Enum::Brightness, 100);
    second->Exposure()->SetValue(Enum::Brightness, 90);

    Push(new ChangeBrightnessCommand(first, 110, QStringLiteral("Brightness 110")));
    Push(new ChangeBrightnessCommand(first, 120, QStringLiteral("Brightness 120")));
    Push(new ChangeBrightnessCommand(first, 130, QStringLiteral("Brightness 130")));
    // The three steps merge into one entry that carries the last text and value but still the old
    // value of the first step.
    EXPECT_EQ(Stack()->count(), 1);
    EXPECT_EQ(TopText(), QStringLiteral("Brightness 130"));
    EXPECT_EQ(first->Exposure()->GetValue(Enum::Brightness), 130);

    // The same setting on the second camera does not fold into the first camera's entry.
    Push(new ChangeBrightnessCommand(second, 10, QStringLiteral("Brightness 10")));
    EXPECT_EQ(Stack()->count(), 2);
    Undo();
    EXPECT_EQ(second->Exposure()->GetValue(Enum::Brightness), 90);
    EXPECT_EQ(first->Exposure()->GetValue(Enum::Brightness), 130);
    // Goes from 130 straight back to 100; the 110 and 120 in between cannot be reached any more.
    Undo();
    EXPECT_EQ(first->Exposure()->GetValue(Enum::Brightness), 100);
    EXPECT_EQ(second->Exposure()->GetValue(Enum::Brightness), 90);
    Redo();
    EXPECT_EQ(first->Exposure()->GetValue(Enum::Brightness), 130);

    // Another setting, or the automatic flag of the same one, is another entry.
    Push(new ChangeContrastCommand(first, 7, QStringLiteral("Contrast")));
    Push(new ChangeAutoBrightnessCommand(first, true, QStringLiteral("Auto brightness")));
    // The three are brightness, contrast and auto brightness of the first camera. The second
    // camera's entry was undone and not redone, so the contrast push removed it.
    EXPECT_EQ(Stack()->count(), 3);
}

TEST_F(CameraSettingCommandsTest, UndoOfTheResetGivesBackEverySettingAsItWasAfterTheChangeBeforeIt)
{
    ScriptedCameraRecorder* recorder = NewRecorder();
    ScriptedVideoExposure* exposure = recorder->Exposure();
    // Gives the seven levels 17, 24 and so on up to 59. All differ from each other and from the
    // 128 of the reset, so neither a level left out nor two swapped ones could go unnoticed.
    qint32 level = 10;
    for (Enum parameter : SettingLevels)
        exposure->SetValue(parameter, level += 7);
    // Some flags are on and some off before the reset, so its undo cannot pass by setting them all
    // alike.
    exposure->SetBoolValue(Enum::AutoContrast, true);
    exposure->SetBoolValue(Enum::Gain, true);

    Push(new ChangeAutoWhiteBalanceCommand(recorder, true, QStringLiteral("Auto white balance")));
    // Taken between the two commands: undoing the reset must lead back here, not to the state
    // before the white balance step.
    const QVector<GroupState> afterChange = SettingsOf(recorder);
    Push(new ResetExposureDefaultsCommand(recorder, QStringLiteral("Defaults")));
    EXPECT_EQ(Stack()->count(), 2);
    // After the reset every scripted control is at level 128 with its automatic flag on.
    for (const GroupState& group : SettingsOf(recorder))
        EXPECT_EQ(group, (GroupState { 128, true }));

    Undo();
    EXPECT_EQ(SettingsOf(recorder), afterChange);
    EXPECT_TRUE(exposure->GetBoolValue(Enum::AutoWhiteBalance));
    Undo();
    EXPECT_FALSE(exposure->GetBoolValue(Enum::AutoWhiteBalance));

    // Two resets in a row are one entry whose undo goes back to before the first.
    Redo();
    const QVector<GroupState> beforeResets = SettingsOf(recorder);
    Push(new ResetExposureDefaultsCommand(recorder, QStringLiteral("Defaults")));
    Push(new ResetExposureDefaultsCommand(recorder, QStringLiteral("Defaults again")));
    // The two are the white balance step, redone above, and the merged reset. The earlier reset
    // had been undone and went when the new one was pushed.
    EXPECT_EQ(Stack()->count(), 2);
    EXPECT_EQ(TopText(), QStringLiteral("Defaults again"));
    Undo();
    EXPECT_EQ(SettingsOf(recorder), beforeResets);

    // A reset of another camera is its own entry and leaves this one alone.
    ScriptedCameraRecorder* second = NewRecorder(QStringLiteral("Second"));
    Push(new ResetExposureDefaultsCommand(recorder, QStringLiteral("Defaults")));
    Push(new ResetExposureDefaultsCommand(second, QStringLiteral("Defaults")));
    // White balance, the first camera's reset and the second camera's reset; the resets stay apart
    // although they are of the same kind and carry the same text.
    EXPECT_EQ(Stack()->count(), 3);
    Undo();
    EXPECT_EQ(SettingsOf(recorder)[0], (GroupState { 128, true }));
}

// Follows the recorder's use count from the display to the commands: each command on the stack
// holds a use of its own, so the recorder outlives the display's interest in it and goes with the
// last command.
TEST_F(CameraSettingCommandsTest, UndoAfterTheDisplayLetItsRecorderGoStillReachesTheCamera)
{
    VNVideoPlayer* display = NewDisplay();
    ScriptedCameraRecorder* made = NewRecorder();
    display->SetRecorder(made, Camera(), QUuid(), QUuid(), nullptr, nullptr);
    LetGo(made);
    // A QPointer turns null when its object is deleted, which lets the test see the end of the
    // recorder without touching freed memory.
    QPointer<ScriptedCameraRecorder> recorder = made;
    ASSERT_EQ(UseCount(recorder), 1) << "only the display holds it";
    const int volume = recorder->GetVolume();

    // With undo recording off the step runs and goes at once, its use with it.
    ZUndoStack::Instance()->mRecordingEnabled = false;
    Push(new ChangeGammaCommand(recorder, 10, QStringLiteral("Gamma")));
    ZUndoStack::Instance()->mRecordingEnabled = true;
    EXPECT_EQ(recorder->Exposure()->GetValue(Enum::Gamma), 10);
    EXPECT_EQ(UseCount(recorder), 1);

    Push(new ChangeGammaCommand(recorder, 200, QStringLiteral("Gamma")));
    Push(new RecordVolumeCommand(recorder, 30));
    Push(new FrameParametersCommand(recorder, ZFrameRate(15.0), QStringLiteral("Rate")));
    // One use for the display and one for each of the three commands on the stack.
    EXPECT_EQ(UseCount(recorder), 4);
    // Setting no recorder makes the display give back its use, which leaves the three of the
    // commands.
    display->SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    ASSERT_FALSE(recorder.isNull()) << "the steps on the stack keep the recorder";

    Undo();
    Undo();
    Undo();
    // Back to 10, not to the level before it: the step that ran with recording off did change the
    // camera, and the recorded one took 10 as its old value.
    EXPECT_EQ(recorder->Exposure()->GetValue(Enum::Gamma), 10);
    EXPECT_EQ(recorder->GetVolume(), volume);
    EXPECT_NEAR(recorder->GetFrameRate().Value(), 30.0, 0.001);
    // Undone commands stay on the stack for a redo and keep their uses; only clearing the stack
    // deletes them and so releases the recorder.
    ZUndoStack::Instance()->Clear();
    EXPECT_TRUE(recorder.isNull()) << "the last step gave back the last use";
}

TEST_F(CameraSettingCommandsTest, ACameraThatRefusesOrLacksItsControlsLeavesTheStackConsistent)
{
    struct Case
    {
        const char* name;
        std::function<void(ScriptedCameraRecorder*)> script;
        // The contrast expected after the first run and never the requested 250, since in each
        // case the camera does not take that level.
        qint32 afterRedo;
    };
    const Case cases[] = {
        { "refuses the level",
            [](ScriptedCameraRecorder* r) { r->Exposure()->mRefused.insert(Enum::Contrast); }, 128 },
        { "range of no width",
            [](ScriptedCameraRecorder* r) {
                r->Exposure()->SetRange(ExposureParameters::ContrastGroup, 64, 64, 1, 64, true);
            },
            64 },
        { "range upside down",
            [](ScriptedCameraRecorder* r) {
                r->Exposure()->SetRange(ExposureParameters::ContrastGroup, 200, 10, 1, 128, true);
            },
            128 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ScriptedCameraRecorder* recorder = NewRecorder();
        test.script(recorder);
        // Read after the script has run, because changing the range can move the current level as
        // well.
        const qint32 before = recorder->Exposure()->GetValue(Enum::Contrast);
        Push(new ChangeContrastCommand(recorder, 250, QStringLiteral("Contrast")));
        // A step that could not change the camera still takes its place on the stack, so undo and
        // redo keep matching the entries.
        EXPECT_EQ(Stack()->count(), 1);
        EXPECT_EQ(recorder->Exposure()->GetValue(Enum::Contrast), test.afterRedo);
        Undo();
        EXPECT_EQ(recorder->Exposure()->GetValue(Enum::Contrast), before);
        // Runs the step a second time against the same unwilling camera; the stack is then cleared
        // with the step done, not undone.
        Redo();
        ZUndoStack::Instance()->Clear();
    }

    // Without controls the step goes on the stack and does nothing; controls that vanish between
    // redo and undo make the undo do nothing either.
    ScriptedCameraRecorder* bare = NewRecorder();
    bare->RemoveExposureControls();
    Push(new ChangeExposureCommand(bare, 5, QStringLiteral("Exposure")));
    Push(new ResetExposureDefaultsCommand(bare, QStringLiteral("Defaults")));
    EXPECT_EQ(Stack()->count(), 2);
    Undo();
    Undo();
    // Only the exposure step is redone. The reset stays undone, so the next push removes it.
    Redo();
    ScriptedCameraRecorder* vanishing = NewRecorder();
    Push(new ChangeExposureCommand(vanishing, 5, QStringLiteral("Exposure")));
    vanishing->RemoveExposureControls();
    Undo();
    Redo();
    // A step without any recorder has to get through its construction, its run and its undo.
    Push(new ChangeGainCommand(nullptr, 3, QStringLiteral("No camera")));
    Undo();
    // With the step without a camera undone, the entry on top is again an exposure step.
    EXPECT_EQ(TopText(), QStringLiteral("Exposure"));
}

TEST_F(CameraSettingCommandsTest, RecordingSoundMergesPerRecorderAndUndoGivesBackTheOldValues)
{
    ScriptedCameraRecorder* first = NewRecorder();
    ScriptedCameraRecorder* second = NewRecorder(QStringLiteral("Second"));
    first->SetVolume(80);
    // Read instead of assumed, so the check below does not depend on the volume a scripted
    // recorder starts with.
    const int secondVolume = second->GetVolume();
    Push(new RecordVolumeCommand(first, 60));
    Push(new RecordVolumeCommand(first, 40));
    EXPECT_EQ(Stack()->count(), 1);
    // The text is that of the latest step, so it names 40 and the 60 no longer appears.
    EXPECT_EQ(TopText(), ZResourceManager::GetString(RecordVolumeCommand::Text).arg(40));
    Push(new RecordVolumeCommand(second, 20));
    EXPECT_EQ(Stack()->count(), 2);
    Push(new RecordMutingCommand(first, true));
    Push(new RecordMutingCommand(first, false));
    Push(new RecordMutingCommand(first, true));
    // One volume entry per recorder and one for the muting, into which the three muting steps have
    // merged.
    EXPECT_EQ(Stack()->count(), 3);
    EXPECT_EQ(TopText(), ZResourceManager::GetString(RecordMutingCommand::Text));
    EXPECT_TRUE(first->IsMuted());
    Undo();
    EXPECT_FALSE(first->IsMuted());
    Undo();
    EXPECT_EQ(second->GetVolume(), secondVolume);
    // Straight to 80, the volume before the first of the two merged steps, not to 60.
    Undo();
    EXPECT_EQ(first->GetVolume(), 80);
    Redo();
    EXPECT_EQ(first->GetVolume(), 40);
}

TEST_F(CameraSettingCommandsTest, AFrameSizeTheCameraServesAtAnotherRateBecomesBothWithTheirText)
{
    ScriptedCameraRecorder* recorder = NewRecorder();
    ASSERT_TRUE(recorder->SetFrameParameters(QSize(640, 480), ZFrameRate(30.0)));

    // 1280x720 goes up to 20 frames a second on this camera.
    Push(new FrameParametersCommand(recorder, QSize(1280, 720), QStringLiteral("Frame size")));
    EXPECT_EQ(Stack()->count(), 1);
    EXPECT_EQ(recorder->GetFrameSize(), QSize(1280, 720));
    EXPECT_NEAR(recorder->GetFrameRate().Value(), 20.0, 0.001);
    // The text is checked twice: against the filled resource string, and then as literal English,
    // which also catches a change in the resource itself.
    EXPECT_EQ(TopText(),
        ZResourceManager::GetString(FrameParametersCommand::SizeAndRateText).arg(1280).arg(720).arg(20));
    EXPECT_EQ(TopText(), QStringLiteral("Change Frame Size to 1280 x 720 at 20 fps"));
    // Size and rate return together, although the caller had asked only for a new size.
    Undo();
    EXPECT_EQ(recorder->GetFrameSize(), QSize(640, 480));
    EXPECT_NEAR(recorder->GetFrameRate().Value(), 30.0, 0.001);
    // Redo sets both, whatever the rate is then.
    recorder->SetFrameRate(ZFrameRate(25.0));
    Redo();
    EXPECT_EQ(recorder->GetFrameSize(), QSize(1280, 720));
    EXPECT_NEAR(recorder->GetFrameRate().Value(), 20.0, 0.001);
    // Undo gives back the settings from before the step.
    Undo();
    // 30 and not 25: the rate set by hand between undo and redo does not replace the old values
    // that the step already holds.
    EXPECT_NEAR(recorder->GetFrameRate().Value(), 30.0, 0.001);

    // A size served at the current rate keeps the caller's text; a rate change keeps the size.
    Push(new FrameParametersCommand(recorder, QSize(640, 360), QStringLiteral("Frame size")));
    EXPECT_EQ(TopText(), QStringLiteral("Frame size"));
    EXPECT_NEAR(recorder->GetFrameRate().Value(), 30.0, 0.001);
    Push(new FrameParametersCommand(recorder, ZFrameRate(50.0), QStringLiteral("Frame rate")));
    // The undone 1280 x 720 step is gone, and the size and rate steps remain as entries of their
    // own; they do not merge.
    EXPECT_EQ(Stack()->count(), 2);
    EXPECT_EQ(recorder->GetFrameSize(), QSize(640, 360));
    EXPECT_NEAR(recorder->GetFrameRate().Value(), 50.0, 0.001);
    // Takes back only the rate, from 50 to 30; the size of 640 x 360 belongs to the entry below
    // and stays until that one is undone.
    Undo();
    EXPECT_NEAR(recorder->GetFrameRate().Value(), 30.0, 0.001);
    EXPECT_EQ(recorder->GetFrameSize(), QSize(640, 360));
    Undo();
    EXPECT_EQ(recorder->GetFrameSize(), QSize(640, 480));
}
