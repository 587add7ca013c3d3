// The computer's microphone a teacher switched on stays on through File > New, but an opened file's own
// set-up says which sensors are on: a handheld file whose only sensor is a timing adapter, opened on a
// computer without an interface, leaves nothing to record, and a saved sound experiment opened again
// has its microphone on.
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"
#include "tests/support/import/ImportFixtureRecipes.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/pages/PageControlBar.h"

#include <QAction>
#include <QFile>
#include <QToolButton>

namespace {

class OpenedFileSensorsRoadTest : public RoadSoundFixture
{
protected:
    // The sound sensor once the computer's interface has placed it again, or null.
    OrvikSensor* SoundSensorPlaced()
    {
        OnBoardSensorInterface* computer = ComputerInterface();
        return computer ? SoundSensorOf(*computer) : nullptr;
    }
    QAction* RecordAction() const
    {
        PageControlBar* bar = CurrentPage()->GetControlBar();
        return bar ? bar->GetViewModel()->GetAction(ExperimentControlViewModel::Record) : nullptr;
    }
};

TEST_F(
    OpenedFileSensorsRoadTest, AHandheldTimerFileOpenedAfterTheMicrophoneOffersNoRecordingAndASoundFileDoes)
{
    Window()->resize(1366, 740);
    Window()->show();
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    ASSERT_TRUE(sound->IsOn());
    ASSERT_TRUE(RecordAction() && RecordAction()->isEnabled())
        << "Record Data is grey with the microphone on";
    const QString soundFile = mFolder.filePath(QStringLiteral("Sound.vlm"));
    SaveAsThroughTheFileMenu(soundFile);
    ASSERT_TRUE(QFile::exists(soundFile));

    // The handheld's file: a temperature sensor and a photogate's timing adapter, neither connected.
    const QString handheld = mFolder.filePath(QStringLiteral("temp_timer.hvx"));
    QFile file(handheld);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ImportFixtureRecipes::Make(QStringLiteral("hvx"), QStringLiteral("temp_timer")));
    file.close();
    mAsker->Answer(QStringLiteral("ImportMessage"), ZAskButton::Ok);
    OpenByClicksInTheFileMenu(handheld);
    ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("ImportMessage")).size(), 1)
        << "the handheld file did not open";
    sound = SoundSensorPlaced();
    ASSERT_NE(sound, nullptr);
    SaveScreenshot(QStringLiteral("road-handheld-after-microphone"));
    EXPECT_FALSE(sound->IsOn()) << "the microphone of the experiment put away stayed on";
    QToolButton* record = CurrentPage()->GetControlBar()->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->isEnabled()) << "Record Data offered with nothing to record from";

    // The saved sound experiment opened again switches its microphone on and records.
    OpenByClicksInTheFileMenu(soundFile);
    sound = SoundSensorPlaced();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(SettleUntil([sound] { return sound->IsOn(); })) << "the sound file's microphone stayed off";
    EXPECT_TRUE(SettleUntil([this] { return RecordAction() && RecordAction()->isEnabled(); }))
        << "Record Data is grey in the reopened sound experiment";
}

} // namespace
