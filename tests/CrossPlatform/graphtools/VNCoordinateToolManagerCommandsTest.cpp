// The commands of the coordinates tool: each change is one undo step that gives back the state before it.
#include "tests/CrossPlatform/graphtools/CoordinateToolManagerFixture.h"

#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyOffsetInputDataAdapter.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST_F(CoordinateToolManagerTest, TheFirstShowingPlacesTheDeltaAQuarterAwayAndShowsItWhenTheSearchAnswers)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    const QRectF parent = tool->ParentRect();
    const QRectF c = tool->GetCoordAnnotation()->GetAnchor()->geometry();
    // The expected place below is to the right of and above the coordinates box, which is where
    // the delta goes when that box lies left of and below the centre.
    ASSERT_LT(c.right(), parent.center().x());
    ASSERT_GT(c.bottom(), parent.center().y());

    tool->ShowDeltaTool(true);
    // Inactive until the search answers.
    EXPECT_FALSE(tool->GetDeltaToolVisible());
    EXPECT_FALSE(tool->GetDeltaAnnotation()->mShown);
    const QPointF placed = tool->GetDeltaAnnotation()->GetAnchor()->pos();
    // The offset is a quarter of the parent's size, with the fraction cut off: a right edge of 150
    // in a parent 401 wide gives 150 + 100.25, placed at 250. Vertically the quarter is
    // subtracted, as y grows downwards.
    EXPECT_EQ(placed.x(), std::trunc(c.right() + parent.width() / 4));
    EXPECT_EQ(placed.y(), std::trunc(c.top() - parent.height() / 4));

    // The answer arrives through the event loop, so the delta cannot become visible until events
    // are processed.
    const QDeadlineTimer deadline(2000);
    while (!tool->GetDeltaToolVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(tool->GetDeltaToolVisible());
    EXPECT_TRUE(tool->GetDeltaAnnotation()->mShown);

    // Shown again with its point outside the axes' ranges it is placed again as the first time.
    tool->ShowDeltaTool(false);
    // The value (50, 100) forces a new placement. As the coordinates box has not moved, the same
    // sum must give exactly the same position.
    tool->GetDeltaAnnotation()->SetAnchorValue(QPointF(50, 100), true, true);
    tool->ShowDeltaTool(true);
    EXPECT_FALSE(tool->GetDeltaToolVisible());
    EXPECT_EQ(tool->GetDeltaAnnotation()->GetAnchor()->pos(), placed);
}

TEST_F(CoordinateToolManagerTest, ADeltaXLabelThatLeftTheAreaComesBackTenPixelsInside)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(ShowDelta(tool));
    ASSERT_NE(tool->GetDeltaXAnnotation(), nullptr);
    const QRectF parent = tool->ParentRect();
    ZSmartToolBox* c = tool->GetCoordAnnotation()->GetAnchor();
    ZSmartToolBox* d = tool->GetDeltaAnnotation()->GetAnchor();
    ZSmartToolBox* label = tool->GetDeltaXAnnotation()->GetAnchor();

    // The coordinates point left of the area, the delta point right of it, the label out on the left.
    c->setPos(parent.left() - 40, 100);
    d->setPos(parent.right() + 20, 150);
    label->setPos(parent.left() - 30, 140);
    tool->RefreshDeltaLabels();
    EXPECT_TRUE(tool->AreBoxesArranged());
    // The centre of the label is what ends up ten pixels inside the left edge, not its own left
    // side.
    EXPECT_EQ(label->geometry().center().x(), parent.left() + 10);

    // Both anchors at the same left edge: moving the label keeps its stored fraction.
    c->setPos(100, 100);
    d->setPos(100, 200);
    const double fraction = tool->GetDeltaXAnchorPos();
    tool->OnDeltaXLabelMoved(1, QPointF(30, 0));
    EXPECT_EQ(tool->GetDeltaXAnchorPos(), fraction);
}

TEST_F(CoordinateToolManagerTest, KeysStepTheRowsThereAreAndOneUndoGoesBack)
{
    struct Case
    {
        double x;
        int key;
        bool shift;
        int row;
    };
    // Run A: row r at x = r / 10, 101 rows.
    const Case cases[] = {
        { 0.3, Qt::Key_Left, true, 0 },
        { 0.3, Qt::Key_Down, false, 2 },
        { 0.3, Qt::Key_Up, false, 4 },
        { 9.5, Qt::Key_Right, true, 100 },
        { 10.0, Qt::Key_Right, false, 100 },
        { 0.0, Qt::Key_Left, true, 0 },
    };
    for (const Case& c : cases) {
        VNCoordinateToolManager* tool = MakeToolAt(c.x, 2 * c.x + 1);
        ASSERT_NE(tool, nullptr);
        const int start = tool->mPrimaryIndex;
        // The product is rounded, not truncated, because x * 10 need not come out as an exact
        // whole number.
        ASSERT_EQ(start, int(std::lround(c.x * 10)));
        const QPointF before = tool->GetCoordAnnotation()->GetAnchorValue();
        // Taken after the tool is made, so that its creation does not count as a step of the key.
        const int index = UndoIndex();
        // The tool acts on the release of a key, so no press is sent.
        QKeyEvent key(QEvent::KeyRelease, c.key, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
        tool->scene()->sendEvent(tool, &key);
        EXPECT_EQ(tool->mPrimaryIndex, c.row) << c.x << " " << c.key;
        // Run A follows y = 2x + 1, so row 2, at x = 0.2, must give 1.4.
        EXPECT_NEAR(tool->GetCoordAnnotation()->GetAnchorValue().y(), 2 * c.row / 10.0 + 1, 1e-9);
        // A step that moves nothing makes no undo step.
        EXPECT_EQ(UndoIndex(), index + (c.row == start ? 0 : 1)) << c.x << " " << c.key;
        if (c.row == start)
            continue;
        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(tool->mPrimaryIndex, start);
        EXPECT_EQ(tool->GetCoordAnnotation()->GetAnchorValue(), before);
        // The tool keeps its own copy of the y value beside the annotation's, and the undo has to
        // restore both.
        EXPECT_EQ(tool->mPrimaryY, before.y());
    }
}

TEST_F(CoordinateToolManagerTest, DeleteOnTheFocusedTextBoxRemovesTheToolAndUndoBringsItBackAsItWas)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(ShowDelta(tool));
    // One label is hidden first so that the state is a mixed one. An undo that simply showed
    // everything again would then be caught.
    tool->HideDeltaYLabel();
    mToolOwner->SetCurrentTool(tool);
    const VNCoordinateToolManager::AnnotationsHidden hidden = tool->GetAnnotationsHidden();
    ASSERT_TRUE(hidden.mDeltaY);
    ASSERT_FALSE(hidden.mDelta);

    // A graphics item gains keyboard focus only in an active scene, so the activation has to come
    // before setFocus.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(tool->scene(), &activate);
    ZSmartToolBox* box = tool->GetCoordAnnotation()->GetBox();
    box->setFlag(QGraphicsItem::ItemIsFocusable);
    box->setFocus(Qt::MouseFocusReason);
    // The focus is on the text box, not on the tool itself; the owner has to find the tool the box
    // belongs to.
    ASSERT_EQ(mToolOwner->GetFocusedTool(), tool);
    QKeyEvent key(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    mToolOwner->ForwardKeyRelease(&key);
    EXPECT_FALSE(mToolOwner->GetTools().contains(tool));
    EXPECT_EQ(mToolOwner->GetCurrentTool(), nullptr);
    // The removed tool can still be read here, because the undo step needs the object in order to
    // bring it back.
    EXPECT_FALSE(tool->GetCoordAnnotation()->mShown);
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Delete Coordinates Tool"))) << UndoText().toStdString();

    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(mToolOwner->GetTools().contains(tool));
    EXPECT_EQ(mToolOwner->GetCurrentTool(), tool);
    const VNCoordinateToolManager::AnnotationsHidden back = tool->GetAnnotationsHidden();
    EXPECT_EQ(back.mDelta, hidden.mDelta);
    EXPECT_EQ(back.mDeltaX, hidden.mDeltaX);
    EXPECT_EQ(back.mDeltaY, hidden.mDeltaY);
    EXPECT_EQ(back.mCoordinates, hidden.mCoordinates);
}

TEST_F(CoordinateToolManagerTest, AnUndoneCreationDroppedFromTheStackDeletesTheToolOnce)
{
    const int index = UndoIndex();
    VNCoordinateToolManager* made = MakeTool();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(UndoIndex(), index + 1);
    // The pointer turns null by itself when the tool is deleted, which shows whether the tool is
    // still alive without touching freed memory.
    QPointer<VNCoordinateToolManager> tool(made);
    ZUndoStack::Instance()->Undo();
    // Undoing the creation takes the tool off the list, out of its parent item and out of sight,
    // but does not delete it, since a redo must be able to return the same object.
    ASSERT_TRUE(tool);
    EXPECT_FALSE(mToolOwner->GetTools().contains(tool.data()));
    EXPECT_EQ(tool->parentItem(), nullptr);
    EXPECT_FALSE(tool->GetCoordAnnotation()->GetAnchor()->isVisible());
    // Redone, it comes back under the plot area.
    ZUndoStack::Instance()->Redo();
    EXPECT_TRUE(mToolOwner->GetTools().contains(tool.data()));
    EXPECT_EQ(tool->parentItem(), mPlotArea->GetDataArea());
    // Undone a second time, the creation is again a step that could be redone, and such steps are
    // dropped by the next push.
    ZUndoStack::Instance()->Undo();

    // A new step drops the undone creation, which lets its tool go.
    tool->setProperty("DeltaToolFillArea", true);
    MakeTool();
    EXPECT_TRUE(tool.isNull());
}

TEST_F(CoordinateToolManagerTest, ShowingAndStylesAreUndoSteps)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(ShowDelta(tool));
    // The delta counts as attached to data from here on, and showing it again is expected to work
    // at once, without turning the event loop as the first showing needs. The shared vertical axis
    // matters for the placement flag at the end.
    tool->mDeltaAssociatedWithData = true;
    tool->SetDeltaVerticalAxis(tool->GetCoordAnnotation()->GetAnchorVerticalAxis());

    // Toggled twice and undone once: shown.
    tool->SlotToggleDeltaTool();
    EXPECT_FALSE(tool->GetDeltaToolVisible());
    tool->SlotToggleDeltaTool();
    EXPECT_TRUE(tool->GetDeltaToolVisible());
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(tool->GetDeltaToolVisible());
    // From hidden, the two toggles show and hide the delta, and the undo shows it again. The redo
    // and undo that follow hide and show it once more, so it is visible for the style checks,
    // which rely on its labels being shown.
    tool->SlotToggleDeltaTool();
    tool->SlotToggleDeltaTool();
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(tool->GetDeltaToolVisible());
    ZUndoStack::Instance()->Redo();
    ZUndoStack::Instance()->Undo();

    // A style change and its undo: the list, its index and the labels of that style.
    ASSERT_TRUE(tool->GetDeltaXAnnotation()->mShown);
    const ZListType before = tool->GetDeltaToolStyleList();
    // A copy is changed, so that the untouched list can be compared with what the undo gives back.
    ZListType angle = before;
    angle.SetIndex(4);
    tool->setProperty("DeltaToolStyle", QVariant::fromValue(angle));
    EXPECT_EQ(tool->GetDeltaToolStyle(), 4);
    // Style 4 shows neither difference label, so both must go with the change and return with the
    // undo to style 0.
    EXPECT_FALSE(tool->GetDeltaXAnnotation()->mShown);
    EXPECT_FALSE(tool->GetDeltaYAnnotation()->mShown);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(tool->GetDeltaToolStyleList(), before);
    EXPECT_EQ(tool->GetDeltaToolStyle(), 0);
    EXPECT_TRUE(tool->GetDeltaXAnnotation()->mShown);
    EXPECT_TRUE(tool->GetDeltaYAnnotation()->mShown);
    EXPECT_FALSE(tool->IsDeltaPlacementFlag());
    // Styles 2 and 3 join the points; so the flag is set for two points on the same axis.
    ZListType slope = before;
    slope.SetIndex(2);
    tool->setProperty("DeltaToolStyle", QVariant::fromValue(slope));
    EXPECT_TRUE(tool->IsDeltaPlacementFlag());
}

TEST_F(CoordinateToolManagerTest, BooleanSettingsUndoToTheStateBeforeAndTheSameValuePushesNothing)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(ShowDelta(tool));
    // Taken after the delta is shown, so that steps made while setting up are not counted.
    const int index = UndoIndex();
    ASSERT_TRUE(tool->GetFillArea());
    // Filling is on already, as asserted above, so this call must leave the stack alone.
    tool->setProperty("DeltaToolFillArea", true);
    EXPECT_EQ(UndoIndex(), index);
    tool->setProperty("DeltaToolFillArea", false);
    EXPECT_EQ(UndoIndex(), index + 1);
    EXPECT_FALSE(tool->GetFillArea());
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(tool->GetFillArea());

    // Text moving off and undone: every text box is movable again, the shading untouched.
    tool->setProperty("DeltaAllowTextMoving", false);
    QList<ZAttachableAnnotation*> annotations { tool->GetCoordAnnotation(), tool->GetDeltaAnnotation(),
        tool->GetDeltaXAnnotation(), tool->GetDeltaYAnnotation() };
    for (ZAttachableAnnotation* annotation : annotations)
        EXPECT_FALSE(annotation->GetBox()->mAllowMouseMoving);
    // A single undo has to reach all four text boxes, as the one setting governs them all.
    ZUndoStack::Instance()->Undo();
    for (ZAttachableAnnotation* annotation : annotations)
        EXPECT_TRUE(annotation->GetBox()->mAllowMouseMoving);
    EXPECT_TRUE(tool->GetFillArea());

    tool->setProperty("DeltaKeepTextOnScreen", false);
    EXPECT_FALSE(tool->GetDeltaXAnnotation()->mKeepBoxOnScreen);
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(tool->GetDeltaXAnnotation()->mKeepBoxOnScreen);

    // The snap distance is held to 1 … 900, with a log line.
    LogCapture log;
    tool->setProperty("DeltaToolSnapToPixelDistance", 0);
    EXPECT_EQ(tool->GetSnapToPixelDistance(), 1);
    tool->setProperty("DeltaToolSnapToPixelDistance", 5000);
    EXPECT_EQ(tool->GetSnapToPixelDistance(), 900);
    EXPECT_EQ(log.Count(QStringLiteral("snap distance")), 2);
    // Each held value was a step of its own: the first undo goes from 900 back to 1 and the second
    // from 1 to the default.
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(tool->GetSnapToPixelDistance(), VNCoordinateToolManager::DefaultSnapDistance);
}

TEST_F(CoordinateToolManagerTest, TheFirstFormatEditSwitchesItsOverrideOnInOneUndoStep)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ZData::IDataBundle2D* bundle = tool->mPrimaryBundle;
    ASSERT_NE(bundle, nullptr);
    const ZNumberFormatter own = bundle->GetInputSourceNumberFormatter(0);
    // If the bundle's own format were already four fixed decimals, the edit below would change
    // nothing that could be seen and the checks would pass for no reason.
    ASSERT_FALSE(
        own.GetOutputFormatMode() == ZNumberFormatter::FixedDecimalsMode && own.GetFixedDecimals() == 4);
    const int index = UndoIndex();

    ZNumberFormatter fourDecimals = tool->GetXAxisFormatterAdapter()->GetFormatter();
    fourDecimals.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    fourDecimals.SetFixedDecimals(4);
    // This single call both stores the format and switches the override on. They have to share one
    // step, or an undo would leave the override on.
    tool->GetXAxisFormatterAdapter()->SetFormatter(fourDecimals);
    EXPECT_EQ(UndoIndex(), index + 1);
    EXPECT_TRUE(tool->GetOverrideXAxisNumberFormatter());
    // The format must reach the bundle as well as the tool, so both are read.
    EXPECT_EQ(bundle->GetInputNumberFormatter(0).GetFixedDecimals(), 4);
    EXPECT_EQ(tool->GetXAxisFormat().GetFixedDecimals(), 4);
    // A later edit only applies the format again.
    tool->GetXAxisFormatterAdapter()->SetFormatter(fourDecimals);
    EXPECT_EQ(UndoIndex(), index + 1);

    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(tool->GetOverrideXAxisNumberFormatter());
    EXPECT_EQ(bundle->GetInputNumberFormatter(0).GetOutputFormatMode(), own.GetOutputFormatMode());
    EXPECT_EQ(bundle->GetInputNumberFormatter(0).GetFixedDecimals(), own.GetFixedDecimals());
    // Off, the effective format is the bundle's, whatever the adapter holds.
    EXPECT_EQ(tool->GetXAxisFormat().GetFixedDecimals(), own.GetFixedDecimals());

    // The error formats: with their override on and no adapter, the tool's own ones.
    tool->mYAxisErrorNumberFormatter.SetFixedDecimals(7);
    tool->mYAxisErrorNumberFormatter.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    // Without a primary bundle the tool falls back on its own error format, the one just given
    // seven decimals. The pointer is put back afterwards because the tool still counts as attached
    // to that data.
    tool->mPrimaryBundle = nullptr;
    EXPECT_EQ(tool->GetYAxisErrorFormat().GetFixedDecimals(), 7);
    tool->mPrimaryBundle = bundle;
}

TEST_F(CoordinateToolManagerTest, OnAHistogramThePropertiesListTheToolAndOnlyTheValueAdapters)
{
    auto* bins = new VNHistogramAxis(mPlotArea, mPlotArea, mPlotArea, nullptr);
    // The axis is swapped before the tool is made, so the tool meets the histogram from the start.
    mPlotArea->SetIndependentAxis(bins);
    VNCoordinateToolManager* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    QList<QPair<QObject*, bool>> objects;
    tool->CollectPropertyObjects(objects);
    ASSERT_EQ(objects.size(), 3);
    EXPECT_EQ(objects[0].first, tool->GetXAxisFormatterAdapter());
    EXPECT_EQ(objects[1].first, tool->GetYAxisFormatterAdapter());
    EXPECT_EQ(objects[2].first, tool);

    // On a histogram this property keeps just its category and visibility. On ordinary data the
    // same property also carries the attribute for its own undo handling, so the missing
    // attributes are what tells the cases apart.
    const QString error = tool->GetMetaData(QStringLiteral("OverrideXAxisErrorNumberFormatter"));
    EXPECT_TRUE(error.contains(QStringLiteral("Category"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("visible"))) << error.toStdString();
    for (const char* attribute :
        { "displayName", "toolTip", "checkable", "facing", "UserControlledUndoCommand" })
        EXPECT_FALSE(error.contains(QLatin1String(attribute))) << attribute;
    EXPECT_TRUE(tool->GetMetaData(QStringLiteral("HistogramVerticalValueFormat"))
                    .contains(QStringLiteral("UserControlledUndoCommand")));

    // The properties window opens with the tool and the two adapters.
    TrackingWorkspace workspace;
    tool->SlotPropertiesTriggered();
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    EXPECT_EQ(workspace.mPropertyDialogs[0].mObjects.size(), 3);
    // The tool comes first in the dialog, although CollectPropertyObjects puts it last.
    EXPECT_EQ(workspace.mPropertyDialogs[0].mObjects[0], tool);
}

TEST_F(CoordinateToolManagerTest, TheMetadataDescribesEachPropertyAndTheBoxMenusListTheObjects)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    const QString snap = tool->GetMetaData(QStringLiteral("DeltaToolSnapToPixelDistance"));
    // The metadata is searched as text. The 900 is the same upper limit that the setter holds the
    // snap distance to.
    for (const char* attribute :
        { "displayName", "maximum", "900", "UserControlledUndoCommand", "checkable" })
        EXPECT_TRUE(snap.contains(QLatin1String(attribute))) << attribute;
    const QString override = tool->GetMetaData(QStringLiteral("OverrideXAxisErrorNumberFormatter"));
    EXPECT_TRUE(override.contains(QStringLiteral("UserControlledUndoCommand")));
    EXPECT_TRUE(
        tool->GetMetaData(QStringLiteral("Properties")).contains(QStringLiteral("general_Options.ico")));
    const QString unknown = tool->GetMetaData(QStringLiteral("NoSuchProperty"));
    EXPECT_FALSE(unknown.contains(QStringLiteral("displayName")));
    EXPECT_TRUE(tool->GetMetaData(QStringLiteral("DeltaToolShowDelta")).contains(QStringLiteral("facing")));
    // The mode also stays on for the menus below: the coordinates anchor offers the offset adapter
    // only in this mode.
    tool->SetAlignmentMode(true);
    EXPECT_FALSE(tool->GetMetaData(QStringLiteral("DeltaToolShowDelta")).contains(QStringLiteral("facing")));

    // The delta box's menu never offers the offset adapter; the coordinates anchor's does in
    // alignment mode on data whose input may be shifted.
    TrackingWorkspace workspace;
    tool->OnBoxContextMenu(nullptr, tool->GetDeltaAnnotation()->GetAnchor());
    tool->OnBoxContextMenu(nullptr, tool->GetCoordAnnotation()->GetAnchor());
    // The menus are recorded in the order of the calls, the delta's first and the coordinates
    // point's second. The delta's must start with the x format adapter even though alignment mode
    // is on.
    ASSERT_EQ(workspace.mContextMenus.size(), 2);
    EXPECT_EQ(workspace.mContextMenus[0].first(), tool->GetXAxisFormatterAdapter());
    EXPECT_EQ(workspace.mContextMenus[0].last(), tool);
    EXPECT_EQ(workspace.mContextMenus[0].size(), 5);
    // Whether the run takes an x offset decides, not whether its values may be edited.
    ASSERT_TRUE(tool->mPrimaryBundle->CanOffsetInput(0));
    EXPECT_EQ(workspace.mContextMenus[1].first(), static_cast<QObject*>(tool->GetOffsetDataAdapter()));
}

TEST_F(CoordinateToolManagerTest, UndoingAFreeReleasePutsThePointBackOnItsRowAndAGoneAxisFallsBack)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->mPrimaryIndex, 25);
    const QColor colour = tool->mBaseColor;
    // The second vertical axis is handed to the tool before the press, so that the state
    // remembered for the undo refers to an axis that can be deleted later.
    auto* extra = new ZLinearAxis(mPlotArea, mPlotArea, mPlotArea, false, true);
    extra->SetRange(0, 25);
    tool->mPrimaryAxis = extra;
    // No snapping: the release leaves the point free.
    tool->ApplySnapToPixelDistance(1);
    ZSmartToolBox* anchor = tool->GetCoordAnnotation()->GetAnchor();
    const QPointF centre = anchor->mapToScene(anchor->rect().center());
    mMouse.Press(centre);
    // This makes sure the press took hold of the anchor; otherwise the drag would move something
    // else or nothing.
    ASSERT_EQ(mPlotArea->GetDataArea()->scene()->mouseGrabberItem(), anchor);
    mMouse.Move(centre + QPointF(0, -60));
    mMouse.Release(centre + QPointF(0, -60));
    ASSERT_FALSE(tool->mPrimaryAssociatedWithData);
    // A free point keeps no bundle, so the undo must bring back the run and the row as well as the
    // position.
    EXPECT_EQ(tool->mPrimaryBundle, nullptr);
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Coordinates tool"))) << UndoText().toStdString();

    // The axis of the press goes before the undo: the plot area's first vertical axis takes over.
    delete extra;
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(tool->mPrimaryAssociatedWithData);
    EXPECT_EQ(tool->mPrimaryIndex, 25);
    EXPECT_EQ(tool->mPrimaryBundle, mRunA->GetBundle());
    EXPECT_EQ(tool->mPrimaryAxis, mPlotArea->GetPrimaryDependentAxis());
    EXPECT_EQ(tool->mBaseColor, colour);
    // The point is back at its data value although the axis it was pressed on no longer exists.
    EXPECT_EQ(tool->GetCoordAnnotation()->GetAnchorValue(), QPointF(2.5, 6.0));
}

} // namespace
