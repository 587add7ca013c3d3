/*
 * Checks the shared behaviour of overlay tools through TestToolObject: what is saved and loaded,
 * how pens and colours are derived, how drag handles report, where new tools are placed and when
 * they are visible. Tools are built against an overlay, either through a helper that also enters
 * them in its tool list or on their own when the list plays no part. Events are caught by small
 * recorder objects connected with delegates, and the tests compare what was stored. Placement
 * offsets are shared between the tools of an overlay, so those tests depend on the order of calls.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/LineThickness.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/_OrvikVideoAnalysisLib/overlay/OverlaySceneFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/videoanalysis/TestToolObject.h"

#include <QDomDocument>

namespace {

// Stores event arguments in order of arrival, so that comparing a whole list checks the number of
// events as well as their content.
class PointsRecorder : public ZEventHandlerHost
{
public:
    // The points arrive by reference and are appended as a copy, so moving handles later does not
    // alter what was recorded.
    void OnPointsChanging(IOverlayMeasurementTool*, const QVector<QPointF>& points)
    {
        mBefore.append(points);
    }
    void OnPointsChanged(IOverlayMeasurementTool*, const QVector<QPointF>& points) { mAfter.append(points); }
    void OnVisibilityChanged(IOverlayMeasurementTool*) { ++mVisibility; }
    void OnMenu(IOverlayObject* object, const ContextMenuRequestEventArgs&) { mMenus.append(object); }

    QList<QVector<QPointF>> mBefore;
    QList<QVector<QPointF>> mAfter;
    int mVisibility = 0;
    QList<IOverlayObject*> mMenus;
};

class ZToolObjectTest : public OverlaySceneFixture
{
protected:
    // Appends the tool to the overlay's list by hand. The drag test needs this, because dragging
    // one tool must reach the others on the same overlay.
    TestToolObject* AddTool(int kind, int handles)
    {
        auto* tool = new TestToolObject(mOverlay, kind, handles);
        mOverlay->mTools.append(tool);
        return tool;
    }

    // The element is attached to the member document, which lives as long as the test, so the
    // returned element still has its document after this helper ends. A test calls this once at
    // most, which leaves the document with a single root element.
    QDomElement Saved(ZToolObject& tool)
    {
        QDomElement element = mDocument.createElement(QStringLiteral("ToolObject"));
        mDocument.appendChild(element);
        tool.Save(element);
        return element;
    }

    QDomDocument mDocument;
    PointsRecorder mRecorder;
};

} // namespace

TEST_F(ZToolObjectTest, ANewToolHasTheDefaultLookAndSavesIt)
{
    TestToolObject* tool = AddTool(OverlayObjectType::DistanceTool, 2);
    EXPECT_EQ(tool->GetColor(), QColor(Qt::yellow));
    EXPECT_EQ(tool->GetLineThickness(), LineThickness::Thin);
    EXPECT_EQ(tool->GetOpacity(), 255);
    EXPECT_FALSE(tool->GetApplyOpacity());
    EXPECT_EQ(tool->GetPrecision(), 2);
    EXPECT_TRUE(tool->IsVisible());
    EXPECT_TRUE(tool->IsEnabled());
    EXPECT_FALSE(tool->IsSelected());
    // A fresh tool is dimmed even though it is enabled and visible; selecting or dragging it is
    // what lifts the dimming.
    EXPECT_TRUE(tool->IsDimmed());
    EXPECT_TRUE(tool->GetValue().IsUnset());
    EXPECT_EQ(tool->GetDataToken(), ZDataToken::Null());
    EXPECT_FALSE(tool->HasDataStorage());
    // Qt hands a press with an unaccepted button on to the item beneath, so a left click on the
    // tool's body does not stop there.
    EXPECT_EQ(tool->acceptedMouseButtons(), Qt::RightButton);

    const QDomElement element = Saved(*tool);
    EXPECT_EQ(element.attribute(QStringLiteral("Type")), QStringLiteral("DistanceTool"));
    EXPECT_EQ(element.attribute(QStringLiteral("LineThickness")), QStringLiteral("Thin"));
    EXPECT_EQ(element.attribute(QStringLiteral("ApplyOpacity")), QStringLiteral("FALSE"));
    EXPECT_EQ(element.attribute(QStringLiteral("Opacity")), QStringLiteral("255"));
    EXPECT_EQ(element.attribute(QStringLiteral("Visible")), QStringLiteral("TRUE"));
    EXPECT_EQ(element.attribute(QStringLiteral("Precision")), QStringLiteral("2"));
    // Qt's yellow is 255, 255, 0, and each component is written as decimal text, alpha included.
    const QDomElement color = element.firstChildElement(QStringLiteral("Color"));
    EXPECT_EQ(color.attribute(QStringLiteral("R")), QStringLiteral("255"));
    EXPECT_EQ(color.attribute(QStringLiteral("B")), QStringLiteral("0"));
    EXPECT_EQ(color.attribute(QStringLiteral("A")), QStringLiteral("255"));
    const QDomElement points = element.firstChildElement(QStringLiteral("ToolPosition"));
    // One Point is written per handle, so a tool built with two handles saves two.
    EXPECT_EQ(points.elementsByTagName(QStringLiteral("Point")).size(), 2);
}

TEST_F(ZToolObjectTest, ASavedToolLoadsBackIntoAnother)
{
    TestToolObject* tool = AddTool(OverlayObjectType::AngleTool, 3);
    // Each value set here differs from the default checked for a new tool, so a Load that skipped
    // a key would show up as a mismatch.
    tool->SetColor(QColor(10, 20, 30));
    tool->SetLineThickness(LineThickness::ExtraBold);
    tool->SetApplyOpacity(true);
    tool->SetOpacity(77);
    tool->SetPrecision(4);
    tool->SetVisible(false);
    tool->SetHandlePositions({ { 1.5, 2 }, { 3, 4 }, { 5, 6.25 } });
    const QDomElement element = Saved(*tool);

    TestToolObject* loaded = AddTool(OverlayObjectType::AngleTool, 3);
    // A QDomElement is a shared handle: this copy names the same node and clones nothing, but
    // unlike element it is not const when passed to Load.
    QDomElement copy = element;
    loaded->Load(copy);
    EXPECT_TRUE(loaded->IsLoaded());
    EXPECT_EQ(loaded->GetColor(), QColor(10, 20, 30));
    EXPECT_EQ(loaded->GetLineThickness(), LineThickness::ExtraBold);
    EXPECT_TRUE(loaded->GetApplyOpacity());
    EXPECT_EQ(loaded->GetOpacity(), 77);
    EXPECT_EQ(loaded->GetPrecision(), 4);
    EXPECT_FALSE(loaded->IsVisible());
    EXPECT_FALSE(loaded->isVisible());
    EXPECT_EQ(loaded->GetHandlePositions(), (QVector<QPointF> { { 1.5, 2 }, { 3, 4 }, { 5, 6.25 } }));
    // The handles take the tool colour, half transparent, and the full hue as highlight.
    EXPECT_EQ(loaded->Handles().first()->mColor, QColor(10, 20, 30, 128));
    // Only the hue survives in the highlight. For 10, 20, 30 blue is the largest part, so the hue
    // is 240 + 60 * (10 - 20) / 20 = 210, taken at full saturation and value. QColor equality also
    // compares the colour model, so the highlight has to be held as HSV.
    EXPECT_EQ(
        loaded->Handles().first()->mHighlightColor, QColor::fromHsv(QColor(10, 20, 30).hsvHue(), 255, 255));
}

TEST_F(ZToolObjectTest, BadSavedKeysKeepTheDefaultsAndAreLogged)
{
    // Each row gives the attributes, the child elements and a piece of the expected log line. The
    // numbers separate two failures: "1e9" does not parse as an integer and is malformed, while
    // 1000000000 parses but lies outside the range. RadiusTool is a known kind, yet loading must
    // not turn an existing DistanceTool into one. An empty value counts as unknown, not as a
    // missing key.
    const struct
    {
        const char* attributes;
        const char* children;
        const char* logged;
    } cases[] = {
        { "Type=\"NoSuchTool\"", "", "unknown \"Type\"" },
        { "Type=\"\"", "", "unknown \"Type\"" },
        { "Type=\"Experiment\"", "", "kept the kind" },
        { "Type=\"RadiusTool\"", "", "kept the kind" },
        { "", "<Color R=\"10\" G=\"20\" B=\"30\" A=\"40\"/>", "made opaque" },
        { "Opacity=\"256\"", "", "outside 0 to 255" },
        { "Opacity=\"-1\"", "", "outside 0 to 255" },
        { "Opacity=\"lots\"", "", "malformed" },
        { "Precision=\"-1\"", "", "outside 0 to" },
        { "Precision=\"1e9\"", "", "malformed" },
        { "Precision=\"1000000000\"", "", "outside 0 to" },
        { "LineThickness=\"Heavy\"", "", "unknown \"LineThickness\"" },
        { "LineThickness=\"\"", "", "unknown \"LineThickness\"" },
        { "",
            "<ToolPosition><Point X=\"1\" Y=\"1\"/><Point X=\"2\" Y=\"2\"/><Point X=\"3\" "
            "Y=\"3\"/></ToolPosition>",
            "the rest dropped" },
    };
    for (const auto& c : cases) {
        // Built on the stack and kept out of the overlay's list, so the tool is gone at the end of
        // each round and the next row starts from defaults.
        TestToolObject tool(mOverlay, OverlayObjectType::DistanceTool, 2);
        QDomDocument document;
        // The two-argument form of arg fills both places in one pass, so text put in for the first
        // is not searched for the second.
        document.setContent(QStringLiteral("<ToolObject %1>%2</ToolObject>")
                                .arg(QLatin1String(c.attributes), QLatin1String(c.children)));
        QDomElement element = document.documentElement();
        // A new capture for each row, opened just before Load, keeps one row's message from
        // satisfying the next.
        LogCapture log;
        tool.Load(element);
        // The same defaults are checked for all rows, so a bad key must neither change its own
        // setting nor disturb the others.
        EXPECT_EQ(tool.GetObjectType(), OverlayObjectType::DistanceTool) << c.attributes;
        EXPECT_EQ(tool.GetOpacity(), 255) << c.attributes;
        EXPECT_EQ(tool.GetPrecision(), 2) << c.attributes;
        EXPECT_EQ(tool.GetLineThickness(), LineThickness::Thin) << c.attributes;
        // Matters for the colour row: its alpha of 40 is replaced by 255.
        EXPECT_EQ(tool.GetColor().alpha(), 255) << c.attributes;
        EXPECT_TRUE(tool.IsVisible()) << c.attributes;
        EXPECT_TRUE(log.Contains(QLatin1String(c.logged))) << c.attributes << c.children;
    }
}

TEST_F(ZToolObjectTest, ColourIsKeptOpaqueAndOpacityAppliesOnlyWhenAsked)
{
    TestToolObject* tool = AddTool(OverlayObjectType::DistanceTool, 1);
    tool->SetColor(QColor(0, 128, 255, 100));
    EXPECT_EQ(tool->GetColor(), QColor(0, 128, 255, 255));
    // The opacity is stored but has no effect yet: the effective alpha stays 255 until
    // SetApplyOpacity turns it on, and then becomes 128.
    tool->SetOpacity(128);
    EXPECT_EQ(tool->GetEffectiveColor().alpha(), 255);
    tool->SetApplyOpacity(true);
    EXPECT_EQ(tool->GetEffectiveColor(), QColor(0, 128, 255, 128));
}

TEST_F(ZToolObjectTest, PenAndLineWidthsFollowThicknessAndDimming)
{
    TestToolObject* tool = AddTool(OverlayObjectType::DistanceTool, 1);
    // The pen is thickness + 1 when dimmed and half a unit wider when not, while the line width is
    // twice the thickness. Thickness 2 therefore gives 3.0, 3.5 and 4.0.
    const struct
    {
        int thickness;
        double dimmed;
        double undimmed;
        double line;
    } cases[] = { { 0, 1.0, 1.5, 0.0 }, { 1, 2.0, 2.5, 2.0 }, { 2, 3.0, 3.5, 4.0 } };
    for (const auto& c : cases) {
        tool->SetLineThickness(c.thickness);
        tool->SetDimmed(true);
        EXPECT_DOUBLE_EQ(tool->GetPenWidth(), c.dimmed) << c.thickness;
        tool->SetDimmed(false);
        EXPECT_DOUBLE_EQ(tool->GetPenWidth(), c.undimmed) << c.thickness;
        EXPECT_DOUBLE_EQ(tool->GetLineWidth(), c.line) << c.thickness;
    }
}

TEST_F(ZToolObjectTest, DraggingAHandleDimsTheOtherToolsAndReportsThePointsBeforeAndAfter)
{
    TestToolObject* dragged = AddTool(OverlayObjectType::DistanceTool, 2);
    TestToolObject* other = AddTool(OverlayObjectType::AngleTool, 1);
    // Both flags start opposite to what the drag should leave, so each tool has to change for the
    // test to pass.
    dragged->SetDimmed(true);
    other->SetDimmed(false);
    dragged->PointsChanging.AddHandler(ZTwoArgDelegate(&mRecorder, &PointsRecorder::OnPointsChanging));
    dragged->PointsChanged.AddHandler(ZTwoArgDelegate(&mRecorder, &PointsRecorder::OnPointsChanged));
    dragged->Handles().at(1)->setPos(200, 200);
    // Read after the handle was placed, so that only updates caused by the drag itself count.
    const int updates = dragged->mUpdates;

    Drag(QPointF(200, 200), QPointF(250, 220));

    EXPECT_FALSE(dragged->IsDimmed());
    EXPECT_TRUE(other->IsDimmed());
    EXPECT_FALSE(dragged->IsDragging());
    // One entry in each list means one report per drag. Both reports carry the full set of points,
    // including the first handle at 10, 10 that did not move.
    EXPECT_EQ(mRecorder.mBefore, (QList<QVector<QPointF>> { { { 10, 10 }, { 200, 200 } } }));
    EXPECT_EQ(mRecorder.mAfter, (QList<QVector<QPointF>> { { { 10, 10 }, { 250, 220 } } }));
    // The tool's own points still hold the position from before the drag; the new one reaches
    // listeners through PointsChanged.
    EXPECT_EQ(dragged->GetPoints(), (QVector<QPointF> { { 10, 10 }, { 200, 200 } }));
    EXPECT_GT(dragged->mUpdates, updates);
}

TEST_F(ZToolObjectTest, HandlesAreConnectedOnceAndTheirMenuRequestsBecomeTheTools)
{
    TestToolObject* tool = AddTool(OverlayObjectType::DistanceTool, 1);
    tool->ContextMenuRequested.AddHandler(ZTwoArgDelegate(&mRecorder, &PointsRecorder::OnMenu));
    ZDragHandle* handle = tool->Handles().first();
    EXPECT_EQ(handle->DragStarted.HandlerCount(), 1);
    // Construction has already connected the handles, so this second call must leave the counts at
    // 1. A doubled handler would report each drag twice.
    tool->ConnectHandles();
    EXPECT_EQ(handle->DragStarted.HandlerCount(), 1);
    EXPECT_EQ(handle->PositionChanging.HandlerCount(), 1);
    ContextMenuRequestEventArgs arguments(nullptr);
    // The handle is the sender here, but the recorder must receive the tool, since listeners know
    // tools and not their handles.
    handle->ContextMenuRequested.Raise(handle, arguments);
    EXPECT_EQ(mRecorder.mMenus, QList<IOverlayObject*> { tool });
}

TEST_F(ZToolObjectTest, ExtraPointsBeyondTheHandlesAreDroppedWithOneLogLine)
{
    TestToolObject* tool = AddTool(OverlayObjectType::DistanceTool, 2);
    QVector<QPointF> points;
    for (int i = 0; i < 9; ++i)
        points.append(QPointF(i * 5, i * 5));
    LogCapture log;
    tool->SetHandlePositions(points);
    // Nine points run from 0, 0 to 40, 40. The two handles take the first two, and the other seven
    // share one log line.
    EXPECT_EQ(tool->GetHandlePositions(), (QVector<QPointF> { { 0, 0 }, { 5, 5 } }));
    EXPECT_EQ(tool->GetPoints(), tool->GetHandlePositions());
    EXPECT_EQ(log.Count(QStringLiteral("the rest dropped")), 1);

    // Fewer points move only the first handles.
    tool->SetHandlePositions({ { 30, 30 } });
    EXPECT_EQ(tool->GetHandlePositions(), (QVector<QPointF> { { 30, 30 }, { 5, 5 } }));
}

TEST_F(ZToolObjectTest, PlacementOffsetsStepBySixteenthsOfTheFramePerKindAndOverlay)
{
    // The step of 40 by 30 is a sixteenth of 640 by 480. The overlay's first tool gets the empty
    // size -1, -1, and the step is added to that: -1 + 40 = 39 and -1 + 30 = 29, then 79, 59. Kind
    // 8 has its own count, but as the overlay already has an entry its first offset is 39, 29.
    // Kind 7 then goes on to 119, 89 undisturbed.
    const struct
    {
        int kind;
        QSizeF offset;
    } sequence[]
        = { { 7, { -1, -1 } }, { 7, { 39, 29 } }, { 7, { 79, 59 } }, { 8, { 39, 29 } }, { 7, { 119, 89 } } };
    for (const auto& step : sequence) {
        TestToolObject* tool = AddTool(step.kind, 1);
        tool->SetInitialPosition();
        EXPECT_EQ(tool->mPlacement, step.offset) << step.kind;
    }
    // Another overlay starts afresh.
    TestVideoOverlay second;
    TestToolObject elsewhere(&second, 7, 1);
    elsewhere.SetInitialPosition();
    EXPECT_EQ(elsewhere.mPlacement, QSizeF(-1, -1));

    // Removing an overlay's entry starts it afresh too.
    ZToolObject::RemovePlacementOffsets(mOverlay);
    TestToolObject* fresh = AddTool(7, 1);
    fresh->SetInitialPosition();
    EXPECT_EQ(fresh->mPlacement, QSizeF(-1, -1));
}

TEST_F(ZToolObjectTest, AnOffsetReachingTheFrameLessSixteenBecomesEmptyAgain)
{
    // After n calls the offset is -1 + (n - 1) * step. For 640 by 480 call 16 gives 599, 449,
    // below the limits 624 and 464, and call 17 would give 639, so it wraps. For 640 by 240 the
    // step is 15 in height and call 16 reaches 224, exactly 240 - 16, so equality wraps too. The
    // last case is the same in width.
    const struct
    {
        QSize frame;
        int steps;
    } cases[] = { { { 640, 480 }, 17 }, { { 640, 240 }, 16 }, { { 240, 640 }, 16 } };
    for (const auto& c : cases) {
        TestVideoOverlay overlay(nullptr, c.frame);
        TestToolObject tool(&overlay, 7, 1);
        QSizeF offset;
        int steps = 0;
        // The first offset is already the empty one, so the loop must not stop on it. The cap of
        // 100 ends the loop if the offset does not come back.
        do {
            tool.SetInitialPosition();
            offset = tool.mPlacement;
            ++steps;
        } while ((steps == 1 || offset != QSizeF(-1, -1)) && steps < 100);
        EXPECT_EQ(steps, c.steps) << c.frame.width() << "x" << c.frame.height();
    }
}

TEST_F(ZToolObjectTest, EnablingShowsTheHandlesThatAreNotHiddenAndSelectionUndims)
{
    TestToolObject* tool = AddTool(OverlayObjectType::DistanceTool, 3);
    // A handle hidden on its own account must stay hidden when the tool is enabled again.
    tool->Handles().at(1)->mHidden = true;
    tool->SetEnabled(false);
    for (ZDragHandle* handle : tool->Handles())
        EXPECT_FALSE(handle->isVisible());
    // Disabling lifts the dimming and enabling restores it.
    EXPECT_FALSE(tool->IsDimmed());
    tool->SetEnabled(true);
    EXPECT_TRUE(tool->Handles().at(0)->isVisible());
    EXPECT_FALSE(tool->Handles().at(1)->isVisible());
    EXPECT_TRUE(tool->Handles().at(2)->isVisible());
    EXPECT_TRUE(tool->IsDimmed());
    tool->SetSelected(true);
    EXPECT_FALSE(tool->IsDimmed());
    tool->SetHandlesVisible(false);
    EXPECT_FALSE(tool->Handles().at(0)->isVisible());
}

TEST_F(ZToolObjectTest, VisibilityFollowsTheToolsSwitchAndTheOverlays)
{
    TestToolObject* tool = AddTool(OverlayObjectType::DistanceTool, 1);
    // The label is a child item, so Qt deletes it with the tool; LabelItems only makes it known as
    // a label.
    auto* label = new QGraphicsRectItem(tool);
    tool->LabelItems().append(label);
    tool->VisibilityChanged.AddHandler(ZOneArgDelegate(&mRecorder, &PointsRecorder::OnVisibilityChanged));

    tool->Hide();
    EXPECT_FALSE(tool->isVisible());
    EXPECT_EQ(mRecorder.mVisibility, 1);
    tool->SetVisible(true);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_TRUE(label->isVisible());

    // The state is set directly on the overlay, so UpdateVisibility has to be called for the tool
    // to notice. Off hides the labels but leaves the tool itself.
    mOverlay->mState = OverlayState::Off;
    tool->UpdateVisibility();
    EXPECT_TRUE(tool->isVisible());
    EXPECT_FALSE(label->isVisible());
    mOverlay->mToolsTracksVisible = false;
    tool->UpdateVisibility();
    EXPECT_FALSE(tool->isVisible());
    // IsVisible is the tool's own switch and isVisible is what Qt shows. The overlay hides the
    // item without touching the switch, and so raises no VisibilityChanged: the count stays at 2.
    EXPECT_TRUE(tool->IsVisible());
    EXPECT_EQ(mRecorder.mVisibility, 2);

    // An older document without "Visible" keeps the tool visible.
    mOverlay->mToolsTracksVisible = true;
    QDomDocument document;
    document.setContent(QStringLiteral("<ToolObject Type=\"DistanceTool\"/>"));
    QDomElement element = document.documentElement();
    // The item is still hidden here, as the overlay's flag was set without an update, so Load
    // itself must apply the visibility again.
    tool->Load(element);
    EXPECT_TRUE(tool->IsVisible());
    EXPECT_TRUE(tool->isVisible());
}

TEST_F(ZToolObjectTest, DestroyingAToolSaysSoFirstAndTellsTheOverlayObject)
{
    // Keeps the pointer without using it, because the object is already being destroyed when the
    // event arrives.
    class DeathRecorder : public ZEventHandlerHost
    {
    public:
        void OnDeleted(IOverlayObject* object) { mDeleted.append(object); }
        QList<IOverlayObject*> mDeleted;
    } recorder;
    // Created without AddTool, so no deleted pointer is left in the overlay's list.
    auto* tool = new TestToolObject(mOverlay, OverlayObjectType::DistanceTool, 2);
    tool->ObjectDeleted.AddHandler(ZOneArgDelegate(&recorder, &DeathRecorder::OnDeleted));
    // Converted while the tool is alive; converting the pointer to its base after the delete would
    // be undefined.
    IOverlayObject* asObject = tool;
    delete tool;
    EXPECT_EQ(recorder.mDeleted, QList<IOverlayObject*> { asObject });
}
