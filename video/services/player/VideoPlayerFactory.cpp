/*
 * Turns a player kind into a player item and keeps a process-wide list of guarded pointers to the
 * items it made. CreateVideoPlayer settles the kind if need be, then MakePlayer maps it through
 * VideoPlayerClassOfKind and builds the player. A back end that is missing gives a null player
 * marked as failed, so callers still get an item that can show the error. ReleaseVideoPlayer and
 * CountCreatedVideoPlayers work on the same list and first drop the entries whose players are
 * gone. Neither the kind nor the list has a lock.
 */
#include "video/services/player/VideoPlayerFactory.h"

#include "framework/avdevices/AVDefaults.h"
#include "framework/core/platform/OSVersionInfo.h"
#include "video/backends/player/MFVideoPlayerSwitcher.h"
#include "video/services/VideoBackendSettings.h"
#include "video/services/player/NullVideoPlayer.h"
#include "video/services/player/QTMVideoPlayer.h"

#include <QDebug>
#include <QList>
#include <QPointer>

#include <new>

namespace OrvikVideo {

namespace {
constexpr int BackEndMissingCode = 11;

int PlayerKind = VideoPlayerKind::Unsettled;

// A player is also a child item that its parent may delete; the QPointer entry then turns null by
// itself instead of dangling.
QList<QPointer<IVideoPlayer>>& PlayerList()
{
    static QList<QPointer<IVideoPlayer>> players;
    return players;
}

// The switcher starts on the caller's player mode; it needs the movie frame source, which plays in
// place of Media Foundation here.
IVideoPlayer* CreateSwitchingPlayer(QGraphicsItem* parent, int choice)
{
    if (!HasMediaFoundationPlayer()) {
        qDebug() << "Video Player Backend: no movie frame source for the switching player";
        return nullptr;
    }
    return new MFVideoPlayerSwitcher(parent, choice);
}

NullVideoPlayer* CreateFailedPlayer(QGraphicsItem* parent)
{
    auto* player = new NullVideoPlayer(parent);
    player->MarkFailed(BackEndMissingCode);
    return player;
}

// Never answers null: a player that cannot work is replaced by a failed one. Only std::bad_alloc
// leaves here without a player, and CreateVideoPlayer catches it.
IVideoPlayer* MakePlayer(QGraphicsItem* parent, int kind, int choice)
{
    switch (VideoPlayerClassOfKind(kind)) {
    case VideoPlayerClass::QtMultimediaPlayer: {
        auto* player = new QTMVideoPlayer(parent);
        // The service can be asked for only once the player exists, so an unusable one is built
        // first and then deleted.
        if (player->HasPlaybackService())
            return player;
        qDebug() << "Video Player Backend: Qt Multimedia has no playback service";
        delete player;
        return CreateFailedPlayer(parent);
    }
    case VideoPlayerClass::SwitchingPlayer:
        if (IVideoPlayer* player = CreateSwitchingPlayer(parent, choice))
            return player;
        return CreateFailedPlayer(parent);
    case VideoPlayerClass::FailedNullPlayer:
        return CreateFailedPlayer(parent);
    default:
        return new NullVideoPlayer(parent);
    }
}
} // namespace

int VideoPlayerClassOfKind(int kind)
{
    switch (kind) {
    case VideoPlayerKind::MFPlayer:
    case VideoPlayerKind::MFPlayerW7:
    case VideoPlayerKind::MFSwitcher:
        return VideoPlayerClass::SwitchingPlayer;
    case VideoPlayerKind::QtMultimediaPlayer:
        return VideoPlayerClass::QtMultimediaPlayer;
    default:
        return VideoPlayerClass::NullPlayer;
    }
}

// Several kinds share a name: 0 and 3 use entry 3, 2 and 7 use entry 2. A kind without a case,
// such as 6, gives a null string, and the log line then shows just its number.
QString VideoPlayerKindName(int kind)
{
    const AVDefaults* defaults = AVDefaults::Instance();
    switch (kind) {
    case 0:
    case 3:
        return defaults->mBackEndNames[3];
    case 1:
        return defaults->mBackEndNames[1];
    case 2:
    case 7:
        return defaults->mBackEndNames[2];
    case 4:
        return defaults->mBackEndNames[4];
    case 5:
        return defaults->mBackEndNames[5];
    case 9:
        return defaults->mBackEndNames[0];
    default:
        return QString();
    }
}

void SettleVideoPlayerKind()
{
    // Media Foundation does not exist here, so settling starts nothing.
    PlayerKind = ReadVideoPlayerBackend();
}

int GetVideoPlayerKind()
{
    if (PlayerKind == VideoPlayerKind::NullPlayer)
        SettleVideoPlayerKind();
    return PlayerKind;
}

IVideoPlayer* CreateVideoPlayer(QGraphicsItem* parent, int& kind, int choice)
{
    // Only the call that settles overwrites the caller's kind; later calls make the kind they are
    // given, even if it differs from the process-wide one.
    if (PlayerKind >= VideoPlayerKind::Unsettled) {
        SettleVideoPlayerKind();
        kind = PlayerKind;
    }
    // The kind that is made, which is the process-wide one unless the caller asks for another.
    qDebug().noquote()
        << QStringLiteral("Video Player Backend: %1 (%2)").arg(VideoPlayerKindName(kind)).arg(kind);
    IVideoPlayer* player = nullptr;
    try {
        player = MakePlayer(parent, kind, choice);
    } catch (const std::bad_alloc&) {
        qWarning() << "Unable to allocate memory for Video Player!!";
        return nullptr;
    }
    PlayerList().append(player);
    return player;
}

void ReleaseVideoPlayer(IVideoPlayer* player)
{
    QList<QPointer<IVideoPlayer>>& players = PlayerList();
    // Players their parents deleted leave empty entries.
    players.removeAll(QPointer<IVideoPlayer>());
    for (int i = 0; player && i < players.size(); ++i) {
        if (players.at(i) != player)
            continue;
        // The entry goes before the player is deleted, so the list is already right while the
        // destructor runs. With a null player the loop is skipped and only the empty entries are
        // dropped.
        players.removeAt(i);
        delete player;
        return;
    }
}

int CountCreatedVideoPlayers()
{
    QList<QPointer<IVideoPlayer>>& players = PlayerList();
    players.removeAll(QPointer<IVideoPlayer>());
    return players.size();
}

void ShutdownMediaFoundation()
{
}

} // namespace OrvikVideo
