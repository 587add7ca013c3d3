// MFVideoPlayerSrcReader: opening a movie, its facts, reading and converting frames.
#include "video/backends/player/MFVideoPlayerSrcReader.h"

#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/platform/OSVersionInfo.h"
#include "video/backends/FfmpegFrameSource.h"
#include "video/backends/MFHelper.h"
#include "video/services/VideoFormat.h"
#include "video/services/ZVideoFrameEvent.h"
#include "video/services/ZVideoPlaybackCompletedEvent.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>

#include <cmath>
#include <limits>

namespace OrvikVideo {

namespace {
constexpr double ReaderTimeTolerance = std::numeric_limits<double>::epsilon();
// Time stamps count units of 100 ns, so 1.5 s is 15000000.
constexpr double ReaderUnitsPerSecond = 1e7;
// A frame of another size than the movie's: dropped, and logged once per size.
constexpr MediaResult FrameSizeRefused = qint32(0xC00D36B4u);
constexpr int ReaderNoMemoryCode = 3;
constexpr int ReaderNoPlayerCode = 11;
constexpr int ReaderOpenFailedCode = 13;

QString ReaderResultText(MediaResult result)
{
    return MFHelper::ToHexString(quint32(result));
}

// Success alone is not enough: a read can succeed and still carry the end-of-stream mark or no
// planes.
bool ReaderHasPixels(MediaResult result, const DecodedFrame& frame)
{
    return !MediaResults::Failed(result) && !frame.IsEndOfStream() && frame.mPlaneCount > 0;
}
} // namespace

std::atomic<int> MFVideoPlayerSrcReader::sFrameCounter { 0 };

MFVideoPlayerSrcReader::MFVideoPlayerSrcReader(QGraphicsItem* parent, FrameSourceFactory factory)
    : ZVideoPlayer(parent)
    , mSourceFactory(std::move(factory))
{
    setObjectName(QStringLiteral("MFVideoPlayerSrcReader"));
}

MFVideoPlayerSrcReader::~MFVideoPlayerSrcReader()
{
    // Comes before the reader mutex is taken: stopping waits for a tick in progress, and that tick
    // needs the mutex to finish its read.
    StopFrameTimer();
    std::lock_guard<std::mutex> reader(mReaderMutex);
    mSourceReader.reset();
}

double MFVideoPlayerSrcReader::GetDuration()
{
    const double duration = ZVideoPlayer::GetDuration();
    const double rate = GetNativeFrameRate().Value();
    // A movie of 60 frames at 30 per second lasts 2 s, and its last frame starts at 2 - 1/30 =
    // 1.9666667 s. A rate of -1 or 0 takes nothing off.
    if (duration > 0.0 && rate != -1.0)
        return duration - (rate > 0.0 ? 1.0 / rate : 0.0);
    return duration;
}

void MFVideoPlayerSrcReader::SetState(VPlayerState state)
{
    ZVideoPlayer::SetState(state);
    // Taken from GetState rather than from the argument, so the timer's thread follows the state
    // the base class really holds.
    mPlaying = GetState() == Playing;
}

QPixmap MFVideoPlayerSrcReader::GetFramePixmap()
{
    // The timer's thread may be converting the next frame into this same image.
    std::lock_guard<std::mutex> image(mImageMutex);
    return ZVideoPlayer::GetFramePixmap();
}

QImage MFVideoPlayerSrcReader::GetFrameImage(double time)
{
    std::lock_guard<std::mutex> image(mImageMutex);
    return ZVideoPlayer::GetFrameImage(time);
}

bool MFVideoPlayerSrcReader::IsFrameBlank()
{
    if (!IsReady())
        return true;
    std::lock_guard<std::mutex> image(mImageMutex);
    return IsBlankImage(FrameImage());
}

double MFVideoPlayerSrcReader::GetPreviousFrameTime()
{
    // A read or a whole seek holds this mutex, so the call waits for it to end and never sees a
    // value from the middle of a seek.
    std::lock_guard<std::mutex> reader(mReaderMutex);
    return mPreviousFrameTime;
}

bool MFVideoPlayerSrcReader::GetFrameInFlight()
{
    std::lock_guard<std::mutex> lock(mStateMutex);
    return mFrameInFlight;
}

void MFVideoPlayerSrcReader::SetFrameInFlight(bool frameInFlight)
{
    std::lock_guard<std::mutex> lock(mStateMutex);
    mFrameInFlight = frameInFlight;
}

MFVideoPlayerSrcReader::VPlayerStopReason MFVideoPlayerSrcReader::GetStopRequested()
{
    std::lock_guard<std::mutex> lock(mStateMutex);
    return mStopRequested;
}

void MFVideoPlayerSrcReader::SetStopRequested(VPlayerStopReason stopRequested)
{
    // Also taken while the reader mutex is held, at the end of the stream; so the reader mutex
    // must not be taken inside the state mutex.
    std::lock_guard<std::mutex> lock(mStateMutex);
    mStopRequested = stopRequested;
}

bool MFVideoPlayerSrcReader::GetUnaMasUpdate()
{
    std::lock_guard<std::mutex> lock(mStateMutex);
    return mUnaMasUpdate;
}

void MFVideoPlayerSrcReader::SetUnaMasUpdate(bool unaMas)
{
    std::lock_guard<std::mutex> lock(mStateMutex);
    mUnaMasUpdate = unaMas;
}

// Opening

void MFVideoPlayerSrcReader::FailOpen(const QString& fname, int errorCode)
{
    ZVideoPlayer::SlotSetPlaybackSource(fname);
    SetErrorCode(errorCode);
    SetErrorArgument(fname);
    // The state comes last, so the error code and its argument are in place when it changes.
    SetState(FatalError);
}

void MFVideoPlayerSrcReader::SlotSetPlaybackSource(QString fname)
{
    // Both tests come before clear, so asking for the current source again does not close and
    // reopen it here.
    if (RejectEmptySource(fname) || IsCurrentSource(fname))
        return;
    clear();
    if (!HasMediaFoundationPlayer()) {
        FailOpen(fname, ReaderNoPlayerCode);
        return;
    }
    SetState(Loading);
    std::unique_ptr<FrameSource> source
        = mSourceFactory ? mSourceFactory() : std::make_unique<FfmpegFrameSource>();
    if (!source) {
        qDebug().noquote() << "OrvikVideo::MFVideoPlayerSrcReader::SlotSetPlaybackSource : no frame source"
                           << Q_FUNC_INFO;
        FailOpen(fname, ReaderNoMemoryCode);
        return;
    }
    MediaResult result = source->Open(fname);
    {
        // The file was opened before this lock, so the mutex is held only for the hand-over. The
        // source is stored even when its open failed; the result then skips the steps that follow.
        std::lock_guard<std::mutex> reader(mReaderMutex);
        mSourceReader = std::move(source);
    }
    // From here each step runs only while the result is still a success, so the first failure
    // reaches the error branch with its own code.
    if (!MediaResults::Failed(result))
        result = UpdateMetaData();
    if (!MediaResults::Failed(result)) {
        // Cleared first, so that an index left from an earlier movie cannot pass for this one's
        // video stream.
        mVideoStreamIndex = -1;
        result = mSourceReader->FindStreamIndexes(mVideoStreamIndex, mAudioStreamIndex);
        // Without a video stream no frame could ever be read: the open fails here, once.
        if (!MediaResults::Failed(result) && mVideoStreamIndex < 0)
            result = MediaResults::Fail;
    }
    // Needs the subtype that UpdateMetaData read from the file, so it cannot move ahead of that
    // call.
    if (!MediaResults::Failed(result))
        result = mSourceReader->ConfigureOutputType(mVideoStreamIndex, mOutputSubtype);
    if (!MediaResults::Failed(result)) {
        int canSeek = 0;
        result = mSourceReader->CanSeek(canSeek);
        mCanSeek = canSeek == 1;
    }
    if (MediaResults::Failed(result)) {
        qDebug().noquote() << QStringLiteral("%1 failed %2")
                                  .arg(QStringLiteral(
                                           "OrvikVideo::MFVideoPlayerSrcReader::SlotSetPlaybackSource"),
                                      ReaderResultText(result))
                           << Q_FUNC_INFO;
        FailOpen(fname, ReaderOpenFailedCode);
        return;
    }
    ZVideoPlayer::SlotSetPlaybackSource(fname);
    SetState(Stopped);
    // Reads the first frame so that the stopped movie has a picture. The result is not looked at:
    // a failure here is logged and does not undo the open.
    RequestNextFrame();
}

qint32 MFVideoPlayerSrcReader::UpdateMetaData()
{
    VideoFileInfo info;
    MediaResult result = MediaResults::NotInitialized;
    {
        std::lock_guard<std::mutex> reader(mReaderMutex);
        if (mSourceReader)
            result = mSourceReader->ExtractFileInfo(info);
    }
    if (!MediaResults::Failed(result)) {
        SetFrameSize(info.mFrameSize);
        const double rate = info.mFrameRate.Value();
        // A zero, negative or non-finite rate is not passed on, and the rate held so far stays.
        if (std::isfinite(rate) && rate > 0.0)
            SetNativeFrameRate(info.mFrameRate);
        SetRotation(int(info.mRotationDegrees));
        mOutputSubtype = info.mMediaSubtype;
        // Cut to whole units: 30 frames per second give 333333. Without a usable rate it is 0, and
        // the tolerance and step back of a seek become 0 with it.
        mFrameDuration = qint64((rate > 0.0 ? 1.0 / rate : 0.0) * ReaderUnitsPerSecond);
        SetDuration(info.mDurationSeconds);
    }
    UpdateMovieInfo();
    return result;
}

// Reading

void MFVideoPlayerSrcReader::PostFrameEvent(
    const QDateTime& captureTime, const DecodedFrame& frame, int formatCode, int stride)
{
    // The image is converted already: the event carries no pixels.
    QCoreApplication::postEvent(this,
        new ZVideoFrameEvent(captureTime, QByteArray(), GetFrameSize(), stride, formatCode,
            sFrameCounter.load(), frame.mTimeStamp, 0));
}

// Reads the next frame in stream order, converts it and posts its event, all under the reader
// mutex, so a seek on another thread cannot come between the read and the event.
MediaResult MFVideoPlayerSrcReader::RequestNextFrame()
{
    // Taken before the lock, so it marks the moment of the request and not the end of the
    // decoding.
    const QDateTime captureTime = QDateTime::currentDateTimeUtc();
    MediaResult result = MediaResults::NotInitialized;
    {
        std::lock_guard<std::mutex> reader(mReaderMutex);
        DecodedFrame frame;
        if (mSourceReader)
            result = mSourceReader->ReadFrame(frame);
        if (ReaderHasPixels(result, frame)) {
            // The position is the GUI thread's: the last frame converted is the one it follows.
            mPreviousFrameTime = mLastFrameTime;
            const int formatCode = MFHelper::PixelFormatCode(mOutputSubtype);
            // Taken only now, so painting is not held up while the frame is being decoded.
            std::lock_guard<std::mutex> image(mImageMutex);
            int stride = 0;
            result = ConvertFrameBuffer(frame, formatCode, GetFrameSize(), stride);
            if (!MediaResults::Failed(result)) {
                // Moves on only after a successful conversion: a dropped frame does not become the
                // last one.
                mLastFrameTime = StampSeconds(frame.mTimeStamp);
                PostFrameEvent(captureTime, frame, formatCode, stride);
            }
        } else if (!MediaResults::Failed(result)) {
            // The read succeeded but brought no picture. It is turned into a failure, so the
            // caller knows that no frame event follows.
            result = MediaResults::Unexpected;
            // Only a playing movie reports its end; a read at the end while stopped just returns
            // the failure.
            if (mPlaying) {
                SetStopRequested(StopEndOfStream);
                QCoreApplication::postEvent(this, new ZVideoPlaybackCompletedEvent());
            }
        }
    }
    if (MediaResults::Failed(result)) {
        // No frame event was posted on this path, so the flag is cleared here; left set, it would
        // go on announcing a frame that never comes.
        SetFrameInFlight(false);
        // ConvertFrameBuffer has its own message for a refused size, which it does not repeat for
        // each frame.
        if (result != FrameSizeRefused)
            qDebug().noquote() << QStringLiteral("Failed %1, error code %2")
                                      .arg(QStringLiteral(
                                               "OrvikVideo::MFVideoPlayerSrcReader::RequestNextFrame"),
                                          ReaderResultText(result))
                               << Q_FUNC_INFO;
    }
    return result;
}

double MFVideoPlayerSrcReader::StampSeconds(qint64 stamp)
{
    const double seconds = double(stamp) / ReaderUnitsPerSecond;
    const double snapped = SnapToFrame(seconds);
    // For a stamp of 19666667 and a snapped time of 59/30 the two differ by about 0.33 units, so
    // the snapped time is returned. A stamp of 19666668 is 1.33 units off and keeps its own time.
    return std::isfinite(snapped) && std::fabs(snapped - seconds) <= 0.5 / ReaderUnitsPerSecond ? snapped
                                                                                                : seconds;
}

// Seeks to a time and converts the frame there. It positions the source, reads forward while
// frames lie before the target, holding the latest of them, and takes the first that reaches it.
// If the frame before that one is not known, it steps back once and reads again. On success the
// argument is overwritten with the time of the frame found.
MediaResult MFVideoPlayerSrcReader::RequestFrame(double& seconds)
{
    // Nothing is read and the time stays as it came, although the result is Ok.
    if (!IsReady())
        return MediaResults::Ok;
    const QDateTime captureTime = QDateTime::currentDateTimeUtc();
    MediaResult result = MediaResults::NotInitialized;
    // The stream ended before the time: its last frame was shown.
    bool shownLast = false;
    {
        std::lock_guard<std::mutex> reader(mReaderMutex);
        // NaN or infinity would make the cast to an integer below undefined, so they count as the
        // start.
        const double time = std::isfinite(seconds) ? seconds : 0.0;
        qint64 target = qint64(time * ReaderUnitsPerSecond);
        const bool atStart = CompareWithTolerance(time, 0.0, ReaderTimeTolerance) == 0;
        // -1 means that the frame before the target is not known yet. At the start there is none
        // to look for, and 0 lets the first frame be taken at once.
        mPreviousFrameTime = atStart ? 0.0 : -1.0;
        if (mSourceReader)
            result = mSourceReader->SetPosition(target);
        int failedReads = 0;
        bool steppedBack = false;
        // A step back that reached the start reads every frame from the first: none is passed over.
        bool fromFirstFrame = false;
        // The last frame read before the target, kept until the next one comes.
        DecodedFrame held;
        bool holding = false;
        while (!MediaResults::Failed(result)) {
            DecodedFrame frame;
            result = mSourceReader->ReadFrame(frame);
            bool hasPixels = ReaderHasPixels(result, frame);
            // The held frame was read just before this one, so its time is the previous frame's.
            if (hasPixels && holding)
                mPreviousFrameTime = double(held.mTimeStamp) / ReaderUnitsPerSecond;
            if (!hasPixels && frame.mStreamFlags == DecodedFrame::EndOfStream) {
                qDebug().noquote() << "End of Stream!!";
                if (holding) {
                    // The file lasts longer than its frames: the time lies past the last one,
                    // which is the frame at that time.
                    frame = held;
                    holding = false;
                    hasPixels = true;
                    shownLast = true;
                    result = MediaResults::Ok;
                    // The end-of-stream read now stands for the held frame, and the target moves
                    // onto it so that the comparison below matches. Asking for 2.5 s when the last
                    // stamp is 19666667 changes the target from 25000000 to 19666667. If that
                    // frame was the only one read, the step back still follows, with the new
                    // target.
                    target = frame.mTimeStamp;
                } else if (CompareWithTolerance(mPreviousFrameTime, -1.0, ReaderTimeTolerance) != 0) {
                    target = qint64(mPreviousFrameTime * ReaderUnitsPerSecond);
                }
            }
            if (!hasPixels) {
                if (!MediaResults::Failed(result))
                    result = MediaResults::Unexpected;
                // Counts the failed reads of the whole seek, not just those in a row. Without this
                // limit a source that keeps failing would loop here, as the result is set back to
                // Ok further down.
                if (++failedReads >= MaxFailedReads)
                    break;
            }
            // Half a frame of tolerance absorbs rounded stamps. At 30 frames per second it is
            // 166666 units: for a target of 10000000 a stamp of 9666667 still lies before it,
            // while 9999999 counts as the target.
            const int order
                = MFHelper::CompareTimesWithTolerance(frame.mTimeStamp, target, mFrameDuration / 2);
            if (order < 0) {
                if (hasPixels) {
                    held = frame;
                    holding = true;
                }
                // A failed read that is not the last goes on.
                if (!hasPixels)
                    result = MediaResults::Ok;
                continue;
            }
            const bool previousKnown
                = CompareWithTolerance(mPreviousFrameTime, -1.0, ReaderTimeTolerance) != 0;
            // A frame at the target is taken only when its predecessor is known, or when reading
            // began at the first frame, where none can have been missed.
            if (previousKnown || fromFirstFrame) {
                // The result is already a failure here, so leaving the loop reports it.
                if (!hasPixels) {
                    qDebug().noquote() << "Null Sample!";
                    break;
                }
                // The movie's first frame is the target itself: nothing was held before it, and 0
                // stands in for its predecessor.
                if (!previousKnown)
                    mPreviousFrameTime = 0.0;
                const int formatCode = MFHelper::PixelFormatCode(mOutputSubtype);
                std::lock_guard<std::mutex> image(mImageMutex);
                int stride = 0;
                result = ConvertFrameBuffer(frame, formatCode, GetFrameSize(), stride);
                if (!MediaResults::Failed(result)) {
                    // The caller gets the frame's own time: at 30 frames per second, asking for
                    // 1.01 s can give the frame at 1.0 s.
                    seconds = StampSeconds(frame.mTimeStamp);
                    mLastFrameTime = seconds;
                    PostFrameEvent(captureTime, frame, formatCode, stride);
                }
                break;
            }
            // One step back is the limit. A source that lands straight on the target again would
            // otherwise send the loop back without end.
            if (steppedBack) {
                result = MediaResults::Fail;
                break;
            }
            // The reader may have passed over frames before the target: two frames back and read on.
            qint64 back = target - 2 * mFrameDuration;
            // At 30 frames per second a target of 10000000 goes back to 9333334, while 333333
            // would give -333333 and is raised to the start.
            if (back <= 0) {
                back = 0;
                fromFirstFrame = true;
            }
            result = mSourceReader->SetPosition(back);
            steppedBack = true;
            // A frame held from the first pass would be taken for the predecessor of whatever the
            // second pass reads first.
            holding = false;
            held = DecodedFrame();
        }
    }
    if (MediaResults::Failed(result)) {
        SetFrameInFlight(false);
        if (result != FrameSizeRefused)
            qDebug().noquote() << QStringLiteral("Failed %1 in function %2")
                                      .arg(ReaderResultText(result),
                                          QStringLiteral("OrvikVideo::MFVideoPlayerSrcReader::RequestFrame"))
                               << Q_FUNC_INFO;
    } else if (shownLast) {
        // Runs after the reader mutex is released; the argument is the last frame's time by now,
        // not the time asked for.
        EndDurationAtLastFrame(seconds);
    }
    return result;
}

MediaResult MFVideoPlayerSrcReader::ConvertFrameBuffer(
    const DecodedFrame& frame, int formatCode, const QSize& size, int& stride)
{
    if (frame.mPlaneCount < 1) {
        qDebug().noquote() << "Empty sample";
        qDebug().noquote()
            << QStringLiteral("Failed to create QImage %1").arg(ReaderResultText(MediaResults::Unexpected))
            << Q_FUNC_INFO;
        return MediaResults::Unexpected;
    }
    const QSize frameSize(frame.mWidth, frame.mHeight);
    if (frameSize != size) {
        // The converters fill only an image of the movie's size; such a frame is not shown.
        if (frameSize != mRefusedFrameSize)
            qDebug().noquote() << QStringLiteral(
                "OrvikVideo::MFVideoPlayerSrcReader : a frame of %1 x %2 in a "
                "movie of %3 x %4 is dropped")
                                      .arg(frameSize.width())
                                      .arg(frameSize.height())
                                      .arg(size.width())
                                      .arg(size.height())
                               << Q_FUNC_INFO;
        // Set for each refused frame, so a run of frames of one wrong size gives one message.
        mRefusedFrameSize = frameSize;
        return FrameSizeRefused;
    }
    // A frame of the right size clears the memory: the same wrong size is logged again if it comes
    // back later.
    mRefusedFrameSize = QSize();
    stride = frame.mLineSize[0];
    // A range test, which relies on the codes of the convertible formats lying between these two.
    if (formatCode < ZVideoFormat::ARGB32 || formatCode > ZVideoFormat::NV12) {
        qDebug().noquote() << "QTMideoPlayer Process Frame Event: unsupported format! ";
        return MediaResults::Ok;
    }
    // The 32-bit RGB frames come bottom up (the 24-bit converter reads them so always).
    const bool bottomUp = formatCode == ZVideoFormat::ARGB32 || formatCode == ZVideoFormat::RGB32;
    // Bound by reference: the conversion and the mirroring below change the front end's image
    // itself, which is why the caller has to hold the image mutex.
    QImage& image = FrameImage();
    if (!ConvertFrameToImage(formatCode, frame.Planes(), size, bottomUp, image, &mLayoutLog)) {
        qDebug().noquote()
            << QStringLiteral("Failed to create QImage %1").arg(ReaderResultText(MediaResults::Fail))
            << Q_FUNC_INFO;
        return MediaResults::Fail;
    }
    // Mirroring on both axes is the same as a half turn, so no separate rotation is needed.
    if (GetRotation() == 180)
        image = std::move(image).mirrored(true, true);
    else if (mOutputSubtype == MFHelper::SubtypeARGB32())
        image = std::move(image).mirrored(false, true);
    // Raised once the image is complete and before the caller posts the frame event, which carries
    // the counter.
    ++sFrameCounter;
    return MediaResults::Ok;
}

} // namespace OrvikVideo
