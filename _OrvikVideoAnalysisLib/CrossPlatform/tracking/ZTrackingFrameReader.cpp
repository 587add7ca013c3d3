#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZTrackingFrameReader.h"

#include "framework/core/video/VideoFileInfo.h"
#include "video/backends/DecodedFrame.h"
#include "video/backends/FfmpegFrameSource.h"
#include "video/services/FrameConverters.h"
#include "video/services/VideoFormat.h"
#include "video/services/VideoHelpers.h"

#include <QLoggingCategory>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {
Q_LOGGING_CATEGORY(readerLog, "velmarin.tracking.frames")

constexpr double UnitsPerSecond = 1e7;
// A frame a little ahead is read on; one further away is sought.
constexpr int MaxFramesReadOn = 2 * ZTrackingFrameReader::KeptFrames;
// As the player: so many failed reads in a row end a read.
constexpr int MaxFailedReads = 11;
} // namespace

using namespace OrvikVideo;

namespace {
// An image over the frame's own RGB32 rows, which it holds until the image goes: no copy.
QImage SharedImage(const DecodedFrame& frame)
{
    const qint64 rowBytes = qint64(frame.mWidth) * 4;
    if (frame.mFormatCode != ZVideoFormat::RGB32 || frame.mPlaneCount != 1 || !frame.mPlaneData[0]
        || !frame.mPixels || frame.mWidth <= 0 || frame.mHeight <= 0 || frame.mLineSize[0] < rowBytes
        || frame.mLineSize[0] % 4 != 0
        || qint64(frame.mLineSize[0]) * (frame.mHeight - 1) + rowBytes > frame.mPlaneLength[0])
        return QImage();
    auto* held = new std::shared_ptr<const void>(frame.mPixels);
    QImage image(
        frame.mPlaneData[0], frame.mWidth, frame.mHeight, frame.mLineSize[0], QImage::Format_RGB32,
        [](void* pixels) { delete static_cast<std::shared_ptr<const void>*>(pixels); }, held);
    // A null image never calls its clean-up.
    if (image.isNull())
        delete held;
    return image;
}
} // namespace

ZTrackingFrameReader::ZTrackingFrameReader(SourceFactory factory)
    : mFactory(std::move(factory))
{
}

ZTrackingFrameReader::~ZTrackingFrameReader() = default;

bool ZTrackingFrameReader::Open(const QString& path)
{
    Close();
    mPath = path;
    mDecodes = 0;
    mSeeks = 0;
    std::unique_ptr<FrameSource> source;
    if (mFactory) {
        source = mFactory();
    } else {
        // Decoded straight to the tracker's images: one conversion per frame.
        auto movie = std::make_unique<FfmpegFrameSource>();
        movie->SetImageOutput(true);
        source = std::move(movie);
    }
    MediaResult result = source ? source->Open(path) : MediaResults::Fail;
    int videoIndex = -1;
    int audioIndex = -1;
    if (!MediaResults::Failed(result))
        result = source->FindStreamIndexes(videoIndex, audioIndex);
    if (!MediaResults::Failed(result) && videoIndex < 0)
        result = MediaResults::Fail;
    QUuid subtype;
    if (!MediaResults::Failed(result))
        result = source->ConfigureOutputType(videoIndex, subtype);
    VideoFileInfo info;
    if (!MediaResults::Failed(result))
        result = source->ExtractFileInfo(info);
    if (MediaResults::Failed(result)) {
        qCWarning(readerLog).noquote()
            << QStringLiteral("ZTrackingFrameReader::Open : %1 cannot be read as a movie (%2)")
                   .arg(path)
                   .arg(quint32(result), 8, 16, QLatin1Char('0'));
        return false;
    }
    const double rate = info.mFrameRate.Value();
    mRate = std::isfinite(rate) && rate > 0.0 ? rate : 0.0;
    mFrameDuration = mRate > 0.0 ? qint64(std::llround(UnitsPerSecond / mRate)) : 0;
    mRotation = int(info.mRotationDegrees % 360) / 90 * 90;
    mSource = std::move(source);
    mAtStart = true;
    return true;
}

void ZTrackingFrameReader::Close()
{
    if (mSource)
        mSource->Close();
    mSource.reset();
    mKept.clear();
    mAtStart = false;
    mAtEnd = false;
    mRate = 0.0;
    mFrameDuration = 0;
    mRotation = 0;
}

bool ZTrackingFrameReader::IsOpen() const
{
    return mSource && mSource->IsOpen();
}

ZTrackingFrameReader::Lookup ZTrackingFrameReader::Find(qint64 target, QImage& image) const
{
    // A time a tenth of a frame before a frame's start is taken as that frame's: times computed
    // from frame counts carry rounding.
    const qint64 tolerance = mFrameDuration / 10;
    const qint64 reach = target + tolerance;
    const qint64 readOn = qint64(MaxFramesReadOn) * std::max<qint64>(mFrameDuration, 1);
    if (mKept.empty())
        return mAtStart && target <= readOn ? ReadOn : Seek;
    if (reach < mKept.front().mTime)
        return Seek;
    for (auto kept = mKept.crbegin(); kept != mKept.crend(); ++kept) {
        if (kept->mTime > reach)
            continue;
        // A later frame starts after the time: this one is on show then.
        if (kept != mKept.crbegin() || target <= kept->mTime) {
            image = kept->mImage;
            return Found;
        }
        if (mAtEnd) {
            if (mFrameDuration <= 0 || target < kept->mTime + mFrameDuration) {
                image = kept->mImage;
                return Found;
            }
            return Nothing;
        }
        return target - kept->mTime <= readOn ? ReadOn : Seek;
    }
    return Seek;
}

QImage ZTrackingFrameReader::GetFrame(double seconds)
{
    if (!IsOpen()) {
        qCWarning(readerLog).noquote()
            << QStringLiteral("ZTrackingFrameReader::GetFrame : no movie open (%1)").arg(mPath);
        return QImage();
    }
    const double units = seconds * UnitsPerSecond;
    if (!std::isfinite(units) || units > 1e18 || units + mFrameDuration / 10 < 0.0) {
        qCWarning(readerLog) << "ZTrackingFrameReader::GetFrame : no frame at" << seconds;
        return QImage();
    }
    const qint64 target = std::max<qint64>(0, qint64(std::llround(units)));
    bool sought = false;
    bool steppedBack = false;
    QImage image;
    for (;;) {
        const Lookup lookup = Find(target, image);
        if (lookup == Found)
            return image;
        if (lookup == Nothing)
            break;
        if (lookup == ReadOn) {
            // At the end the last frame may still hold the time: look again.
            if (ReadNext() || mAtEnd)
                continue;
            qCWarning(readerLog).noquote()
                << QStringLiteral("ZTrackingFrameReader::GetFrame : reading %1 failed before %2 s")
                       .arg(mPath)
                       .arg(seconds);
            return QImage();
        }
        // A seek lands on the key frame at or before the time; one that landed after it steps
        // back two frames once.
        if (steppedBack)
            break;
        if (sought) {
            SeekTo(std::max<qint64>(0, target - 2 * mFrameDuration));
            steppedBack = true;
        } else {
            SeekTo(target);
            sought = true;
        }
        if (!ReadNext() && mKept.empty())
            break;
    }
    qCWarning(readerLog).noquote()
        << QStringLiteral("ZTrackingFrameReader::GetFrame : %1 has no frame at %2 s").arg(mPath).arg(seconds);
    return QImage();
}

void ZTrackingFrameReader::SeekTo(qint64 position)
{
    ++mSeeks;
    mKept.clear();
    mAtStart = false;
    mAtEnd = false;
    const MediaResult result = mSource->SetPosition(position);
    if (MediaResults::Failed(result))
        qCWarning(readerLog).noquote() << QStringLiteral("ZTrackingFrameReader : seeking in %1 failed (%2)")
                                              .arg(mPath)
                                              .arg(quint32(result), 8, 16, QLatin1Char('0'));
}

bool ZTrackingFrameReader::ReadNext()
{
    mAtStart = false;
    for (int failed = 0; failed < MaxFailedReads;) {
        DecodedFrame frame;
        const MediaResult result = mSource->ReadFrame(frame);
        if (!MediaResults::Failed(result) && frame.IsEndOfStream()) {
            mAtEnd = true;
            return false;
        }
        // The converters fill an image of the frame's size; one without pixels is a failed read.
        QImage image;
        if (!MediaResults::Failed(result))
            image = SharedImage(frame);
        if (image.isNull() && !MediaResults::Failed(result) && frame.mPlaneCount > 0) {
            image = QImage(frame.mWidth, frame.mHeight, QImage::Format_RGB32);
            if (!image.isNull()
                && !ConvertFrameToImage(
                    frame.mFormatCode, frame.Planes(), QSize(frame.mWidth, frame.mHeight), false, image))
                image = QImage();
        }
        if (image.isNull()) {
            ++failed;
            continue;
        }
        ++mDecodes;
        // Frames come in presentation order; one out of it starts the kept run again.
        if (!mKept.empty() && frame.mTimeStamp <= mKept.back().mTime)
            mKept.clear();
        mKept.push_back(Kept { frame.mTimeStamp, Upright(std::move(image)) });
        while (mKept.size() > size_t(KeptFrames))
            mKept.pop_front();
        return true;
    }
    return false;
}

QImage ZTrackingFrameReader::Upright(QImage image) const
{
    // As the player turns its frames for the overlay.
    if (mRotation == 180)
        return std::move(image).mirrored(true, true);
    if (IsQuarterTurn(mRotation)) {
        QTransform matrix;
        BuildRotationMatrix(mRotation, image.size(), matrix);
        return image.transformed(matrix);
    }
    return image;
}
