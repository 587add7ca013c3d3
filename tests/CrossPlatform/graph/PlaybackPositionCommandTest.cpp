#include "CrossPlatform/graph/PlaybackPositionCommand.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaybackPositionCommandTest, UndoGivesTheRunItsOldTimeEvenAfterOtherChanges)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_NE(control, nullptr);
    ExperimentControls::IExperimentSettings* settings = control->CreateSettings(3, false);
    ASSERT_NE(settings, nullptr);
    settings->SetPlaybackPosition(3, 1.0);

    PlaybackPositionCommand command(4.5, 1.0, 3);
    command.redo();
    EXPECT_DOUBLE_EQ(settings->GetPlaybackPosition(3), 4.5);
    settings->SetPlaybackPosition(3, 7.0);
    command.undo();
    EXPECT_DOUBLE_EQ(settings->GetPlaybackPosition(3), 1.0);

    // Without settings for the run, or without a run, only the playback time moves.
    PlaybackPositionCommand noRun(2.0, 1.0, -1);
    noRun.redo();
    PlaybackPositionCommand unknownRun(2.0, 1.0, 99);
    unknownRun.redo();
    EXPECT_DOUBLE_EQ(settings->GetPlaybackPosition(3), 1.0);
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
