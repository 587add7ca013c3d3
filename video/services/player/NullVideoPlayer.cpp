/*
 * Keeps a player's settings and position without any media behind them. A data time moves the
 * stored position at once, and a new source path or rate goes to the base class when it differs
 * from the present one.
 */
#include "video/services/player/NullVideoPlayer.h"

#include "framework/core/numeric/NumericTolerance.h"

#include <QDebug>

#include <cmath>

namespace OrvikVideo {

namespace {
constexpr double RateTolerance = 1e-9;
}

NullVideoPlayer::NullVideoPlayer(QGraphicsItem* parent)
    : ZVideoPlayer(parent)
{
    setObjectName(QStringLiteral("Null Video Player"));
}

void NullVideoPlayer::MarkFailed(int errorCode)
{
    // The code comes first, so that a listener to FatalError can read it.
    SetErrorCode(errorCode);
    SetState(FatalError);
}

bool NullVideoPlayer::IsFrameBlank()
{
    return !IsReady() || IsBlankImage(GetFramePixmap().toImage());
}

void NullVideoPlayer::SetTimeFromData(double seconds)
{
    if (!std::isfinite(seconds)) {
        qDebug() << "NullVideoPlayer::SetTimeFromData : a data time of" << seconds << "is refused";
        return;
    }
    UpdatePosition(DataTimeToMovieTime(seconds));
}

void NullVideoPlayer::SlotSetPlaybackSource(QString fname)
{
    if (RejectEmptySource(fname) || IsCurrentSource(fname))
        return;
    clear();
    ZVideoPlayer::SlotSetPlaybackSource(fname);
}

void NullVideoPlayer::SlotSetPlaybackRate(double rate)
{
    // A rate of 1.0000000001 against 1.0 counts as unchanged.
    if (CompareWithTolerance(rate, GetPlaybackRate(), RateTolerance) != 0)
        ZVideoPlayer::SlotSetPlaybackRate(rate);
}

} // namespace OrvikVideo
