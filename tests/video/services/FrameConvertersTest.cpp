#include "video/services/FrameConverters.h"
#include "tests/support/LogCapture.h"
#include "video/services/VideoFormat.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace OrvikVideo;

namespace {

// BT.601 studio range as the converters promise it, written out plainly.
quint32 Reference(int y, int u, int v)
{
    auto clip = [](int x) { return x < 0 ? 0 : x > 65535 ? 255 : x / 256; };
    const int c = y - 16;
    const int d = u - 128;
    const int e = v - 128;
    return 0xFF000000u | quint32(clip(298 * c + 409 * e)) << 16
        | quint32(clip(298 * c - 100 * d - 208 * e)) << 8 | quint32(clip(298 * c + 516 * d));
}

QImage Target(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(0x12345678u);
    return image;
}

// One plane of rows stride bytes apart; bytes not written stay 0xEE.
struct Plane
{
    Plane(int rows, int stride)
        : mStride(stride)
        , mBytes(std::size_t(stride) * rows, 0xEE)
    {
    }
    uchar& At(int row, int column) { return mBytes[std::size_t(row) * mStride + column]; }
    int mStride;
    std::vector<uchar> mBytes;
};

VideoFramePlanes PlanesOf(std::initializer_list<Plane*> planes)
{
    VideoFramePlanes result;
    int i = 0;
    for (Plane* plane : planes) {
        result.mData[i] = plane->mBytes.data();
        result.mStride[i] = plane->mStride;
        result.mLength[i] = qsizetype(plane->mBytes.size());
        ++i;
    }
    return result;
}

// Each pixel of a frame of packed rows of the width, with a stride beyond the row, converted.
void ConvertWidePackedRows(int width)
{
    const int height = 3;
    const struct
    {
        int code;
        int bytesPerPixel;
    } layouts[] = { { ZVideoFormat::RGB24, 3 }, { ZVideoFormat::RGB32, 4 }, { ZVideoFormat::YUY2, 2 } };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.code);
        const int rowBytes
            = layout.code == ZVideoFormat::YUY2 ? (width + 1) / 2 * 4 : width * layout.bytesPerPixel;
        const int stride = rowBytes + 5;
        std::vector<uchar> bytes(std::size_t(stride) * (height - 1) + rowBytes);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = uchar((i * 37 + 11) % 251);
        QImage image = Target(width, height);
        ASSERT_TRUE(ConvertFrameToImage(layout.code,
            ContiguousFramePlanes(
                layout.code, bytes.data(), qsizetype(bytes.size()), QSize(width, height), stride),
            QSize(width, height), false, image));
        for (int row = 0; row < height; ++row) {
            const uchar* in = bytes.data() + std::size_t(row) * stride;
            for (int x = 0; x < width; ++x) {
                quint32 expected = 0;
                if (layout.code == ZVideoFormat::RGB24) {
                    expected = 0xFF000000u | quint32(in[3 * x + 2]) << 16 | quint32(in[3 * x + 1]) << 8
                        | in[3 * x];
                } else if (layout.code == ZVideoFormat::RGB32) {
                    expected = 0xFF000000u | quint32(in[4 * x + 2]) << 16 | quint32(in[4 * x + 1]) << 8
                        | in[4 * x];
                } else {
                    const uchar* group = in + 4 * (x / 2);
                    expected = Reference(group[x % 2 == 0 ? 0 : 2], group[1], group[3]);
                }
                // RGB24 lands bottom-up.
                const int imageRow = layout.code == ZVideoFormat::RGB24 ? height - 1 - row : row;
                ASSERT_EQ(image.pixel(x, imageRow), expected) << x << "," << row;
            }
        }
    }
}

} // namespace

// The colour maths and the layouts of the six converters on small frames.
TEST(FrameConvertersTest, ConvertsEachLayoutWithTheStudioRangeMaths)
{
    // Y, U, V and the pixel they give: black, Y 235 one short of white, white, a coloured pixel.
    const struct
    {
        int y, u, v;
        quint32 pixel;
    } colours[] = { { 16, 128, 128, 0xFF000000u }, { 235, 128, 128, 0xFFFEFEFEu },
        { 255, 128, 128, 0xFFFFFFFFu }, { 81, 90, 240, Reference(81, 90, 240) } };
    for (const auto& colour : colours) {
        SCOPED_TRACE(colour.y);
        // A 2 × 2 block in every YUV layout.
        const uchar i420[] = { uchar(colour.y), uchar(colour.y), uchar(colour.y), uchar(colour.y),
            uchar(colour.u), uchar(colour.v) };
        const uchar yv12[] = { uchar(colour.y), uchar(colour.y), uchar(colour.y), uchar(colour.y),
            uchar(colour.v), uchar(colour.u) };
        const uchar yuy2[] = { uchar(colour.y), uchar(colour.u), uchar(colour.y), uchar(colour.v),
            uchar(colour.y), uchar(colour.u), uchar(colour.y), uchar(colour.v) };
        const struct
        {
            int code;
            const uchar* bytes;
        } frames[] = { { ZVideoFormat::YUV420P, i420 }, { ZVideoFormat::YV12, yv12 },
            { ZVideoFormat::NV12, i420 }, { ZVideoFormat::YUY2, yuy2 } };
        for (const auto& frame : frames) {
            SCOPED_TRACE(frame.code);
            QImage image = Target(2, 2);
            const qsizetype length = frame.code == ZVideoFormat::YUY2 ? 8 : 6;
            ASSERT_TRUE(ConvertFrameToImage(frame.code,
                ContiguousFramePlanes(frame.code, frame.bytes, length, QSize(2, 2), 0), QSize(2, 2), false,
                image));
            for (int row = 0; row < 2; ++row) {
                for (int column = 0; column < 2; ++column)
                    EXPECT_EQ(image.pixel(column, row), colour.pixel) << row << "," << column;
            }
        }
    }
    // Red clipped near the top, green and blue below zero.
    EXPECT_EQ(Reference(81, 90, 240), 0xFFFE0000u);

    // RGB24 is bottom-up: the first source row (red, green) becomes the image's second row.
    const uchar rgb24[] = { 0, 0, 255, 0, 255, 0, 255, 0, 0, 1, 2, 3 };
    QImage rgb = Target(2, 2);
    ASSERT_TRUE(ConvertRgb24Frame(rgb24, sizeof rgb24, QSize(2, 2), 0, rgb));
    EXPECT_EQ(rgb.pixel(0, 1), 0xFFFF0000u);
    EXPECT_EQ(rgb.pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(rgb.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(rgb.pixel(1, 0), 0xFF030201u);

    // RGB32 keeps red, green and blue and forces alpha; bottom-up flips the rows.
    const uchar rgb32[] = { 0x10, 0x20, 0x30, 0x00, 0x40, 0x50, 0x60, 0x7F };
    for (bool bottomUp : { false, true }) {
        QImage words = Target(1, 2);
        ASSERT_TRUE(CopyRgb32Frame(rgb32, sizeof rgb32, QSize(1, 2), 0, words, bottomUp));
        EXPECT_EQ(words.pixel(0, bottomUp ? 1 : 0), 0xFF302010u);
        EXPECT_EQ(words.pixel(0, bottomUp ? 0 : 1), 0xFF605040u);
    }
}

TEST(FrameConvertersTest, AnNv12BlockTakesItsOwnChromaPairForAllFourPixels)
{
    // 4 × 2: two blocks, the second with U 90 and V 240.
    const uchar nv12[] = { 50, 60, 70, 80, 90, 100, 110, 120, 128, 128, 90, 240 };
    QImage image = Target(4, 2);
    ASSERT_TRUE(ConvertNv12Frame(
        ContiguousFramePlanes(ZVideoFormat::NV12, nv12, sizeof nv12, QSize(4, 2), 0), QSize(4, 2), image));
    const int luma[2][4] = { { 50, 60, 70, 80 }, { 90, 100, 110, 120 } };
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            const bool second = column >= 2;
            EXPECT_EQ(
                image.pixel(column, row), Reference(luma[row][column], second ? 90 : 128, second ? 240 : 128))
                << row << "," << column;
        }
    }
}

// A frame whose rows are padded, with odd width and height: each plane's stride is honoured, the
// chroma planes hold ceil(w/2) × ceil(h/2) samples, and the last row and column are converted.
TEST(FrameConvertersTest, APaddedOddSizedPlanarFrameConvertsWithoutShear)
{
    const int width = 641;
    const int height = 481;
    const int chromaWidth = 321;
    const int chromaHeight = 241;
    Plane y(height, 704);
    Plane u(chromaHeight, 352);
    Plane v(chromaHeight, 352);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column)
            y.At(row, column) = uchar(16 + (row * 7 + column * 3) % 220);
    }
    for (int row = 0; row < chromaHeight; ++row) {
        for (int column = 0; column < chromaWidth; ++column) {
            u.At(row, column) = uchar((row * 5 + column * 11) % 256);
            v.At(row, column) = uchar((row * 13 + column * 2) % 256);
        }
    }
    // The same frame as NV12, its chroma pairs interleaved in rows of 704 bytes.
    Plane uv(chromaHeight, 704);
    for (int row = 0; row < chromaHeight; ++row) {
        for (int column = 0; column < chromaWidth; ++column) {
            uv.At(row, 2 * column) = u.At(row, column);
            uv.At(row, 2 * column + 1) = v.At(row, column);
        }
    }
    const struct
    {
        const char* name;
        int code;
        VideoFramePlanes planes;
    } frames[] = { { "I420", ZVideoFormat::YUV420P, PlanesOf({ &y, &u, &v }) },
        { "YV12", ZVideoFormat::YV12, PlanesOf({ &y, &v, &u }) },
        { "NV12", ZVideoFormat::NV12, PlanesOf({ &y, &uv }) } };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.name);
        LogCapture log;
        FrameLayoutLog stream;
        QImage image = Target(width, height);
        ASSERT_TRUE(
            ConvertFrameToImage(frame.code, frame.planes, QSize(width, height), false, image, &stream));
        int wrong = 0;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const quint32 expected
                    = Reference(y.At(row, column), u.At(row / 2, column / 2), v.At(row / 2, column / 2));
                if (image.pixel(column, row) != expected && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << column << "," << row;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(stream.HasReported());
    }
}

// Odd widths of the packed layouts: YUY2's last pixel takes the Y0 of its group.
TEST(FrameConvertersTest, AnOddWidthYuy2RowEndsWithTheFirstLumaOfItsLastGroup)
{
    // 3 × 1 with a stride of 12: two groups, the second half used.
    const uchar yuy2[] = { 30, 100, 40, 150, 50, 200, 60, 20, 0xEE, 0xEE, 0xEE, 0xEE };
    QImage image = Target(3, 1);
    ASSERT_TRUE(ConvertYuy2Frame(yuy2, sizeof yuy2, QSize(3, 1), 12, image));
    EXPECT_EQ(image.pixel(0, 0), Reference(30, 100, 150));
    EXPECT_EQ(image.pixel(1, 0), Reference(40, 100, 150));
    EXPECT_EQ(image.pixel(2, 0), Reference(50, 200, 20));
}

// Sizes, strides and lengths come from devices and files: what does not fit leaves the image as it
// was, answers false and is logged once per stream.
TEST(FrameConvertersTest, AFrameThatDoesNotFitItsBytesOrItsTargetLeavesTheImageUntouched)
{
    const std::vector<uchar> bytes(64 * 64 * 4, 0x80);
    const uchar* data = bytes.data();
    const QSize size(8, 8);
    const struct
    {
        const char* name;
        int code;
        VideoFramePlanes planes;
        QSize target;
    } cases[] = {
        { "target of another size", ZVideoFormat::YUV420P, ContiguousFramePlanes(3, data, 96, size, 0),
            QSize(8, 7) },
        { "I420 one byte short", ZVideoFormat::YUV420P, ContiguousFramePlanes(3, data, 95, size, 0), size },
        { "NV12 chroma missing", ZVideoFormat::NV12, ContiguousFramePlanes(6, data, 64, size, 0), size },
        { "YV12 stride below the width", ZVideoFormat::YV12, ContiguousFramePlanes(5, data, 4096, size, 6),
            size },
        { "RGB32 last row one byte short", ZVideoFormat::RGB32,
            ContiguousFramePlanes(1, data, 7 * 64 + 31, size, 64), size },
        { "RGB24 one byte short", ZVideoFormat::RGB24, ContiguousFramePlanes(2, data, 8 * 24 - 1, size, 0),
            size },
        { "YUY2 negative stride", ZVideoFormat::YUY2, ContiguousFramePlanes(4, data, 4096, size, -16), size },
        { "no data", ZVideoFormat::YUY2, ContiguousFramePlanes(4, nullptr, 4096, size, 0), size },
        { "unknown format", 7, ContiguousFramePlanes(7, data, 4096, size, 0), size },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        LogCapture log;
        FrameLayoutLog stream;
        QImage image = Target(test.target.width(), test.target.height());
        const QImage before = image.copy();
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_FALSE(ConvertFrameToImage(test.code, test.planes, size, false, image, &stream));
        EXPECT_TRUE(image == before);
        EXPECT_TRUE(stream.HasReported());
        EXPECT_EQ(log.Lines().size(), 1) << log.Lines().join(QLatin1Char('\n')).toStdString();
    }
    // The exact length is enough: the last row needs no padding.
    QImage image = Target(8, 8);
    EXPECT_TRUE(
        ConvertFrameToImage(1, ContiguousFramePlanes(1, data, 7 * 64 + 32, size, 64), size, false, image));
}

// Wide rows take the converters' fast paths; the frame ends at its last pixel, so a read past it
// would show under the sanitizer. An RGB24 row of 40 pixels goes through eight-pixel steps, then a
// four-pixel shuffle, then plain words; one of 37 leaves the shuffle nothing.
TEST(FrameConvertersTest, WidePackedRowsHonourTheirStrideUpToTheLastByte)
{
    for (const int width : { 37, 40 }) {
        SCOPED_TRACE(width);
        ConvertWidePackedRows(width);
    }
}
