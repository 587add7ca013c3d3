// MFVideoPlayerSwitcher: its players, the change of mode and the relayed signals.
#include "video/backends/player/MFVideoPlayerSwitcher.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "video/backends/player/MFVideoPlayerSrcReader.h"
#include "video/services/player/NullVideoPlayer.h"
#include "video/services/player/QTMVideoPlayer.h"

#include <QDebug>

#include <new>

namespace OrvikVideo {

namespace {
// The current player's signals and the relay slot each reaches, as normalised signatures.
struct Relay
{
    const char* mSignal;
    const char* mSlot;
};
// Connecting and disconnecting both walk this table, so a new relay needs one entry here and its
// slot. Qt compares these signatures as text: type names must be spelled with their namespace,
// exactly as in the declarations.
constexpr Relay Relays[] = {
    { "StateChanged(OrvikVideo::IVideoPlayer::VPlayerState)",
        "SlotPlayerStateChanged(OrvikVideo::IVideoPlayer::VPlayerState)" },
    { "NotifyAspectRatioModeChanged(Qt::AspectRatioMode)",
        "SlotNotifyAspectRatioModeChanged(Qt::AspectRatioMode)" },
    { "hasVideoChanged(bool)", "SlotHasVideoChanged(bool)" },
    { "PositionChanged(OrvikVideo::MovieTimeValue)", "SlotPositionChanged(OrvikVideo::MovieTimeValue)" },
    { "TotalTimeChanged(OrvikVideo::MovieTimeValue)", "SlotTotalTimeChanged(OrvikVideo::MovieTimeValue)" },
    { "MutedChanged(bool)", "SlotMutedChanged(bool)" },
    { "NotifyFullScreenChanged(bool)", "SlotNotifyFullScreenChanged(bool)" },
    { "NotifyIsDataPlayerChanged(bool)", "SlotNotifyIsDataPlayerChanged(bool)" },
    { "NotifyTimePerFrameChanged(OrvikVideo::MovieTimeValue)",
        "SlotNotifyTimePerFrameChanged(OrvikVideo::MovieTimeValue)" },
    { "PlaybackRateChanged(double)", "SlotPlaybackRateChanged(double)" },
    { "VolumeChanged(int)", "SlotVolumeChanged(int)" },
};

QByteArray SignalCode(const char* signature)
{
    // The string form of connect expects the code digit that the SIGNAL macro puts in front, and
    // SLOT likewise for slots; "hasVideoChanged(bool)" becomes "2hasVideoChanged(bool)".
    return QByteArray::number(QSIGNAL_CODE) + signature;
}

QByteArray SlotCode(const char* signature)
{
    return QByteArray::number(QSLOT_CODE) + signature;
}

// A player that cannot be had for want of memory is left out, logged; the null player then shows.
template <typename Player> IVideoPlayer* MakePlayer(QGraphicsItem* parent, const char* name)
{
    try {
        // Only a lack of memory is absorbed; any other exception of a player's constructor reaches
        // the creator of the switcher.
        return new Player(parent);
    } catch (const std::bad_alloc&) {
        qWarning() << "MFVideoPlayerSwitcher: no memory for the" << name;
        return nullptr;
    }
}
} // namespace

MFVideoPlayerSwitcher::MFVideoPlayerSwitcher(QGraphicsItem* parent, int initialMode)
    : IVideoPlayer(parent)
{
    setObjectName(QStringLiteral("MFVideoPlayerSwitcher"));
    mSrcReaderPlayer = MakePlayer<MFVideoPlayerSrcReader>(parent, "source-reader player");
    mQtmPlayer = MakePlayer<QTMVideoPlayer>(parent, "Qt Multimedia player");
    // Without the null player there is nothing to show: the factory hears of it.
    mNullPlayer = new NullVideoPlayer(parent);
    // SetPlayerMode switches away from a current player, so one has to be set and connected before
    // the initial mode is applied. With mode 0 and a Qt Multimedia player that call finds nothing
    // to change; with mode 1 it makes a full switch.
    mCurrentPlayer = mQtmPlayer ? mQtmPlayer : mNullPlayer;
    for (IVideoPlayer* player : { mSrcReaderPlayer.data(), mQtmPlayer.data(), mNullPlayer.data() }) {
        if (player && player != mCurrentPlayer)
            player->hide();
    }
    ConnectRelays(mCurrentPlayer);
    SetPlayerMode(initialMode);
}

MFVideoPlayerSwitcher::~MFVideoPlayerSwitcher()
{
    // The QPointers turn null when the parent item has already destroyed a player, so nothing is
    // disconnected or deleted twice. Relays go first, so that a dying player signals nothing
    // through the switcher.
    if (mCurrentPlayer)
        DisconnectRelays(mCurrentPlayer);
    delete mSrcReaderPlayer.data();
    delete mQtmPlayer.data();
    // Without a parent item nobody else would.
    if (mNullPlayer && !mNullPlayer->parentItem())
        delete mNullPlayer.data();
}

IVideoPlayer* MFVideoPlayerSwitcher::PlayerOfMode(int mode) const
{
    IVideoPlayer* player = nullptr;
    if (mode == PlaybackMode)
        player = mQtmPlayer;
    else if (mode == AnalysisMode)
        player = mSrcReaderPlayer;
    // Mode 2, an unknown mode such as 7 and a player that could not be made all end here.
    return player ? player : mNullPlayer.data();
}

int MFVideoPlayerSwitcher::GetPlayerMode()
{
    // The null test comes first, since a missing current player would equal a missing
    // source-reader player and be reported as Analysis.
    if (mCurrentPlayer && mCurrentPlayer == mSrcReaderPlayer)
        return AnalysisMode;
    if (mCurrentPlayer && mCurrentPlayer == mQtmPlayer)
        return PlaybackMode;
    return NoneMode;
}

void MFVideoPlayerSwitcher::SetPlayerMode(int mode)
{
    IVideoPlayer* target = PlayerOfMode(mode);
    IVideoPlayer* current = mCurrentPlayer;
    // Players are compared, not modes: with the null player standing in for a missing one, asking
    // for mode 2 changes nothing.
    if (!target || target == current)
        return;
    // The old player is cut off before it is cleared, so its signals of an emptied movie do not go
    // out; the new one is connected before it is restored, so its signals of the restored settings
    // do.
    DisconnectRelays(current);
    ConnectRelays(target);
    // Memento and size are taken before clear, which would empty what the memento has to carry.
    const VPlayerMemento memento = current->CreateMemento();
    const QSizeF size = current->size();
    current->clear();
    current->hide();
    target->RestoreMemento(memento);
    target->show();
    // A size with no width or no height is not handed on; the parent widget's size serves instead,
    // and without one the new player keeps its own.
    if (!size.isEmpty())
        target->resize(size);
    else if (QGraphicsWidget* parent = parentWidget())
        target->resize(parent->size());
    mCurrentPlayer = target;
    qDebug().noquote()
        << QStringLiteral("MFVideoPlayerSwitcher: mode %1, now %2").arg(mode).arg(target->objectName());
}

void MFVideoPlayerSwitcher::ConnectRelays(IVideoPlayer* player)
{
    for (const Relay& relay : Relays) {
        if (!connect(player, SignalCode(relay.mSignal).constData(), this, SlotCode(relay.mSlot).constData()))
            qWarning() << "MFVideoPlayerSwitcher: the signal" << relay.mSignal << "is not relayed";
    }
    // The request is a framework event, not a Qt signal, and needs its own handler. The current
    // player thus has a handler even when nobody listens to the switcher, so the source-reader
    // player makes its filter copy for each frame.
    player->FilteredImageRequest.AddHandler(
        ZTwoArgDelegate(this, &MFVideoPlayerSwitcher::OnFilteredImageRequest));
}

void MFVideoPlayerSwitcher::DisconnectRelays(IVideoPlayer* player)
{
    for (const Relay& relay : Relays)
        disconnect(player, SignalCode(relay.mSignal).constData(), this, SlotCode(relay.mSlot).constData());
    // A new delegate with the same object and method stands for the one that was added.
    player->FilteredImageRequest.RemoveHandler(
        ZTwoArgDelegate(this, &MFVideoPlayerSwitcher::OnFilteredImageRequest));
}

void MFVideoPlayerSwitcher::OnFilteredImageRequest(IVideoPlayer&, FilteredImageRequestEventArgs& arguments)
{
    // The same arguments object is passed on by reference, so what a handler changes in it is seen
    // by the player that raised the request.
    FilteredImageRequest.Raise(*this, arguments);
}

// Relays

void MFVideoPlayerSwitcher::SlotPlayerStateChanged(OrvikVideo::IVideoPlayer::VPlayerState state)
{
    // Sent again with the value unchanged; receivers see the switcher as sender and need not
    // reconnect when the mode changes.
    emit StateChanged(state);
}

void MFVideoPlayerSwitcher::SlotNotifyAspectRatioModeChanged(Qt::AspectRatioMode mode)
{
    emit NotifyAspectRatioModeChanged(mode);
}

void MFVideoPlayerSwitcher::SlotHasVideoChanged(bool hasVideo)
{
    emit hasVideoChanged(hasVideo);
}

void MFVideoPlayerSwitcher::SlotPositionChanged(OrvikVideo::MovieTimeValue time)
{
    // Comes from the current player only, as the relays of the others are not connected.
    emit PositionChanged(time);
}

void MFVideoPlayerSwitcher::SlotTotalTimeChanged(OrvikVideo::MovieTimeValue time)
{
    emit TotalTimeChanged(time);
}

void MFVideoPlayerSwitcher::SlotMutedChanged(bool muted)
{
    emit MutedChanged(muted);
}

void MFVideoPlayerSwitcher::SlotNotifyFullScreenChanged(bool isFull)
{
    emit NotifyFullScreenChanged(isFull);
}

void MFVideoPlayerSwitcher::SlotNotifyIsDataPlayerChanged(bool isDataPlayer)
{
    emit NotifyIsDataPlayerChanged(isDataPlayer);
}

void MFVideoPlayerSwitcher::SlotNotifyTimePerFrameChanged(OrvikVideo::MovieTimeValue timePerFrame)
{
    emit NotifyTimePerFrameChanged(timePerFrame);
}

void MFVideoPlayerSwitcher::SlotPlaybackRateChanged(double rate)
{
    emit PlaybackRateChanged(rate);
}

void MFVideoPlayerSwitcher::SlotVolumeChanged(int volume)
{
    // The value is the player's own report, also when the change did not come through the
    // switcher.
    emit VolumeChanged(volume);
}

} // namespace OrvikVideo
