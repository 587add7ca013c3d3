/*
 * Checks how a ZFrameAdapter shows a window of upstream rows around a frame time. The spans and
 * the frame time pick the row range, rows are then numbered from its start, and upstream changes
 * are clipped to it and renumbered before they are raised. Setting a frame time starts a frame,
 * which stays pending until a change reaches the end of the window. FrameLog turns these events
 * into short lines, so a test can compare a whole sequence at once.
 */
#include "tests/support/QtPrinters.h"
#include "tests/support/analysis/ScriptedUpstreamAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZFrameAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <limits>

namespace {
// Writes each change, start and completion a frame adapter raises.
class FrameLog : public ZEventHandlerHost
{
public:
    // Events raised before the log is built are not in it, so its place before or after
    // SetFrameTime decides whether "started" appears.
    explicit FrameLog(ZDataAdapter& adapter)
    {
        adapter.DataChanged.AddHandler(ZTwoArgDelegate(this, &FrameLog::OnChanged));
        adapter.FrameStarted.AddHandler(ZOneArgDelegate(this, &FrameLog::OnStarted));
        adapter.FrameCompleted.AddHandler(ZOneArgDelegate(this, &FrameLog::OnCompleted));
    }
    // Empties the log as it hands it over, so the next call sees just the newer lines.
    QStringList Take()
    {
        QStringList lines = mLines;
        mLines.clear();
        return lines;
    }
    QStringList mLines;

private:
    void OnChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
    {
        mLines << QStringLiteral("%1-%2").arg(args.mFirstIndex).arg(args.mLastIndex);
    }
    void OnStarted(ZData::IDataRead&) { mLines << QStringLiteral("started"); }
    void OnCompleted(ZData::IDataRead&) { mLines << QStringLiteral("ready"); }
};
} // namespace

TEST(FrameAdapterTest, TheWindowHoldsTheRowsAroundTheFrameTime)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* mName;
        uint32_t mRows;
        double mFrameTime;
        double mBefore;
        double mAfter;
        bool mIncreasing;
        int32_t mFirst;
        int32_t mLast;
        uint32_t mCount;
    };
    // Row i lies at time 0.1 * i, so a frame at 5.0 with spans of 0.5 covers 4.5 to 5.5: rows 45
    // to 55, both ends included. Spans of 0.45 cover 4.55 to 5.45 and leave rows 46 to 54. Spans
    // of -1 cross the ends over to 6.0 and 4.0, hence 60 and 40 with a count of 0. Unusable times
    // or spans give -1 and -1, unlike the 0 and -1 of an empty upstream.
    const Case cases[] = {
        { "around 5.0", 100, 5.0, 0.5, 0.5, true, 45, 55, 11 },
        { "ends between samples", 100, 5.0, 0.45, 0.45, true, 46, 54, 9 },
        { "upstream of 50 rows", 50, 5.0, 0.5, 0.5, true, 45, 49, 5 },
        { "before the first sample", 100, -5.0, 0.5, 0.5, true, 0, -1, 0 },
        { "empty upstream", 0, 5.0, 0.5, 0.5, true, 0, -1, 0 },
        { "times that do not increase", 100, 5.0, 0.5, 0.5, false, -1, -1, 0 },
        { "span of no number", 100, 5.0, nan, 0.5, true, -1, -1, 0 },
        { "infinite span", 100, 5.0, 0.5, inf, true, -1, -1, 0 },
        { "negative spans", 100, 5.0, -1.0, -1.0, true, 60, 40, 0 },
        { "huge spans", 100, 5.0, 1e300, 1e300, true, 0, 99, 100 },
    };
    for (const Case& c : cases) {
        ScriptedUpstreamAdapter upstream;
        upstream.Fill(c.mRows, 1.0, 0.1);
        // Row 2 falls back to 0.0 after row 1 at 0.1, which is enough to break the increasing
        // order.
        if (!c.mIncreasing && c.mRows > 2)
            upstream.mTimes[2] = ZDataValue::MakeSet(0.0);
        ZFrameAdapter frame(false, false);
        frame.SetUpstream(&upstream);
        frame.SetSpans(c.mBefore, c.mAfter);
        frame.SetFrameTime(c.mFrameTime);
        int32_t first = 0;
        int32_t last = 0;
        frame.GetRowRange(first, last);
        EXPECT_EQ(first, c.mFirst) << c.mName;
        EXPECT_EQ(last, c.mLast) << c.mName;
        EXPECT_EQ(frame.GetCount(), c.mCount) << c.mName;
        ZDataValue value;
        const uint32_t expected = c.mCount > 0 ? ZData::NoError : ZData::InvalidIndex;
        EXPECT_EQ(frame.GetValue(0, value), expected) << c.mName;
        uint32_t count = 5;
        QVector<ZDataValue> values;
        EXPECT_EQ(frame.GetValues(0, count, values), expected) << c.mName;
        EXPECT_EQ(frame.GetLastValue(value), expected) << c.mName;
        frame.SetUpstream(nullptr);
    }
}

TEST(FrameAdapterTest, ValuesRelativeToTheFrameTimeAndKeysOutsideTheWindow)
{
    ScriptedUpstreamAdapter upstream;
    // Values equal their times here. Row 0 of the window is upstream row 45, so its relative value
    // is 4.5 - 5.0 = -0.5.
    upstream.Fill(100, 0.1, 0.1);
    ZFrameAdapter frame(true, false);
    frame.SetUpstream(&upstream);
    ZDataValue value;
    EXPECT_EQ(frame.GetValue(0, value), uint32_t(ZData::InvalidIndex));
    frame.SetSpans(0.5, 0.5);
    frame.SetFrameTime(5.0);
    ASSERT_EQ(frame.GetValue(0, value), uint32_t(ZData::NoError));
    EXPECT_NEAR(value.GetValue(), -0.5, 1e-9);
    uint32_t row = 0;
    // Time 4.4 exists upstream but lies before the window. Time 5.1 is upstream row 51, returned
    // as row 51 - 45 = 6.
    EXPECT_EQ(frame.GetValueAt(ZDataValue::MakeSet(4.4), row, value), uint32_t(ZData::InvalidValue));
    ASSERT_EQ(frame.GetValueAt(ZDataValue::MakeSet(5.1), row, value), uint32_t(ZData::NoError));
    EXPECT_EQ(row, 6u);
    EXPECT_NEAR(value.GetValue(), 0.1, 1e-9);
    ZTextValue text;
    EXPECT_EQ(frame.GetDisplayValue(0, text), uint32_t(ZData::InvalidOperation));
    frame.SetUpstream(nullptr);
}

TEST(FrameAdapterTest, ChangesInTheWindowAreReportedUntilItsEndArrives)
{
    ScriptedUpstreamAdapter upstream;
    upstream.Fill(100, 1.0, 0.1);
    ZFrameAdapter frame(false, false);
    frame.SetUpstream(&upstream);
    frame.SetSpans(0.5, 0.5);
    FrameLog log(frame);
    frame.SetFrameTime(5.0);
    // Of this change rows 45 to 47 are in the window and come out as 0-2. Row 55 is still to come,
    // so the frame stays pending until the next change, cut to rows 50 to 55, covers it.
    upstream.Change(40, 47);
    EXPECT_TRUE(frame.IsPending());
    upstream.Change(50, 60);
    EXPECT_FALSE(frame.IsPending());
    EXPECT_EQ(log.Take(), (QStringList { "started", "0-2", "5-10", "ready" }));

    // The same time starts a new frame. Rows 70 to 80 are past the window, so they complete the
    // frame without a row to report, and the change after them comes too late to be logged.
    frame.SetFrameTime(5.0);
    upstream.Change(70, 80);
    upstream.Change(50, 60);
    EXPECT_EQ(log.Take(), (QStringList { "started", "ready" }));
    frame.SetUpstream(nullptr);
}

TEST(FrameAdapterTest, AFrameStartedAheadOfItsDataWaitsForItsEndTime)
{
    ScriptedUpstreamAdapter upstream;
    upstream.Fill(51, 1.0, 0.1);
    ZFrameAdapter frame(false, false);
    frame.SetUpstream(&upstream);
    frame.SetSpans(0.5, 0.5);
    FrameLog log(frame);
    frame.SetFrameTime(5.0);
    upstream.Change(50, 50);
    // These rows end at 5.3 and 5.4, short of the window's end at 5.5, so the last row present
    // must not be taken for the end of the frame.
    for (int32_t last : { 53, 54 }) {
        upstream.Fill(uint32_t(last + 1), 1.0, 0.1);
        upstream.Change(last - 2, last);
        EXPECT_TRUE(frame.IsPending()) << last;
    }
    upstream.Fill(60, 1.0, 0.1);
    upstream.Change(55, 59);
    EXPECT_FALSE(frame.IsPending());
    int32_t first = 0;
    int32_t last = 0;
    frame.GetRowRange(first, last);
    EXPECT_EQ(last, 55);
    EXPECT_EQ(log.Take(), (QStringList { "started", "5-5", "6-8", "7-9", "10-10", "ready" }));
    frame.SetUpstream(nullptr);
}

TEST(FrameAdapterTest, ItsEndIsAnnounced)
{
    int destroyed = 0;
    // Declared outside the inner block so that it outlives the frame, which raises the event as it
    // is destroyed.
    class Listener : public ZEventHandlerHost
    {
    public:
        explicit Listener(int& count)
            : mCount(count)
        {
        }
        void OnDestroyed(ZFrameAdapter&) { ++mCount; }
        int& mCount;
    } listener(destroyed);
    {
        ZFrameAdapter frame(false, true);
        frame.FrameAdapterDestroyed.AddHandler(ZOneArgDelegate(&listener, &Listener::OnDestroyed));
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(FrameAdapterTest, AChainRaisesEachUpstreamChangeOnceWithItsRowsMapped)
{
    ScriptedUpstreamAdapter upstream;
    upstream.Fill(100, 1.0, 0.1);
    ZDataInput input(nullptr);
    input.AddUpstreamAdapter(&upstream);
    auto* frame = new ZFrameAdapter(false, false);
    input.AddUpstreamAdapter(new ZAdapterOffset(ZDataAdapter::TypeOffset, 10.0));
    input.AddUpstreamAdapter(new ZUnitConverterAdapter);
    input.AddUpstreamAdapter(frame);
    // Although added last, the frame adapter sits directly on the source, beneath the offset and
    // the unit converter.
    ASSERT_EQ(frame->GetUpstream(), &upstream);
    frame->SetSpans(0.5, 0.5);
    frame->SetFrameTime(5.0);
    // Built after SetFrameTime, so "started" is absent. Listening at the input shows that a change
    // passing through the chain is raised once.
    FrameLog log(input);
    upstream.Change(40, 47);
    upstream.Change(50, 60);
    EXPECT_EQ(log.Take(), (QStringList { "0-2", "5-10", "ready" }));
    EXPECT_EQ(input.GetCount(), 11u);
    ZDataValue value;
    // Row 0 is upstream row 45 with the value 45, and the offset adds 10.
    ASSERT_EQ(input.GetValue(0, value), uint32_t(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 55.0);
    int32_t first = 0;
    int32_t count = 0;
    ZDataAdapter* source = nullptr;
    input.GetFrameRange(first, count, source);
    EXPECT_EQ(first, 45);
    EXPECT_EQ(count, 11);
    EXPECT_EQ(source, frame);
}
