/*
 * Runs a coordinates tool over a plotted run of eight samples and checks how its marker snaps to
 * data. A press on the marker starts a drag, answers of the nearest-point search arrive in
 * NearestPointFound, and the last answer before the release decides whether the marker is pinned
 * to a sample or stays under the mouse. Several tests call NearestPointFound themselves to choose
 * the distance exactly; one waits for the plot area's own search by running the event loop. Undo,
 * saving, removal requests and the end of the tool are checked against that same association.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCoordinatesTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetDeletedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZVisualControlElement.h"

#include "tests/support/LogCapture.h"
#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/plot/ScenePicture.h"
#include "tests/support/ui/SceneMouse.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDomDocument>
#include <QUndoCommand>
#include <gtest/gtest.h>

namespace {

// The product's part of a coordinates tool: the read-out is the box's value in axis units.
class ReadoutTool : public ZCoordinatesTool
{
public:
    using ZCoordinatesTool::ZCoordinatesTool;
    void SetReadoutText(const QString& text) override { GetLabel()->SetText(text, GetFont()); }
    // QString::arg fills the lowest numbered place that is left, so the first call sets x and the
    // second y. With two decimals the value (4, 8) reads as 4.00 8.00.
    void UpdateReadoutText() override
    {
        const QPointF value = GetAnnotation()->GetBoxValue();
        SetReadoutText(GetReadoutFormat().arg(value.x(), 0, 'f', 2).arg(value.y(), 0, 'f', 2));
    }
};

// Counts the tool's removal requests.
class RemovalListener : public ZEventHandlerHost
{
public:
    void OnRemoval(ZGraphTool*) { ++mRequests; }
    int mRequests = 0;
};

class CoordinatesToolTest : public PlotAreaWithRunTest
{
protected:
    void SetUp() override
    {
        PlotAreaWithRunTest::SetUp();
        ZUndoStack::Initialize(true);
        // Rows count from 0: row 3 is (4, 8), row 5 is (6, 5) and row 6 is (7, 3), the samples the
        // tests aim at.
        mRenderer = ShowRun({ 1, 2, 3, 4, 5, 6, 7, 8 }, { 2, 4, 6, 8, 7, 5, 3, 1 });
        mTool = new ReadoutTool(mPlotArea->GetDataArea(), mPlotArea, &mLayerer, 0);
    }
    void TearDown() override
    {
        // The tool goes first, while the plot area and the layerer it was given still exist. A
        // test that deletes it earlier has to set the pointer to null.
        delete mTool;
        // Objects given to deleteLater wait for an event loop, which does not run here. Sending
        // the events by hand destroys them before the plot area is taken down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PlotAreaWithRunTest::TearDown();
    }
    // Mapped from the marker's own rectangle, so the result can be compared with mouse positions,
    // which are in scene coordinates.
    QPointF MarkerCentreInScene() const
    {
        ZSmartToolBox* marker = mTool->GetMarker();
        return marker->mapToScene(marker->rect().center());
    }
    // Where a data point lands as its renderer draws it, in the scene and in the tool's parent.
    QPointF DataSceneOf(double x, double y) const
    {
        // ValueToPixel answers in the data area's coordinates, so the point has to be mapped
        // before a mouse can be sent there.
        return mPlotArea->GetDataArea()->mapToScene(
            QPointF(mPlotArea->GetIndependentAxis()->ValueToPixel(x), mAxis->ValueToPixel(y)));
    }
    QPointF ParentOf(double x, double y) const
    {
        return mPlotArea->GetDataArea()->mapFromScene(DataSceneOf(x, y));
    }
    // Builds the answer a search would give. The row is not checked against the values, so a
    // caller has to pass a pair that fits the plotted run.
    ZData::ZFindNearestPointEventArgs Point(int row, double x, double y) const
    {
        ZData::ZFindNearestPointEventArgs point;
        point.mRow = row;
        point.mFound = true;
        point.mX = ZDataValue::MakeSet(x);
        point.mY = ZDataValue::MakeSet(y);
        point.mPointX = x;
        point.mPointY = y;
        return point;
    }
    // Leaves the button down, which keeps the tool dragging and open to answers until the test
    // releases it.
    void PressMarker() { mMouse.Press(MarkerCentreInScene()); }

    // The tool receives its address. TearDown deletes the tool before the fixture's members go, so
    // the layerer outlives it.
    ZGraphVisualLayerer mLayerer;
    // One mouse for the whole test, so that a press, the moves and the release in separate
    // statements belong to the same drag.
    SceneMouse mMouse { mScene };
    ZTwoDimensionDataRender* mRenderer = nullptr;
    ReadoutTool* mTool = nullptr;
};

TEST_F(CoordinatesToolTest, BuildsAMarkerWithALabelLineAndDeleteButtonOnLayerNine)
{
    ZSmartToolBox* marker = mTool->GetMarker();
    ZSmartToolBox* label = mTool->GetLabel();
    EXPECT_EQ(marker->size(), QSizeF(20, 20));
    EXPECT_TRUE(marker->mFancySelectionBox);
    EXPECT_EQ(marker->mActiveBorderColor, QColor(Qt::black));
    EXPECT_EQ(marker->mInactiveBorderColor, QColor(Qt::gray));
    EXPECT_EQ(label->size(), QSizeF(90, 15));
    EXPECT_TRUE(label->mShowText);
    EXPECT_EQ(label->mFocusedAlpha, 255);
    EXPECT_EQ(label->mNotFocusedAlpha, 255);
    EXPECT_TRUE(mTool->GetAnnotation()->GetLine()->mOverrideStyle);
    // The label starts 50 pixels to the left of the marker and 50 above it.
    EXPECT_EQ(label->pos(), marker->pos() - QPointF(50, 50));
    EXPECT_EQ(mTool->GetLayer(), 9);
    EXPECT_EQ(mTool->size(), mPlotArea->GetDataArea()->size());
    EXPECT_TRUE(mLayerer.GetLayerElements(9).contains(mTool));

    ZVisualControlElement* button = mTool->GetDeleteButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->mTimerInterval, 3000);
    const QPointF corner = label->geometry().topRight();
    // The offset is taken off before the cut to whole pixels: a corner at y = 40.6 with an offset
    // of 10 gives int(30.6) = 30.
    EXPECT_EQ(button->pos(), QPointF(int(corner.x()), int(corner.y() - mTool->GetDeleteButtonOffset())));

    // The guides cross the parent through the marker's centre.
    const QPointF centre = marker->geometry().center();
    EXPECT_EQ(mTool->GetVerticalGuide(),
        QLineF(centre.x(), 0, centre.x(), mPlotArea->GetDataArea()->geometry().bottom()));
    EXPECT_EQ(mTool->GetHorizontalGuide(),
        QLineF(0, centre.y(), mPlotArea->GetDataArea()->rect().right(), centre.y()));

    EXPECT_EQ(mTool->GetMoveText(), QStringLiteral("ZCoordinatesToolTextProvider Tool moved by mouse"));
    EXPECT_EQ(mTool->GetReadoutFormat(), QStringLiteral("ZCoordinatesToolTextProvider %1 %2"));
    EXPECT_EQ(mTool->GetOwnerName(), QStringLiteral("ZCoordinatesTool"));
}

// The last answer of a drag decides: the preview grows more opaque and wider the nearer the point.
TEST_F(CoordinatesToolTest, TheNearestAnswerAssociatesWithAPreviewScaledByDistance)
{
    // What the preview should look like at one distance: its opacity, the width of its line and
    // the side of its square anchor.
    struct Case
    {
        int mDistance;
        int mOpacity;
        int mWidth;
        double mSide;
    };
    PressMarker();
    ASSERT_TRUE(mTool->IsDragging());
    // 99 is the farthest distance that still associates and 0 the nearest. At 50 the opacity 100
    // lies midway between 80 and 120, and the width 5 midway between 2 and 8. The distances go
    // down and up again, so each answer has to set the look anew and not build on the last one.
    for (const Case& c : { Case { 99, 80, 2, 18 }, Case { 0, 120, 8, 35 }, Case { 50, 100, 5, 27 } }) {
        SCOPED_TRACE(c.mDistance);
        mTool->NearestPointFound(nullptr, mRenderer, Point(3, 4, 8), c.mDistance);
        EXPECT_TRUE(mTool->IsAssociatedWithData());
        EXPECT_EQ(mTool->GetIndexPoint(), 3);
        EXPECT_EQ(mTool->GetDataPoint(), QPointF(4, 8));
        EXPECT_EQ(mTool->GetRendererId(), mRenderer->GetUniqueId());
        EXPECT_EQ(mTool->GetAssociatedBundle(), mRenderer->GetBundle());
        EXPECT_EQ(mTool->GetDataToken().GetEUID(), mRenderer->GetDataToken().GetEUID());
        EXPECT_EQ(mTool->GetMarker()->mActiveBorderColor, mRenderer->GetRenderColor());
        ZAttachableAnnotation* preview = mTool->GetPreviewAnnotation();
        ASSERT_NE(preview, nullptr);
        // Only the anchor and the line of the preview are to be seen; its box stays hidden.
        EXPECT_FALSE(preview->GetBox()->isVisible());
        EXPECT_EQ(preview->GetAnchor()->mFocusedAlpha, c.mOpacity);
        EXPECT_EQ(preview->GetLine()->mFocusedAlpha, c.mOpacity);
        EXPECT_EQ(preview->GetLine()->mNotFocusedWidth, c.mWidth);
        EXPECT_EQ(preview->GetAnchor()->size(), QSizeF(c.mSide, c.mSide));
        // The sample's pixel is rounded before the anchor is centred on it, so the expected centre
        // is rounded the same way and can be compared exactly.
        const QPointF pixel = ParentOf(4, 8);
        EXPECT_EQ(preview->GetAnchor()->geometry().center(), QPointF(qRound(pixel.x()), qRound(pixel.y())));
    }

    // Close but without a renderer changes nothing; at the snap distance the association goes.
    mTool->NearestPointFound(nullptr, nullptr, Point(1, 2, 4), 10);
    // The answer named row 1, so an index still at 3 shows that it was dropped as a whole.
    EXPECT_EQ(mTool->GetIndexPoint(), 3);
    mTool->NearestPointFound(nullptr, mRenderer, Point(3, 4, 8), 100);
    // The limit itself is outside: 99 associated above, 100 does not.
    EXPECT_FALSE(mTool->IsAssociatedWithData());
    EXPECT_EQ(mTool->GetPreviewAnnotation(), nullptr);
    // Losing the association must undo all it changed: the border colours go back to black and
    // gray, and the data colour and the token are emptied.
    EXPECT_EQ(mTool->GetMarker()->mActiveBorderColor, QColor(Qt::black));
    EXPECT_EQ(mTool->GetMarker()->mInactiveBorderColor, QColor(Qt::gray));
    EXPECT_FALSE(mTool->GetDataColor().isValid());
    EXPECT_TRUE(mTool->GetDataToken().GetEUID().isNull());

    // After the release answers are ignored.
    mMouse.Release(MarkerCentreInScene());
    EXPECT_FALSE(mTool->IsDragging());
    // Distance 0 would surely associate during a drag, so the tool being idle is the only ground
    // for refusing it.
    mTool->NearestPointFound(nullptr, mRenderer, Point(3, 4, 8), 0);
    EXPECT_FALSE(mTool->IsAssociatedWithData());
}

TEST_F(CoordinatesToolTest, AFarLastAnswerLeavesTheMarkerCentredWhereTheMouseWasReleased)
{
    const QPointF start = MarkerCentreInScene();
    const QPointF end = start + QPointF(120, 80);
    // Pressed exactly at the marker's centre, so the centre and the mouse stay together and can be
    // compared without a tolerance.
    mMouse.Press(start);
    mMouse.Move(start + QPointF(60, 40));
    // This answer associates the tool in mid-drag. The one at 150 has to remove that again, so the
    // release finds no sample to snap to.
    mTool->NearestPointFound(nullptr, mRenderer, Point(3, 4, 8), 20);
    mMouse.Move(end);
    mTool->NearestPointFound(nullptr, mRenderer, Point(3, 4, 8), 150);
    mMouse.Release(end);

    EXPECT_FALSE(mTool->IsAssociatedWithData());
    EXPECT_EQ(mTool->GetMarker()->mActiveBorderColor, QColor(Qt::black));
    EXPECT_EQ(MarkerCentreInScene(), end);
    // One command of the tool's, none of the marker's own.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
    ZUndoStack::Instance()->Undo();
    // Undo returns to the place of the press, not to the stop at (60, 40) on the way.
    EXPECT_EQ(MarkerCentreInScene(), start);
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(MarkerCentreInScene(), end);
}

TEST_F(CoordinatesToolTest, AnAssociatedReleasePinsTheMarkerToThePointAndUndoKeepsThePin)
{
    const QPointF start = MarkerCentreInScene();
    const QRectF before = mTool->GetMarker()->geometry();
    // Refreshes the label before its text is kept, so that textBefore belongs to the start
    // position.
    mTool->UpdateReadoutText();
    const QString textBefore = mTool->GetLabelText();
    mMouse.Press(start);
    // The release point lies about 7.2 pixels from the sample, passed on below as a distance of 7.
    // That is far more than the half pixel allowed later, so a marker left under the mouse would
    // fail.
    const QPointF near = DataSceneOf(4, 8) + QPointF(6, -4);
    mMouse.Move(near);
    mTool->NearestPointFound(nullptr, mRenderer, Point(3, 4, 8), 7);
    mMouse.Release(near);

    EXPECT_EQ(mTool->GetPreviewAnnotation(), nullptr);
    EXPECT_TRUE(mTool->IsAssociatedWithData());
    const QPointF onPoint = MarkerCentreInScene();
    // Half a pixel is the most that rounding to whole pixels can shift the centre.
    EXPECT_NEAR(onPoint.x(), DataSceneOf(4, 8).x(), 0.5);
    EXPECT_NEAR(onPoint.y(), DataSceneOf(4, 8).y(), 0.5);
    // The words in front are part of the format string, so they stay when the numbers are filled
    // in.
    EXPECT_EQ(mTool->GetLabelText(), QStringLiteral("ZCoordinatesToolTextProvider 4.00 8.00"));

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mTool->GetMarker()->geometry(), before);
    EXPECT_EQ(mTool->GetLabelText(), textBefore);
    // Undo brings back the geometry and the text only; the tie to the sample is not part of the
    // command.
    EXPECT_TRUE(mTool->IsAssociatedWithData());

    // The box stays pinned in units: a zoom puts it back on the data point.
    mAxis->SetRange(0, 20);
    mPlotArea->GetIndependentAxis()->SetRange(0, 20);
    const QPointF zoomed = MarkerCentreInScene();
    // Undo had put the marker back at its old place, but the pin still holds (4, 8). The new
    // ranges make the tool work its pixels out from those units again.
    EXPECT_NEAR(zoomed.x(), DataSceneOf(4, 8).x(), 0.5);
    EXPECT_NEAR(zoomed.y(), DataSceneOf(4, 8).y(), 0.5);

    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mTool->GetLabelText(), QStringLiteral("ZCoordinatesToolTextProvider 4.00 8.00"));
}

// The real search: a drag near a sample, answered by the renderer's bundle through the aggregator.
TEST_F(CoordinatesToolTest, ADragNearASampleAssociatesThroughThePlotAreasSearch)
{
    ASSERT_NE(mPlotArea->GetRenderSetAggregator(), nullptr);
    // About 5.8 pixels from the sample in row 5, well inside the snap distance of 100.
    const QPointF near = DataSceneOf(6, 5) + QPointF(5, 3);
    mMouse.Press(MarkerCentreInScene());
    mMouse.Move(near);
    // The search answers through the event loop, so the test keeps it running until the tool is
    // associated, for two seconds at the longest. The button stays down meanwhile, because an
    // answer after the release would be ignored.
    const QDeadlineTimer deadline(2000);
    while (!mTool->IsAssociatedWithData() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(mTool->IsAssociatedWithData());
    EXPECT_EQ(mTool->GetIndexPoint(), 5);
    ASSERT_NE(mTool->GetPreviewAnnotation(), nullptr);

    mMouse.Release(near);
    EXPECT_NEAR(MarkerCentreInScene().x(), DataSceneOf(6, 5).x(), 0.5);
}

TEST_F(CoordinatesToolTest, GuidesAreDrawnOnlyWhileFocusedAndShown)
{
    // Focus in a graphics scene needs an active scene, and no window does that here.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&mScene, &activate);
    const QPointF centre = mTool->GetMarker()->geometry().center();
    // A stretch of the vertical guide away from the marker, the label and the axes.
    const QPointF below = mPlotArea->GetDataArea()->mapToScene(QPointF(centre.x(), centre.y() + 150));
    // The grid is light grey too: the guide is what comes on top of it.
    const auto greyPixels = [&] {
        // Counts the pixels of exactly light gray in a strip one pixel wide and 24 high that
        // starts 150 pixels below the marker's centre, which is where the vertical guide runs.
        const QImage picture = ScenePicture(mScene, mPlotArea->size().toSize());
        int grey = 0;
        for (int dy = 0; dy < 24; ++dy)
            grey += picture.pixelColor(QPoint(int(below.x()), int(below.y()) + dy)) == QColor(Qt::lightGray);
        return grey;
    };
    // Measured before the marker gets focus. Taken later, it would include the guide, and nothing
    // could exceed it.
    const int background = greyPixels();
    const auto guideDrawn = [&] { return greyPixels() > background; };

    mTool->GetMarker()->setFocus();
    ASSERT_TRUE(mTool->HasFocus());
    EXPECT_TRUE(mTool->IsToolFocused());
    EXPECT_TRUE(mTool->mFocused);
    EXPECT_TRUE(guideDrawn());

    // The qualified name calls that class's version directly, without virtual dispatch. The marker
    // still has focus, so being hidden must be enough to stop the guides.
    mTool->ZSmartToolBase::SetShow(false);
    EXPECT_FALSE(guideDrawn());
    mTool->ZSmartToolBase::SetShow(true);
    mTool->GetMarker()->clearFocus();
    EXPECT_FALSE(mTool->IsToolFocused());
    EXPECT_FALSE(guideDrawn());
}

TEST_F(CoordinatesToolTest, TheDeletionOfADataSetOfItsBundleAsksForRemovalWhileAssociated)
{
    RemovalListener listener;
    mTool->RemovalRequested.AddHandler(ZOneArgDelegate(&listener, &RemovalListener::OnRemoval));
    ZData::IDataBundle* bundle = mRenderer->GetBundle();
    ZData::ZInputDataSetDeletedEventArgs arguments;
    bundle->InputDataSetDeleted.Raise(*bundle, arguments);
    // The tool is not associated yet, so the event must not reach it.
    EXPECT_EQ(listener.mRequests, 0);

    PressMarker();
    mTool->NearestPointFound(nullptr, mRenderer, Point(3, 4, 8), 5);
    // Sets the bundle the tool already has. That must not add a second handler, or the next event
    // would bring two requests.
    mTool->SetAssociatedBundle(bundle);
    bundle->InputDataSetDeleted.Raise(*bundle, arguments);
    EXPECT_EQ(listener.mRequests, 1);

    // A far answer stops the listening, the pointer stays.
    mTool->NearestPointFound(nullptr, mRenderer, Point(3, 4, 8), 300);
    bundle->InputDataSetDeleted.Raise(*bundle, arguments);
    EXPECT_EQ(listener.mRequests, 1);
    EXPECT_EQ(mTool->GetAssociatedBundle(), bundle);
    // Ends the drag before the tool is deleted.
    mMouse.Release(MarkerCentreInScene());
}

TEST_F(CoordinatesToolTest, TheSavedFormBringsTheAssociationBackWithItsRenderer)
{
    PressMarker();
    // Row 6 of the run, whose values (7, 3) are expected again in the loaded copy.
    mTool->NearestPointFound(nullptr, mRenderer, Point(6, 7, 3), 4);
    mMouse.Release(MarkerCentreInScene());

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Tool"));
    document.appendChild(element);
    // A QDomNode shares its data with the element it was made from, so what is written through the
    // node can be read from the element.
    QDomNode node = element;
    mTool->WriteSettings(node);
    EXPECT_EQ(element.attribute(QStringLiteral("CoordinatesToolAssociatedWithData")), QStringLiteral("TRUE"));
    EXPECT_EQ(element.attribute(QStringLiteral("CoordinatesToolVisible")), QStringLiteral("TRUE"));
    EXPECT_EQ(element.attribute(QStringLiteral("CoordinatesToolAssociatedDataBundleIndexPoint")), "6");
    // Compared as ids and not as text, so braces or letter case in the file make no difference.
    EXPECT_EQ(QUuid(element.attribute(QStringLiteral("ZTDDRUniqueId"))), mRenderer->GetUniqueId());
    EXPECT_FALSE(element.firstChildElement(QStringLiteral("CoordinatesToolBoxAssociatedBundle")).isNull());
    EXPECT_FALSE(element.firstChildElement(QStringLiteral("SmartTool")).isNull());

    // Stands on the same plot area, where the renderer with the saved id is still shown; the copy
    // gets its renderer and bundle through that id. It is destroyed at the end of the test, before
    // TearDown.
    ReadoutTool copy(mPlotArea->GetDataArea(), mPlotArea, nullptr, 1);
    copy.ReadSettings(element);
    EXPECT_TRUE(copy.IsAssociatedWithData());
    EXPECT_EQ(copy.GetIndexPoint(), 6);
    EXPECT_EQ(copy.GetRendererId(), mRenderer->GetUniqueId());
    EXPECT_EQ(copy.GetAssociatedBundle(), mRenderer->GetBundle());
    EXPECT_NEAR(copy.GetDataPoint().x(), 7, 1e-9);
    EXPECT_NEAR(copy.GetDataPoint().y(), 3, 1e-9);
    EXPECT_NEAR(copy.GetMarker()->geometry().center().x(), mTool->GetMarker()->geometry().center().x(), 0.5);
}

// Saved elements of other origins: each keeps what the tool has where a key is missing or unsound.
TEST_F(CoordinatesToolTest, UnsoundSavedElementsKeepTheDefaults)
{
    // The saved attributes and what the tool should hold after reading them. A null mLog leaves
    // the log unchecked.
    struct Case
    {
        const char* mName;
        const char* mAttributes;
        bool mAssociated;
        int mIndex;
        bool mHasBundle;
        const char* mLog;
    };
    const QString id = mRenderer->GetUniqueId().toString();
    const Case cases[] = {
        { "nothing saved", "", false, 0, false, nullptr },
        { "not associated", R"(CoordinatesToolAssociatedWithData="FALSE" ZTDDRUniqueId="%1"
              CoordinatesToolAssociatedDataBundleIndexPoint="4")",
            false, 0, false, nullptr },
        { "no flag", R"(CoordinatesToolAssociatedWithData="maybe" ZTDDRUniqueId="%1")", false, 0, false,
            "is no flag" },
        { "unknown renderer",
            R"(CoordinatesToolAssociatedWithData="TRUE" ZTDDRUniqueId="{6c0d7f2e-1111-4a2b-9c3d-0123456789ab}"
              CoordinatesToolAssociatedDataBundleIndexPoint="2")",
            true, 2, false, "no renderer" },
        { "index not a number", R"(CoordinatesToolAssociatedWithData="TRUE" ZTDDRUniqueId="%1"
              CoordinatesToolAssociatedDataBundleIndexPoint="NaN")",
            true, 0, true, "is no row" },
        { "negative index", R"(CoordinatesToolAssociatedWithData="TRUE" ZTDDRUniqueId="%1"
              CoordinatesToolAssociatedDataBundleIndexPoint="-3")",
            true, 0, true, "is no row" },
        { "id not a uuid", R"(CoordinatesToolAssociatedWithData="TRUE" ZTDDRUniqueId="none")", true, 0, false,
            "names no renderer" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        QString text = QStringLiteral("<Tool %1><CoordinatesToolBoxAssociatedBundle/></Tool>")
                           .arg(QString::fromUtf8(c.mAttributes));
        // A second step is needed because arg fills only the place in its own template. The
        // attributes it inserts bring a %1 of their own, which becomes the renderer's id here.
        text.replace(QStringLiteral("%1"), id);
        QDomDocument document;
        ASSERT_TRUE(document.setContent(text));
        LogCapture log;
        ReadoutTool tool(mPlotArea->GetDataArea(), mPlotArea, nullptr, 2);
        tool.ReadSettings(document.documentElement());
        EXPECT_EQ(tool.IsAssociatedWithData(), c.mAssociated);
        // A row that cannot be used becomes 0 and leaves the association and the bundle alone.
        EXPECT_EQ(tool.GetIndexPoint(), c.mIndex);
        // The bundle is found by way of the renderer, so an unknown or unreadable id leaves it
        // null even though the flag makes the tool associated.
        EXPECT_EQ(tool.GetAssociatedBundle() != nullptr, c.mHasBundle);
        if (c.mLog)
            EXPECT_TRUE(log.Contains(QString::fromUtf8(c.mLog))) << log.Lines().join('\n').toStdString();
    }
}

TEST_F(CoordinatesToolTest, DetachingHidesThePartsAndAGoneToolGetsNoLateAnswer)
{
    mTool->DetachFromGraph();
    EXPECT_FALSE(mTool->GetMarker()->isVisible());
    EXPECT_FALSE(mTool->IsShown());
    mTool->ReattachToGraph();
    EXPECT_TRUE(mTool->GetMarker()->isVisible());
    EXPECT_TRUE(mTool->IsShown());

    // A search still running when the tool goes reaches nobody.
    mMouse.Press(MarkerCentreInScene());
    mMouse.Move(DataSceneOf(2, 4));
    ZRenderSetAggregator* aggregator = mPlotArea->GetRenderSetAggregator();
    // Confirms that the move has registered the tool for answers; otherwise the check after the
    // delete would prove nothing.
    ASSERT_EQ(aggregator->GetReceiver(), mTool);
    delete mTool;
    // Keeps TearDown from deleting the tool a second time.
    mTool = nullptr;
    EXPECT_EQ(aggregator->GetReceiver(), nullptr);
    // Gives the search up to 300 milliseconds to deliver what is still pending. An aggregator that
    // kept the old receiver would call into a deleted tool here.
    const QDeadlineTimer deadline(300);
    while (aggregator->GetPendingNearest() > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace
