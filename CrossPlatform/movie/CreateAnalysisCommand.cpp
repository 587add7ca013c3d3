/*
 * Switches a display to the overlay back end and shows an analysis overlay there, and on undo
 * returns to the earlier back end and file set. The constructor records that earlier state and
 * picks the analysis id, so it must run before the display changes. The id ties the steps
 * together: redo, undo and the destructor find the overlay through it and keep no pointer to it.
 */
#include "CrossPlatform/movie/CreateAnalysisCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

namespace {
constexpr int OverlayAnalysisBackEnd = 1;
} // namespace

CreateAnalysisCommand::CreateAnalysisCommand(VNVideoPlayer* display, int runNumber)
    : mDisplay(display)
    , mRunNumber(runNumber)
{
    setText(QStringLiteral("Create Analysis Overlay"));
    if (!display)
        return;
    // Without a player the default back end from the header stays in place for undo.
    if (OrvikVideo::IVideoPlayer* player = display->GetPlayer())
        mPreviousBackEnd = player->GetPlayerChoice();
    mPreviousFileSetID = display->mCurrentFileSetID;
    if (display->GetDisplayMode() == VNVideoPlayer::DisplayModeImage) {
        // A still image gets a fresh id for each command, while a movie uses its run's id, so
        // commands for the same run meet the same overlay.
        mAnalysisID = ZExperimentUIDManager::Instance().CreateUID();
    } else if (ZExperimentControl* control = ZExperimentControl::Instance()) {
        mAnalysisID = control->GetRunUid(ZNumberedObjectID(mRunNumber, RunNamespaceName));
    }
}

CreateAnalysisCommand::~CreateAnalysisCommand()
{
    // An overlay still in use must survive the command, so this happens only after an undo that no
    // redo followed.
    if (mUndone && mDisplay)
        mDisplay->SetAnalysisAside(mAnalysisID, false);
}

void CreateAnalysisCommand::redo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    display->SwitchPlayerBackEnd(OverlayAnalysisBackEnd);
    mUndone = false;
    // With A and then B analysed and an unanalysed C shown, the tools come from B.
    IVideoOverlay* previous = display->FindAnalysisOverlay(mPreviousFileSetID);
    // A shown movie not analysed yet (a recording just made) takes the tools of the last analysis.
    if (!previous)
        previous = display->mAnalysedFileSets.empty()
            ? nullptr
            : display->FindAnalysisOverlay(display->mAnalysedFileSets.back());
    // Read after the back end switch, so that the overlay is put on the picture owner that is
    // current now.
    OrvikVideo::IVideoOverlayOwner* picture = display->CurrentOverlayOwner();
    // A dormant overlay is woken first, then one already present is reused, and a new one is made
    // only when neither exists.
    if (display->FindDormantOverlay(mAnalysisID))
        display->RestoreAnalysis(mAnalysisID);
    else if (!display->FindAnalysisOverlay(mAnalysisID))
        display->CreateAnalysisOverlay(mAnalysisID, display->CurrentContentWidget(), picture, previous, true);
    IVideoOverlay* overlay = display->FindAnalysisOverlay(mAnalysisID);
    if (overlay) {
        // One subscription whether the overlay is new, woken or was there already.
        overlay->FrameRequested.RemoveHandler(ZOneArgDelegate(display, &VNVideoPlayer::OnOverlayFrame));
        overlay->FrameRequested.AddHandler(ZOneArgDelegate(display, &VNVideoPlayer::OnOverlayFrame));
    }
    display->SelectFileSet(mAnalysisID);
    display->ConfigureOverlay(overlay, picture);
    display->EnterAnalysisMode();
    if (overlay && previous)
        emit display->UpdateProperties(true);
}

void CreateAnalysisCommand::undo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    mUndone = true;
    display->SwitchPlayerBackEnd(mPreviousBackEnd);
    // Without an overlay the analysis mode and the selected file set are left as they are.
    if (IVideoOverlay* overlay = display->FindAnalysisOverlay(mAnalysisID)) {
        display->ExitAnalysisMode();
        overlay->FrameRequested.RemoveHandler(ZOneArgDelegate(display, &VNVideoPlayer::OnOverlayFrame));
        display->SetAnalysisAside(mAnalysisID, true);
        display->SelectFileSet(mPreviousFileSetID);
    }
    display->RequestRebuild(QStringLiteral("void __cdecl CreateAnalysisCommand::undo(void)"));
}
