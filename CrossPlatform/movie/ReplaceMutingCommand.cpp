/*
 * Redo and undo hand the new or old muting to Apply, which sets it on the player and then has the
 * display refresh its volume property. The player is required, the display is optional: with the
 * display gone the player is still changed.
 */
#include "CrossPlatform/movie/ReplaceMutingCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "framework/core/language/ZResourceManager.h"
#include "video/services/player/IVideoPlayer.h"

#include <QDebug>

ReplaceMutingCommand::ReplaceMutingCommand(
    VNVideoPlayer* display, OrvikVideo::IVideoPlayer* player, bool muting)
    : QUndoCommand(ZResourceManager::GetString(Text))
    , mDisplay(display)
    , mPlayer(player)
    , mNewMuting(muting)
{
    if (player)
        mOldMuting = player->IsMuted();
}

ReplaceMutingCommand::~ReplaceMutingCommand() = default;

void ReplaceMutingCommand::Apply(bool muting, const char* step)
{
    if (!mPlayer) {
        qWarning() << "Playback muting step" << step << ": the player is gone";
        return;
    }
    mPlayer->SlotSetMuting(muting);
    // Comes after the player has been set, so the property is refreshed from the new state.
    if (mDisplay)
        mDisplay->UpdateVolumeProperty();
}

void ReplaceMutingCommand::redo()
{
    Apply(mNewMuting, "redo");
}

void ReplaceMutingCommand::undo()
{
    Apply(mOldMuting, "undo");
}

bool ReplaceMutingCommand::mergeWith(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const ReplaceMutingCommand*>(other);
    // A destroyed player turns its guarded pointer null, and two nulls would compare equal; the
    // check for null keeps such steps from merging.
    if (!same || !mPlayer || same->mPlayer != mPlayer)
        return false;
    mNewMuting = same->mNewMuting;
    setText(same->text());
    return true;
}
