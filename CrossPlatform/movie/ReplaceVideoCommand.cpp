#include "CrossPlatform/movie/ReplaceVideoCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "framework/core/settings/ZSettings.h"
#include "video/services/player/IVideoPlayer.h"

#include <QFileInfo>

namespace {
constexpr int ReplaceVideoOptionsPage = 0;
constexpr int ReplaceVideoBlankBackEnd = 2;
} // namespace

ReplaceVideoCommand::ReplaceVideoCommand(
    VNVideoPlayer* display, OrvikVideo::IVideoPlayer*, const QString& newFileName, const QString& text)
    : mDisplay(display)
    , mNewFileName(newFileName)
{
    setText(text);
    if (display) {
        mMemento.reset(display->CreateMemento());
        mOldFileName = display->PlaybackFileName();
        mPreviousFileSetID = display->mCurrentFileSetID;
        mPreviousSource = display->GetVideoDataSource();
    }
    if (!newFileName.isEmpty())
        ZSettings().setValue(QStringLiteral("VideoDocuments"), QFileInfo(newFileName).absolutePath());
}

ReplaceVideoCommand::~ReplaceVideoCommand() = default;

void ReplaceVideoCommand::redo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    const bool fromOptions = display->CurrentPageIndex() == ReplaceVideoOptionsPage;
    if (fromOptions)
        display->ChoosePlayerBackEnd();
    // A plain movie file belongs to no run.
    if (display->GetVideoDataSource())
        display->SetVideoDataSource(nullptr);
    display->SlotPlaybackFileChanged(mNewFileName);
    display->SelectFileSet(QUuid());
    emit display->DeferredUpdateRequested();
    if (fromOptions)
        display->RequestRebuild(QStringLiteral("void __cdecl ReplaceVideoCommand::redo(void)"));
}

void ReplaceVideoCommand::undo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    if (mOldFileName.isEmpty())
        display->SwitchPlayerBackEnd(ReplaceVideoBlankBackEnd);
    if (mMemento)
        display->RestoreMemento(mMemento.get());
    if (mPreviousSource) {
        display->SetVideoDataSource(mPreviousSource);
        display->ShowFileSet(mPreviousFileSetID);
    } else if (OrvikVideo::IVideoPlayer* player = display->GetPlayer()) {
        if (mOldFileName.isEmpty())
            player->clear();
        else if (player->GetPlaybackSource() != mOldFileName)
            player->SlotSetPlaybackSource(mOldFileName);
    }
    display->UpdateCurrentPage();
    emit display->DeferredUpdateRequested();
    if (!mOldFileName.isEmpty())
        emit display->UpdateProperties(true);
    else
        display->RequestRebuild(QStringLiteral("void __cdecl ReplaceVideoCommand::undo(void)"));
    display->SelectFileSet(mPreviousFileSetID);
}
