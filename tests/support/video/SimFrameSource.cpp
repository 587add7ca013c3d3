/*
 * Plays a movie that exists only as numbers: frames are painted in memory as they are read. Open
 * resets the state, ConfigureOutputType must succeed before ReadFrame delivers, and mNext is the
 * read position that SetPosition moves and ReadFrame advances. Scripted open and read failures and
 * a mid-stream size change are applied on the way.
 */
#include "tests/support/video/SimFrameSource.h"

#include "tests/support/video/TestMovieWriter.h"
#include "video/backends/MFHelper.h"
#include "video/services/VideoFormat.h"

#include <QByteArray>

#include <cmath>
#include <memory>

using namespace OrvikVideo;

SimFrameSource::SimFrameSource(int frames, double rate, const QSize& size)
    : mFrames(frames)
    , mRate(rate)
    , mSize(size)
{
}

MediaResult SimFrameSource::Open(const QString& path)
{
    // Closing first means a refused open still leaves the source closed at frame 0; mPath then
    // keeps the earlier path.
    Close();
    if (MediaResults::Failed(mOpenFailure))
        return mOpenFailure;
    mOpen = true;
    mPath = path;
    return MediaResults::Ok;
}

void SimFrameSource::Close()
{
    mOpen = false;
    mConfigured = false;
    mNext = 0;
}

// The audio index is left as the caller set it.
MediaResult SimFrameSource::FindStreamIndexes(int& videoIndex, int&)
{
    if (!mOpen)
        return MediaResults::NotInitialized;
    videoIndex = 0;
    return MediaResults::Ok;
}

MediaResult SimFrameSource::ConfigureOutputType(int streamIndex, QUuid& subtype)
{
    if (!mOpen)
        return MediaResults::NotInitialized;
    if (streamIndex != 0)
        return MediaResults::InvalidArg;
    mConfigured = true;
    subtype = MFHelper::SubtypeIYUV();
    return MediaResults::Ok;
}

MediaResult SimFrameSource::ExtractFileInfo(VideoFileInfo& info)
{
    if (!mOpen)
        return MediaResults::NotInitialized;
    info.mFrameSize = mSize;
    info.mFrameRate = ZFrameRate(mRate);
    info.mDurationSeconds = mFrames / mRate;
    info.mRotationDegrees = 0;
    info.mMediaSubtype = MFHelper::SubtypeIYUV();
    return MediaResults::Ok;
}

MediaResult SimFrameSource::CanSeek(int& canSeek)
{
    if (!mOpen)
        return MediaResults::NotInitialized;
    canSeek = mSeekable ? 1 : 0;
    return MediaResults::Ok;
}

MediaResult SimFrameSource::SetPosition(qint64 position)
{
    // A closed source accepts the seek without moving, unlike the other calls, which report
    // NotInitialized.
    if (!mOpen)
        return MediaResults::Ok;
    if (!mSeekable)
        return MediaResults::Fail;
    // Positions are in 100 ns units. Frame 1 at 30 fps has the rounded stamp 333333, which gives
    // 0.999999; the added 1e-6 lifts it to 1, where the floor alone would fall back to frame 0.
    const int frame = qBound(0, int(std::floor(double(position) * mRate / 1e7 + 1e-6)), qMax(0, mFrames - 1));
    // Integer division rounds down to a key frame: with a spacing of 30, frame 45 gives 30.
    mNext = frame / mKeyFrameSpacing * mKeyFrameSpacing;
    return MediaResults::Ok;
}

qint64 SimFrameSource::FrameTime(int frame) const
{
    return std::llround(frame * 1e7 / mRate);
}

MediaResult SimFrameSource::ReadFrame(DecodedFrame& frame)
{
    frame = DecodedFrame();
    if (!mOpen)
        return MediaResults::NotInitialized;
    if (!mConfigured)
        return MediaResults::Unexpected;
    if (mNext >= mFrames) {
        // The end comes with Ok and a flag, not an error, and mNext stays put, so further reads
        // repeat it.
        frame.mStreamFlags = DecodedFrame::EndOfStream;
        return MediaResults::Ok;
    }
    // The position advances before the failure check, so a failed read uses up its frame and the
    // next read gives the following one. As the failure is erased, seeking back delivers the
    // frame.
    const int index = mNext++;
    const auto failure = mReadFailures.find(index);
    if (failure != mReadFailures.end()) {
        const MediaResult result = failure.value();
        mReadFailures.erase(failure);
        return result;
    }
    const QSize size = mResizedFrom >= 0 && index >= mResizedFrom ? mResized : mSize;
    const int width = size.width();
    const int height = size.height();
    // Chroma is halved rounding up, so an odd width of 641 still gets 321 samples.
    const int chromaWidth = (width + 1) / 2;
    const int chromaRows = (height + 1) / 2;
    frame.mTimeStamp = FrameTime(index);
    frame.mFormatCode = ZVideoFormat::YUV420P;
    frame.mWidth = width;
    frame.mHeight = height;
    frame.mPlaneCount = 3;
    frame.mLineSize[0] = width;
    frame.mLineSize[1] = frame.mLineSize[2] = chromaWidth;
    frame.mPlaneLength[0] = width * height;
    frame.mPlaneLength[1] = frame.mPlaneLength[2] = chromaWidth * chromaRows;
    auto pixels = std::make_shared<QByteArray>(
        int(frame.mPlaneLength[0] + frame.mPlaneLength[1] + frame.mPlaneLength[2]), char(128));
    uchar* data = reinterpret_cast<uchar*>(pixels->data());
    // A smaller frame stays plain grey, as the blocks would run past its luma plane.
    if (width >= TestMovieWriter::IndexWidth && height >= TestMovieWriter::IndexHeight)
        TestMovieWriter::DrawIndex(data, width, index);
    frame.mPlaneData[0] = data;
    frame.mPlaneData[1] = data + frame.mPlaneLength[0];
    frame.mPlaneData[2] = frame.mPlaneData[1] + frame.mPlaneLength[1];
    // The plane pointers point into this buffer, so the frame has to carry it along.
    frame.mPixels = pixels;
    return MediaResults::Ok;
}
