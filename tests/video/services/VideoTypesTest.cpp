#include "framework/avdevices/AVDefaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/video/ScriptedSoundSystem.h"
#include "video/services/VideoFormat.h"
#include "video/services/VideoHelpers.h"
#include "video/services/VideoInfo.h"
#include "video/services/VideoNameTables.h"
#include "video/services/ZSnapshot.h"

#include <QDir>
#include <QDomDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace OrvikVideo;

TEST(VideoTypesTest, NameTablesGiveTheirTextsAndTheFallbackOfEach)
{
    AVDefaults::Instance()->FillTexts([](int id) { return QStringLiteral("t%1").arg(id); });
    const struct
    {
        QString (*table)(int);
        const char* texts;
    } tables[] = {
        { DeviceKindName, "|Video|Audio|VCompression|ACompression|AudioOutput||" },
        { DeviceStatusName,
            "|Connected|Removed|Unconnected|UnconnectedRemoved|Ignored:|Null Device|Busy|External|" },
        { RecorderStateName, "Error|Disconnected|Preview|Recording|Paused|Stopped|Error|Error|Error|Error" },
        { RecorderModeName, "Error|Not Initialized|Preview|Capture|Error" },
        { BackendName, "|DirectShow|Media Foundation|t12722|QT Multimedia|Null Backend|GStreamer|t10376|" },
    };
    for (const auto& table : tables) {
        const QStringList expected = QString::fromLatin1(table.texts).split(QLatin1Char('|'));
        QStringList texts;
        for (int value = -1; value < expected.size() - 1; ++value)
            texts << table.table(value);
        EXPECT_EQ(texts.join(QLatin1Char('|')), expected.join(QLatin1Char('|')));
    }
    EXPECT_EQ(RecorderStateName(9), QStringLiteral("Error"));
}

TEST(VideoTypesTest, QtPixelFormatsMapToTheFrameFormatCodes)
{
    const struct
    {
        QVideoFrame::PixelFormat format;
        int code;
    } cases[] = { { QVideoFrame::Format_ARGB32, 0 }, { QVideoFrame::Format_RGB32, 1 },
        { QVideoFrame::Format_RGB24, 2 }, { QVideoFrame::Format_YUV420P, 3 }, { QVideoFrame::Format_YUYV, 4 },
        { QVideoFrame::Format_YV12, 5 }, { QVideoFrame::Format_NV12, 6 }, { QVideoFrame::Format_UYVY, -1 },
        { QVideoFrame::Format_Invalid, -1 }, { QVideoFrame::Format_ARGB32_Premultiplied, -1 } };
    for (const auto& test : cases)
        EXPECT_EQ(FrameFormatCode(test.format), test.code) << int(test.format);
}

TEST(VideoTypesTest, TimesAndIdentifiersConvertAsTheyAreShown)
{
    const qint64 oneHourTwoMinutesThreeSecondsFourMs = ((1 * 60 + 2) * 60 + 3) * 1000 + 4;
    EXPECT_EQ(FormatMilliseconds(oneHourTwoMinutesThreeSecondsFourMs), QStringLiteral("01:02:03:004"));
    EXPECT_EQ(FormatMilliseconds(0), QStringLiteral("00:00:00:000"));
    EXPECT_EQ(FormatMilliseconds(24 * 3600 * 1000 + 5), QStringLiteral("00:00:00:005"));

    const struct
    {
        double seconds;
        qint64 milliseconds;
    } times[] = { { 1.2345, 1235 }, { 0.0004, 0 }, { 0.0005, 1 }, { -0.0015, -1 }, { 2.0, 2000 },
        { std::numeric_limits<double>::quiet_NaN(), 0 }, { 1e300, std::numeric_limits<qint64>::max() } };
    for (const auto& time : times)
        EXPECT_EQ(SecondsToMilliseconds(time.seconds), time.milliseconds) << time.seconds;
    EXPECT_DOUBLE_EQ(MillisecondsToSeconds(1500), 1.5);

    const QUuid guid(0x1A, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xA, 0xB);
    EXPECT_EQ(GuidText(guid), QStringLiteral("{0000001a-0002-0003-0405-060708090a0b}"));
    EXPECT_EQ(GuidFromText(GuidText(guid)), guid);
    EXPECT_TRUE(GuidFromText(QStringLiteral("not a guid")).isNull());
}

TEST(VideoTypesTest, OnlyQuarterTurnsRotateAboutTheFramesCentre)
{
    for (int degrees : { 0, 90, 180, 270, 360, -90 })
        EXPECT_EQ(IsQuarterTurn(degrees), degrees == 90 || degrees == 270) << degrees;
    QTransform matrix(2, 0, 0, 2, 5, 5);
    BuildRotationMatrix(180, QSize(40, 20), matrix);
    EXPECT_TRUE(matrix.isIdentity());
    BuildRotationMatrix(90, QSize(40, 20), matrix);
    // The origin turns about nothing and lands on the centre; (10, 0) turns to straight below it.
    EXPECT_EQ(matrix.map(QPointF(0, 0)), QPointF(20, 10));
    const QPointF turned = matrix.map(QPointF(10, 0));
    EXPECT_NEAR(turned.x(), 20.0, 1e-9);
    EXPECT_NEAR(turned.y(), 20.0, 1e-9);
}

TEST(VideoTypesTest, CaptureFileKindsComeFromTheVideoDefaults)
{
    AVDefaults* defaults = AVDefaults::Instance();
    defaults->FillTexts([](int id) { return QStringLiteral(".e%1").arg(id); });
    EXPECT_EQ(CaptureFileKind(QStringLiteral(".e10384")), 1);
    EXPECT_EQ(CaptureFileKind(QStringLiteral(".e10385")), 5);
    EXPECT_EQ(CaptureFileKind(QStringLiteral(".e12964")), 9);
    LogCapture log;
    EXPECT_EQ(CaptureFileKind(QStringLiteral(".unknown")), 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("Unknown capture file extension!")));
}

TEST(VideoTypesTest, FindsASoundInputByItsName)
{
    ScriptedSoundSystem::SetInputs({ ScriptedSoundSystem::Microphone(QStringLiteral("Desk")),
        ScriptedSoundSystem::Microphone(QStringLiteral("Lab")) });
    EXPECT_EQ(
        FindAudioDeviceInfo(QStringLiteral("Lab"), QAudio::AudioInput).deviceName(), QStringLiteral("Lab"));
    EXPECT_TRUE(FindAudioDeviceInfo(QStringLiteral("Lab"), QAudio::AudioOutput).isNull());
    EXPECT_TRUE(FindAudioDeviceInfo(QStringLiteral("Attic"), QAudio::AudioInput).isNull());
    ScriptedSoundSystem::SetInputs({});
}

TEST(VideoTypesTest, StagedVideosLiveInTheVideosFolder)
{
    const QDir staging = TemporaryStaging();
    EXPECT_EQ(StagingVideosPath(), QDir::cleanPath(staging.absoluteFilePath(QStringLiteral("videos"))));
}

TEST(VideoInfoTest, SavesItsItemsAndReadsThemBack)
{
    VideoInfo info;
    info.mFrameSize = QSize(640, 360);
    info.mPixelAspect = 1.0;
    info.mNumberOfFrames = 150;
    info.mDuration = 5.0;
    info.mStartFrameTime = -0.25;
    info.mStopFrameTime = 4.75;
    info.mFramesPerSecond = 29.97;
    info.mTimeOffset = 0.5;
    info.mRunNumber = 3;
    QDomDocument document;
    QDomElement owner = document.createElement(QStringLiteral("Player"));
    document.appendChild(owner);
    info.Save(owner);

    const QDomElement saved = owner.firstChildElement(QStringLiteral("VideoInfo"));
    ASSERT_FALSE(saved.isNull());
    // Qt keeps no order among attributes: the names are compared as a set.
    QStringList names;
    for (int i = 0; i < saved.attributes().count(); ++i)
        names << saved.attributes().item(i).nodeName();
    names.sort();
    EXPECT_EQ(names.join(QLatin1Char(',')),
        QStringLiteral("Duration,FramesPerSecond,NumberOfFrames,PixelAspectRatioX2Y,RunNumber,StartFrameTime,"
                       "StopFrameTime,TimeOffset"));
    const QDomElement size = saved.firstChildElement(QStringLiteral("FrameSize"));
    EXPECT_EQ(size.attribute(QStringLiteral("Width")), QStringLiteral("640"));
    EXPECT_EQ(size.attribute(QStringLiteral("Height")), QStringLiteral("360"));
    EXPECT_EQ(saved.childNodes().count(), 1);

    VideoInfo loaded;
    loaded.Load(owner);
    EXPECT_EQ(loaded.mFrameSize, info.mFrameSize);
    EXPECT_EQ(loaded.mNumberOfFrames, 150u);
    EXPECT_DOUBLE_EQ(loaded.mDuration, 5.0);
    EXPECT_DOUBLE_EQ(loaded.mStartFrameTime, -0.25);
    EXPECT_DOUBLE_EQ(loaded.mStopFrameTime, 4.75);
    EXPECT_DOUBLE_EQ(loaded.mFramesPerSecond, 29.97);
    EXPECT_DOUBLE_EQ(loaded.mTimeOffset, 0.5);
    EXPECT_DOUBLE_EQ(loaded.mPixelAspect, 1.0);
    EXPECT_EQ(loaded.mRunNumber, 3);
}

// What a damaged file holds leaves the field, or is held to the bounds.
TEST(VideoInfoTest, LoadKeepsFieldsForMissingOrUnusableItems)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<Player><VideoInfo Duration=\"nan\" FramesPerSecond=\"inf\" "
                                       "NumberOfFrames=\"4294967295\" StartFrameTime=\"x\" RunNumber=\"7\">"
                                       "<FrameSize Width=\"99999\" Height=\"-4\"/></VideoInfo></Player>"));
    QDomElement owner = document.documentElement();
    VideoInfo info;
    info.mDuration = 2.0;
    info.mFramesPerSecond = 25.0;
    info.mStartFrameTime = 1.5;
    info.mStopFrameTime = 9.0;
    info.mTimeOffset = 0.25;
    LogCapture log;
    info.Load(owner);
    EXPECT_DOUBLE_EQ(info.mDuration, 2.0);
    EXPECT_DOUBLE_EQ(info.mFramesPerSecond, 25.0);
    EXPECT_DOUBLE_EQ(info.mStartFrameTime, 1.5);
    EXPECT_DOUBLE_EQ(info.mStopFrameTime, 9.0);
    EXPECT_DOUBLE_EQ(info.mTimeOffset, 0.25);
    EXPECT_EQ(info.mNumberOfFrames, VideoInfo::MaxFrameCount);
    EXPECT_EQ(info.mFrameSize, QSize(VideoInfo::MaxFrameDimension, 0));
    EXPECT_EQ(info.mRunNumber, 7);
    EXPECT_GE(log.Count(QStringLiteral("VideoInfo::Load")), 3);

    // No element at all changes nothing.
    QDomElement empty = document.createElement(QStringLiteral("Other"));
    info.Load(empty);
    EXPECT_EQ(info.mRunNumber, 7);
}

TEST(VideoTypesTest, ASnapshotIsAOneFrameMovieOfItsImage)
{
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::red);
    ZSnapshot snapshot(image);
    IVideoOverlayOwner& owner = snapshot;
    EXPECT_EQ(owner.GetRunNumber(), -1);
    const VideoInfo info = owner.GetVideoInfo();
    EXPECT_EQ(info.mFrameSize, QSize(32, 24));
    EXPECT_EQ(info.mNumberOfFrames, 1u);
    EXPECT_DOUBLE_EQ(info.mDuration, 1.0);
    EXPECT_DOUBLE_EQ(info.mFramesPerSecond, 1.0);
    EXPECT_DOUBLE_EQ(info.mStartFrameTime, 0.0);
    EXPECT_EQ(info.mRunNumber, -1);
    EXPECT_EQ(info.mVideoSensor, nullptr);
    const OverlayFrame frame = owner.GetCurrentFrame();
    EXPECT_DOUBLE_EQ(frame.mTime, 0.0);
    EXPECT_EQ(frame.mReserved, 0u);
    EXPECT_EQ(frame.mPixmap.size(), QSize(32, 24));
    EXPECT_DOUBLE_EQ(owner.ConvertTime(2.5, info, info), 2.5);
    EXPECT_DOUBLE_EQ(owner.AdvanceByFrames(2.5, 3), 0.0);
    EXPECT_TRUE(owner.GetPlaybackSource().isEmpty());
    QImage copy = owner.GetFrameImage(0.0);
    copy.setPixel(0, 0, 0xFF0000FFu);
    EXPECT_EQ(snapshot.pixel(0, 0), QColor(Qt::red).rgb());
    EXPECT_TRUE(ZSnapshot().isNull());
}
