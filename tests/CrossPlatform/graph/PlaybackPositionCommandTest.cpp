#include "CrossPlatform/graph/PlaybackPositionCommand.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <gtest/gtest.h>

namespace {

// Settings 3 replay run 5: the command keeps the time as run 5's position, not under the settings id.
TEST(PlaybackPositionCommandTest, UndoGivesThePlaybackRunItsOldTimeEvenAfterOtherChanges)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_NE(control, nullptr);
    ExperimentControls::IExperimentSettings* settings = control->CreateSettings(3, false);
    ASSERT_NE(settings, nullptr);
    settings->SetPlaybackRun(ZNumberedObjectID(5, RunNamespaceName), false);
    settings->SetPlaybackPosition(5, 1.0);

    PlaybackPositionCommand command(4.5, 1.0, 3);
    command.redo();
    EXPECT_DOUBLE_EQ(settings->GetPlaybackPosition(5), 4.5);
    EXPECT_FALSE(settings->GetPlaybackPositions().contains(3));
    settings->SetPlaybackPosition(5, 7.0);
    command.undo();
    EXPECT_DOUBLE_EQ(settings->GetPlaybackPosition(5), 1.0);

    // Without settings of that id, or without an id, only the playback time moves.
    PlaybackPositionCommand noSettings(2.0, 1.0, -1);
    noSettings.redo();
    PlaybackPositionCommand unknownSettings(2.0, 1.0, 99);
    unknownSettings.redo();
    EXPECT_DOUBLE_EQ(settings->GetPlaybackPosition(5), 1.0);
    control->DeleteSettings(3, false);
}

TEST(MovieSyncClickTest, AClickWithoutAMovieSyncPointPushesNothing)
{
    ZSettings().clear();
    ZUndoStack::DestroyInstance();
    ZUndoStack::Initialize(true);
    RecordingPlotAreaOwner owner;
    VNPlotArea pane(nullptr, &owner, nullptr, true);
    ZExperimentControl* control = ZExperimentControl::Instance();
    for (bool sync : { false, true }) {
        SCOPED_TRACE(sync);
        control->SetMovieTimeSync(sync);
        pane.DataAreaTranslationCancelled();
        EXPECT_FALSE(ZUndoStack::Instance()->CanUndo());
    }
    control->SetMovieTimeSync(false);
    ZUndoStack::DestroyInstance();
}

} // namespace
