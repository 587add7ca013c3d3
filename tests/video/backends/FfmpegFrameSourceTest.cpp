/*
 * Runs FfmpegFrameSource over small movies that are written to a temporary folder on first use. A
 * typical test opens a movie, finds its streams, chooses an output type and then reads frames
 * until the end of the stream; a read before the output is chosen fails. Each picture has its
 * frame number drawn into it, so a test can tell which frame it got without trusting the time
 * stamp, and can compare the two. Later tests feed in cut, corrupted and patched files, where
 * either a refusal or usable data is accepted.
 */
#include "video/backends/FfmpegFrameSource.h"

#include "framework/core/platform/OSVersionInfo.h"
#include "tests/support/video/TestMovieWriter.h"
#include "video/backends/MFHelper.h"
#include "video/services/FrameConverters.h"
#include "video/services/VideoFormat.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace OrvikVideo;

namespace {

// Time stamps and positions count 100 ns, so one second is 10000000 and frame 1 at 30 fps lies at
// 333333.
constexpr qint64 Second = 10000000;

// The movies of these tests, written once per program.
class Movies
{
public:
    // Goes through Instance(), so the first call from anywhere writes all the movies before it
    // returns a path.
    static QString Path(const char* name) { return Instance().mFolder.filePath(QLatin1String(name)); }

    static Movies& Instance()
    {
        // A local static is built on first use and lives until the program exits; its temporary
        // folder, with the movies in it, is removed only then.
        static Movies movies;
        return movies;
    }

    // Collects the failures of all writes. SetUp demands that it is empty, so a movie that could
    // not be written is reported by name instead of showing up as an odd failure to open.
    QString mError;

private:
    Movies()
    {
        // The writer's defaults serve as the plain case; the tests below expect 640x480, 30 fps
        // and 90 frames of them.
        TestMovieWriter::Movie mjpeg;
        Add("mjpeg.avi", mjpeg);
        TestMovieWriter::Movie bFrames;
        bFrames.mContainer = QStringLiteral("mp4");
        bFrames.mCodec = TestMovieWriter::Mpeg4;
        // B-frames make the decoding order differ from the order of showing, which the reading and
        // seeking tests rely on.
        bFrames.mBFrames = 2;
        Add("bframes.mp4", bFrames);
        // AVI keeps no presentation times: each frame's is counted.
        TestMovieWriter::Movie aviBFrames = bFrames;
        aviBFrames.mContainer = QStringLiteral("avi");
        Add("bframes.avi", aviBFrames);
        TestMovieWriter::Movie odd;
        odd.mContainer = QStringLiteral("matroska");
        odd.mCodec = TestMovieWriter::Ffv1;
        // Odd sides force the halved chroma planes to round up: (641 + 1) / 2 = 321 samples across
        // and 241 rows.
        odd.mWidth = 641;
        odd.mHeight = 481;
        odd.mFrames = 10;
        Add("odd.mkv", odd);
        TestMovieWriter::Movie ntsc;
        // 30000 / 1001 is 29.97003 fps, so the 15 frames last 0.5005 s. Two later tests also know
        // this movie by its rate, because the others run at 30 fps.
        ntsc.mRateNumerator = 30000;
        ntsc.mRateDenominator = 1001;
        ntsc.mFrames = 15;
        Add("ntsc.avi", ntsc);
        // A copy of the B-frame movie keeps its container and codec; the B-frames are then turned
        // off, which leaves the rotation as the thing to test.
        TestMovieWriter::Movie rotated = bFrames;
        rotated.mRotation = 90;
        rotated.mFrames = 10;
        rotated.mBFrames = 0;
        Add("rotated.mp4", rotated);
        TestMovieWriter::Movie sound;
        sound.mContainer = QStringLiteral("wav");
        sound.mVideoStreams = 0;
        sound.mAudio = true;
        sound.mFrames = 30;
        Add("sound.wav", sound);
        // Two video streams come before the sound, so the sound has index 2.
        TestMovieWriter::Movie two = mjpeg;
        two.mVideoStreams = 2;
        two.mAudio = true;
        two.mFrames = 10;
        Add("two.avi", two);
        TestMovieWriter::Movie huge = mjpeg;
        // Only the width goes over the limit for a frame side; 16 rows keep the file small.
        huge.mWidth = 8208;
        huge.mHeight = 16;
        huge.mFrames = 2;
        Add("huge.avi", huge);
        TestMovieWriter::Movie colour = mjpeg;
        colour.mColoured = true;
        colour.mFrames = 10;
        Add("colour.avi", colour);
        // Copied from the odd movie, so it keeps the lossless codec, the 641x481 size and the 10
        // frames.
        TestMovieWriter::Movie oddColour = odd;
        oddColour.mColoured = true;
        Add("colour.mkv", oddColour);
    }

    void Add(const char* name, const TestMovieWriter::Movie& movie)
    {
        // A failed write is noted and the next movie is still tried, so that one run reports all
        // of them.
        QString error;
        if (!TestMovieWriter::Write(mFolder.filePath(QLatin1String(name)), movie, &error))
            mError += QStringLiteral("%1: %2; ").arg(QLatin1String(name), error);
    }

    // Members are built before the constructor's body runs, so the folder exists by the first Add.
    QTemporaryDir mFolder;
};

// The converters check that the planes hold the frame's rows and read nothing beyond their lengths.
bool ConvertsToAnImage(const DecodedFrame& frame)
{
    // The image takes the frame's own size, so a frame that claims more rows than its planes hold
    // makes the conversion return false.
    QImage image(frame.mWidth, frame.mHeight, QImage::Format_RGB32);
    return ConvertFrameToImage(
        frame.mFormatCode, frame.Planes(), QSize(frame.mWidth, frame.mHeight), false, image);
}

class FfmpegFrameSourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test's body from running at all.
        ASSERT_TRUE(Movies::Instance().mError.isEmpty()) << qPrintable(Movies::Instance().mError);
    }

    // Opens and chooses the output of the first video stream.
    void OpenForReading(const char* name, QUuid* subtype = nullptr)
    {
        // ASSERT macros return without a value, so they need a void function; that is why the
        // subtype is handed back through a pointer.
        ASSERT_EQ(mSource.Open(Movies::Path(name)), MediaResults::Ok);
        // Starts at -1 because FindStreamIndexes leaves the index of a missing kind alone; the
        // check for 0 or more below then catches a movie without video.
        int video = -1;
        int audio = -1;
        ASSERT_EQ(mSource.FindStreamIndexes(video, audio), MediaResults::Ok);
        ASSERT_GE(video, 0);
        QUuid chosen;
        ASSERT_EQ(mSource.ConfigureOutputType(video, chosen), MediaResults::Ok);
        if (subtype)
            *subtype = chosen;
    }

    // Every frame to the end: the indexes drawn into them and their time stamps. Every tenth frame
    // is kept, as a player keeps the frame it shows while it reads on.
    void ReadToEnd(
        std::vector<int>& indexes, std::vector<qint64>& times, std::vector<DecodedFrame>* kept = nullptr)
    {
        // One frame object takes every read, so the copies put into kept have to hold on to their
        // pixels by themselves.
        DecodedFrame frame;
        // The bound turns a source that never reports its end into a failure instead of a hang;
        // the longest movie has 90 frames.
        for (int guard = 0; guard < 1000; ++guard) {
            ASSERT_EQ(mSource.ReadFrame(frame), MediaResults::Ok);
            if (frame.IsEndOfStream())
                return;
            indexes.push_back(TestMovieWriter::FrameIndex(frame));
            times.push_back(frame.mTimeStamp);
            // The size is tested after the push, so sizes 1, 11 and 21 keep frames 0, 10 and 20;
            // 90 frames leave nine copies.
            if (kept && indexes.size() % 10 == 1)
                kept->push_back(frame);
        }
        FAIL() << "no end of stream";
    }

    FfmpegFrameSource mSource;
};

struct ProbeCase
{
    const char* mName;
    int mWidth;
    int mHeight;
    double mRate;
    double mDuration;
    quint32 mRotation;
};

TEST_F(FfmpegFrameSourceTest, DescribesSizeRateDurationAndRotation)
{
    const ProbeCase cases[] = {
        { "mjpeg.avi", 640, 480, 30.0, 3.0, 0 },
        { "bframes.mp4", 640, 480, 30.0, 3.0, 0 },
        { "ntsc.avi", 640, 480, 29.97, 15 * 1001 / 30000.0, 0 },
        { "rotated.mp4", 640, 480, 30.0, 10 / 30.0, 90 },
        // Matroska streams have no duration of their own: the container's counts.
        { "odd.mkv", 641, 481, 30.0, 10 / 30.0, 0 },
    };
    for (const ProbeCase& probe : cases) {
        SCOPED_TRACE(probe.mName);
        // The same source opens one movie after another without being closed in between, so Open
        // has to replace all that it knew of the former file.
        ASSERT_EQ(mSource.Open(Movies::Path(probe.mName)), MediaResults::Ok);
        VideoFileInfo info;
        ASSERT_EQ(mSource.ExtractFileInfo(info), MediaResults::Ok);
        EXPECT_EQ(info.mFrameSize, QSize(probe.mWidth, probe.mHeight));
        // Compared exactly, so the rate must come back rounded: 30000 / 1001 as it stands would be
        // 29.97003 and fail.
        EXPECT_EQ(info.mFrameRate.Value(), probe.mRate);
        // Leaves room for containers that count in milliseconds: 10 / 30 s kept as 0.333 is off by
        // 0.0003.
        EXPECT_NEAR(info.mDurationSeconds, probe.mDuration, 0.0015);
        EXPECT_EQ(info.mRotationDegrees, probe.mRotation);
        EXPECT_FALSE(info.mMediaSubtype.isNull());
        // Starts at a value that is neither yes nor no, so a CanSeek that succeeds without writing
        // its answer is noticed.
        int canSeek = -1;
        EXPECT_EQ(mSource.CanSeek(canSeek), MediaResults::Ok);
        EXPECT_EQ(canSeek, 1);
    }
}

TEST_F(FfmpegFrameSourceTest, ChoosesTheOutputFormatFromTheDecodedOne)
{
    struct Case
    {
        const char* mName;
        QUuid mSubtype;
        int mCode;
    };
    // Full-range JPEG frames are neither of the kept formats: converted to YUY2.
    const Case cases[] = {
        { "mjpeg.avi", MFHelper::SubtypeYUY2(), ZVideoFormat::YUY2 },
        { "bframes.mp4", MFHelper::SubtypeIYUV(), ZVideoFormat::YUV420P },
        { "odd.mkv", MFHelper::SubtypeIYUV(), ZVideoFormat::YUV420P },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        QUuid subtype;
        // Each round opens a new file on a source that has already delivered a frame of the former
        // one; the read below must give frame 0 of the new movie.
        OpenForReading(c.mName, &subtype);
        EXPECT_EQ(subtype, c.mSubtype);
        DecodedFrame frame;
        ASSERT_EQ(mSource.ReadFrame(frame), MediaResults::Ok);
        EXPECT_EQ(frame.mFormatCode, c.mCode);
        EXPECT_EQ(TestMovieWriter::FrameIndex(frame), 0);
    }
}

// The tracker's images come in one conversion; they are the pictures the player shows, bar the
// rounding and the chroma placement of the player's conversions.
TEST_F(FfmpegFrameSourceTest, ImageOutputGivesThePlayersPictures)
{
    for (const char* name : { "colour.avi", "bframes.mp4", "colour.mkv" }) {
        SCOPED_TRACE(name);
        OpenForReading(name);
        // A second source on the same file has its own position, so the two can be read in step
        // and compared frame by frame.
        FfmpegFrameSource images;
        // Set before Open here, so the choice of output below already knows of it and answers
        // RGB32 where the player's source picks YUY2 or IYUV.
        images.SetImageOutput(true);
        ASSERT_EQ(images.Open(Movies::Path(name)), MediaResults::Ok);
        int video = -1;
        int audio = -1;
        ASSERT_EQ(images.FindStreamIndexes(video, audio), MediaResults::Ok);
        QUuid subtype;
        ASSERT_EQ(images.ConfigureOutputType(video, subtype), MediaResults::Ok);
        EXPECT_EQ(subtype, MFHelper::SubtypeRGB32());
        for (int index = 0; index < 3; ++index) {
            DecodedFrame played;
            DecodedFrame direct;
            ASSERT_EQ(mSource.ReadFrame(played), MediaResults::Ok);
            ASSERT_EQ(images.ReadFrame(direct), MediaResults::Ok);
            ASSERT_EQ(direct.mFormatCode, ZVideoFormat::RGB32);
            ASSERT_EQ(direct.mPlaneCount, 1);
            // Equal time stamps show that both sources are at the same frame; otherwise the pixels
            // below would compare different pictures.
            EXPECT_EQ(direct.mTimeStamp, played.mTimeStamp);
            ASSERT_EQ(QSize(direct.mWidth, direct.mHeight), QSize(played.mWidth, played.mHeight));
            const QSize size(direct.mWidth, direct.mHeight);
            QImage expected(size, QImage::Format_RGB32);
            QImage actual(size, QImage::Format_RGB32);
            ASSERT_TRUE(ConvertFrameToImage(played.mFormatCode, played.Planes(), size, false, expected));
            ASSERT_TRUE(ConvertFrameToImage(direct.mFormatCode, direct.Planes(), size, false, actual));
            // The number is read from the converted image this time, with an identity transform
            // because nothing is turned or scaled.
            EXPECT_EQ(TestMovieWriter::ImageFrameIndex(actual, QTransform()), index);
            if (QString::fromLatin1(name).startsWith(QLatin1String("colour"))) {
                // Blue to the right, less red below: a swap of channels shows.
                const QRgb rightTop = expected.pixel(size.width() - 1, 0);
                const QRgb leftBottom = expected.pixel(0, size.height() - 1);
                ASSERT_GT(qBlue(rightTop), qRed(rightTop) + 40);
                ASSERT_GT(qGreen(leftBottom), qRed(leftBottom) + 40);
            }
            // Two measures work together: the largest difference catches a single wrong pixel, and
            // the total catches a slight shift of the whole picture.
            int largest = 0;
            qint64 total = 0;
            for (int y = 0; y < size.height(); ++y) {
                const QRgb* want = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
                const QRgb* got = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
                for (int x = 0; x < size.width(); ++x) {
                    // RGB32 images keep 255 in the top byte, which the loop over the three colour
                    // channels would not look at.
                    ASSERT_EQ(qAlpha(got[x]), 255) << x << "," << y;
                    // Blue, green and red in this order, as QRgb stores them from the lowest byte
                    // up.
                    for (int shift : { 0, 8, 16 }) {
                        // Both sides become int before the subtraction; unsigned, 3 - 5 would wrap
                        // to a huge number.
                        const int difference
                            = std::abs(int((want[x] >> shift) & 0xff) - int((got[x] >> shift) & 0xff));
                        // Where the colour changes the two place the chroma samples apart.
                        if (std::abs(x - size.width() / 2) > 2 && std::abs(y - size.height() / 2) > 2)
                            largest = std::max(largest, difference);
                        total += difference;
                    }
                }
            }
            EXPECT_LE(largest, 4);
            // Three samples per pixel: a 640x480 picture has 921600 of them, so the differences
            // may add up to 1843200.
            EXPECT_LE(double(total) / (3.0 * size.width() * size.height()), 2.0);
        }
    }
}

TEST_F(FfmpegFrameSourceTest, ReadsEveryFrameInOrderWithExactTimes)
{
    for (const char* name : { "bframes.mp4", "mjpeg.avi", "bframes.avi" }) {
        SCOPED_TRACE(name);
        // Choosing the output again for each movie also starts the reading at its first frame.
        OpenForReading(name);
        std::vector<int> indexes;
        std::vector<qint64> times;
        std::vector<DecodedFrame> kept;
        ReadToEnd(indexes, times, &kept);
        // A decoder holds frames back to put B-frames in order. All 90 arrive only if those are
        // fetched as well after the last packet of the file.
        ASSERT_EQ(indexes.size(), 90u);
        // The decoder never reuses the pixels of a frame that is still held.
        ASSERT_EQ(kept.size(), 9u);
        // Checked after the whole movie has been read, when a reused buffer would show a later
        // number than 10 * i.
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(TestMovieWriter::FrameIndex(kept[i]), int(10 * i));
        for (size_t i = 0; i < indexes.size(); ++i) {
            EXPECT_EQ(indexes[i], int(i));
            // One unit of 100 ns is allowed for rounding, and it must not add up: frame 89 is held
            // to the same limit as frame 1.
            EXPECT_NEAR(double(times[i]), double(i) * Second / 30.0, 1.0) << i;
            // Finds the frame number from the time alone. It has to round: 333333 * 30 / 10000000
            // is 0.999999, which would be cut to 0.
            EXPECT_EQ(std::lround(double(times[i]) * 30 / Second), indexes[i]);
        }
        EXPECT_EQ(times[0], 0);
        EXPECT_EQ(times[1], 333333);
        // Rounded to the nearest unit, since 2 / 30 s is 6666666.7 / 10 units; cutting off the
        // fraction would give 666666.
        EXPECT_EQ(times[2], 666667);
        // The end stays the end.
        DecodedFrame frame;
        // Another read after the end is no failure: it returns Ok again with an end-of-stream
        // frame that has no planes.
        EXPECT_EQ(mSource.ReadFrame(frame), MediaResults::Ok);
        EXPECT_TRUE(frame.IsEndOfStream());
        EXPECT_EQ(frame.mPlaneCount, 0);
    }
}

TEST_F(FfmpegFrameSourceTest, SetPositionGoesToTheKeyFrameBeforeAndReadsOn)
{
    OpenForReading("bframes.mp4");
    // The second pass seeks back after the first has read to the end, so it also checks that the
    // end state is cleared.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // 1.5 s is the time of frame 45, and the seek may land on that frame or on an earlier one.
        ASSERT_EQ(mSource.SetPosition(Second * 3 / 2), MediaResults::Ok);
        DecodedFrame frame;
        ASSERT_EQ(mSource.ReadFrame(frame), MediaResults::Ok);
        EXPECT_LE(frame.mTimeStamp, Second * 3 / 2);
        // The drawn number and the time stamp must agree right after the seek, not only when
        // reading from the start.
        EXPECT_EQ(TestMovieWriter::FrameIndex(frame), std::lround(double(frame.mTimeStamp) * 30 / Second));
        int index = TestMovieWriter::FrameIndex(frame);
        while (index < 45) {
            ASSERT_EQ(mSource.ReadFrame(frame), MediaResults::Ok);
            ASSERT_FALSE(frame.IsEndOfStream());
            const int next = TestMovieWriter::FrameIndex(frame);
            // Steps of exactly one show that no frame is lost or given twice between the landing
            // point and frame 45.
            ASSERT_EQ(next, index + 1);
            index = next;
        }
        EXPECT_EQ(frame.mTimeStamp, 15000000);
        if (pass == 0) {
            // Frame 45 as a person sees it.
            QImage image(frame.mWidth, frame.mHeight, QImage::Format_RGB32);
            ASSERT_TRUE(ConvertFrameToImage(
                frame.mFormatCode, frame.Planes(), QSize(frame.mWidth, frame.mHeight), false, image));
            // The picture is left in the current folder, where it can be looked at after the run.
            EXPECT_TRUE(image.save(QDir::current().filePath(QStringLiteral("movie_frame_45.png"))));
            // Bit n of the number is sampled at x = 32 + 64 * n. 45 is 32 + 8 + 4 + 1, so bit 0 is
            // bright and bit 1 dark.
            EXPECT_GT(qGray(image.pixel(16 + 16, 32)), 200); // bit 0 of 45
            EXPECT_LT(qGray(image.pixel(16 + 64 + 16, 32)), 40); // bit 1
        }
        // Seeking after the end of the stream reads again.
        std::vector<int> indexes;
        std::vector<qint64> times;
        // Goes on from frame 46, so only the last number is fixed: 89, the end of the 90 frames.
        ReadToEnd(indexes, times);
        EXPECT_EQ(indexes.back(), 89);
    }
    // Follows a read to the end as well; position 0 must bring back the very first frame.
    EXPECT_EQ(mSource.SetPosition(0), MediaResults::Ok);
    DecodedFrame frame;
    ASSERT_EQ(mSource.ReadFrame(frame), MediaResults::Ok);
    EXPECT_EQ(frame.mTimeStamp, 0);
    EXPECT_EQ(TestMovieWriter::FrameIndex(frame), 0);
}

// With B-frames a key frame is decoded two frames before it is shown: a position between the two
// still lands on a key frame at or before it.
TEST_F(FfmpegFrameSourceTest, SetPositionJustBeforeAKeyFrameLandsBeforeIt)
{
    OpenForReading("bframes.mp4");
    DecodedFrame frame;
    ASSERT_EQ(mSource.ReadFrame(frame), MediaResults::Ok);
    // Both lie just before frame 30, which is shown at 1 s but decoded at 28 / 30 s. A search by
    // decoding time would pick it and land after the position asked for. 59 / 60 s lies halfway
    // between frames 29 and 30.
    for (const qint64 position : { Second * 29 / 30, Second * 59 / 60 }) {
        SCOPED_TRACE(position);
        ASSERT_EQ(mSource.SetPosition(position), MediaResults::Ok);
        ASSERT_EQ(mSource.ReadFrame(frame), MediaResults::Ok);
        EXPECT_LE(frame.mTimeStamp, position);
        EXPECT_EQ(TestMovieWriter::FrameIndex(frame), 0);
    }
}

TEST_F(FfmpegFrameSourceTest, OddSizedFramesCarryTheirOwnSizeAndPadding)
{
    OpenForReading("odd.mkv");
    DecodedFrame frame;
    for (int index = 0; index < 10; ++index) {
        ASSERT_EQ(mSource.ReadFrame(frame), MediaResults::Ok);
        ASSERT_FALSE(frame.IsEndOfStream());
        EXPECT_EQ(frame.mWidth, 641);
        EXPECT_EQ(frame.mHeight, 481);
        ASSERT_EQ(frame.mPlaneCount, 3);
        // A line may be longer than the picture is wide, so rows have to be stepped by mLineSize
        // and not by mWidth.
        EXPECT_GE(frame.mLineSize[0], 641);
        EXPECT_GE(frame.mLineSize[1], 321);
        EXPECT_GE(frame.mLineSize[2], 321);
        // The last row needs only its visible samples: 480 whole lines and then 641 bytes, without
        // the padding of row 481.
        EXPECT_GE(frame.mPlaneLength[0], qsizetype(480) * frame.mLineSize[0] + 641);
        EXPECT_GE(frame.mPlaneLength[2], qsizetype(240) * frame.mLineSize[2] + 321);
        EXPECT_EQ(TestMovieWriter::FrameIndex(frame), index);
        // Lossless: the last column and row and the last chroma sample are as written.
        EXPECT_EQ(frame.mPlaneData[0][480 * frame.mLineSize[0] + 640], 128);
        EXPECT_EQ(frame.mPlaneData[2][240 * frame.mLineSize[2] + 320], 128);
        // Samples bit 3 at x = 16 + 64 * 3 = 208: black (16) for frames 0 to 7 and white (235) for
        // frames 8 and 9.
        EXPECT_EQ(frame.mPlaneData[0][31 * frame.mLineSize[0] + 16 + 64 * 3], (index >> 3) & 1 ? 235 : 16);
    }
    // Still frame 9, the last one read; the conversion shows that its plane lengths cover the odd
    // size.
    EXPECT_TRUE(ConvertsToAnImage(frame));
    ASSERT_EQ(mSource.ReadFrame(frame), MediaResults::Ok);
    EXPECT_TRUE(frame.IsEndOfStream());
}

TEST_F(FfmpegFrameSourceTest, StreamsOfOtherKinds)
{
    // Sound only: the video index stays the caller's, and there is nothing to describe.
    ASSERT_EQ(mSource.Open(Movies::Path("sound.wav")), MediaResults::Ok);
    int video = -1;
    int audio = -1;
    EXPECT_EQ(mSource.FindStreamIndexes(video, audio), MediaResults::Ok);
    EXPECT_EQ(video, -1);
    EXPECT_EQ(audio, 0);
    VideoFileInfo info;
    // A failed description must also leave info as it was, hence the check that the size is still
    // invalid.
    EXPECT_TRUE(MediaResults::Failed(mSource.ExtractFileInfo(info)));
    EXPECT_FALSE(info.mFrameSize.isValid());
    QUuid subtype;
    // A sound stream can be chosen as well and answers with the PCM subtype.
    EXPECT_EQ(mSource.ConfigureOutputType(0, subtype), MediaResults::Ok);
    EXPECT_EQ(subtype, MFHelper::SubtypeAudioPCM());

    // Two video streams: the first is described, decoded and the only one that can be chosen.
    ASSERT_EQ(mSource.Open(Movies::Path("two.avi")), MediaResults::Ok);
    // Set back to -1, so that indexes left from the sound file cannot pass for new ones.
    video = audio = -1;
    EXPECT_EQ(mSource.FindStreamIndexes(video, audio), MediaResults::Ok);
    EXPECT_EQ(video, 0);
    EXPECT_EQ(audio, 2);
    ASSERT_EQ(mSource.ExtractFileInfo(info), MediaResults::Ok);
    EXPECT_EQ(info.mFrameSize, QSize(640, 480));
    // Emptied first, so the refusal of stream 1 can be seen to leave the caller's subtype alone.
    subtype = QUuid();
    EXPECT_EQ(mSource.ConfigureOutputType(1, subtype), MediaResults::InvalidArg);
    EXPECT_TRUE(subtype.isNull());
    ASSERT_EQ(mSource.ConfigureOutputType(video, subtype), MediaResults::Ok);
    std::vector<int> indexes;
    std::vector<qint64> times;
    ReadToEnd(indexes, times);
    ASSERT_EQ(indexes.size(), 10u);
    for (size_t i = 0; i < indexes.size(); ++i)
        EXPECT_EQ(indexes[i], int(i)); // the second stream counts from 128
}

TEST_F(FfmpegFrameSourceTest, OpensTheWholeOfALongPath)
{
    // Three folders of 95 characters: a path well over 300 characters.
    QTemporaryDir root;
    QString folder = root.path();
    // Each level adds a slash and 95 characters, 288 in all, while every single name stays short
    // enough for common file systems. With the root and the file name the path passes 300.
    for (int level = 0; level < 3; ++level)
        folder += QLatin1Char('/') + QString(95, QLatin1Char('a' + level));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/movie.avi");
    ASSERT_GE(path.size(), 300);
    ASSERT_TRUE(QFile::copy(Movies::Path("ntsc.avi"), path));
    ASSERT_EQ(mSource.Open(path), MediaResults::Ok);
    VideoFileInfo info;
    ASSERT_EQ(mSource.ExtractFileInfo(info), MediaResults::Ok);
    // Only the NTSC movie has this rate, so it shows that the copy was read through its whole
    // path.
    EXPECT_EQ(info.mFrameRate.Value(), 29.97);
}

TEST_F(FfmpegFrameSourceTest, ANameThatLooksLikeAnAddressIsAFile)
{
    QTemporaryDir folder;
    // The name has to be used relative to the current folder: with a full path in front, it would
    // no longer begin like an address with "http:".
    ASSERT_TRUE(QFile::copy(Movies::Path("ntsc.avi"), folder.filePath(QStringLiteral("http:movie.avi"))));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const MediaResult opened = mSource.Open(QStringLiteral("http:movie.avi"));
    // The result is kept and the folder is restored before anything is asserted. An ASSERT in
    // between would leave the later tests in a temporary folder that is about to be deleted.
    QDir::setCurrent(before);
    ASSERT_EQ(opened, MediaResults::Ok);
    VideoFileInfo info;
    ASSERT_EQ(mSource.ExtractFileInfo(info), MediaResults::Ok);
    EXPECT_EQ(info.mFrameRate.Value(), 29.97);
}

TEST_F(FfmpegFrameSourceTest, RefusesWhatCannotBeRead)
{
    // A header above the largest frame side.
    EXPECT_EQ(mSource.Open(Movies::Path("huge.avi")), MediaResults::Fail);
    EXPECT_FALSE(mSource.IsOpen());
    // A header of no width, and no frame to learn one from.
    QFile file(Movies::Path("mjpeg.avi"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    const int format = bytes.indexOf("strf");
    const int frames = bytes.indexOf("movi");
    ASSERT_TRUE(format > 0 && frames > format);
    // The chunk starts with four bytes of code and four of length, then four for the size of the
    // bitmap header; the width follows at byte 12.
    for (int i = 0; i < 4; ++i)
        bytes[format + 12 + i] = 0;
    // Keeps the list's four-character code and cuts off all frames behind it, so that no frame can
    // supply the missing width.
    bytes.truncate(frames + 4);
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(mSource.OpenDevice(buffer), MediaResults::Fail);
    EXPECT_FALSE(mSource.IsOpen());
    // No file.
    EXPECT_TRUE(MediaResults::Failed(mSource.Open(Movies::Path("missing.avi"))));
    // IsOpen is asked after each refusal, since a failed open must not leave a half-open source
    // behind.
    EXPECT_FALSE(mSource.IsOpen());
    // Nothing open: the reads fail, the seek does nothing.
    int video = -1;
    int audio = -1;
    EXPECT_EQ(mSource.FindStreamIndexes(video, audio), MediaResults::NotInitialized);
    int canSeek = -1;
    EXPECT_EQ(mSource.CanSeek(canSeek), MediaResults::NotInitialized);
    EXPECT_EQ(canSeek, -1);
    // Unlike the reads, a seek with nothing open reports Ok.
    EXPECT_EQ(mSource.SetPosition(Second), MediaResults::Ok);
    DecodedFrame frame;
    EXPECT_EQ(mSource.ReadFrame(frame), MediaResults::NotInitialized);
    VideoFileInfo info;
    EXPECT_EQ(mSource.ExtractFileInfo(info), MediaResults::NotInitialized);
    // Open, but no output chosen yet; a stream that does not exist.
    ASSERT_EQ(mSource.Open(Movies::Path("mjpeg.avi")), MediaResults::Ok);
    // The code differs from that of a closed source, so callers can tell a missing
    // ConfigureOutputType from a missing Open.
    EXPECT_EQ(mSource.ReadFrame(frame), MediaResults::Unexpected);
    QUuid subtype;
    EXPECT_EQ(mSource.ConfigureOutputType(5, subtype), MediaResults::InvalidArg);
    EXPECT_EQ(mSource.ConfigureOutputType(-1, subtype), MediaResults::InvalidArg);
}

TEST_F(FfmpegFrameSourceTest, ReadsFromADevice)
{
    QFile file(Movies::Path("bframes.mp4"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QBuffer buffer;
    // The data goes in before open, because QBuffer ignores setData once it is open.
    buffer.setData(file.readAll());
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    ASSERT_EQ(mSource.OpenDevice(buffer), MediaResults::Ok);
    VideoFileInfo info;
    ASSERT_EQ(mSource.ExtractFileInfo(info), MediaResults::Ok);
    EXPECT_EQ(info.mFrameSize, QSize(640, 480));
    EXPECT_NEAR(info.mDurationSeconds, 3.0, 0.0015);
    QUuid subtype;
    ASSERT_EQ(mSource.ConfigureOutputType(0, subtype), MediaResults::Ok);
    // A seek needs a device that can jump about freely, as a buffer can. Frame 60 comes first
    // after it, so it landed exactly on 2 s.
    ASSERT_EQ(mSource.SetPosition(2 * Second), MediaResults::Ok);
    DecodedFrame frame;
    ASSERT_EQ(mSource.ReadFrame(frame), MediaResults::Ok);
    EXPECT_EQ(TestMovieWriter::FrameIndex(frame), 60);
    EXPECT_EQ(frame.mTimeStamp, 2 * Second);
}

// Damaged movies: each either fails to open or reads to its end or a failure, with every frame it
// gives inside its own bytes.
TEST_F(FfmpegFrameSourceTest, DamagedMoviesFailOrReadWithinTheirBytes)
{
    struct Damage
    {
        const char* mName;
        // Cut after this share of the file; 1 keeps it whole.
        double mKeep;
        // Bytes overwritten every this many, from the middle on (0: none).
        int mCorruptEvery;
    };
    const Damage damages[] = {
        { "mjpeg.avi", 0.02, 0 },
        { "mjpeg.avi", 0.5, 0 },
        { "bframes.mp4", 0.5, 0 },
        { "bframes.mp4", 0.98, 0 },
        { "odd.mkv", 0.6, 0 },
        { "bframes.mp4", 1.0, 97 },
        { "mjpeg.avi", 1.0, 131 },
        { "odd.mkv", 1.0, 211 },
        { "rotated.mp4", 0.001, 0 },
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(damage.mName))
                         .arg(damage.mKeep)
                         .arg(damage.mCorruptEvery)
                         .toStdString());
        QFile file(Movies::Path(damage.mName));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        bytes.truncate(int(bytes.size() * damage.mKeep));
        if (damage.mCorruptEvery > 0) {
            // Starts in the middle, so the front half stays as written. XOR with a value other
            // than 0 is sure to change each byte it touches.
            for (int at = bytes.size() / 2; at < bytes.size(); at += damage.mCorruptEvery)
                bytes[at] = char(bytes[at] ^ 0x5A);
        }
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        // Declared after the buffer and the bytes, so it is destroyed first and never outlives
        // what it reads from.
        FfmpegFrameSource source;
        // A refusal is a good outcome here, and so is a failed choice of output below; only what
        // is delivered gets checked.
        if (MediaResults::Failed(source.OpenDevice(buffer)))
            continue;
        int video = -1;
        int audio = -1;
        ASSERT_EQ(source.FindStreamIndexes(video, audio), MediaResults::Ok);
        QUuid subtype;
        if (video < 0 || MediaResults::Failed(source.ConfigureOutputType(video, subtype)))
            continue;
        DecodedFrame frame;
        int reads = 0;
        int failures = 0;
        // Far more reads than the 90 frames of the longest movie, so reaching 400 means that the
        // source never came to an end.
        for (; reads < 400; ++reads) {
            const MediaResult result = source.ReadFrame(frame);
            if (MediaResults::Failed(result)) {
                // After a failure no planes of the former frame may remain, or a caller could show
                // them again.
                EXPECT_EQ(frame.mPlaneCount, 0);
                // Failures are counted over the whole file, not in a row. Single bad frames are
                // read past, and a source that does nothing but fail is left after 101.
                if (++failures > 100)
                    break;
                continue;
            }
            if (frame.IsEndOfStream())
                break;
            // The size is checked before the conversion, which creates an image of that size.
            ASSERT_GT(frame.mWidth, 0);
            ASSERT_LE(frame.mWidth, FfmpegFrameSource::MaxFrameSide);
            ASSERT_TRUE(ConvertsToAnImage(frame));
        }
        // Only a loop that ran out gets to 400: the end of the stream and too many failures both
        // leave it earlier.
        EXPECT_LT(reads, 400);
    }
}

// AVI headers rewritten as broken or hostile writers leave them: the frame source refuses the file or
// gives facts a player can use (a rate above 0, a size within the limits).
TEST_F(FfmpegFrameSourceTest, CraftedHeadersAreRefusedOrMadeUsable)
{
    struct Patch
    {
        const char* mWhat;
        const char* mChunk;
        int mOffset;
        quint32 mValue;
    };
    // Offsets from the chunk's four-character code: the stream header's scale and rate, the
    // bitmap header's width and height, the main header's frame time.
    const Patch patches[] = {
        { "zero rate", "strh", 32, 0 },
        { "zero scale", "strh", 28, 0 },
        { "negative rate", "strh", 32, 0xFFFFFFF0u },
        { "zero width", "strf", 12, 0 },
        { "negative width", "strf", 12, quint32(-640) },
        { "huge height", "strf", 16, 100000 },
        { "zero frame time", "avih", 8, 0 },
    };
    QFile file(Movies::Path("mjpeg.avi"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    for (const Patch& patch : patches) {
        SCOPED_TRACE(patch.mWhat);
        // A copy for each patch; writing to it leaves the original as it was, so the patches do
        // not add up.
        QByteArray bytes = original;
        const int chunk = bytes.indexOf(patch.mChunk);
        ASSERT_GT(chunk, 0);
        for (int i = 0; i < 4; ++i)
            bytes[chunk + patch.mOffset + i] = char((patch.mValue >> (8 * i)) & 0xFF);
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        FfmpegFrameSource source;
        if (MediaResults::Failed(source.OpenDevice(buffer)))
            continue;
        VideoFileInfo info;
        // No description is allowed, but a wrong one is not: a rate made from a scale of 0 could
        // be infinite, and a player divides by the rate.
        if (!MediaResults::Failed(source.ExtractFileInfo(info))) {
            EXPECT_GT(info.mFrameRate.Value(), 0.0);
            EXPECT_TRUE(std::isfinite(info.mFrameRate.Value()));
            EXPECT_GT(info.mFrameSize.width(), 0);
            EXPECT_LE(info.mFrameSize.height(), FfmpegFrameSource::MaxFrameSide);
            EXPECT_GT(info.mDurationSeconds, 0.0);
        }
        QUuid subtype;
        if (MediaResults::Failed(source.ConfigureOutputType(0, subtype)))
            continue;
        DecodedFrame frame;
        // The condition looks at the frame itself, so the loop ends at the end of the stream;
        // failed reads are passed over, at most 200 reads in all.
        for (int read = 0; read < 200 && !frame.IsEndOfStream(); ++read) {
            if (MediaResults::Failed(source.ReadFrame(frame)) || frame.IsEndOfStream())
                continue;
            ASSERT_TRUE(ConvertsToAnImage(frame));
        }
    }
}

// A plain test without the fixture, as it reads no movie.
TEST(MoviePlayerAvailability, ProgramsThatLinkTheFrameSourceCanPlayMovies)
{
    EXPECT_TRUE(HasMediaFoundationPlayer());
}

} // namespace
