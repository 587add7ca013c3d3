/*
 * Takes a picture on the first redo and replays a private copy of it on later ones, while undo
 * relies on a memento of the display made before the picture existed. Both directions stop a
 * running recorder before a stored picture takes its place.
 */
#include "CrossPlatform/movie/SnapshotCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/ZSnapshot.h"

namespace {
bool IsSnapshotRecorderActive(OrvikVideo::IVideoRecorder* recorder)
{
    const int state = recorder ? recorder->GetState() : -1;
    return state == OrvikVideo::MediaRecorderState::Preview
        || state == OrvikVideo::MediaRecorderState::Recording;
}
} // namespace

SnapshotCommand::SnapshotCommand(VNVideoPlayer* display, const QString& text)
    : mMemento(display ? display->CreateMemento() : nullptr)
    , mDisplay(display)
{
    setText(text);
}

SnapshotCommand::~SnapshotCommand() = default;

void SnapshotCommand::redo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    if (mFirstRedo) {
        mFirstRedo = false;
        display->TakeSnapshotFromCurrentPage();
        // A copy of its own, since a later redo deletes the display's picture and builds another
        // from this one.
        if (display->mSnapshotImage)
            mImage = std::make_unique<OrvikVideo::ZSnapshot>(display->mSnapshotImage->copy());
    } else if (!mImage) {
        // The first redo gave no picture, so there is nothing to show again.
        display->NotifyCommonAdapter(true);
        return;
    } else {
        if (IsSnapshotRecorderActive(display->GetRecorder()))
            display->GetRecorder()->Stop();
        delete display->mSnapshotImage;
        display->mSnapshotImage = new OrvikVideo::ZSnapshot(mImage->copy());
    }
    display->SlotSnapshotViewerClicked();
    display->NotifyCommonAdapter(true);
}

void SnapshotCommand::undo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    if (mMemento && mMemento->mSnapshot && IsSnapshotRecorderActive(display->GetRecorder()))
        display->GetRecorder()->Stop();
    if (mMemento)
        display->RestoreMemento(mMemento.get());
    // Tested after the restore: a picture that came back is shown in the viewer, otherwise the
    // recorder page returns.
    if (display->mSnapshotImage) {
        display->SlotSnapshotViewerClicked();
    } else {
        display->ShowPage(display->mRecorderPageIndex, true);
        display->UpdateCurrentPage();
    }
    emit display->UpdateProperties(true);
    display->NotifyCommonAdapter(false);
}
