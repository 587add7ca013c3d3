/*
 * Checks how the frame size and frame rate of a recorder follow its list of video formats. The
 * rate limits are those of the format with the current size, so changing the size can pull the
 * rate along, and ValidateFrameSettings() brings a rate back inside them. Some tests go through
 * the setters, while others write the format list and the rate directly to set up states that a
 * setter might refuse, then call ValidateFrameSettings() and look at the rate, the signals and the
 * log.
 */
#include "tests/support/LogCapture.h"
#include "tests/video/services/recorders/VideoRecorderFixture.h"

#include <QSignalSpy>

using namespace OrvikVideo;

namespace {

class ZVideoRecorderFormatsTest : public VideoRecorderFixture
{
protected:
    // The current size offered with that range, and the current rate, as a back end finds them.
    void UseRange(double minimum, double maximum, double current)
    {
        // Writing the members directly raises no signal and checks nothing, so a rate outside the
        // range or a reversed range stays in place until ValidateFrameSettings() runs.
        VideoParameters record;
        // The record must carry the current size, since the limits are looked up by it.
        record.mFrameSize = Recorder().GetFrameSize();
        record.mLowestFrameRate = ZFrameRate(minimum);
        record.mHighestFrameRate = ZFrameRate(maximum);
        // Replaces the whole list, so the current size is the only one offered afterwards.
        Recorder().mVideoFormats = { record };
        Recorder().mFrameRate = ZFrameRate(current);
    }
};

TEST_F(ZVideoRecorderFormatsTest, TheNullRecorderOffersTheTwelveDefaultFormats)
{
    OpenNullRecorder& recorder = Recorder();
    const QList<QSize> sizes = recorder.GetFrameSizes();
    // The calls of first(), at() and last() below need a filled list, so a wrong size ends the
    // test here.
    ASSERT_EQ(sizes.size(), 12);
    EXPECT_EQ(sizes.first(), QSize(320, 240));
    EXPECT_EQ(sizes.at(4), QSize(800, 600));
    EXPECT_EQ(sizes.last(), QSize(1440, 810));
    // The INI defaults: 320 x 240 at 30 frames per second, inside that format's 1 to 60.
    EXPECT_EQ(recorder.GetFrameSize(), QSize(320, 240));
    EXPECT_EQ(recorder.GetFrameRate().Value(), 30.0);
    EXPECT_EQ(recorder.GetMinFrameRate().Value(), 1.0);
    EXPECT_EQ(recorder.GetMaxFrameRate().Value(), 60.0);
}

// An added size is sorted into the list: 800 x 500 lands at index 4, just before 800 x 600, and
// 2000 x 1500 at the end. Adding 800 x 500 a second time changes nothing, so 12 formats become 14.
TEST_F(ZVideoRecorderFormatsTest, AnAddedFormatTakesTheRatesOfItsPlace)
{
    OpenNullRecorder& recorder = Recorder();
    recorder.AddVideoFormat(QSize(800, 500));
    recorder.AddVideoFormat(QSize(2000, 1500));
    recorder.AddVideoFormat(QSize(800, 500));
    const QList<QSize> sizes = recorder.GetFrameSizes();
    ASSERT_EQ(sizes.size(), 14);
    EXPECT_EQ(sizes.at(4), QSize(800, 500));
    EXPECT_EQ(sizes.at(5), QSize(800, 600));
    EXPECT_EQ(sizes.last(), QSize(2000, 1500));

    // AddVideoFormat() gets a size without rates, so the expected limits come from where the size
    // was put in the list.
    const struct
    {
        QSize size;
        double lowest, highest;
    } cases[] = { { QSize(800, 500), 1, 40 }, { QSize(2000, 1500), 1, 20 } };
    for (const auto& c : cases) {
        // The limits are those of the current size, so the size must be switched before they are
        // read.
        ASSERT_TRUE(recorder.SetFrameSize(c.size));
        EXPECT_EQ(recorder.GetMinFrameRate().Value(), c.lowest);
        EXPECT_EQ(recorder.GetMaxFrameRate().Value(), c.highest);
    }
}

TEST_F(ZVideoRecorderFormatsTest, FrameSizesOutsideTheListAreRefused)
{
    OpenNullRecorder& recorder = Recorder();
    QSignalSpy sizeChanged(&recorder, &IVideoRecorder::NotifyFrameSizeChanged);
    LogCapture log;
    EXPECT_FALSE(recorder.SetFrameSize(QSize(333, 222)));
    EXPECT_TRUE(log.Contains(QStringLiteral("Invalid Frame Size Found (333x222)")));
    // The size already set returns false as well: false means that nothing changed, not always
    // that the size is invalid.
    EXPECT_FALSE(recorder.SetFrameSize(recorder.GetFrameSize()));
    // With twelve formats the valid indexes run from 0 to 11, so 12 and -1 are the first ones
    // outside at each end.
    EXPECT_FALSE(recorder.SetFrameSizeByIndex(12));
    EXPECT_FALSE(recorder.SetFrameSizeByIndex(-1));
    // 640 x 480 is in the list, so the recording state alone causes this refusal.
    recorder.SetState(MediaRecorderState::Recording);
    EXPECT_FALSE(recorder.SetFrameSize(QSize(640, 480)));
    EXPECT_EQ(sizeChanged.count(), 0);

    recorder.SetState(MediaRecorderState::Stopped);
    EXPECT_TRUE(recorder.SetFrameSizeByIndex(7));
    EXPECT_EQ(recorder.GetFrameSize(), QSize(1024, 576));
    ASSERT_EQ(sizeChanged.count(), 1);
    // 1024 x 576 offers at most 20: the rate follows.
    EXPECT_EQ(recorder.GetFrameRate().Value(), 20.0);
}

// A rate above the range goes to the maximum, 55 to 40, and one below it to the minimum, 0.5 to 1.
// Each correction writes one matching log line and signals once.
TEST_F(ZVideoRecorderFormatsTest, ValidationPullsTheRateToTheNearerEnd)
{
    const struct
    {
        double rate;
        double expected;
        const char* line;
    } cases[] = {
        { 55, 40, "resetting to max available(40)" },
        { 0.5, 1, "resetting to minimum available(1)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        UseRange(1, 40, c.rate);
        QSignalSpy rateChanged(&Recorder(), &IVideoRecorder::NotifyFrameRateChanged);
        LogCapture log;
        Recorder().ValidateFrameSettings();
        EXPECT_EQ(Recorder().GetFrameRate().Value(), c.expected);
        EXPECT_EQ(log.Count(QString::fromLatin1(c.line)), 1);
        EXPECT_EQ(rateChanged.count(), 1);
    }
}

TEST_F(ZVideoRecorderFormatsTest, ValidationWithoutAUsableRangeKeepsTheRate)
{
    OpenNullRecorder& recorder = Recorder();
    // No formats at all (a disconnected recorder's list is empty).
    recorder.Disconnect();
    EXPECT_TRUE(recorder.GetFrameSizes().isEmpty());
    recorder.mFrameRate = ZFrameRate(55.0);
    QSignalSpy rateChanged(&recorder, &IVideoRecorder::NotifyFrameRateChanged);
    {
        // The inner scope ends this capture before the second one starts, so each counts only its
        // own warning.
        LogCapture log;
        recorder.ValidateFrameSettings();
        EXPECT_EQ(recorder.GetFrameRate().Value(), 55.0);
        EXPECT_EQ(log.Lines().size(), 1);
    }
    // A range the device reported upside down.
    UseRange(40, 1, 55);
    LogCapture log;
    recorder.ValidateFrameSettings();
    EXPECT_EQ(recorder.GetFrameRate().Value(), 55.0);
    EXPECT_EQ(log.Lines().size(), 1);
    // The spy has watched both validations, the one with an empty list and the one with the
    // reversed range.
    EXPECT_EQ(rateChanged.count(), 0);
}

// The current rate comes first, then the minimum, the multiples of five and the maximum. For 1 to
// 30 at 12 that is 12, 1, 5, 10 and so on, with 30 listed once although it is both a multiple and
// the maximum.
TEST_F(ZVideoRecorderFormatsTest, TheOfferedRatesAreTheRangeInStepsOfFive)
{
    UseRange(1, 30, 12);
    Recorder().ValidateFrameSettings();
    QList<double> rates;
    for (const ZFrameRate& rate : Recorder().GetFrameRates())
        rates.append(rate.Value());
    EXPECT_EQ(rates, QList<double>({ 12, 1, 5, 10, 15, 20, 25, 30 }));

    // 29.97 is no multiple of five, so the maximum closes the list after 25.
    UseRange(1, 29.97, 23.98);
    Recorder().ValidateFrameSettings();
    LogCapture log;
    rates.clear();
    for (const ZFrameRate& rate : Recorder().GetFrameRates())
        rates.append(rate.Value());
    EXPECT_EQ(rates, QList<double>({ 23.98, 1, 5, 10, 15, 20, 25, 29.97 }));
    EXPECT_TRUE(log.Contains(QStringLiteral("FR: 29.9700")));

    // A device's own list is given as it is; an index outside it changes nothing.
    VideoParameters listed;
    listed.mFrameSize = Recorder().GetFrameSize();
    listed.mLowestFrameRate = ZFrameRate(7.5);
    listed.mHighestFrameRate = ZFrameRate(15.0);
    // With its own rates the format offers exactly these two. The current 15 is not put in front
    // of them, and no steps of five are filled in.
    listed.mFrameRates = { 7.5, 15.0 };
    Recorder().mVideoFormats = { listed };
    Recorder().mFrameRate = ZFrameRate(15.0);
    Recorder().ValidateFrameSettings();
    ASSERT_EQ(Recorder().GetFrameRates().size(), 2);
    Recorder().SetFrameRateByIndex(0);
    EXPECT_EQ(Recorder().GetFrameRate().Value(), 7.5);
    // Index 2 is one past the end of the two rates, so 7.5 stays.
    Recorder().SetFrameRateByIndex(2);
    EXPECT_EQ(Recorder().GetFrameRate().Value(), 7.5);
}

TEST_F(ZVideoRecorderFormatsTest, FrameParametersOfTheNullRecorder)
{
    OpenNullRecorder& recorder = Recorder();
    QSignalSpy sizeChanged(&recorder, &IVideoRecorder::NotifyFrameSizeChanged);
    QSignalSpy rateChanged(&recorder, &IVideoRecorder::NotifyFrameRateChanged);
    // Parameters already in force count as success here and signal nothing, whereas SetFrameSize()
    // returns false for the current size.
    EXPECT_TRUE(recorder.SetFrameParameters(recorder.GetFrameSize(), recorder.GetFrameRate()));
    EXPECT_EQ(sizeChanged.count() + rateChanged.count(), 0);
    EXPECT_TRUE(recorder.SetFrameParameters(QSize(640, 480), ZFrameRate(25.0)));
    EXPECT_EQ(recorder.GetFrameSize(), QSize(640, 480));
    EXPECT_EQ(recorder.GetFrameRate().Value(), 25.0);
    recorder.SetState(MediaRecorderState::Recording);
    // The size is one the recorder offers, so it is the recording that blocks the change.
    EXPECT_FALSE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(25.0)));
}

} // namespace
