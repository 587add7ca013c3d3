#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZFrameFilter.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/_OrvikVideoAnalysisLib/overlay/VideoOverlayFixture.h"
#include "tests/support/LogCapture.h"

#include <QImage>

namespace {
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
    document.setContent(QStringLiteral("<Display><VideoOverlay><ToolObjects/></VideoOverlay></Display>"));
    QDomElement root = document.documentElement();
    overlay->Load(root);
    ZFrameFilter* filter = overlay->GetFrameFilter();
    ASSERT_NE(filter, nullptr);
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(QColor(200, 0, 0));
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
    const QColor grey = filtered();
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    EXPECT_NE(grey.red(), 200);
    overlay->SetOverlayState(OverlayState::Inactive);
    EXPECT_EQ(filtered(), QColor(200, 0, 0));

    // Switching every tool's mouse input leaves the filter's own switch alone.
    overlay->SetActivateTools(false);
    EXPECT_TRUE(filter->IsFilterEnabled());

    filter->SetGain(6.0);
    EXPECT_DOUBLE_EQ(filter->GetGain(), 6.0);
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
    EXPECT_EQ(entry.attribute(QStringLiteral("Gain")), QStringLiteral("1.23457"));
    ZFrameFilter loaded(overlay);
    loaded.Load(entry);
    EXPECT_TRUE(loaded.IsFilterEnabled());
    EXPECT_TRUE(loaded.IsInvertColors());
    EXPECT_TRUE(loaded.IsMakeGrayscale());
    EXPECT_DOUBLE_EQ(loaded.GetBias(), 12.0);

    entry.removeAttribute(QStringLiteral("Gain"));
    entry.setAttribute(QStringLiteral("Bias"), QStringLiteral("lots"));
    ZFrameFilter partial(overlay);
    partial.SetGain(3.0);
    LogCapture log;
    partial.Load(entry);
    EXPECT_DOUBLE_EQ(partial.GetGain(), 3.0);
    EXPECT_DOUBLE_EQ(partial.GetBias(), 0.0);
    EXPECT_TRUE(log.Contains(QStringLiteral("Bias")));
}

TEST_F(ZTrackingToolsTest, AnAutomaticTrackingRunEndsAsSoonAsItStarts)
{
    ZVideoOverlay* overlay = Make(0);
    IOverlayAutotrackingTool* tool = overlay->GetAutotrackingTool();
    ASSERT_NE(tool, nullptr);
    TrackingListener listener;
    tool->Tracking.AddHandler(ZTwoArgDelegate(&listener, &TrackingListener::On));
    LogCapture log;
    overlay->StartAutotracking();
    EXPECT_EQ(listener.mKinds, QList<int>({ 0, 2 }));
    EXPECT_TRUE(log.Contains(QStringLiteral("ZAutoTrackingTool::Start")));
    EXPECT_FALSE(tool->IsRunning());
    tool->Stop(3);
    EXPECT_EQ(listener.mKinds, QList<int>({ 0, 2, 3 }));
    EXPECT_EQ(tool->GetOverlay(), overlay);
    overlay->SetActiveTrackedObject(overlay->CreateTrackedObject());
    EXPECT_EQ(tool->GetTrackedObject(), overlay->GetActiveTrackedObject());
    overlay->SetAutotrackerVisible(false);
    EXPECT_FALSE(overlay->IsAutotrackerVisible());
}
