#include "CrossPlatform/movie/ReplaceVolumeCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "framework/core/language/ZResourceManager.h"
#include "video/services/player/IVideoPlayer.h"

#include <QDebug>

ReplaceVolumeCommand::ReplaceVolumeCommand(
    VNVideoPlayer* display, OrvikVideo::IVideoPlayer* player, int volume)
    : QUndoCommand(ZResourceManager::GetString(Text).arg(volume))
    , mDisplay(display)
    , mPlayer(player)
    , mNewVolume(volume)
{
    if (!player)
        return;
    mOldVolume = player->GetVolume();
    mOldMuted = player->IsMuted();
}

ReplaceVolumeCommand::~ReplaceVolumeCommand() = default;

void ReplaceVolumeCommand::redo()
{
    if (!mPlayer) {
        qWarning() << "Playback volume step redo: the player is gone";
        return;
    }
    mPlayer->SlotSetVolume(mNewVolume);
    if (mDisplay)
        mDisplay->UpdateVolumeProperty();
}

void ReplaceVolumeCommand::undo()
{
    if (!mPlayer) {
        qWarning() << "Playback volume step undo: the player is gone";
        return;
    }
    // Setting the volume unmutes, so the muting comes back after it.
    mPlayer->SlotSetVolume(mOldVolume);
    mPlayer->SlotSetMuting(mOldMuted);
    if (mDisplay)
        mDisplay->UpdateVolumeProperty();
}

bool ReplaceVolumeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const ReplaceVolumeCommand*>(other);
    if (!same || !mPlayer || same->mPlayer != mPlayer)
        return false;
    mNewVolume = same->mNewVolume;
    setText(same->text());
    return true;
}
