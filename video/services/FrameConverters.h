#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace OrvikVideo {

// Turn one raw video frame into a 32-bit image (0xAARRGGBB, opaque) that the players and recorders
// paint. The target image must already be 32-bit and of the frame's size; the converters write into
// its memory and allocate nothing (a target shared with another QImage is detached by Qt, which
// does). YUV is BT.601 studio range in integer maths. Sizes, strides and lengths come from devices
// and files: a frame whose layout does not fit the bytes given, or a target of another size, leaves
// the image untouched and the call answers false. Any thread, one image per thread.

// Records whether a stream's unusable layout has been logged, so that a bad stream logs once and
// not at every frame. One per stream; the caller's thread.
class FrameLayoutLog
{
public:
    // Logs the line unless this stream logged one already.
    void Report(const QString& line);
    bool HasReported() const { return mReported; }
    // A new stream starts.
    void Reset() { mReported = false; }

private:
    bool mReported = false;
};

// The planes of a frame in their memory order: I420 Y, U, V; YV12 Y, V, U; NV12 Y, interleaved UV;
// packed formats one plane. A stride is the bytes from one row's start to the next, 0 for packed
// rows; a length is the bytes that may be read from the plane's first byte.
struct VideoFramePlanes
{
    static constexpr int MaxPlanes = 3;
    const uchar* mData[MaxPlanes] = {};
    int mStride[MaxPlanes] = {};
    qsizetype mLength[MaxPlanes] = {};
};

// Splits one contiguous buffer of a ZVideoFormat into its planes. The stride is the luma rows' (0:
// packed); chroma rows of I420 and YV12 are half of it rounded up, NV12's equal it (packed: the
// width rounded up to even). Planes that lie beyond the buffer get no bytes.
VideoFramePlanes ContiguousFramePlanes(
    int formatCode, const uchar* data, qsizetype length, const QSize& size, int stride);

// Words taken as 0x??RRGGBB with alpha forced to 0xFF; bottomUp puts the first source row last.
bool CopyRgb32Frame(const uchar* source, qsizetype length, const QSize& size, int stride, QImage& image,
    bool bottomUp, FrameLayoutLog* log = nullptr);
// Blue, green, red bytes; always bottom-up.
bool ConvertRgb24Frame(const uchar* source, qsizetype length, const QSize& size, int stride, QImage& image,
    FrameLayoutLog* log = nullptr);
// Y0 U Y1 V; an odd width's last pixel takes the Y0 of its group.
bool ConvertYuy2Frame(const uchar* source, qsizetype length, const QSize& size, int stride, QImage& image,
    FrameLayoutLog* log = nullptr);
// 4:2:0 with ceil(w/2) × ceil(h/2) chroma: the last row and column of odd sizes take the chroma
// of their block.
bool ConvertI420Frame(
    const VideoFramePlanes& planes, const QSize& size, QImage& image, FrameLayoutLog* log = nullptr);
bool ConvertYv12Frame(
    const VideoFramePlanes& planes, const QSize& size, QImage& image, FrameLayoutLog* log = nullptr);
bool ConvertNv12Frame(
    const VideoFramePlanes& planes, const QSize& size, QImage& image, FrameLayoutLog* log = nullptr);

// The converter of the ZVideoFormat code; bottomUp counts for codes 0 and 1 only. False, logged, for
// another code.
bool ConvertFrameToImage(int formatCode, const VideoFramePlanes& planes, const QSize& size, bool bottomUp,
    QImage& image, FrameLayoutLog* log = nullptr);

} // namespace OrvikVideo
