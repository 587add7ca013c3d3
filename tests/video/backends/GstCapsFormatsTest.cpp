/*
 * Checks how GStreamer caps are turned into the camera formats the program offers, and how a
 * request is turned back into caps. The caps are written as text and parsed by the fixture, so
 * neither a camera nor a pipeline is needed. ReadFormats lists sizes and rates, ChooseSubtype
 * picks the kind of data, and FindStreamCapsFormat then fixes one set of caps for it. Values
 * outside the limits and missing fields are tested together with the log lines they leave.
 */
#include "video/backends/GstCapsFormats.h"
#include "tests/support/LogCapture.h"
#include "video/services/GStreamerRuntime.h"
#include "video/services/ZVideoRecorder.h"

#include <gst/gst.h>

#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

class GstCapsFormatsTest : public ::testing::Test
{
protected:
    // GStreamer has to be started before caps are parsed; if that fails, the test's body does not
    // run.
    void SetUp() override { ASSERT_TRUE(StartGStreamer()); }

    // Caps from their text form, unreffed with the test.
    GstCaps* Caps(const QString& text)
    {
        GstCaps* caps = gst_caps_from_string(text.toLatin1().constData());
        EXPECT_NE(caps, nullptr) << text.toStdString();
        // gst_caps_from_string hands over a reference. The list owns it from here on, so tests
        // must not unref these caps themselves.
        mCaps.append(caps);
        return caps;
    }

    // Runs after each test, also when an ASSERT ended it early, and drops the one reference held
    // for each entry.
    void TearDown() override
    {
        for (GstCaps* caps : qAsConst(mCaps))
            gst_caps_unref(caps);
    }

    QList<GstCaps*> mCaps;
};

// The three lists run in parallel: entry i of each belongs to format i that ReadFormats returns.
struct FormatRow
{
    const char* mCaps;
    const char* mSubtype;
    // Each size with its lowest and highest rate and its discrete rates.
    QList<QSize> mSizes;
    QList<QPair<double, double>> mRanges;
    // Stays empty for a range such as [5/1,30/1], which has limits but no single rates to list.
    QList<QList<double>> mRates;
};

TEST_F(GstCapsFormatsTest, RangesAndDiscreteListsBecomeFormatsWithRates)
{
    // Rates come out in rising order whatever order the caps have: {30/1,15/1} is expected as 15,
    // 30. A single rate counts as its own lowest and highest.
    const FormatRow rows[] = {
        { "video/x-raw,format=YUY2,width=640,height=480,framerate={30/1,15/1}", "YUY2", { { 640, 480 } },
            { { 15, 30 } }, { { 15, 30 } } },
        { "video/x-raw,format=YUY2,width=1280,height=720,framerate=[5/1,30/1]", "YUY2", { { 1280, 720 } },
            { { 5, 30 } }, { {} } },
        // A size range is offered at the common sizes inside it.
        { "video/x-raw,format=I420,width=[320,640],height=[240,480],framerate=30/1", "I420",
            { { 320, 240 }, { 640, 360 }, { 640, 480 } }, { { 30, 30 }, { 30, 30 }, { 30, 30 } },
            { { 30 }, { 30 }, { 30 } } },
        // One size in two structures merges its rates; other subtypes and memories are left out.
        { "video/x-raw,format=YUY2,width=320,height=240,framerate=30/1;"
          "video/x-raw,format=RGB,width=800,height=600,framerate=30/1;"
          "video/x-raw(memory:DMABuf),format=YUY2,width=1920,height=1080,framerate=30/1;"
          "video/x-raw,format=YUY2,width=320,height=240,framerate=10/1",
            "YUY2", { { 320, 240 } }, { { 10, 30 } }, { { 10, 30 } } },
        { "image/jpeg,width=1280,height=720,framerate={30/1,60/1}", "MJPG", { { 1280, 720 } }, { { 30, 60 } },
            { { 30, 60 } } },
    };
    for (const FormatRow& row : rows) {
        SCOPED_TRACE(row.mCaps);
        const QList<VideoParameters> formats = GstCapsFormats::ReadFormats(
            Caps(QString::fromLatin1(row.mCaps)), QString::fromLatin1(row.mSubtype));
        // Checked fatally before the loop, which uses the same index for the formats and the
        // expected lists.
        ASSERT_EQ(formats.size(), row.mSizes.size());
        for (int i = 0; i < formats.size(); ++i) {
            EXPECT_EQ(formats[i].mFrameSize, row.mSizes[i]);
            EXPECT_DOUBLE_EQ(formats[i].mLowestFrameRate.Value(), row.mRanges[i].first);
            EXPECT_DOUBLE_EQ(formats[i].mHighestFrameRate.Value(), row.mRanges[i].second);
            EXPECT_EQ(formats[i].mFrameRates, row.mRates[i]);
        }
    }
}

TEST_F(GstCapsFormatsTest, DriverValuesOutsideTheLimitsAreDroppedOrClampedWithOneLine)
{
    // In place before ReadFormats runs, so that it sees the lines logged by it.
    LogCapture log;
    const QList<VideoParameters> formats = GstCapsFormats::ReadFormats(
        Caps(QStringLiteral("video/x-raw,format=YUY2,width=16384,height=16384,framerate=30/1;"
                            "video/x-raw,format=YUY2,width=0,height=480,framerate=30/1;"
                            "video/x-raw,format=YUY2,width=640,height=480,framerate={0/1,30/1};"
                            "video/x-raw,format=YUY2,width=320,height=240,framerate=[0/1,2147483647/1]")),
        GstCapsFormats::YUY2);
    // Of the four structures two remain: 16384x16384 is too large and a width of 0 is no size. In
    // the third only the rate of 0 is dropped, which leaves 30.
    ASSERT_EQ(formats.size(), 2);
    EXPECT_EQ(formats[0].mFrameSize, QSize(640, 480));
    EXPECT_EQ(formats[0].mFrameRates, QList<double> { 30 });
    EXPECT_EQ(formats[1].mFrameSize, QSize(320, 240));
    // A range is clamped at both ends instead of being dropped, because usable rates lie between
    // them.
    EXPECT_DOUBLE_EQ(formats[1].mLowestFrameRate.Value(), GstCapsFormats::LowestRangeRate);
    EXPECT_DOUBLE_EQ(formats[1].mHighestFrameRate.Value(), ZVideoRecorder::MaxFrameRate);
    // One line for the whole call, though several values were changed, so a strange driver cannot
    // fill the log.
    EXPECT_EQ(log.Count(QStringLiteral("GstCapsFormats:")), 1);
}

TEST_F(GstCapsFormatsTest, AtMostSixtyFourFormatsAreKept)
{
    QStringList structures;
    // The widths 100 to 199 are all different, so no two structures merge into one format and the
    // limit is really reached.
    for (int i = 0; i < 100; ++i)
        structures.append(
            QStringLiteral("video/x-raw,format=I420,width=%1,height=480,framerate=30/1").arg(100 + i));
    LogCapture log;
    const QList<VideoParameters> formats
        = GstCapsFormats::ReadFormats(Caps(structures.join(QLatin1Char(';'))), GstCapsFormats::I420);
    ASSERT_EQ(formats.size(), GstCapsFormats::MaxFormats);
    // The first formats are kept in the order of the caps: with 64 of them the last width is 100 +
    // 64 - 1 = 163.
    EXPECT_EQ(formats.last().mFrameSize, QSize(100 + GstCapsFormats::MaxFormats - 1, 480));
    EXPECT_EQ(log.Count(QStringLiteral("GstCapsFormats:")), 1);
}

TEST_F(GstCapsFormatsTest, SubtypesAreChosenByPreferenceAndJpegNeedsADecoder)
{
    // I420 goes before YUY2, YUY2 before RGB, and JPEG comes last. The order within the caps does
    // not matter: RGB is named first in the first row and is still not chosen. The request comes
    // before the preference, as the 720p row shows.
    const struct
    {
        const char* mCaps;
        QSize mSize;
        double mRate;
        const char* mChosen;
    } rows[] = {
        { "video/x-raw,format={RGB,YUY2,I420},width=640,height=480,framerate=30/1", { 640, 480 }, 30,
            "I420" },
        { "video/x-raw,format={RGB,YUY2},width=640,height=480,framerate=30/1", { 640, 480 }, 30, "YUY2" },
        { "video/x-raw,format=RGB,width=640,height=480,framerate=30/1;image/"
          "jpeg,width=640,height=480,framerate=30/1",
            { 640, 480 }, 30, "RGB" },
        { "image/jpeg,width=640,height=480,framerate=30/1", { 640, 480 }, 30, "MJPG" },
        // 720p at 30 fps only as JPEG: the raw format would give 10 fps.
        { "video/x-raw,format=YUY2,width=1280,height=720,framerate=10/1;"
          "image/jpeg,width=1280,height=720,framerate=30/1",
            { 1280, 720 }, 30, "MJPG" },
        // Nothing offers the request: the first preferred subtype offered.
        { "video/x-raw,format=YUY2,width=320,height=240,framerate=15/1;image/"
          "jpeg,width=640,height=480,framerate=30/1",
            { 1280, 720 }, 30, "YUY2" },
        { "video/x-raw,format=NV12,width=640,height=480,framerate=30/1", { 640, 480 }, 30, "" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mCaps);
        const QString chosen
            = GstCapsFormats::ChooseSubtype(Caps(QString::fromLatin1(row.mCaps)), row.mSize, row.mRate);
        EXPECT_EQ(chosen, QString::fromLatin1(row.mChosen));
        // Ties the two functions together: of all the subtypes chosen here, only JPEG may ask for
        // a decoder.
        EXPECT_EQ(GstCapsFormats::NeedsDecoder(chosen), chosen == GstCapsFormats::MJPEG);
    }
}

TEST_F(GstCapsFormatsTest, FindingACapsFormatFixesTheNearestOfferedValues)
{
    // One size with single rates and one with a range, so both ways of finding the nearest rate
    // are used.
    GstCaps* offered
        = Caps(QStringLiteral("video/x-raw,format=YUY2,width=640,height=480,framerate={30000/1001,15/1};"
                              "video/x-raw,format=YUY2,width=1280,height=720,framerate=[5/1,10/1]"));
    // Caps are returned even when the request cannot be met, and the result says what was changed:
    // 30 fps at 1280x720 becomes 10, the top of the range, and 800x600 becomes 640x480, the nearer
    // of the two sizes.
    const struct
    {
        QSize mSize;
        double mRate;
        GstCapsFormats::FindResult mResult;
        QSize mFixedSize;
        double mFixedRate;
    } rows[] = {
        { { 640, 480 }, 29.97, GstCapsFormats::FindResult::Found, { 640, 480 }, 30000.0 / 1001 },
        { { 640, 480 }, 15, GstCapsFormats::FindResult::Found, { 640, 480 }, 15 },
        { { 1280, 720 }, 7.5, GstCapsFormats::FindResult::Found, { 1280, 720 }, 7.5 },
        { { 1280, 720 }, 30, GstCapsFormats::FindResult::RateOutOfRange, { 1280, 720 }, 10 },
        { { 800, 600 }, 15, GstCapsFormats::FindResult::NoSuchSize, { 640, 480 }, 15 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(
            testing::Message() << row.mSize.width() << "x" << row.mSize.height() << "@" << row.mRate);
        GstCaps* found = nullptr;
        EXPECT_EQ(
            GstCapsFormats::FindStreamCapsFormat(offered, GstCapsFormats::YUY2, row.mSize, row.mRate, &found),
            row.mResult);
        ASSERT_NE(found, nullptr);
        // Fixed caps hold a single value in each field, so the size and rate read below have only
        // one answer.
        ASSERT_TRUE(gst_caps_is_fixed(found));
        const GstStructure* fixed = gst_caps_get_structure(found, 0);
        EXPECT_EQ(GstCapsFormats::MediaTypeFrameSize(fixed), row.mFixedSize);
        // Close enough to tell the fraction from the request: 30000 / 1001 is 0.00003 above 29.97,
        // so the offered rate must be used and not the one asked for.
        EXPECT_NEAR(GstCapsFormats::MediaTypeFrameRate(fixed), row.mFixedRate, 1e-6);
        // The caps found belong to the caller and are not in the fixture's list, so each round
        // gives back its own.
        gst_caps_unref(found);
    }
    GstCaps* found = nullptr;
    // A subtype that is not offered gives no caps to fall back on, and the pointer stays null.
    // Null caps are answered in the same way.
    EXPECT_EQ(GstCapsFormats::FindStreamCapsFormat(offered, GstCapsFormats::I420, { 640, 480 }, 30, &found),
        GstCapsFormats::FindResult::NoCaps);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(GstCapsFormats::FindStreamCapsFormat(nullptr, GstCapsFormats::YUY2, { 640, 480 }, 30, &found),
        GstCapsFormats::FindResult::NoCaps);
    // Counts structures, not formats: the two rates in the first one do not add to it.
    EXPECT_EQ(GstCapsFormats::CountStreamCaps(offered), 2);
    EXPECT_EQ(GstCapsFormats::CountStreamCaps(nullptr), 0);
}

TEST_F(GstCapsFormatsTest, NamesSizesRatesAndMissingFields)
{
    // Each structure lacks something: the first has no rate, the second neither size nor rate, and
    // the third is no video at all.
    GstCaps* caps = Caps(QStringLiteral("video/x-raw,format=I420,width=320,height=240;image/jpeg;audio/x-raw;"
                                        "video/x-dv,systemstream=true"));
    EXPECT_EQ(GstCapsFormats::MediaSubtypeName(gst_caps_get_structure(caps, 0)), QStringLiteral("I420"));
    EXPECT_EQ(GstCapsFormats::MediaSubtypeName(gst_caps_get_structure(caps, 1)), QStringLiteral("MJPG"));
    EXPECT_EQ(GstCapsFormats::MediaSubtypeName(gst_caps_get_structure(caps, 2)),
        QStringLiteral("Unknown Video Format"));
    EXPECT_EQ(GstCapsFormats::MediaTypeFrameSize(gst_caps_get_structure(caps, 0)), QSize(320, 240));
    LogCapture log;
    // A missing rate is replaced by 30 and logged, while a missing size, below, gives an invalid
    // QSize, since no size could be assumed.
    EXPECT_DOUBLE_EQ(GstCapsFormats::MediaTypeFrameRate(gst_caps_get_structure(caps, 0)), 30.0);
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to get media frame rate for Media Type I420")));
    EXPECT_FALSE(GstCapsFormats::MediaTypeFrameSize(gst_caps_get_structure(caps, 1)).isValid());
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to get media size for Media Type MJPG")));

    // One muxed structure among the four is enough, here the last one with systemstream=true.
    EXPECT_TRUE(GstCapsFormats::IsMuxedStream(caps));
    EXPECT_FALSE(GstCapsFormats::IsMuxedStream(Caps(QStringLiteral("video/x-raw,format=I420;image/jpeg"))));
    EXPECT_TRUE(GstCapsFormats::IsMuxedStream(Caps(QStringLiteral("video/mpeg,systemstream=true"))));
}

TEST_F(GstCapsFormatsTest, ErrorTextsAndVolumeFactors)
{
    // The text is made of the error domain's name, the code and the message; NOT_FOUND is code 3
    // in its domain.
    GError* error = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_NOT_FOUND, "no such camera");
    EXPECT_EQ(
        GstCapsFormats::GstErrorText(error), QStringLiteral("gst-resource-error-quark 3: no such camera"));
    // The text is a string of its own by now; the error was created here and has to be freed here.
    g_error_free(error);
    EXPECT_EQ(GstCapsFormats::GstErrorText(nullptr), QStringLiteral("no error"));
    // The factor is linear, percent / 100 held between 0 and 1: 50 gives 0.5, and 150 gives no
    // more than 100 does.
    const QPair<int, double> volumes[]
        = { { -5, 0.0 }, { 0, 0.0 }, { 1, 0.01 }, { 50, 0.5 }, { 100, 1.0 }, { 150, 1.0 } };
    for (const auto& volume : volumes)
        EXPECT_DOUBLE_EQ(GstCapsFormats::VolumeFactor(volume.first), volume.second) << volume.first;
}

} // namespace
