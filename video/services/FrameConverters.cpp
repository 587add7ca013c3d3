/*
 * Converts raw video frames of several layouts into opaque 32-bit image pixels.
 * ConvertFrameToImage picks the converter by format code. Each converter first has TargetFits
 * check the image and PlaneFits check each plane, since the pixel loops that follow test no bounds
 * themselves; a failed check returns false with the image unwritten. ContiguousFramePlanes cuts a
 * frame held in one buffer into the planes the 4:2:0 converters take. Those share Convert420,
 * whose template step tells separate chroma planes from interleaved ones.
 */
#include "video/services/FrameConverters.h"

#include "video/services/VideoFormat.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VELMARIN_RGB24_SHUFFLE 1
#endif

namespace OrvikVideo {

namespace {

constexpr quint32 OpaqueAlpha = 0xFF000000u;

// With a log, a run of bad frames gives one line; without one, each bad frame writes a warning.
void ReportUnusable(FrameLayoutLog* log, const QString& line)
{
    if (log)
        log->Report(line);
    else
        qWarning().noquote() << line;
}

// The target is 32-bit, of the frame's size, and the size is not empty.
bool TargetFits(const char* function, const QSize& size, const QImage& image, FrameLayoutLog* log)
{
    // Tested first so that the loops, and the rows - 1 in PlaneFits, can count on at least one row
    // and one column.
    if (size.isEmpty()) {
        ReportUnusable(log,
            QStringLiteral("%1 : empty frame size %2 x %3")
                .arg(QLatin1String(function))
                .arg(size.width())
                .arg(size.height()));
        return false;
    }
    const QImage::Format format = image.format();
    // The loops write whole quint32 pixels with alpha 255, for which premultiplied and plain
    // colour values are the same, so all three formats can take them.
    const bool wordPixels = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
    if (image.size() != size || !wordPixels) {
        ReportUnusable(log,
            QStringLiteral("%1 : the target image (%2 x %3, format %4) does not fit the %5 x %6 frame")
                .arg(QLatin1String(function))
                .arg(image.width())
                .arg(image.height())
                .arg(int(format))
                .arg(size.width())
                .arg(size.height()));
        return false;
    }
    return true;
}

#ifdef VELMARIN_RGB24_SHUFFLE
// Byte shuffles, where the processor has them, spread three bytes into each pixel word; the
// program's baseline instruction set lacks them. The pixels done, from x on.
__attribute__((target("ssse3"))) int ShuffleRgb24Row(const uchar* in, quint32* out, int width, int x)
{
    // An index of -1 writes a zero byte, which leaves the top byte of each pixel free for the
    // alpha.
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(int(OpaqueAlpha));
    // Each load reads 16 bytes for the 12 it uses: none beyond the row.
    for (; 3 * x + 16 <= 3 * width; x += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * x));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_shuffle_epi8(bytes, spread), alpha));
    }
    // Some pixels may be left for the caller: a row of 8 has 24 bytes, so the step at 0 fits, the
    // one at 4 would need 28, and 4 is returned.
    return x;
}

// Eight pixels a step where the processor has wide shuffles: half the stores, which bound the row.
__attribute__((target("avx2"))) int WideShuffleRgb24Row(const uchar* in, quint32* out, int width)
{
    // The 256-bit shuffle works within each 128-bit half, so the pattern is given twice and each
    // half gets its own 12 bytes of pixels from a separate load.
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0, 1, 2, -1,
        3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i alpha = _mm256_set1_epi32(int(OpaqueAlpha));
    int x = 0;
    // Two loads of 16 bytes, 12 apart, for the 24 bytes of eight pixels: none beyond the row.
    for (; 3 * x + 28 <= 3 * width; x += 8) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * x));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * x + 12));
        const __m256i bytes = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(out + x), _mm256_or_si256(_mm256_shuffle_epi8(bytes, spread), alpha));
    }
    return x;
}

// The processor is asked once. ShuffleRgb24Row may run only where this is true, as its
// instructions are otherwise illegal; CanShuffleWide guards WideShuffleRgb24Row in the same way.
bool CanShuffleBytes()
{
    static const bool can = __builtin_cpu_supports("ssse3");
    return can;
}

bool CanShuffleWide()
{
    static const bool can = __builtin_cpu_supports("avx2");
    return can;
}
#endif

// Whether rows of rowBytes each, stride apart (0: packed), fit the length; stride receives the
// step between row starts.
bool PlaneFits(const char* function, const char* plane, const uchar* data, qsizetype length, int& stride,
    qint64 rowBytes, qint64 rows, FrameLayoutLog* log)
{
    // The packed step goes back to the caller, whose loops need it. A row too long for an int
    // leaves the stride 0, and the next step then refuses the plane.
    if (stride == 0 && rowBytes <= 0x7fffffff)
        stride = int(rowBytes);
    // The last row needs its pixels but not its padding: 480 rows of 640 bytes at stride 704 need
    // 479 * 704 + 640 = 337856 bytes, not 337920. A stride below the row size, negative ones
    // included, gives -1 and fails.
    const qint64 needed = stride >= rowBytes ? (rows - 1) * qint64(stride) + rowBytes : -1;
    if (!data || needed < 0 || needed > qint64(length)) {
        ReportUnusable(log,
            QStringLiteral("%1 : the %2 plane (stride %3, %4 bytes) cannot hold %5 rows of %6 bytes")
                .arg(QLatin1String(function), QLatin1String(plane))
                .arg(stride)
                .arg(data ? qint64(length) : 0)
                .arg(rows)
                .arg(rowBytes));
        return false;
    }
    return true;
}

// 0 below 0, 255 above 65535, else the high byte: the same as clamping first.
inline quint32 Clip(int x)
{
    return quint32(std::min(std::max(x, 0), 65535) >> 8);
}

// c = 298 (Y - 16); the chroma terms of D = U - 128 and E = V - 128.
inline quint32 YuvPixel(int c, int red, int green, int blue)
{
    // The factors are scaled by 256, which the shift in Clip removes without rounding: with
    // neutral chroma, Y 16 gives 0 and Y 235 gives 298 * 219 = 65262, hence 254.
    return OpaqueAlpha | Clip(c + red) << 16 | Clip(c - green) << 8 | Clip(c + blue);
}

// One luma row over its chroma row; step is 1 for separate planes, 2 for interleaved pairs.
template <int Step>
void ConvertRow420(const uchar* __restrict y, const uchar* __restrict u, const uchar* __restrict v,
    quint32* __restrict out, int width)
{
    // The __restrict marks promise that the output overlaps no input. The two chroma pointers may
    // lie in the same plane, because they are only read.
    const int pairs = width / 2;
    for (int j = 0; j < pairs; ++j) {
        const int d = int(u[j * Step]) - 128;
        const int e = int(v[j * Step]) - 128;
        // Example: Y 81, U 90, V 240 gives d = -38, e = 112 and c = 19370. Red is 19370 + 45808 =
        // 65178, hence 254; green, 19370 - 19496, and blue, 19370 - 19608, fall below 0 and become
        // 0.
        const int red = 409 * e;
        const int green = 100 * d + 208 * e;
        const int blue = 516 * d;
        out[2 * j] = YuvPixel(298 * (int(y[2 * j]) - 16), red, green, blue);
        out[2 * j + 1] = YuvPixel(298 * (int(y[2 * j + 1]) - 16), red, green, blue);
    }
    // An odd last column has a chroma sample of its own: width 5 makes 2 pairs and reads sample 2,
    // which is why the callers check the chroma rows for a width rounded up.
    if (width % 2 != 0) {
        const int d = int(u[pairs * Step]) - 128;
        const int e = int(v[pairs * Step]) - 128;
        out[width - 1] = YuvPixel(298 * (int(y[width - 1]) - 16), 409 * e, 100 * d + 208 * e, 516 * d);
    }
}

// Two luma rows over their chroma row, the chroma terms worked out once per block.
template <int Step>
void ConvertRowPair420(const uchar* __restrict y0, const uchar* __restrict y1, const uchar* __restrict u,
    const uchar* __restrict v, quint32* __restrict out0, quint32* __restrict out1, int width)
{
    // Must give the same pixels as ConvertRow420, which handles the last row of an odd height; a
    // change to the arithmetic belongs in both.
    const int pairs = width / 2;
    for (int j = 0; j < pairs; ++j) {
        const int d = int(u[j * Step]) - 128;
        const int e = int(v[j * Step]) - 128;
        const int red = 409 * e;
        const int green = 100 * d + 208 * e;
        const int blue = 516 * d;
        out0[2 * j] = YuvPixel(298 * (int(y0[2 * j]) - 16), red, green, blue);
        out0[2 * j + 1] = YuvPixel(298 * (int(y0[2 * j + 1]) - 16), red, green, blue);
        out1[2 * j] = YuvPixel(298 * (int(y1[2 * j]) - 16), red, green, blue);
        out1[2 * j + 1] = YuvPixel(298 * (int(y1[2 * j + 1]) - 16), red, green, blue);
    }
    if (width % 2 != 0) {
        const int d = int(u[pairs * Step]) - 128;
        const int e = int(v[pairs * Step]) - 128;
        out0[width - 1] = YuvPixel(298 * (int(y0[width - 1]) - 16), 409 * e, 100 * d + 208 * e, 516 * d);
        out1[width - 1] = YuvPixel(298 * (int(y1[width - 1]) - 16), 409 * e, 100 * d + 208 * e, 516 * d);
    }
}

template <int Step>
void Convert420(const uchar* yPlane, int yStride, const uchar* uPlane, const uchar* vPlane, int cStride,
    const QSize& size, QImage& image)
{
    // A shared image is detached by bits(), so the pointer is taken once, before any row is
    // written.
    uchar* target = image.bits();
    const qsizetype targetStride = image.bytesPerLine();
    const int height = size.height();
    int row = 0;
    for (; row + 1 < height; row += 2) {
        // Luma rows 4 and 5 both use chroma row 2. The offsets are 64-bit because row times stride
        // can exceed an int in a large frame.
        const qint64 chromaOffset = qint64(row / 2) * cStride;
        const uchar* luma = yPlane + qint64(row) * yStride;
        uchar* out = target + row * targetStride;
        ConvertRowPair420<Step>(luma, luma + yStride, uPlane + chromaOffset, vPlane + chromaOffset,
            reinterpret_cast<quint32*>(out), reinterpret_cast<quint32*>(out + targetStride), size.width());
    }
    // The last row of an odd height has a chroma row of its own.
    if (row < height) {
        // At height 5 the row is 4 here and its chroma row 2, the last of the (5 + 1) / 2 = 3 that
        // the callers checked.
        const qint64 chromaOffset = qint64(row / 2) * cStride;
        ConvertRow420<Step>(yPlane + qint64(row) * yStride, uPlane + chromaOffset, vPlane + chromaOffset,
            reinterpret_cast<quint32*>(target + row * targetStride), size.width());
    }
}

// Planar 4:2:0 with the U plane at index uIndex and the V plane at vIndex.
bool ConvertPlanar420(const char* function, const VideoFramePlanes& planes, int uIndex, int vIndex,
    const QSize& size, QImage& image, FrameLayoutLog* log)
{
    if (!TargetFits(function, size, image, log))
        return false;
    // Rounded up for odd sizes, and widened before the addition so that it cannot overflow.
    const qint64 chromaWidth = (qint64(size.width()) + 1) / 2;
    const qint64 chromaRows = (qint64(size.height()) + 1) / 2;
    // Local copies, because PlaneFits replaces a stride of 0 and the planes are const.
    int yStride = planes.mStride[0];
    int uStride = planes.mStride[uIndex];
    int vStride = planes.mStride[vIndex];
    if (!PlaneFits(
            function, "Y", planes.mData[0], planes.mLength[0], yStride, size.width(), size.height(), log)
        || !PlaneFits(function, "U", planes.mData[uIndex], planes.mLength[uIndex], uStride, chromaWidth,
            chromaRows, log)
        || !PlaneFits(function, "V", planes.mData[vIndex], planes.mLength[vIndex], vStride, chromaWidth,
            chromaRows, log))
        return false;
    // Convert420 steps both chroma planes by one stride. The comparison comes after PlaneFits so
    // that a packed 0 has its real value: at width 640, strides 0 and 320 agree.
    if (uStride != vStride) {
        ReportUnusable(log,
            QStringLiteral("%1 : the U and V planes have different strides (%2, %3)")
                .arg(QLatin1String(function))
                .arg(uStride)
                .arg(vStride));
        return false;
    }
    Convert420<1>(planes.mData[0], yStride, planes.mData[uIndex], planes.mData[vIndex], uStride, size, image);
    return true;
}

} // namespace

void FrameLayoutLog::Report(const QString& line)
{
    // Later lines are dropped even when their cause differs from the first one's.
    if (mReported)
        return;
    mReported = true;
    qWarning().noquote() << line << QStringLiteral("(further frames of this stream are not reported)");
}

// Example: a packed YUV420P frame of 640 x 480 has 307200 luma bytes, so plane 1 starts at 307200
// and plane 2 at 307200 + 320 * 240 = 384000. Planes are numbered in memory order; which one is U
// is left to the converter. Nothing is rejected here: a buffer that is too short shows up later,
// in PlaneFits.
VideoFramePlanes ContiguousFramePlanes(
    int formatCode, const uchar* data, qsizetype length, const QSize& size, int stride)
{
    VideoFramePlanes planes;
    planes.mData[0] = data;
    planes.mStride[0] = stride;
    planes.mLength[0] = data ? length : 0;
    const bool threePlanes = formatCode == ZVideoFormat::YUV420P || formatCode == ZVideoFormat::YV12;
    // The other formats are a single plane, already complete.
    if (!threePlanes && formatCode != ZVideoFormat::NV12)
        return planes;
    const qint64 width = qMax(0, size.width());
    // A stride of 0 is resolved here just for the offsets; mStride[0] keeps the 0, which PlaneFits
    // resolves later.
    const qint64 lumaStride = stride != 0 ? stride : width;
    const qint64 rows = qMax(0, size.height());
    const qint64 chromaRows = (rows + 1) / 2;
    // Separate chroma planes take half the luma stride, rounded up; interleaved chroma takes the
    // full one. With stride 0 and width 5 that is 3 bytes for a separate plane and 6 for pairs.
    const qint64 chromaStride = threePlanes ? (stride != 0 ? (qint64(stride) + 1) / 2 : (width + 1) / 2)
                                            : (stride != 0 ? stride : (width + 1) / 2 * 2);
    const int count = threePlanes ? 3 : 2;
    qint64 offset = lumaStride * rows;
    for (int i = 1; i < count; ++i) {
        planes.mStride[i] = int(chromaStride);
        // A plane that would start outside the buffer gets no pointer into it. A negative stride
        // can make the offset negative.
        if (data && offset >= 0 && offset < qint64(length)) {
            planes.mData[i] = data + offset;
            // The length runs to the end of the buffer, so that of plane 1 also covers plane 2.
            planes.mLength[i] = qsizetype(qint64(length) - offset);
        }
        offset += chromaStride * chromaRows;
    }
    return planes;
}

bool CopyRgb32Frame(const uchar* source, qsizetype length, const QSize& size, int stride, QImage& image,
    bool bottomUp, FrameLayoutLog* log)
{
    static const char function[] = "CopyRgb32Frame";
    if (!TargetFits(function, size, image, log)
        || !PlaneFits(
            function, "RGB32", source, length, stride, qint64(size.width()) * 4, size.height(), log))
        return false;
    uchar* target = image.bits();
    const qsizetype targetStride = image.bytesPerLine();
    const int width = size.width();
    const int height = size.height();
    for (int row = 0; row < height; ++row) {
        const uchar* __restrict in = source + qint64(row) * stride;
        // With bottomUp the first source row lands in the last image row: row 0 goes to 479 at
        // height 480.
        quint32* __restrict out
            = reinterpret_cast<quint32*>(target + (bottomUp ? height - 1 - row : row) * targetStride);
        // The fourth source byte may hold anything; setting the alpha bits makes each pixel
        // opaque.
        for (int x = 0; x < width; ++x)
            out[x] = qFromLittleEndian<quint32>(in + 4 * x) | OpaqueAlpha;
    }
    return true;
}

// Flips each frame: the first source row becomes the bottom image row, with no flag to choose. A
// stride of 0 means exactly 3 bytes per pixel, without padding, so rows padded to a multiple of
// four need their stride given.
bool ConvertRgb24Frame(
    const uchar* source, qsizetype length, const QSize& size, int stride, QImage& image, FrameLayoutLog* log)
{
    static const char function[] = "ConvertRgb24Frame";
    if (!TargetFits(function, size, image, log)
        || !PlaneFits(
            function, "RGB24", source, length, stride, qint64(size.width()) * 3, size.height(), log))
        return false;
    uchar* target = image.bits();
    const qsizetype targetStride = image.bytesPerLine();
    const int width = size.width();
    const int height = size.height();
    for (int row = 0; row < height; ++row) {
        const uchar* __restrict in = source + qint64(row) * stride;
        quint32* __restrict out = reinterpret_cast<quint32*>(target + (height - 1 - row) * targetStride);
        // Each loop goes on where the last one stopped. At width 15 with both shuffles present,
        // the wide one does pixels 0 to 7, the narrow one 8 to 11 and the byte loop 12 to 14; with
        // neither, the word loop starts at 0.
        int x = 0;
#ifdef VELMARIN_RGB24_SHUFFLE
        if (CanShuffleWide())
            x = WideShuffleRgb24Row(in, out, width);
        if (CanShuffleBytes())
            x = ShuffleRgb24Row(in, out, width, x);
#endif
        // Four pixels from three little-endian words, then the rest one by one.
        for (; x + 4 <= width; x += 4) {
            const quint32 w0 = qFromLittleEndian<quint32>(in + 3 * x);
            const quint32 w1 = qFromLittleEndian<quint32>(in + 3 * x + 4);
            const quint32 w2 = qFromLittleEndian<quint32>(in + 3 * x + 8);
            // In memory order the words hold B0 G0 R0 B1, G1 R1 B2 G2 and R2 B3 G3 R3. Pixel 1
            // thus takes its blue from the top byte of w0 and the rest from the low half of w1.
            out[x] = OpaqueAlpha | (w0 & 0xFFFFFFu);
            out[x + 1] = OpaqueAlpha | w0 >> 24 | (w1 & 0xFFFFu) << 8;
            out[x + 2] = OpaqueAlpha | w1 >> 16 | (w2 & 0xFFu) << 16;
            out[x + 3] = OpaqueAlpha | w2 >> 8;
        }
        // Read byte by byte, since a four-byte load at the last pixel would pass the end of the
        // row.
        for (; x < width; ++x)
            out[x] = OpaqueAlpha | quint32(in[3 * x + 2]) << 16 | quint32(in[3 * x + 1]) << 8 | in[3 * x];
    }
    return true;
}

bool ConvertYuy2Frame(
    const uchar* source, qsizetype length, const QSize& size, int stride, QImage& image, FrameLayoutLog* log)
{
    static const char function[] = "ConvertYuy2Frame";
    // Two pixels share the four bytes Y0 U Y1 V. An odd width still needs its last group whole:
    // width 5 takes 3 groups, 12 bytes.
    const qint64 groups = (qint64(size.width()) + 1) / 2;
    if (!TargetFits(function, size, image, log)
        || !PlaneFits(function, "YUY2", source, length, stride, groups * 4, size.height(), log))
        return false;
    uchar* target = image.bits();
    const qsizetype targetStride = image.bytesPerLine();
    const int width = size.width();
    const int pairs = width / 2;
    for (int row = 0; row < size.height(); ++row) {
        const uchar* __restrict in = source + qint64(row) * stride;
        quint32* __restrict out = reinterpret_cast<quint32*>(target + row * targetStride);
        for (int j = 0; j < pairs; ++j) {
            const uchar* group = in + 4 * j;
            const int d = int(group[1]) - 128;
            const int e = int(group[3]) - 128;
            const int red = 409 * e;
            const int green = 100 * d + 208 * e;
            const int blue = 516 * d;
            out[2 * j] = YuvPixel(298 * (int(group[0]) - 16), red, green, blue);
            out[2 * j + 1] = YuvPixel(298 * (int(group[2]) - 16), red, green, blue);
        }
        // The last pixel uses the first luma byte of its group; the second has no column to go to.
        if (width % 2 != 0) {
            const uchar* group = in + 4 * pairs;
            const int d = int(group[1]) - 128;
            const int e = int(group[3]) - 128;
            out[width - 1] = YuvPixel(298 * (int(group[0]) - 16), 409 * e, 100 * d + 208 * e, 516 * d);
        }
    }
    return true;
}

bool ConvertI420Frame(const VideoFramePlanes& planes, const QSize& size, QImage& image, FrameLayoutLog* log)
{
    return ConvertPlanar420("ConvertI420Frame", planes, 1, 2, size, image, log);
}

// This layout stores V before U, so the plane indices are swapped against ConvertI420Frame.
bool ConvertYv12Frame(const VideoFramePlanes& planes, const QSize& size, QImage& image, FrameLayoutLog* log)
{
    return ConvertPlanar420("ConvertYv12Frame", planes, 2, 1, size, image, log);
}

bool ConvertNv12Frame(const VideoFramePlanes& planes, const QSize& size, QImage& image, FrameLayoutLog* log)
{
    static const char function[] = "ConvertNv12Frame";
    if (!TargetFits(function, size, image, log))
        return false;
    // One U and V pair serves two columns, so a chroma row has the width rounded up to even: 6
    // bytes for width 5.
    const qint64 pairBytes = (qint64(size.width()) + 1) / 2 * 2;
    const qint64 chromaRows = (qint64(size.height()) + 1) / 2;
    int yStride = planes.mStride[0];
    int cStride = planes.mStride[1];
    if (!PlaneFits(
            function, "Y", planes.mData[0], planes.mLength[0], yStride, size.width(), size.height(), log)
        || !PlaneFits(
            function, "UV", planes.mData[1], planes.mLength[1], cStride, pairBytes, chromaRows, log))
        return false;
    // V starts one byte after U in the same plane, and a step of 2 moves both from pair to pair.
    Convert420<2>(planes.mData[0], yStride, planes.mData[1], planes.mData[1] + 1, cStride, size, image);
    return true;
}

// The bottomUp flag reaches only the 32-bit copy; ConvertRgb24Frame flips regardless, and the YUV
// converters keep the row order.
bool ConvertFrameToImage(int formatCode, const VideoFramePlanes& planes, const QSize& size, bool bottomUp,
    QImage& image, FrameLayoutLog* log)
{
    switch (formatCode) {
    // Both codes take the same copy, so the alpha of an ARGB32 frame is replaced by 255.
    case ZVideoFormat::ARGB32:
    case ZVideoFormat::RGB32:
        return CopyRgb32Frame(
            planes.mData[0], planes.mLength[0], size, planes.mStride[0], image, bottomUp, log);
    case ZVideoFormat::RGB24:
        return ConvertRgb24Frame(planes.mData[0], planes.mLength[0], size, planes.mStride[0], image, log);
    case ZVideoFormat::YUV420P:
        return ConvertI420Frame(planes, size, image, log);
    case ZVideoFormat::YUY2:
        return ConvertYuy2Frame(planes.mData[0], planes.mLength[0], size, planes.mStride[0], image, log);
    case ZVideoFormat::YV12:
        return ConvertYv12Frame(planes, size, image, log);
    case ZVideoFormat::NV12:
        return ConvertNv12Frame(planes, size, image, log);
    default:
        ReportUnusable(
            log, QStringLiteral("ConvertFrameToImage : unknown frame format code %1").arg(formatCode));
        return false;
    }
}

} // namespace OrvikVideo
