/*
 * Drives the frame filter and the autotracking tool through overlays made by the shared fixture.
 * Settings reach a filter from its setters or from a saved element, and a pixmap passed to
 * FilterFrame or ApplyFilter shows their effect in single pixels. FilterFrame also depends on the
 * overlay's state, while ApplyFilter asks the filter alone. Redraws are counted in the fixture's
 * owner and compared with a count taken just before the step under test, so earlier steps do not
 * matter.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZFrameFilter.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/_OrvikVideoAnalysisLib/overlay/VideoOverlayFixture.h"
#include "tests/support/LogCapture.h"

#include <QImage>

namespace {
// Keeps the kinds in the order they arrive, so a test can compare the whole sequence; an empty
// list proves that nothing was raised.
class TrackingListener : public ZEventHandlerHost
{
public:
    void On(IOverlayAutotrackingTool*, ZAutoTrackingToolEventArgs& arguments) { mKinds << arguments.mKind; }
    QList<int> mKinds;
};
} // namespace

class ZTrackingToolsTest : public VideoOverlayFixture
{
};

TEST_F(ZTrackingToolsTest, TheFrameFilterGreysFramesOnlyWhileSwitchedOnAndTakingInput)
{
    ZVideoOverlay* overlay = Make(2);
    QDomDocument document;
    // An empty ToolObjects element is enough for Load to make the filter; the overlay has none
    // before that.
    document.setContent(QStringLiteral("<Display><VideoOverlay><ToolObjects/></VideoOverlay></Display>"));
    QDomElement root = document.documentElement();
    overlay->Load(root);
    ZFrameFilter* filter = overlay->GetFrameFilter();
    ASSERT_NE(filter, nullptr);
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(QColor(200, 0, 0));
    // Each call starts from a fresh copy of the red image, so one result is never filtered again
    // by the next. The image has one colour, so a single pixel stands for the frame.
    const auto filtered = [overlay, &red] {
        QPixmap frame = QPixmap::fromImage(red);
        overlay->FilterFrame(frame);
        return frame.toImage().pixelColor(3, 3);
    };
    overlay->SetOverlayState(OverlayState::UserInteraction);
    EXPECT_EQ(filtered(), QColor(200, 0, 0));
    const int redraws = mOwner.mRedraws;
    filter->SetFilterEnabled(true);
    EXPECT_EQ(mOwner.mRedraws, redraws + 1);
    // On, but with every setting at rest, the frame keeps its colours.
    EXPECT_EQ(filtered(), QColor(200, 0, 0));
    // The grey of (200, 0, 0) is 0.299 * 200 = 59.8, rounded to 60.
    filter->SetMakeGrayscale(true);
    EXPECT_EQ(mOwner.mRedraws, redraws + 2);
    EXPECT_EQ(filtered(), QColor(60, 60, 60));
    // The filter is still on here; the state alone stops FilterFrame from changing the picture.
    overlay->SetOverlayState(OverlayState::Inactive);
    EXPECT_EQ(filtered(), QColor(200, 0, 0));

    // Switching every tool's mouse input leaves the filter's own switch alone.
    overlay->SetActivateTools(false);
    EXPECT_TRUE(filter->IsFilterEnabled());

    // SetGain does not hold the value to the range reported below: 6 stays 6. Load does, and reads
    // a stored 6 as 4.
    filter->SetGain(6.0);
    EXPECT_DOUBLE_EQ(filter->GetGain(), 6.0);
    // Both start at -1, so a call that left them unwritten could not pass for a range of 0 to 4.
    double minimum = -1.0;
    double maximum = -1.0;
    filter->GetGainRange(minimum, maximum);
    EXPECT_DOUBLE_EQ(minimum, 0.0);
    EXPECT_DOUBLE_EQ(maximum, 4.0);
    filter->GetBiasRange(minimum, maximum);
    EXPECT_DOUBLE_EQ(maximum, 255.0);
}

TEST_F(ZTrackingToolsTest, TheFilterSavesEverySettingAndKeepsWhatAnEntryLacks)
{
    ZVideoOverlay* overlay = Make(2);
    // This filter stands apart from the overlay's own, which GetFrameFilter returns, so Save and
    // Load can be tested on it directly.
    ZFrameFilter filter(overlay);
    filter.SetFilterEnabled(true);
    filter.SetInvertColors(true);
    filter.SetMakeGrayscale(true);
    filter.SetGain(1.23456789);
    filter.SetBias(12.0);
    QDomDocument document;
    QDomElement entry = document.createElement(QStringLiteral("ToolObject"));
    filter.Save(entry);
    EXPECT_EQ(entry.attribute(QStringLiteral("Type")), QStringLiteral("FrameFilter"));
    // Numbers are saved with six significant digits, so a gain comes back rounded, not bit for
    // bit.
    EXPECT_EQ(entry.attribute(QStringLiteral("Gain")), QStringLiteral("1.23457"));
    ZFrameFilter loaded(overlay);
    loaded.Load(entry);
    EXPECT_TRUE(loaded.IsFilterEnabled());
    EXPECT_TRUE(loaded.IsInvertColors());
    EXPECT_TRUE(loaded.IsMakeGrayscale());
    EXPECT_DOUBLE_EQ(loaded.GetBias(), 12.0);

    entry.removeAttribute(QStringLiteral("Gain"));
    entry.setAttribute(QStringLiteral("Bias"), QStringLiteral("lots"));
    // The gain is missing and the bias is no number. Both keep what the filter had before the
    // load, 3 and the initial 0, but the unreadable one is logged.
    ZFrameFilter partial(overlay);
    partial.SetGain(3.0);
    LogCapture log;
    partial.Load(entry);
    EXPECT_DOUBLE_EQ(partial.GetGain(), 3.0);
    EXPECT_DOUBLE_EQ(partial.GetBias(), 0.0);
    EXPECT_TRUE(log.Contains(QStringLiteral("Bias")));
}

// Only the interactive state filters: entering or leaving it shows the frame again at once, while
// the filter is on.
TEST_F(ZTrackingToolsTest, EnteringOrLeavingTheFilteringStateShowsTheFrameAgain)
{
    ZVideoOverlay* overlay = Make(2);
    ASSERT_NE(overlay->CreateTool(OverlayObjectType::FrameFilter), nullptr);
    // mRedraws is the number of redraws the step adds, not a running total.
    struct Step
    {
        OverlayState::Enum mState;
        int mRedraws;
    };
    // A redraw is due when the step crosses the border of UserInteraction. Repeating that state
    // adds none, and neither do the moves from Inactive to Off and from Off to Recycled, since the
    // frame is unfiltered on both sides.
    const Step steps[] = {
        { OverlayState::UserInteraction, 1 },
        { OverlayState::UserInteraction, 0 },
        { OverlayState::Inactive, 1 },
        { OverlayState::Off, 0 },
        { OverlayState::Recycled, 0 },
        { OverlayState::UserInteraction, 1 },
        { OverlayState::Off, 1 },
    };
    // Switched on before the loop, because the switch asks for a redraw of its own that would
    // spoil the first step's count.
    overlay->GetFrameFilter()->SetFilterEnabled(true);
    for (const Step& step : steps) {
        SCOPED_TRACE(int(step.mState));
        const int before = mOwner.mRedraws;
        overlay->SetOverlayState(step.mState);
        EXPECT_EQ(mOwner.mRedraws, before + step.mRedraws);
    }
    // A filter that is off changes no picture.
    overlay->GetFrameFilter()->SetFilterEnabled(false);
    const int before = mOwner.mRedraws;
    overlay->SetOverlayState(OverlayState::UserInteraction);
    overlay->SetOverlayState(OverlayState::Inactive);
    EXPECT_EQ(mOwner.mRedraws, before);
}

TEST_F(ZTrackingToolsTest, TheFilterChangesOnlyFramesWhileOnAndRefreshesOnEverySetting)
{
    ZVideoOverlay* overlay = Make(2);
    ZFrameFilter filter(overlay);
    const int redraws = mOwner.mRedraws;
    filter.SetGain(2.0);
    filter.SetBias(10.0);
    // Setting the value a new filter already has still asks for a redraw, and so do the setters
    // while the filter is off.
    filter.SetInvertColors(false);
    EXPECT_EQ(mOwner.mRedraws, redraws + 3);
    QImage still(5, 3, QImage::Format_RGB32);
    still.fill(QColor(100, 200, 0));
    QPixmap frame = QPixmap::fromImage(still);
    // The cache key changes when a pixmap's contents do, so an equal key shows that a filter that
    // is off did not touch the frame.
    const qint64 before = frame.cacheKey();
    filter.ApplyFilter(frame);
    EXPECT_EQ(frame.cacheKey(), before);
    filter.SetFilterEnabled(true);
    filter.ApplyFilter(frame);
    // Per channel, gain then bias: 100 * 2 + 10 = 210, 200 * 2 + 10 = 410 held to 255, and 0 * 2 +
    // 10 = 10.
    EXPECT_EQ(frame.toImage().pixelColor(4, 2), QColor(210, 255, 10));
    // The order of the steps shows in the result: with gain and bias before the inversion, 147 * 2
    // + 10 would be held to 255 and inverted to 0.
    filter.SetInvertColors(true);
    filter.SetMakeGrayscale(true);
    // Starts again from the unfiltered image, since ApplyFilter changed the frame in place.
    frame = QPixmap::fromImage(still);
    filter.ApplyFilter(frame);
    // Grey 0.299 * 100 + 0.587 * 200 = 147, inverted 108, then 108 * 2 + 10.
    EXPECT_EQ(frame.toImage().pixelColor(0, 0), QColor(226, 226, 226));
}

TEST_F(ZTrackingToolsTest, AFilterMadeOnRequestIsTheOverlaysOneFilter)
{
    ZVideoOverlay* overlay = Make(2);
    ASSERT_EQ(overlay->GetFrameFilter(), nullptr);
    IOverlayMeasurementTool* made = overlay->CreateTool(OverlayObjectType::FrameFilter);
    ASSERT_NE(made, nullptr);
    // Both sides are compared as the same interface, because pointers to different bases of one
    // object need not be equal.
    EXPECT_EQ(dynamic_cast<IOverlayMeasurementTool*>(overlay->GetFrameFilter()), made);
    // A second request returns null instead of the existing filter, so callers must check the
    // result.
    EXPECT_EQ(overlay->CreateTool(OverlayObjectType::FrameFilter), nullptr);
    overlay->GetFrameFilter()->SetFilterEnabled(true);
    overlay->GetFrameFilter()->SetInvertColors(true);
    overlay->SetOverlayState(OverlayState::UserInteraction);
    QImage still(2, 2, QImage::Format_RGB32);
    still.fill(QColor(0, 100, 255));
    QPixmap frame = QPixmap::fromImage(still);
    overlay->FilterFrame(frame);
    // Each channel becomes 255 minus itself: 0 gives 255, 100 gives 155 and 255 gives 0.
    EXPECT_EQ(frame.toImage().pixelColor(1, 1), QColor(255, 155, 0));
}

TEST_F(ZTrackingToolsTest, AStoredGainOrBiasIsReadOnlyAsAFiniteNumberWithinItsRange)
{
    // A finite number outside the range is moved to the nearer end and logged, as "6" to 4. Text
    // that is no finite number leaves the 3 set before the load and is logged too; that covers a
    // decimal comma, hexadecimal and "1e999", which overflows a double. The upper end itself is
    // valid and not logged.
    const struct
    {
        const char* mAttribute;
        const char* mText;
        double mRead;
        bool mLogged;
    } cases[] = {
        { "Gain", "2.5", 2.5, false },
        { "Gain", "4", 4.0, false },
        { "Gain", "6", 4.0, true },
        { "Gain", "-1", 0.0, true },
        { "Gain", "nan", 3.0, true },
        { "Gain", "inf", 3.0, true },
        { "Gain", "-inf", 3.0, true },
        { "Gain", "1e999", 3.0, true },
        { "Gain", "", 3.0, true },
        { "Gain", "2,5", 3.0, true },
        { "Bias", "10", 10.0, false },
        { "Bias", "255.5", 255.0, true },
        { "Bias", "-20", 0.0, true },
        { "Bias", "NaN", 3.0, true },
        { "Bias", "0x10", 3.0, true },
    };
    ZVideoOverlay* overlay = Make(2);
    QDomDocument document;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mAttribute) + " " + c.mText);
        ZFrameFilter filter(overlay);
        // 3 lies inside both ranges and at neither end, so a kept value cannot be mistaken for one
        // moved to a limit.
        filter.SetGain(3.0);
        filter.SetBias(3.0);
        QDomElement entry = document.createElement(QStringLiteral("ToolObject"));
        // Saving first fills in every attribute, so the one overwritten next is the only possible
        // cause of a log line.
        filter.Save(entry);
        entry.setAttribute(QString::fromLatin1(c.mAttribute), QString::fromLatin1(c.mText));
        // Taken after the setters, which ask for redraws themselves; Load must add none, even when
        // it changes a value.
        const int redraws = mOwner.mRedraws;
        LogCapture log;
        filter.Load(entry);
        const bool gain = QByteArray(c.mAttribute) == "Gain";
        EXPECT_DOUBLE_EQ(gain ? filter.GetGain() : filter.GetBias(), c.mRead);
        EXPECT_DOUBLE_EQ(gain ? filter.GetBias() : filter.GetGain(), 3.0);
        EXPECT_EQ(log.Contains(QStringLiteral("ZFrameFilter::Load")), c.mLogged);
        EXPECT_EQ(mOwner.mRedraws, redraws);
    }
}

TEST_F(ZTrackingToolsTest, AnAutomaticTrackingRunNeedsAnActiveTrackedObject)
{
    ZVideoOverlay* overlay = Make(0);
    IOverlayAutotrackingTool* tool = overlay->GetAutotrackingTool();
    ASSERT_NE(tool, nullptr);
    TrackingListener listener;
    tool->Tracking.AddHandler(ZTwoArgDelegate(&listener, &TrackingListener::On));
    // With no active tracked object the start raises no event and leaves the tool stopped.
    overlay->StartAutotracking();
    EXPECT_EQ(listener.mKinds, QList<int>());
    EXPECT_FALSE(tool->IsRunning());
    // Stop raises its event with the kind it is given, even though no run is under way.
    tool->Stop(3);
    EXPECT_EQ(listener.mKinds, QList<int>({ 3 }));
    EXPECT_EQ(tool->GetOverlay(), overlay);
    overlay->SetActiveTrackedObject(overlay->CreateTrackedObject());
    // The tool was not told of the object; it follows the overlay's active one.
    EXPECT_EQ(tool->GetTrackedObject(), overlay->GetActiveTrackedObject());
    overlay->SetAutotrackerVisible(false);
    EXPECT_FALSE(overlay->IsAutotrackerVisible());
}
