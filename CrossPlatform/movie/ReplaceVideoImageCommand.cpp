#include "CrossPlatform/movie/ReplaceVideoImageCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "framework/core/settings/ZSettings.h"
#include "video/services/ZSnapshot.h"

#include <QFileInfo>

ReplaceVideoImageCommand::ReplaceVideoImageCommand(
    VNVideoPlayer* display, const QString& imageFile, const QString& text)
    : mDisplay(display)
    , mImageFile(imageFile)
{
    setText(text);
    if (display) {
        mMemento.reset(display->CreateMemento());
        mPreviousFileSetID = display->mCurrentFileSetID;
        mPageAtStart = display->CurrentPageIndex();
    }
    if (!imageFile.isEmpty())
        ZSettings().setValue(QStringLiteral("ImageDocuments"), QFileInfo(imageFile).absolutePath());
}

ReplaceVideoImageCommand::~ReplaceVideoImageCommand() = default;

void ReplaceVideoImageCommand::redo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    display->SetDisplayMode(VNVideoPlayer::DisplayModeImage);
    display->LoadSnapshotFile(mImageFile);
    display->SelectFileSet(QUuid());
    emit display->UpdateProperties(true);
    emit display->DeferredUpdateRequested();
    if (mPageAtStart == 0)
        display->RequestRebuild(QStringLiteral("void __cdecl ReplaceVideoImageCommand::redo(void)"));
}

void ReplaceVideoImageCommand::undo()
{
    if (!mDisplay)
        return;
    if (mMemento)
        mDisplay->RestoreMemento(mMemento.get());
    UndoShownPicture(mDisplay, mMemento.get(), mPageAtStart, mPreviousFileSetID,
        QStringLiteral("void __cdecl ReplaceVideoImageCommand::undo(void)"));
}

void ReplaceVideoImageCommand::UndoShownPicture(VNVideoPlayer* display, const VideoPlayerMemento* memento,
    int pageAtStart, const QUuid& previousFileSetID, const QString& context)
{
    // The still image from before comes back, or none.
    delete display->mSnapshotImage;
    display->mSnapshotImage
        = memento && memento->mSnapshot ? new OrvikVideo::ZSnapshot(memento->mSnapshot->copy()) : nullptr;
    if (pageAtStart != 0 && display->mSnapshotImage) {
        display->SlotSnapshotViewerClicked();
        emit display->DeferredUpdateRequested();
    } else {
        display->ShowPage(0, true);
        display->RequestRebuild(context);
    }
    display->SelectFileSet(previousFileSetID);
    display->SetDisplayMode(VNVideoPlayer::DisplayModeNone);
}
