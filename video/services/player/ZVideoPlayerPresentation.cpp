// ZVideoPlayer: what the player paints and answers the overlay, the saved keys and the settings
// snapshot.
#include "video/services/player/ZVideoPlayer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/xml/XmlBoolAttributeOr.h"
#include "framework/core/xml/XmlHelpers.h"
#include "video/services/VideoHelpers.h"
#include "video/services/datasources/IVideoDataSource.h"
#include "video/services/datasources/StagedContentFiles.h"
#include "video/services/datasources/ZFileSet.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QDir>
#include <QDomElement>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextFrame>
#include <QTextOption>

#include <cmath>
#include <limits>

namespace OrvikVideo {

namespace {
// Handed to CompareWithTolerance for movie positions, so that rounding noise at the ends of the
// movie does not count as being outside it.
constexpr double PaintTolerance = std::numeric_limits<double>::epsilon();
// Upper bounds for the stored rates. A value such as 1e300 is finite and positive, so without a
// bound it would pass PositiveAttribute.
constexpr double LargestPlaybackRate = 1e6;
constexpr double LargestFrameRate = 1e6;

// The source lives in a function-local static, built on the first call, so it can be set before
// any player exists. The reference lets the setter and TextFont share one object.
std::function<bool(QFont&)>& AppearanceFontSource()
{
    static std::function<bool(QFont&)> source;
    return source;
}

// A positive finite number of the attribute, or the fallback.
double PositiveAttribute(const QDomElement& element, const QString& name, double fallback, double largest)
{
    // A missing attribute is an ordinary case and falls back silently; one that is present but
    // unusable is logged below.
    if (!element.hasAttribute(name))
        return fallback;
    bool ok = false;
    const double value = element.attribute(name).toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0.0 || value > largest) {
        qDebug().noquote() << "ZVideoPlayer::Load : the" << name << element.attribute(name) << "is not used";
        return fallback;
    }
    return value;
}
} // namespace

// One source serves all players of the process. An empty function switches it off again, and
// TextFont then uses the widget's own font.
void ZVideoPlayer::SetAppearanceFontSource(std::function<bool(QFont&)> source)
{
    AppearanceFontSource() = std::move(source);
}

QFont ZVideoPlayer::TextFont() const
{
    QFont font = this->font();
    if (AppearanceFontSource()) {
        // The source fills a local font, so whatever it wrote before returning false is dropped
        // and the widget's font stands.
        QFont appearance;
        if (AppearanceFontSource()(appearance))
            font = appearance;
    }
    return font;
}

// Painting

bool ZVideoPlayer::IsBlankImage(const QImage& image)
{
    // The pixels are read below as 32-bit QRgb values, which fits only these three formats. An
    // image in another format is reported as blank without looking at it.
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied) {
        // A null image has Format_Invalid. That is an expected input, so it counts as blank
        // without a message.
        if (format != QImage::Format_Invalid)
            qDebug() << "ZVideoPlayer::IsBlankImage - Invalid image format!!";
        return true;
    }
    // Near white needs all three channels above 240: (241, 241, 241) is, (255, 255, 240) is not.
    // Alpha is not looked at.
    const auto nearWhite
        = [](QRgb pixel) { return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240; };
    const int width = image.width();
    for (int y = 0; y + 1 < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Pixels are tested in blocks of eight, and one block without a near-white pixel is enough
        // to call the image not blank. Scattered dark pixels on white therefore still leave it
        // blank. The bound keeps row[x + 7] inside the row.
        for (int x = 0; x < width - 8; x += 8) {
            bool allColoured = true;
            for (int k = 0; k < 8 && allColoured; ++k)
                allColoured = !nearWhite(row[x + k]);
            if (allColoured)
                return false;
        }
    }
    return true;
}

void ZVideoPlayer::PaintFrameImage(QPainter* painter, const QImage& image, const QSize& frameSize)
{
    const QRectF bounds = rect();
    // The frame size sets the shape, not the size of the image. With KeepAspectRatio a 640x480
    // frame in an 800x400 widget becomes about 533x400, and centring puts its left edge at about
    // 133.
    QSizeF fitted = QSizeF(frameSize).scaled(bounds.size(), mAspectRatioMode);
    QRectF target(QPointF(), fitted);
    target.moveCenter(bounds.center());
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The places beside the fitted frame show as beside the live picture.
    PaintBarsAroundFrame(*painter, bounds, target);
    // Without an image the frame's place is filled in grey, and the range text is left out too.
    if (image.isNull()) {
        painter->fillRect(target, QBrush(Qt::lightGray));
    } else {
        painter->drawImage(target, image);
        PaintRangeText(painter, target);
    }
    painter->restore();
}

// Writes a note over the frame when the position lies before the start or past the end of the
// movie. It leaves its font and pen set on the painter, so the caller has to save and restore
// around it, as PaintFrameImage does.
void ZVideoPlayer::PaintRangeText(QPainter* painter, const QRectF& target)
{
    const bool before = CompareWithTolerance(mPosition, 0.0, PaintTolerance) < 0;
    const bool after = CompareWithTolerance(mPosition, GetDuration(), PaintTolerance) > 0;
    if (!before && !after)
        return;
    const QBrush background = painter->background();
    const Qt::BGMode mode = painter->backgroundMode();
    painter->setFont(TextFont());
    painter->setPen(Qt::black);
    painter->setBackground(Qt::white);
    painter->setBackgroundMode(Qt::OpaqueMode);
    // The movie position is turned into seconds of data time and its sign dropped: position -3 at
    // a time scale of 2 reads "1.500".
    const QString text = before ? BeforeStartText().arg(-mPosition / mTimeScale, 0, 'f', 3) : PastEndText();
    painter->drawText(target, Qt::AlignLeft | Qt::AlignTop, text);
    painter->setBackground(background);
    painter->setBackgroundMode(mode);
}

// Lays out and draws the document that UpdateErrorText filled. The layout is redone at each paint,
// so the text follows a resized widget.
void ZVideoPlayer::PaintErrorText(QPainter* painter)
{
    if (mState != FatalError)
        return;
    const QSizeF size = this->size();
    mErrorDocument.setTextWidth(size.width());
    const double lineHeight = QFontMetricsF(TextFont()).lineSpacing();
    QTextFrameFormat format = mErrorDocument.rootFrame()->frameFormat();
    // Centres a block of four text lines: a height of 200 and a line spacing of 20 give a margin
    // of (200 - 80) / 2 = 60. A widget lower than four lines gets 0 instead of a negative margin.
    format.setTopMargin(std::max(0.0, (size.height() - 4.0 * lineHeight) / 2.0));
    // frameFormat() returned a copy, so the margin takes effect only once it is set back.
    mErrorDocument.rootFrame()->setFrameFormat(format);
    mErrorDocument.drawContents(painter);
}

void ZVideoPlayer::UpdateErrorText(bool highlight)
{
    // The text is rebuilt only when the highlight changes. A new error argument alone does not
    // refresh it; mErrorTextHighlighted must differ from the value passed.
    if (highlight == mErrorTextHighlighted || mState != FatalError)
        return;
    mErrorTextHighlighted = highlight;
    mErrorDocument.clear();
    mErrorDocument.setDefaultFont(TextFont());
    QTextOption option = mErrorDocument.defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    mErrorDocument.setDefaultTextOption(option);
    // The argument is often a file name, which may hold markup characters.
    const QString colour = highlight ? QStringLiteral("rgb(0, 90, 154)") : QStringLiteral("rgb(0, 0, 0)");
    // The colour is filled into the span before the strings are joined. Were it filled in
    // afterwards, a "%1" within a file name would be replaced as well.
    mErrorDocument.setHtml(ErrorText().arg(mErrorArgument.toHtmlEscaped())
        + QStringLiteral(
            "<br/><br/><span style=\" text-align: center;text-decoration: underline; color:%1;\">")
              .arg(colour)
        + ErrorLinkText().toHtmlEscaped() + QStringLiteral("</span>"));
}

// The overlay

VideoInfo ZVideoPlayer::GetVideoInfo()
{
    VideoInfo info;
    info.mFrameSize = GetDisplaySize();
    info.mPixelAspect = 1.0;
    info.mDuration = GetDataDuration();
    info.mFramesPerSecond = mPlaybackFrameRate.Value();
    const double frames = info.mDuration * info.mFramesPerSecond;
    // The count is cut, not rounded: 10 s at 29.97 frames per second gives 299. Converting a
    // double that does not fit quint32 is undefined, so a count out of range becomes 0, and so
    // does NaN, which fails both comparisons.
    info.mNumberOfFrames = frames > 0.0 && frames < double(VideoInfo::MaxFrameCount) ? quint32(frames) : 0;
    const double offset = SyncOffset();
    // Start and stop are data times. With an offset of 2 s, a time scale of 1 and a 10 s movie
    // they are -2 and 8.
    info.mStartFrameTime = 0.0 - offset;
    info.mStopFrameTime = GetDuration() / mTimeScale - offset;
    info.mTimeOffset = 0.0;
    info.mRunNumber = GetRunNumber();
    info.mVideoSensor = mVideoDataSource ? mVideoDataSource->GetVideoSensor() : nullptr;
    return info;
}

OverlayFrame ZVideoPlayer::GetCurrentFrame()
{
    OverlayFrame frame;
    frame.mTime = GetDataTime();
    frame.mReserved = 0;
    frame.mPixmap = GetFramePixmap();
    return frame;
}

double ZVideoPlayer::ConvertTime(double time, const VideoInfo& from, const VideoInfo& to)
{
    // Keeps the frame index, not the elapsed time. From 30 frames per second starting at 0 to 60
    // starting at 1, time 2 is frame 60, which lies at 0.5 * 2 + 1 = 2. The target's frame rate
    // must not be 0.
    return from.mFramesPerSecond / to.mFramesPerSecond * (time - from.mStartFrameTime) + to.mStartFrameTime;
}

double ZVideoPlayer::AdvanceByFrames(double time, int count)
{
    // A negative count steps back: at 25 frames per second, -5 frames from 2.0 gives 1.8. The
    // result is not held within the movie.
    return double(count) / mPlaybackFrameRate.Value() + time;
}

QString ZVideoPlayer::GetPlaybackSource()
{
    // After a fatal error the name of the source that failed is reported, and while clearing an
    // empty one, whatever mPlaybackSource holds.
    if (mState == FatalError)
        return mFailedSource;
    if (mState == Clearing)
        return QString();
    return mPlaybackSource;
}

QImage ZVideoPlayer::GetFrameImage(double time)
{
    // The time does not select a frame. The image at the current position is returned in any case,
    // and a mismatch is only logged.
    if (CompareWithTolerance(time, mPosition, PaintTolerance) != 0)
        qDebug().noquote() << QStringLiteral("asking for image at time %1, movie is at %2")
                                  .arg(QString::number(time, 'g'), QString::number(mPosition, 'g'));
    if (IsQuarterTurn(mRotation))
        return mFrameImage.transformed(mRotationMatrix);
    return mFrameImage;
}

void ZVideoPlayer::SlotSetPlaybackSource(QString fname)
{
    // Converted before the comparison, so that one path written with different separators is not
    // taken for a change.
    const QString name = QDir::toNativeSeparators(fname);
    if (name == mPlaybackSource)
        return;
    mPlaybackSource = name;
    // The shown file set takes over the new name too, so the set and the player agree on the
    // movie.
    if (ZFileSet* set = mVideoDataSource ? ShownFileSet() : nullptr)
        set->SetFileName(name);
}

// Snapshot

VPlayerMemento ZVideoPlayer::CreateMemento()
{
    VPlayerMemento memento;
    memento.mFullScreen = IsFullScreen();
    memento.mMuted = IsMuted();
    memento.mSyncMode = IsSyncMode();
    memento.mAspectRatioMode = GetAspectRatioMode();
    memento.mWidgetSize = size();
    memento.mDisplayOption = GetDisplayOption();
    memento.mVolume = GetVolume();
    memento.mFileSetID = GetFileSetID();
    memento.mVideoDataSource = GetVideoDataSource();
    memento.mPlaybackRate = GetPlaybackRate();
    memento.mPlaybackFrameRate = GetPlaybackFrameRate();
    memento.mFrameRateSetByUser = mFrameRateSetByUser;
    memento.mDataTime = GetDataTime();
    memento.mPlaybackSource = GetPlaybackSource();
    return memento;
}

void ZVideoPlayer::RestoreMemento(const VPlayerMemento& memento)
{
    SlotSetPlaybackSource(memento.mPlaybackSource);
    // The data source has to come before the file set, because SetFileSetID returns at once
    // without one.
    SetVideoDataSource(memento.mVideoDataSource);
    SetFileSetID(memento.mFileSetID);
    SlotSetVolume(memento.mVolume);
    SlotSetFullScreen(memento.mFullScreen);
    SlotSetMuting(memento.mMuted);
    SetSyncMode(memento.mSyncMode);
    SetAspectRatioMode(Qt::AspectRatioMode(memento.mAspectRatioMode));
    if (!memento.mWidgetSize.isEmpty())
        resize(memento.mWidgetSize);
    SetDisplayOption(memento.mDisplayOption);
    SlotSetPlaybackRate(memento.mPlaybackRate);
    SetPlaybackFrameRate(memento.mPlaybackFrameRate);
    // Written after the frame rate, so that the saved flag stands whatever SetPlaybackFrameRate
    // does to it.
    mFrameRateSetByUser = memento.mFrameRateSetByUser;
    // Data time converts to a movie position through the shown set's sync offset, so the source
    // and file set must already be in place.
    SetTimeFromData(memento.mDataTime);
    update();
}

// Saved keys

void ZVideoPlayer::Save(QDomElement& element)
{
    if (mVideoDataSource) {
        ZData::IDataSource* source = mVideoDataSource->GetVideoDataSourceInterface();
        // A source without an interface writes an empty id. Load reads that as a null id and sets
        // no source.
        element.setAttribute(
            QStringLiteral("VideoDataSource"), source ? source->GetEUID().toString() : QString());
        element.setAttribute(QStringLiteral("FileSetID"), mFileSetID.toString());
    } else {
        // Only the bare file name is kept; the folder the movie was played from is not saved.
        const QString fileName = QFileInfo(mPlaybackSource).fileName();
        if (!fileName.isEmpty())
            element.setAttribute(QStringLiteral("FileName"), BuildContentPath(ContentVideos, fileName));
    }
    // Seventeen significant digits bring a double back unchanged when it is read again.
    element.setAttribute(QStringLiteral("PlaybackRate"), QString::number(mPlaybackRate, 'g', 17));
    element.setAttribute(
        QStringLiteral("PlaybackFrameRate"), QString::number(mPlaybackFrameRate.Value(), 'g', 17));
    element.setAttribute(QStringLiteral("Volume"), mVolume);
    XmlWriteBoolAttribute(element, QStringLiteral("IsMuted"), mMuted);
}

void ZVideoPlayer::Load(QDomElement& element)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // The presence of the attribute decides, not its value. An id that cannot be resolved is
    // logged, and FileName is then not tried.
    if (element.hasAttribute(QStringLiteral("VideoDataSource"))) {
        const QUuid euid(element.attribute(QStringLiteral("VideoDataSource")));
        ZData::IDataSource* found
            = repository && !euid.isNull() ? repository->GetVideoDataSource(euid) : nullptr;
        if (auto* source = dynamic_cast<ZData::IVideoDataSource*>(found)) {
            SetVideoDataSource(source);
            SetFileSetID(QUuid(element.attribute(QStringLiteral("FileSetID"))));
        } else {
            qDebug().noquote() << "ZVideoPlayer::Load : no movie source" << euid.toString();
        }
    } else {
        const QString stored = element.attribute(QStringLiteral("FileName"));
        if (!stored.isEmpty()) {
            // Only "videos/<one name>" of the staging folder; anything else loads no movie.
            const QString path = ConfinedContentPath(ContentVideos, stored);
            if (!path.isEmpty())
                SlotSetPlaybackSource(path);
        }
    }
    SlotSetPlaybackRate(PositiveAttribute(element, QStringLiteral("PlaybackRate"), 1.0, LargestPlaybackRate));
    // A missing attribute leaves the frame rate as it is, while an unusable one sets the native
    // rate.
    if (element.hasAttribute(QStringLiteral("PlaybackFrameRate")))
        SetPlaybackFrameRate(PositiveAttribute(
            element, QStringLiteral("PlaybackFrameRate"), mNativeFrameRate.Value(), LargestFrameRate));
    bool ok = false;
    int volume = element.attribute(QStringLiteral("Volume"), QStringLiteral("100")).toInt(&ok);
    // A volume out of range is replaced, not clamped: "-5" becomes DefaultVolume, not 0.
    if (!ok || volume < 0 || volume > DefaultVolume) {
        qDebug().noquote() << "ZVideoPlayer::Load : the volume" << element.attribute(QStringLiteral("Volume"))
                           << "is not used";
        volume = DefaultVolume;
    }
    SlotSetVolume(volume);
    SlotSetMuting(XmlBoolAttributeOr(element, QStringLiteral("IsMuted"), false));
}

} // namespace OrvikVideo
