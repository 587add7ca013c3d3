/*
 * Checks ZTrackingFrameReader against small movies that the tests write themselves. The index
 * movies carry the frame number in the picture, so a request made in seconds can be checked
 * against the frame that came back; the disc movie is compared with a second decoder instead. The
 * movies go into one temporary folder on first use and are reused from there. Besides the images,
 * the tests read the decode and seek counters and the log, which show whether a frame was kept,
 * read on to or sought.
 */
#include "DiscMovie.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZTrackingFrameReader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/video/TestMovieWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>

namespace {
// The time cases and the jump test are built on this length: the last index is 39, and a time of
// 40.5 periods must lie past the end. Changing it means changing them.
constexpr int IndexFrames = 40;
constexpr double Rate = 30.0;

// Made at the first call and shared by the tests of the process; the folder and the movies in it
// are removed when the static object is destroyed at exit.
QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// Frames that carry their index, so that a test sees which frame it got.
QString IndexMovie(const QString& name = QStringLiteral("index.avi"), int rotation = 0)
{
    const QString path = Folder().filePath(name);
    // The name alone decides whether a movie is written, so another rotation needs another name;
    // with the same name the movie with the earlier rotation would come back.
    if (QFile::exists(path))
        return path;
    TestMovieWriter::Movie movie;
    movie.mWidth = 544;
    movie.mHeight = 96;
    movie.mFrames = IndexFrames;
    if (rotation != 0) {
        movie.mContainer = QStringLiteral("mp4");
        movie.mCodec = TestMovieWriter::Mpeg4;
        movie.mRotation = rotation;
    }
    QString error;
    // An empty path stands for a failed write; the tests assert on it before they open a reader.
    return TestMovieWriter::Write(path, movie, &error) ? path : QString();
}

QString DiscPath()
{
    const QString path = Folder().filePath(QStringLiteral("disc.avi"));
    if (!QFile::exists(path) && !DiscMovie::Write(path))
        return QString();
    return path;
}

// Takes a position in frame periods and asks in seconds: 5.5 periods at 30 frames a second are
// about 0.1833 s. A null image gives -1, so a missing frame can be compared like an index.
int IndexAt(ZTrackingFrameReader& reader, double frames)
{
    const QImage image = reader.GetFrame(frames / Rate);
    return image.isNull() ? -1 : TestMovieWriter::ImageFrameIndex(image);
}

double MeanDifference(const QImage& a, const QImage& b)
{
    // 255 is the largest mean that two images can have, so images of different size fail the much
    // lower limit of the test.
    if (a.size() != b.size())
        return 255.0;
    // The cast to QRgb below needs 32 bits a pixel, whatever format the images arrive in.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0.0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x)
            sum += std::abs(qRed(l[x]) - qRed(r[x])) + std::abs(qGreen(l[x]) - qGreen(r[x]))
                + std::abs(qBlue(l[x]) - qBlue(r[x]));
    }
    // The mean runs over the pixels and the three colour channels: a single pixel that differs by
    // 3, 0 and 9 gives 12 / 3 = 4.
    return sum / (3.0 * left.width() * left.height());
}

struct TimeCase
{
    // In frame periods.
    double mFrames;
    // -1: no frame.
    int mIndex;
};
} // namespace

// A frame holds the time from its start to the next frame's; times a little short of a start, as
// sums of frame periods give, belong to that frame.
TEST(ZTrackingFrameReaderTest, TheFrameShownAtATimeIsTheOneGiven)
{
    const QString path = IndexMovie();
    ASSERT_FALSE(path.isEmpty());
    // 5.95 is close enough to 6 to count as frame 6, while 5.7 still shows frame 5. The last frame
    // lasts beyond its start too, so 39.6 gives 39. The order goes ahead and back, which matters
    // to the shared reader, since it carries its state from case to case.
    const TimeCase cases[] = { { 0, 0 }, { 5, 5 }, { 5.5, 5 }, { 6 - 1e-7, 6 }, { 5.95, 6 }, { 5.7, 5 },
        { 12, 12 }, { 1, 1 }, { 39, 39 }, { 39.6, 39 }, { 40.5, -1 }, { -1, -1 }, { 2, 2 } };
    ZTrackingFrameReader shared;
    ASSERT_TRUE(shared.Open(path));
    EXPECT_DOUBLE_EQ(shared.GetFrameRate(), Rate);
    LogCapture log;
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.mFrames);
        // A fresh reader has decoded nothing yet; the shared one must give the same answer
        // whatever it was asked before.
        ZTrackingFrameReader fresh;
        ASSERT_TRUE(fresh.Open(path));
        EXPECT_EQ(IndexAt(fresh, c.mFrames), c.mIndex);
        EXPECT_EQ(IndexAt(shared, c.mFrames), c.mIndex);
    }
    // Each time outside the movie is logged, by both readers.
    EXPECT_EQ(log.Count(QStringLiteral("ZTrackingFrameReader::GetFrame")), 4);
}

// The frames that tracking asks for, frame after frame: the ten around a frame and the frame.
TEST(ZTrackingFrameReaderTest, ElevenTrackedFramesDecodeOneNewFrameEachAsAFreshDecodeGivesIt)
{
    const QString path = DiscPath();
    ASSERT_FALSE(path.isEmpty());
    const QVector<QImage> decoded = DiscMovie::Read(path);
    ASSERT_EQ(decoded.size(), DiscMovie::Frames);
    ZTrackingFrameReader reader;
    ASSERT_TRUE(reader.Open(path));
    int decodes = 0;
    // Around frame 5 the requests cover frames 0 to 9, all new, hence 10 decodes. Around frame 6
    // they cover 1 to 10, of which only 10 is new. This holds only while the reader keeps the
    // frames of the round before. The last round reaches frame 19, so the movie needs at least 20
    // frames.
    for (int frame = 5; frame <= 15; ++frame) {
        SCOPED_TRACE(frame);
        for (int k = frame - 5; k < frame + 5; ++k)
            if (k != frame)
                EXPECT_FALSE(reader.GetFrame(k / DiscMovie::Rate).isNull());
        const QImage image = reader.GetFrame(frame / DiscMovie::Rate);
        ZTrackingFrameReader fresh;
        ASSERT_TRUE(fresh.Open(path));
        // Exact equality: a frame that was kept while later ones were decoded must match, pixel by
        // pixel, one from a reader that was asked for nothing else.
        EXPECT_EQ(image, fresh.GetFrame(frame / DiscMovie::Rate));
        // Another decoder of the same file differs by its colour conversion only.
        EXPECT_LT(MeanDifference(image, decoded[frame]), 4.0);
        EXPECT_EQ(reader.GetDecodeCount() - decodes, frame == 5 ? 10 : 1);
        decodes = reader.GetDecodeCount();
    }
    // Going back within the kept frames must not seek, and a start at frame 0 needs no seek
    // either.
    EXPECT_EQ(reader.GetSeekCount(), 0);
}

TEST(ZTrackingFrameReaderTest, AJumpBackSeeksOnceAndReadsOnFromThere)
{
    const QString path = IndexMovie();
    ASSERT_FALSE(path.isEmpty());
    ZTrackingFrameReader reader;
    ASSERT_TRUE(reader.Open(path));
    for (int frame = 25; frame <= 35; ++frame)
        ASSERT_EQ(IndexAt(reader, frame), frame);
    // Far ahead of the start: sought, not read through.
    EXPECT_EQ(reader.GetSeekCount(), 1);
    // The loop asks for eleven frames, so at most one decode beyond them is allowed; reading from
    // the start would take 36 decodes to reach frame 35.
    EXPECT_LE(reader.GetDecodeCount(), 12);
    // Still kept: no read at all.
    const int decodes = reader.GetDecodeCount();
    EXPECT_EQ(IndexAt(reader, 26), 26);
    EXPECT_EQ(reader.GetDecodeCount(), decodes);
    // Frame 3 is no longer kept and needs the second seek. Frames 4 and 6 follow closely, so the
    // reader passes over 5 rather than seek again.
    EXPECT_EQ(IndexAt(reader, 3), 3);
    EXPECT_EQ(reader.GetSeekCount(), 2);
    EXPECT_EQ(IndexAt(reader, 4), 4);
    EXPECT_EQ(IndexAt(reader, 6), 6);
    EXPECT_EQ(reader.GetSeekCount(), 2);
}

TEST(ZTrackingFrameReaderTest, AMissingOrTruncatedFileGivesNoFrameAndALogLine)
{
    const QString path = IndexMovie();
    ASSERT_FALSE(path.isEmpty());
    QFile whole(path);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString half = Folder().filePath(QStringLiteral("half.avi"));
    const QString header = Folder().filePath(QStringLiteral("header.avi"));
    for (const auto& [name, length] : { std::pair { half, bytes.size() / 2 }, std::pair { header, 64 } }) {
        // The file closes at the end of each round, so its bytes are written out before a reader
        // opens it.
        QFile cut(name);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(bytes.left(length));
    }
    {
        LogCapture log;
        ZTrackingFrameReader reader;
        EXPECT_FALSE(reader.Open(Folder().filePath(QStringLiteral("missing.avi"))));
        // Asked after a failed open, the reader answers with a null image and the one "no movie
        // open" line counted below.
        EXPECT_TRUE(reader.GetFrame(0.0).isNull());
        EXPECT_FALSE(reader.Open(header));
        EXPECT_EQ(log.Count(QStringLiteral("cannot be read as a movie")), 2);
        EXPECT_EQ(log.Count(QStringLiteral("no movie open")), 1);
    }
    LogCapture log;
    ZTrackingFrameReader reader;
    // The header is whole: the file opens and its first frames are read.
    ASSERT_TRUE(reader.Open(half));
    EXPECT_EQ(IndexAt(reader, 2), 2);
    EXPECT_EQ(IndexAt(reader, 38), -1);
    EXPECT_GE(log.Count(QStringLiteral("ZTrackingFrameReader::GetFrame")), 1);
}

// The frames come upright, turned as the player turns them.
TEST(ZTrackingFrameReaderTest, TurnedMoviesComeUpright)
{
    for (const int rotation : { 90, 180, 270 }) {
        SCOPED_TRACE(rotation);
        const QString path = IndexMovie(QStringLiteral("turned%1.mp4").arg(rotation), rotation);
        ASSERT_FALSE(path.isEmpty());
        ZTrackingFrameReader reader;
        ASSERT_TRUE(reader.Open(path));
        const QImage image = reader.GetFrame(7 / Rate);
        ASSERT_FALSE(image.isNull());
        const QSize frame(544, 96);
        // A quarter turn swaps the sides: 544 x 96 becomes 96 x 544.
        EXPECT_EQ(image.size(), rotation == 180 ? frame : frame.transposed());
        // Maps a pixel of the unturned frame to its place in the image, so that the index can be
        // read there. For a half turn x becomes 543 - x and y becomes 95 - y: the corner (0, 0)
        // goes to (543, 95).
        QTransform toImage(-1, 0, 0, -1, frame.width() - 1, frame.height() - 1);
        if (rotation != 180) {
            QTransform turn;
            turn.rotate(rotation);
            // trueMatrix adds the shift that brings the turned picture back to coordinates from 0
            // up; the bare rotation about the origin would map pixels outside the image.
            toImage = QImage::trueMatrix(turn, frame.width(), frame.height());
        }
        EXPECT_EQ(TestMovieWriter::ImageFrameIndex(image, toImage), 7);
    }
}
