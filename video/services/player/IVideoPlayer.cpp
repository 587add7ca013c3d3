/*
 * Registers the movie time and player state types with Qt once per process, when the first player
 * is built, so that queued signals can carry them.
 */
#include "video/services/player/IVideoPlayer.h"

#include <QMetaType>

namespace OrvikVideo {

IVideoPlayer::IVideoPlayer(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    static const int registered = [] {
        qRegisterMetaType<OrvikVideo::MovieTimeValue>("OrvikVideo::MovieTimeValue");
        return qRegisterMetaType<OrvikVideo::IVideoPlayer::VPlayerState>(
            "OrvikVideo::IVideoPlayer::VPlayerState");
    }();
    Q_UNUSED(registered);
}

IVideoPlayer::~IVideoPlayer() = default;

} // namespace OrvikVideo
