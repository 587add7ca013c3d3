#pragma once
#include <QString>

class QGraphicsItem;

namespace OrvikVideo {

class IVideoPlayer;

// The movie players' factory and the process-wide player kind (VideoPlayerKind), which is settled
// from the setting "VideoPlayerBackend" when the first player is made and then stays, unless it is 0,
// which is read again at every GetVideoPlayerKind. Main thread only.

// What a player kind makes here.
namespace VideoPlayerClass {
enum Enum {
    NullPlayer,
    // A null player in FatalError with the error code 11: the kind's back end is missing.
    FailedNullPlayer,
    QtMultimediaPlayer,
    // The player that switches to the frame-exact analysis player.
    SwitchingPlayer
};
}

// The one place that maps kinds onto the players of this platform: 4 is the Qt Multimedia player;
// there is no Media Foundation here, so its players' kinds 2 and 6 make the switcher as 7 does.
int VideoPlayerClassOfKind(int kind);

// The name the factory's log line gives a kind (the video defaults' back-end names).
QString VideoPlayerKindName(int kind);

// The player kind; a kind of 0 is settled again first.
int GetVideoPlayerKind();
void SettleVideoPlayerKind();

// A new player of the caller's kind as a child item of the parent (the switcher starting on the
// player mode choice); an unsettled process-wide kind is settled first and written into kind. Null,
// logged, when there is no memory for it.
IVideoPlayer* CreateVideoPlayer(QGraphicsItem* parent, int& kind, int choice);
// Deletes a player the factory made; one it did not make is left alone.
void ReleaseVideoPlayer(IVideoPlayer* player);
// The players made and not yet released.
int CountCreatedVideoPlayers();

// Nothing is started on this platform, so nothing is shut down.
void ShutdownMediaFoundation();

} // namespace OrvikVideo
