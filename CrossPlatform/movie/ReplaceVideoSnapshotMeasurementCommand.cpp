#include "CrossPlatform/movie/ReplaceVideoSnapshotMeasurementCommand.h"

#include "CrossPlatform/movie/ReplaceVideoImageCommand.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MediaRecorderState.h"

ReplaceVideoSnapshotMeasurementCommand::ReplaceVideoSnapshotMeasurementCommand(
    VNVideoPlayer* display, const QString& text)
    : mDisplay(display)
{
    setText(text);
    if (display) {
        mMemento.reset(display->CreateMemento());
        mPreviousFileSetID = display->mCurrentFileSetID;
        mPageAtStart = display->CurrentPageIndex();
    }
}

ReplaceVideoSnapshotMeasurementCommand::~ReplaceVideoSnapshotMeasurementCommand() = default;

void ReplaceVideoSnapshotMeasurementCommand::redo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    display->SetDisplayMode(VNVideoPlayer::DisplayModeSnapshotSource);
    display->ShowBlankSnapshot();
    display->SelectFileSet(QUuid());
    emit display->UpdateProperties(true);
    display->ShowAnalysisTools(mFirstShow, mRecorderWasState1);
    emit display->DeferredUpdateRequested();
    if (mPageAtStart == 0)
        display->RequestRebuild(
            QStringLiteral("void __cdecl ReplaceVideoSnapshotMeasurementCommand::redo(void)"));
    mFirstShow = false;
}

void ReplaceVideoSnapshotMeasurementCommand::undo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    OrvikVideo::IVideoRecorder* recorder = display->GetRecorder();
    mRecorderWasState1 = recorder && recorder->GetState() == OrvikVideo::MediaRecorderState::Preview;
    if (mMemento)
        display->RestoreMemento(mMemento.get());
    display->HideAnalysisTools();
    ReplaceVideoImageCommand::UndoShownPicture(display, mMemento.get(), mPageAtStart, mPreviousFileSetID,
        QStringLiteral("void __cdecl ReplaceVideoSnapshotMeasurementCommand::undo(void)"));
}
