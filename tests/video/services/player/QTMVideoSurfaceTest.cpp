/*
 * Follows a video frame from the media back end's memory through the surface to the event a player
 * receives. Buffers with hand-made plane layouts test the packing alone, whose result must convert
 * to the same image as the original planes. A small receiver in the player's place then takes the
 * posted events and converts them, so that presenting is judged by its pixels, for both scan
 * directions. Frames that cannot be packed, or that have no player left to go to, must be turned
 * down.
 */
#include "tests/support/PrintQString.h"

#include "video/services/FrameConverters.h"
#include "video/services/VideoFormat.h"
#include "video/services/ZVideoFrameEvent.h"
#include "video/services/player/QTMVideoSurface.h"

#include <QAbstractPlanarVideoBuffer>
#include <QCoreApplication>
#include <QVideoSurfaceFormat>

#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {
using OrvikVideo::QTMVideoSurface;
using OrvikVideo::VideoFramePlanes;
namespace ZVideoFormat = OrvikVideo::ZVideoFormat;

// Planes at chosen offsets and strides in one block, as a media back end maps them.
class PlanarBuffer : public QAbstractPlanarVideoBuffer
{
public:
    // The byte count is given apart from the bytes, so a buffer can report fewer than it holds
    // while its plane pointers stay valid. Offsets and strides need one entry for each plane, four
    // at most.
    PlanarBuffer(QByteArray bytes, std::vector<int> offsets, std::vector<int> strides, int mappedBytes)
        : QAbstractPlanarVideoBuffer(NoHandle)
        , mBytes(std::move(bytes))
        , mOffsets(std::move(offsets))
        , mStrides(std::move(strides))
        , mMappedBytes(mappedBytes)
    {
    }
    MapMode mapMode() const override { return mMode; }
    int map(MapMode mode, int* numBytes, int bytesPerLine[4], uchar* data[4]) override
    {
        mMode = mode;
        *numBytes = mMappedBytes;
        for (size_t p = 0; p < mOffsets.size(); ++p) {
            bytesPerLine[p] = mStrides[p];
            // The pointers lead into this object's own array, so they hold only as long as the
            // buffer lives. The non-const data() first detaches the array from copies that share
            // it.
            data[p] = reinterpret_cast<uchar*>(mBytes.data()) + mOffsets[p];
        }
        // The number of planes, which the frame reports as its planeCount().
        return int(mOffsets.size());
    }
    void unmap() override { mMode = NotMapped; }

private:
    QByteArray mBytes;
    std::vector<int> mOffsets;
    std::vector<int> mStrides;
    int mMappedBytes;
    MapMode mMode = NotMapped;
};

// An NV12 frame laid out with the luma rows padded to a multiple of 4 and the chroma plane after
// an even number of luma rows; every byte of both planes differs from its neighbours.
QVideoFrame OddNv12Frame(const QSize& size, int mappedShortBy = 0)
{
    // For 641 × 481 the stride is 644, the chroma plane starts at 644 × 482 = 310408, and 241
    // chroma rows bring the total to 465612 bytes. The odd height is rounded up both for the
    // offset and for the chroma rows.
    const int stride = (size.width() + 3) / 4 * 4;
    const int chromaOffset = stride * ((size.height() + 1) / 2 * 2);
    const int total = chromaOffset + stride * ((size.height() + 1) / 2);
    QByteArray bytes(total, char(0));
    // Luma runs through 40 to 199 and chroma through 60 to 199. With neighbours that differ, a
    // plane read from a wrong offset or stride changes the image.
    for (int i = 0; i < total; ++i)
        bytes[i] = char(i < chromaOffset ? 40 + (i * 7) % 160 : 60 + (i * 13) % 140);
    // The frame takes over the buffer and releases it. The shortage lowers only the reported
    // count; the bytes are all there.
    return QVideoFrame(
        new PlanarBuffer(bytes, { 0, chromaOffset }, { stride, stride }, total - mappedShortBy), size,
        QVideoFrame::Format_NV12);
}

QImage ConvertPacked(const QByteArray& packed, int code, const QSize& size, int stride)
{
    QImage image(size, QImage::Format_ARGB32);
    // Gives pixels that the conversion might leave out a known value instead of random memory.
    image.fill(Qt::black);
    const VideoFramePlanes planes = OrvikVideo::ContiguousFramePlanes(
        code, reinterpret_cast<const uchar*>(packed.constData()), packed.size(), size, stride);
    // An EXPECT, since ASSERT can only be used in functions that return nothing.
    EXPECT_TRUE(OrvikVideo::ConvertFrameToImage(code, planes, size, false, image));
    return image;
}

TEST(QTMVideoSurfaceTest, AnOddSizedNv12FrameIsPackedWithItsChromaAndConvertsLikeItsOwnPlanes)
{
    const QSize size(641, 481);
    QVideoFrame frame = OddNv12Frame(size);
    // The plane count, pointers and strides are valid only while the frame is mapped, so it stays
    // mapped until the comparison is done.
    ASSERT_TRUE(frame.map(QAbstractVideoBuffer::ReadOnly));
    ASSERT_EQ(frame.planeCount(), 2);
    QString reason;
    const QByteArray packed = QTMVideoSurface::PackFrame(frame, ZVideoFormat::NV12, false, &reason);
    ASSERT_FALSE(packed.isEmpty()) << qPrintable(reason);

    VideoFramePlanes own;
    for (int p = 0; p < 2; ++p) {
        own.mData[p] = frame.bits(p);
        own.mStride[p] = frame.bytesPerLine(p);
        // The bytes from the plane's start to the end of the mapping: 465612 for luma, 155204 for
        // chroma.
        own.mLength[p] = frame.mappedBytes() - (frame.bits(p) - frame.bits(0));
    }
    QImage expected(size, QImage::Format_ARGB32);
    ASSERT_TRUE(OrvikVideo::ConvertNv12Frame(own, size, expected));
    // The packed copy is read with the luma stride of the source, 644, so the packing has to keep
    // the row padding.
    EXPECT_EQ(ConvertPacked(packed, ZVideoFormat::NV12, size, frame.bytesPerLine(0)), expected);
    frame.unmap();
}

TEST(QTMVideoSurfaceTest, FramesThatMapTooFewBytesOrOfNoTakenFormatAreNotPacked)
{
    // Reports 465512 bytes where the layout needs 465612.
    QVideoFrame shortFrame = OddNv12Frame(QSize(641, 481), 100);
    ASSERT_TRUE(shortFrame.map(QAbstractVideoBuffer::ReadOnly));
    QString reason;
    EXPECT_TRUE(QTMVideoSurface::PackFrame(shortFrame, ZVideoFormat::NV12, false, &reason).isEmpty());
    EXPECT_TRUE(reason.contains(QStringLiteral("mapped bytes"))) << qPrintable(reason);
    // The same two-plane frame under a format code that is not taken; this too gives an empty
    // result.
    EXPECT_TRUE(QTMVideoSurface::PackFrame(shortFrame, ZVideoFormat::YUV420P, false, &reason).isEmpty());
    shortFrame.unmap();
}

// Records the frame events posted to it.
class FrameSink : public QObject
{
public:
    bool event(QEvent* event) override
    {
        // The cast below is valid only for this event type, so other events go to the base class
        // first.
        if (event->type() != OrvikVideo::ZVideoFrameEvent::VideoFrameEventType())
            return QObject::event(event);
        auto* frame = static_cast<OrvikVideo::ZVideoFrameEvent*>(event);
        mSizes << frame->mSize;
        mNumbers << frame->mFrameNumber;
        // Converted here and now, because a posted event is deleted after its delivery.
        // TakeBuffer() hands over the pixels, so it is called once.
        mImages << ConvertPacked(frame->TakeBuffer(), frame->mFormatCode, frame->mSize, frame->mStride);
        return true;
    }
    QList<QSize> mSizes;
    QList<qint64> mNumbers;
    QList<QImage> mImages;
};

TEST(QTMVideoSurfaceTest, PresentPostsOneUprightFrameOfTheFramesOwnSizeWhateverTheScanDirection)
{
    // Rows 0..3 of a 4 × 4 frame, each row its own colour.
    const QSize size(4, 4);
    // Four different colours, so a flipped or shifted picture shows in each row.
    const QRgb rows[] = { 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00 };
    const struct
    {
        const char* mName;
        QVideoFrame::PixelFormat mFormat;
        int mPixelBytes;
    } formats[] = { { "RGB32", QVideoFrame::Format_RGB32, 4 }, { "RGB24", QVideoFrame::Format_RGB24, 3 } };
    for (const auto& kind : formats) {
        // Exactly 4 × 4 bytes for RGB32, but 12 bytes and 4 of padding for RGB24, so a copy that
        // ignores the stride fails with the second format.
        const int stride = 16;
        QVideoFrame frame(stride * 4, size, stride, kind.mFormat);
        ASSERT_TRUE(frame.map(QAbstractVideoBuffer::WriteOnly));
        for (int row = 0; row < 4; ++row) {
            for (int x = 0; x < 4; ++x) {
                uchar* pixel = frame.bits() + row * stride + x * kind.mPixelBytes;
                if (kind.mPixelBytes == 4) {
                    // A QRgb and an RGB32 pixel have the same layout in memory, so the value is
                    // copied whole.
                    std::memcpy(pixel, &rows[row], 4);
                } else {
                    // Qt's RGB24 holds red first.
                    pixel[0] = uchar(qRed(rows[row]));
                    pixel[1] = uchar(qGreen(rows[row]));
                    pixel[2] = uchar(qBlue(rows[row]));
                }
            }
        }
        frame.unmap();
        for (const auto direction : { QVideoSurfaceFormat::TopToBottom, QVideoSurfaceFormat::BottomToTop }) {
            SCOPED_TRACE(kind.mName);
            SCOPED_TRACE(direction == QVideoSurfaceFormat::TopToBottom ? "top down" : "bottom up");
            // A new receiver and surface for each direction, so the frame number expected below is
            // 1 each time.
            FrameSink sink;
            QTMVideoSurface surface;
            surface.SetPlayer(&sink);
            // A native size that differs from the frame's is not what the copy goes by.
            surface.SetNativeSize(QSize(100, 100));
            QVideoSurfaceFormat format(size, kind.mFormat);
            format.setScanLineDirection(direction);
            ASSERT_TRUE(surface.start(format));
            EXPECT_TRUE(surface.present(frame));
            // Presenting only posts the event; without a running event loop it has to be delivered
            // by hand.
            QCoreApplication::sendPostedEvents(&sink);
            ASSERT_EQ(sink.mSizes, (QList<QSize> { size }));
            EXPECT_EQ(sink.mNumbers, (QList<qint64> { 1 }));
            const QImage& image = sink.mImages.first();
            for (int row = 0; row < 4; ++row) {
                // Bottom to top means that memory row 0 is the lowest line: the upright image
                // starts with memory row 3, the yellow one, and ends with the red row 0.
                const int sourceRow = direction == QVideoSurfaceFormat::TopToBottom ? row : 3 - row;
                EXPECT_EQ(image.pixel(1, row), rows[sourceRow]) << "row " << row;
            }
        }
    }

    const QVideoFrame frame(16 * 4, size, 16, QVideoFrame::Format_RGB32);
    // Once the player is gone the surface refuses frames and posts nothing.
    QTMVideoSurface surface;
    {
        // Destroyed at the end of this block, while the surface that was given its address lives
        // on.
        FrameSink sink;
        surface.SetPlayer(&sink);
    }
    ASSERT_TRUE(surface.start(QVideoSurfaceFormat(size, QVideoFrame::Format_RGB32)));
    EXPECT_FALSE(surface.present(frame));
    // The refused frame is counted all the same: the count tells how many frames were presented,
    // not how many were posted.
    EXPECT_EQ(surface.GetFrameCount(), 1);
}

} // namespace
