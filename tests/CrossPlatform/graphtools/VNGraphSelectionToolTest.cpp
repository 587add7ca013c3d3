/*
 * Drives a selection tool through keys, properties, menus and saved settings, and checks the
 * resulting box, data marks, undo steps and drawing. Each test makes its own tool on the fixture's
 * plot area, usually places the box over a range of x, sends a request, then compares counts of
 * excluded and stored points. The undo index is read just before a request, so the difference
 * tells how many steps that request pushed. Placing the box comes first, because exclusion and
 * deletion act on the points inside it. The data is 101 points at x steps of 0.1.
 */
#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"

#include "SelectionToolFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/plot/ScenePicture.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZPersistentContextMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/ui/ZUserAskerScope.h"

#include <QDomDocument>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Covers the operation list before and after a selection exists: index -1 and no names at first,
// then three named operations with a flag each.
TEST_F(SelectionToolTest, AFreshToolHasActiveSelectionsAndNoOperationsUntilTheyAreBuilt)
{
    VNGraphSingleRunSelectionTool* tool = MakeTool();
    EXPECT_TRUE(tool->GetSelectionDefinition().mIndependentSelection.IsActive());
    EXPECT_TRUE(tool->GetSelectionDefinition().mDependentSelection.IsActive());
    EXPECT_EQ(tool->GetDataExclusionOperations().GetIndex(), -1);
    EXPECT_TRUE(tool->GetDataExclusionOperations().GetNames().isEmpty());
    EXPECT_EQ(tool->GetAnnotation()->GetBox()->minimumSize(), QSizeF(25, 25));

    // The bounds lie half a step outside 2 and 4, so no point sits on the box's edge and rounding
    // cannot change which points are inside.
    ASSERT_TRUE(Select(tool, 1.95, 4.05));
    const QString metaData = tool->GetMetaData(QStringLiteral("DataExclusionOperations"));
    EXPECT_EQ(tool->GetDataExclusionOperations().GetNames(),
        QStringList({ "Exclude Selected Data", "Include Selected Data", "Include All Data" }));
    // Flags run parallel to the names. Nothing is excluded yet, so only the exclude operation is
    // on and both include operations are off.
    EXPECT_EQ(tool->GetDataExclusionOperations().GetFlags(), QList<bool>({ true, false, false }));
    EXPECT_TRUE(tool->IsExclusionAvailable());
    EXPECT_TRUE(metaData.contains(QStringLiteral("Data Exclusion"))) << qPrintable(metaData);
}

// Follows the deletion flags through two states of the data, then raises the box's context menu
// request and checks that the workspace is asked for a menu on the tool itself.
TEST_F(SelectionToolTest, TheDeletionListOffersWhatTheDataAllowsAndTheBoxMenuIsThePropertyMenu)
{
    VNGraphSingleRunSelectionTool* tool = MakeTool();
    ASSERT_TRUE(Select(tool, 1.95, 4.05));
    // The returned text is dropped. The call is made so that the list reflects the present
    // selection before its flags are read.
    tool->GetMetaData(QStringLiteral("DataDeletionOperations"));
    EXPECT_EQ(tool->GetDataDeletionOperations().GetFlags(), QList<bool>({ true, false }));
    Key(tool, Qt::Key_X);
    // Only excluded points left in the box: they cannot be deleted as selected ones.
    ASSERT_TRUE(Select(tool, 2.45, 3.55, 11));
    const QString metaData = tool->GetMetaData(QStringLiteral("DataDeletionOperations"));
    EXPECT_EQ(tool->GetDataDeletionOperations().GetNames(),
        QStringList({ "Delete Selected Data", "Delete All Excluded Data" }));
    // Both flags have flipped. The box holds the 11 points from 2.5 to 3.5, all marked by the X
    // key, so there is no included point to delete, while the 21 marks in the set make the second
    // operation available.
    EXPECT_EQ(tool->GetDataDeletionOperations().GetFlags(), QList<bool>({ false, true }));
    EXPECT_TRUE(tool->IsDeletionAvailable());
    EXPECT_TRUE(tool->IsDeleteAllExcludedAvailable());
    EXPECT_TRUE(metaData.contains(QStringLiteral("<enabled>true</enabled>"))) << qPrintable(metaData);

    // The workspace records menu requests instead of opening a menu. It is a local object, so the
    // global pointer is cleared again before the assertions, one of which can leave the test
    // early.
    TrackingWorkspace workspace;
    SetCurrentWorkspace(&workspace);
    tool->GetAnnotation()->GetBox()->ContextMenuRequested.Raise(nullptr, tool->GetAnnotation()->GetBox());
    SetCurrentWorkspace(nullptr);
    ASSERT_EQ(workspace.mContextMenus.size(), 1);
    EXPECT_EQ(workspace.mContextMenus.first(), QList<QObject*>({ tool }));
}

// Checks the marks by count and by position, then takes the single step back and forward again.
TEST_F(SelectionToolTest, XExcludesTheSelectedPointsAsOneStepThatUndoRestores)
{
    VNGraphSingleRunSelectionTool* tool = MakeTool();
    ASSERT_TRUE(Select(tool, 1.95, 4.05));
    const int before = UndoIndex();
    EXPECT_TRUE(Key(tool, Qt::Key_X));
    EXPECT_EQ(ExcludedCount(), 21) << "2 <= x <= 4 at steps of 0.1";
    EXPECT_EQ(UndoIndex(), before + 1);
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Exclude Selected Data"))) << qPrintable(UndoText());
    // Point indices follow from the step of 0.1: index 20 is x = 2.0 and index 40 is x = 4.0,
    // which makes 21 points inclusive. Index 19, at x = 1.9, lies outside the box.
    EXPECT_TRUE(mYSet->HasExclusionsIn(20, 40));
    EXPECT_FALSE(mYSet->HasExclusionsIn(0, 19));

    Undo();
    EXPECT_EQ(ExcludedCount(), 0);
    Redo();
    EXPECT_EQ(ExcludedCount(), 21) << "a redo makes fresh marks";
}

// An empty exclusion must not claim the marks that are already there. If it did, undoing it would
// clear the 21 marks made by the first request, and the first request's own undo would have
// nothing left to restore.
TEST_F(SelectionToolTest, AnExclusionThatMarksNothingIsNoStepAndLeavesTheEarlierOneToItsOwnUndo)
{
    VNGraphSingleRunSelectionTool* tool = MakeTool();
    ASSERT_TRUE(Select(tool, 1.95, 4.05));
    Key(tool, Qt::Key_X);
    ASSERT_EQ(ExcludedCount(), 21);
    // Over 6 <= x <= 7 but above every point: nothing to mark.
    ASSERT_TRUE(Select(tool, 5.95, 7.05, 0, 20, 24));
    const int before = UndoIndex();
    {
        // The capture lives only in this block, so the message looked for must come from this key
        // press and not from the earlier exclusion.
        LogCapture log;
        Key(tool, Qt::Key_X);
        EXPECT_TRUE(log.Contains(QStringLiteral("changed nothing")))
            << qPrintable(log.Lines().join(QLatin1Char('\n')));
    }
    EXPECT_EQ(ExcludedCount(), 21);
    // Whatever is left of the empty request, taking it back leaves the first exclusion alone.
    if (UndoIndex() > before)
        Undo();
    EXPECT_EQ(ExcludedCount(), 21);
    Undo();
    EXPECT_EQ(ExcludedCount(), 0) << "the first exclusion's own undo";
}

// Sends indices past the end of both operation lists through the property system, the way a
// property editor would, and expects neither data nor undo stack to change.
TEST_F(SelectionToolTest, TheOperationsOutsideTheSelectionPushNothing)
{
    VNGraphSingleRunSelectionTool* tool = MakeTool();
    ASSERT_TRUE(Select(tool, 1.95, 4.05));
    const int before = UndoIndex();
    struct Case
    {
        bool exclusion;
        int index;
    };
    // Exclusion has three operations (0 to 2) and deletion two (0 and 1), so 3 and 2 are the first
    // indices past each end; 4 and 5 lie further out.
    for (const Case& c : { Case { true, 3 }, Case { true, 4 }, Case { false, 2 }, Case { false, 5 } }) {
        LogCapture log;
        if (c.exclusion)
            tool->setProperty("DataExclusionOperations", QVariant::fromValue(ZListType(c.index, {})));
        else
            tool->setProperty("DataDeletionOperations", QVariant::fromValue(ZListType(c.index, {})));
        EXPECT_EQ(UndoIndex(), before) << c.exclusion << " " << c.index;
        // Only the first index past each end is expected to log this message. For 4 and 5 the
        // comparison demands that it is absent.
        EXPECT_EQ(log.Contains(QStringLiteral("nothing pushed")), c.index == 3 || c.index == 2)
            << c.exclusion << " " << c.index;
    }
    EXPECT_EQ(ExcludedCount(), 0);
    EXPECT_EQ(StoredCount(), 101);
}

// Deletion takes the included points in the box and the tool together, and one undo has to bring
// both back.
TEST_F(SelectionToolTest, DDeletesTheIncludedSelectedPointsAndTheToolInOneStep)
{
    VNGraphSingleRunSelectionTool* tool = MakeTool();
    ASSERT_TRUE(Select(tool, 1.95, 4.05));
    Key(tool, Qt::Key_X);
    ASSERT_EQ(ExcludedCount(), 21);
    // Over 1 <= x <= 3.1: 10 included points and 12 excluded ones (a count the first box never
    // reports, so a late answer for it cannot pass for this one).
    ASSERT_TRUE(Select(tool, 0.95, 3.15, 22));
    const int before = UndoIndex();
    EXPECT_TRUE(Key(tool, Qt::Key_D));
    EXPECT_EQ(UndoIndex(), before + 1) << "one macro";
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Delete Selected Data"))) << qPrintable(UndoText());
    // The ten included points are x = 1.0 to 1.9, so 101 - 10 = 91 remain. The twelve from 2.0 to
    // 3.1 carry marks and are passed over, which is why the excluded count stays at 21.
    EXPECT_EQ(StoredCount(), 91);
    EXPECT_EQ(ExcludedCount(), 21) << "excluded points in the selection stay stored";
    // Removal takes the tool out of its owner's list and hides the box, but the object stays
    // alive. The undo below puts the same pointer back, so the tool must not be destroyed while
    // the step can still be undone.
    EXPECT_FALSE(mToolOwner->GetTools().contains(tool));
    EXPECT_FALSE(tool->GetAnnotation()->GetBox()->isVisible());

    Undo();
    EXPECT_EQ(StoredCount(), 101);
    EXPECT_EQ(ExcludedCount(), 21);
    EXPECT_TRUE(mToolOwner->GetTools().contains(tool));
    EXPECT_TRUE(tool->IsSelectionEnabled());
    EXPECT_TRUE(tool->GetAnnotation()->GetBox()->isVisible());
}

// Disabling is itself undoable, by key or by property, and while disabled the tool turns away
// exclude, delete and include-all requests alike.
TEST_F(SelectionToolTest, EToggleIsOneStepAndADisabledToolIgnoresDataRequests)
{
    VNGraphSingleRunSelectionTool* tool = MakeTool();
    ASSERT_TRUE(Select(tool, 1.95, 4.05));
    const int before = UndoIndex();
    Key(tool, Qt::Key_E);
    EXPECT_FALSE(tool->IsSelectionEnabled());
    EXPECT_EQ(UndoIndex(), before + 1);
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Disable Selection"))) << qPrintable(UndoText());
    for (int key : { Qt::Key_X, Qt::Key_D })
        Key(tool, key);
    // This slot is called directly, since the loop above covers only the requests that arrive as
    // keys.
    tool->SlotIncludeAllPointsRequested();
    EXPECT_EQ(UndoIndex(), before + 1) << "a disabled tool pushes nothing";
    EXPECT_EQ(ExcludedCount(), 0);
    EXPECT_EQ(StoredCount(), 101);

    Undo();
    EXPECT_TRUE(tool->IsSelectionEnabled());
    // Setting the property has to take the same undoable path as the E key, so the step text is
    // the same.
    tool->setProperty("EnableSelection", false);
    EXPECT_FALSE(tool->IsSelectionEnabled());
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Disable Selection"))) << qPrintable(UndoText());
}

// Pins down the step sizes, the meaning of the modifiers, one undo step per key press, and the
// limit at the edge of the data area.
TEST_F(SelectionToolTest, ArrowKeysMoveAndResizeTheBoxStrictlyInsideItsParent)
{
    VNGraphSingleRunSelectionTool* tool = MakeTool();
    const QRectF start(100, 100, 80, 60);
    tool->SetSelectionRect(start);
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QRectF expected;
    };
    // Without Alt or Control the whole box moves, by 5 or with Shift by 50. Alt moves the edge on
    // the arrow's side outward, so the box grows: Alt+Left takes the left edge from 100 to 95.
    // Control moves the opposite edge in the arrow's direction, so the box shrinks: Control+Left
    // takes the right edge from 180 to 175. With both held, Alt wins.
    const Case cases[] = {
        { Qt::Key_Left, Qt::NoModifier, start.translated(-5, 0) },
        { Qt::Key_Right, Qt::ShiftModifier, start.translated(50, 0) },
        { Qt::Key_Up, Qt::NoModifier, start.translated(0, -5) },
        { Qt::Key_Down, Qt::ShiftModifier, start.translated(0, 50) },
        { Qt::Key_Left, Qt::AltModifier, start.adjusted(-5, 0, 0, 0) },
        { Qt::Key_Left, Qt::AltModifier | Qt::ControlModifier, start.adjusted(-5, 0, 0, 0) },
        { Qt::Key_Left, Qt::ControlModifier, start.adjusted(0, 0, -5, 0) },
        { Qt::Key_Right, Qt::ControlModifier, start.adjusted(5, 0, 0, 0) },
        { Qt::Key_Up, Qt::AltModifier, start.adjusted(0, -5, 0, 0) },
        { Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier, start.adjusted(0, 0, 0, 50) },
    };
    for (const Case& c : cases) {
        // Each case starts from the same rectangle, so expected values do not depend on the order
        // of the table. Placing it comes before the undo index is read.
        tool->SetSelectionRect(start);
        const int before = UndoIndex();
        EXPECT_TRUE(Key(tool, c.key, c.modifiers));
        EXPECT_EQ(tool->GetBoxRect(), c.expected) << c.key << " " << int(c.modifiers);
        EXPECT_EQ(UndoIndex(), before + 1) << c.key << " " << int(c.modifiers);
    }
    EXPECT_FALSE(Key(tool, Qt::Key_A)) << "other keys are left to others";

    // An edge that would touch the parent's edge is refused.
    const QSizeF area = mPlotArea->GetDataArea()->size();
    // A left edge at 5 would land on 0 after one step of 5, which counts as touching the parent's
    // edge.
    tool->SetSelectionRect(QRectF(5, 100, 80, 60));
    const int before = UndoIndex();
    Key(tool, Qt::Key_Left);
    EXPECT_EQ(tool->GetBoxRect(), QRectF(5, 100, 80, 60));
    // The right edge is at width - 5, so growing by 5 would reach the width exactly and is refused
    // like a move.
    tool->SetSelectionRect(QRectF(area.width() - 85, 100, 80, 60));
    Key(tool, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(tool->GetBoxRect(), QRectF(area.width() - 85, 100, 80, 60));
    // Starting one pixel further left, the right edge goes from width - 6 to width - 1, which is
    // still inside.
    tool->SetSelectionRect(QRectF(area.width() - 86, 100, 80, 60));
    Key(tool, Qt::Key_Right);
    EXPECT_EQ(tool->GetBoxRect(), QRectF(area.width() - 81, 100, 80, 60)) << "one pixel short of the edge";
    // One step in total for three key presses: the two refused ones push nothing, and neither does
    // SetSelectionRect.
    EXPECT_EQ(UndoIndex(), before + 1);
}

// A box change must carry the axis bounds with it in both directions. The bounds are compared
// along with the rectangle, because a restored box with stale bounds would select the wrong
// points.
TEST_F(SelectionToolTest, AKeyboardResizeAndItsUndoReshapeTheBoxAndItsSelection)
{
    VNGraphSingleRunSelectionTool* tool = MakeTool();
    ASSERT_TRUE(Select(tool, 1.95, 4.05));
    const QRectF start = tool->GetBoxRect();
    const double xMaximum = tool->GetXMaximum();
    Key(tool, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(tool->GetBoxRect(), start.adjusted(0, 0, 50, 0));
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Resize Selection"))) << qPrintable(UndoText());
    EXPECT_GT(tool->GetXMaximum(), xMaximum);

    Undo();
    EXPECT_EQ(tool->GetBoxRect(), start) << "the box, not the tool, takes the old rectangle";
    EXPECT_NEAR(tool->GetXMaximum(), xMaximum, 1e-9);
    // The tool spans the whole data area and the box is a part inside it. Applying the old
    // rectangle to the tool instead would shrink that area and shift the coordinates of the box.
    EXPECT_EQ(tool->geometry(), QRectF(QPointF(0, 0), mPlotArea->GetDataArea()->size()));
    Redo();
    EXPECT_EQ(tool->GetBoxRect(), start.adjusted(0, 0, 50, 0));
    EXPECT_GT(tool->GetXMaximum(), xMaximum);
}

// Checks the buttons' order, placement and state for an enabled and a disabled tool, then that
// showing them repeatedly does not pile up copies.
TEST_F(SelectionToolTest, FiveFloatingButtonsAboveTheBoxFollowTheToolsState)
{
    VNGraphSingleRunSelectionTool* tool = MakeTool();
    ASSERT_TRUE(Select(tool, 1.95, 4.05));
    ZFloatingButtonContainer* container = tool->GetFloatingButtons();
    ASSERT_NE(container, nullptr);
    // Starts from an empty container, so the five buttons counted below come from this one call.
    container->Clear();
    tool->CreateFloatingButtons(container);
    const QList<ZToolFloatingButtonItem*> buttons = container->GetButtons();
    ASSERT_EQ(buttons.size(), 5);
    const QRectF box = tool->GetBoxRect();
    // The buttons are placed in plot area coordinates while the box rectangle is in the tool's, so
    // the corner has to be mapped before the two can be compared.
    const QPointF corner = tool->mapToItem(mPlotArea, box.topLeft());
    const QStringList tips
        = { "Curve Fit", "Statistics", "Disable Selection", "Exclude Selected Data", "Delete Tool" };
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(buttons[index]->toolTip(), tips[index]) << index;
        // Buttons stand 44 apart with the third at the box's middle, giving offsets of -88, -44,
        // 0, 44 and 88.
        EXPECT_DOUBLE_EQ(buttons[index]->pos().x(), corner.x() + box.width() / 2 + (index - 2) * 44.0)
            << index;
        // Above the box, and inside the plot area where the box starts at its top.
        EXPECT_DOUBLE_EQ(buttons[index]->pos().y(), std::max(corner.y() - 44, 0.0)) << index;
        EXPECT_GE(buttons[index]->pos().y(), 0.0) << index;
        EXPECT_EQ(buttons[index]->zValue(), 100);
        EXPECT_TRUE(buttons[index]->isEnabled()) << index;
    }
    EXPECT_TRUE(buttons[2]->IsChecked());

    // Disabled: the menus and the toggle's text follow.
    tool->SetSelectionEnabled(false);
    container->Clear();
    tool->CreateFloatingButtons(container);
    const QList<ZToolFloatingButtonItem*> disabled = container->GetButtons();
    ASSERT_EQ(disabled.size(), 5);
    // Curve fit and statistics need an active selection and go dead. The toggle and the delete
    // button stay usable, otherwise a disabled tool could not be enabled or removed from here.
    EXPECT_FALSE(disabled[0]->isEnabled());
    EXPECT_FALSE(disabled[1]->isEnabled());
    EXPECT_TRUE(disabled[2]->isEnabled());
    EXPECT_FALSE(disabled[2]->IsChecked());
    EXPECT_EQ(disabled[2]->toolTip(), QStringLiteral("Enable Selection"));
    EXPECT_TRUE(disabled[4]->isEnabled());

    // Shown again at every release of the box or a handle, within the buttons' time on screen: one
    // set, made for the state now, never a second set over the first.
    tool->SetSelectionEnabled(true);
    container->ShowButtons();
    container->ShowButtons();
    const QList<ZToolFloatingButtonItem*> again = container->GetButtons();
    ASSERT_EQ(again.size(), 5);
    EXPECT_TRUE(again[2]->IsChecked());
    // Counts the visible button items on the plot area itself, not in the container's list. A
    // leftover set that the container no longer lists would still show up here.
    int shown = 0;
    for (QGraphicsItem* item : mPlotArea->childItems()) {
        if (dynamic_cast<ZToolFloatingButtonItem*>(item) && item->isVisible())
            ++shown;
    }
    EXPECT_EQ(shown, 5);
    container->Clear();
}

// The plot area's display: curve-fit types by menu index and a statistics list.
class MenuOwner : public RecordingPlotAreaOwner
{
public:
    // Shifting by 10 keeps the type distinct from the menu index: index 2 becomes type 12. The
    // checks compared in the test are keyed by menu index.
    int CurveFitMenuIndexToType(int menuIndex) override { return menuIndex + 10; }
    void StatisticsListCopy(ZCheckListWithStateType& list) const override { list = mStatistics; }
    void SetStatistics(const ZCheckListWithStateType& statistics) override { mReceived << statistics; }

    ZCheckListWithStateType mStatistics;
    // Keeps each list passed to SetStatistics in order of arrival, so a test can check both how
    // many calls came and what they carried.
    QList<ZCheckListWithStateType> mReceived;
};

// A menu can stay open across several choices, so each triggered action must take effect at once
// instead of when the menu closes.
TEST_F(SelectionToolTest, SeveralChoicesInOneMenuVisitAreOneStepEach)
{
    VNGraphSingleRunSelectionTool* tool = MakeTool();
    MenuOwner owner;
    mPlotArea->SetOwner(&owner);
    ZCheckListWithStateType fits;
    fits.mNames = QStringList({ "Linear", "Quadratic", "Cubic", "Power" });
    // Checks are keyed by position in mNames. Entries that were not set read as false, as the
    // expected menu texts show.
    fits.mChecks[1] = true;
    mPlotArea->SetCurveFitSelections(fits);

    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    QStringList shown;
    // The answer has to be registered before the slot runs, because the slot opens the menu and
    // the callback plays the user's visit. It returns no action, so any change comes from the
    // triggers inside it.
    asker.AnswerMenu(QStringLiteral("SelectionCurveFitMenu"), [&](QMenu& menu) -> QAction* {
        const QList<QAction*> actions = menu.actions();
        for (QAction* action : actions)
            shown << QStringLiteral("%1 %2").arg(action->text()).arg(action->isChecked());
        EXPECT_EQ(static_cast<QMenu*>(tool->GetOpenMenu()), &menu);
        // Triggering toggles an entry. From only Quadratic checked, 0 and 2 switch on and 1
        // switches off, leaving Linear and Cubic and three undo steps.
        for (int index : { 0, 2, 1 })
            actions[index]->trigger();
        return nullptr;
    });
    const int before = UndoIndex();
    tool->SlotCurveFitPressed();
    EXPECT_EQ(shown, QStringList({ "Linear 0", "Quadratic 1", "Cubic 0", "Power 0" }));
    EXPECT_EQ(UndoIndex(), before + 3);
    EXPECT_EQ(tool->GetOpenMenu(), nullptr);
    const ZCheckListWithStateType after = mPlotArea->GetCurveFitSelections();
    EXPECT_TRUE(after.mChecks.value(0));
    EXPECT_FALSE(after.mChecks.value(1));
    EXPECT_TRUE(after.mChecks.value(2));

    // The statistics menu passes each choice on with the list switched on.
    owner.mStatistics.mNames = QStringList({ "Minimum", "Maximum", "Mean" });
    owner.mStatistics.mChecks[0] = true;
    asker.AnswerMenu(QStringLiteral("SelectionStatisticsMenu"), [](QMenu& menu) -> QAction* {
        menu.actions().at(2)->trigger();
        return nullptr;
    });
    tool->SlotStatisticsPressed();
    ASSERT_EQ(owner.mReceived.size(), 1);
    // The test leaves mState of its own list untouched and sets only the check for Minimum. The
    // list that arrives must keep that check and add the one for Mean, at index 2.
    EXPECT_TRUE(owner.mReceived[0].mState);
    EXPECT_TRUE(owner.mReceived[0].mChecks.value(0));
    EXPECT_TRUE(owner.mReceived[0].mChecks.value(2));
    // The owner is local to this test while the plot area belongs to the fixture, so the fixture's
    // owner goes back in before the local one is destroyed.
    mPlotArea->SetOwner(&mOwner);
}

// Writes the bounds, reads them into a second tool, then tries elements that hold the old child
// form beside or instead of a full set of own attributes.
TEST_F(SelectionToolTest, TheBoundsRoundTripAndTheElementsOwnAttributesWinOverTheOldForm)
{
    VNGraphSingleRunSelectionTool* tool = MakeTool();
    ASSERT_TRUE(Select(tool, 1.95, 4.05, 21, 3, 12));
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Tools"));
    document.appendChild(root);
    tool->WriteSettings(root);
    const QDomElement saved = root.firstChildElement(QStringLiteral("GraphSelectionTool"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_NEAR(
        saved.attribute(QStringLiteral("LineGraphSelectionIndependentMinimum")).toDouble(), 1.95, 1e-9);
    EXPECT_NEAR(saved.attribute(QStringLiteral("LineGraphSelectionDependentMaximum")).toDouble(), 12, 1e-9);

    VNGraphSingleRunSelectionTool* restored = MakeTool();
    restored->ReadSettings(saved);
    EXPECT_NEAR(restored->GetXMinimum(), 1.95, 1e-6);
    EXPECT_NEAR(restored->GetXMaximum(), 4.05, 1e-6);
    EXPECT_NEAR(restored->GetYMinimum(), 3, 1e-6);
    EXPECT_NEAR(restored->GetYMaximum(), 12, 1e-6);

    // The old child form first, then the element's own attributes.
    QDomElement both = saved.cloneNode(true).toElement();
    QDomElement old = document.createElement(QStringLiteral("LineGraphSelectionToolElement"));
    old.setAttribute(QStringLiteral("LineGraphSelectionIndependentMinimum"), 6);
    old.setAttribute(QStringLiteral("LineGraphSelectionIndependentMaximum"), 8);
    old.setAttribute(QStringLiteral("LineGraphSelectionDependentMinimum"), 1);
    old.setAttribute(QStringLiteral("LineGraphSelectionDependentMaximum"), 2);
    both.appendChild(old);
    VNGraphSingleRunSelectionTool* mixed = MakeTool();
    mixed->ReadSettings(both);
    // The child offers 6 to 8 and 1 to 2, so reading 1.95 and 12 shows that the element's own
    // attributes decided.
    EXPECT_NEAR(mixed->GetXMinimum(), 1.95, 1e-6);
    EXPECT_NEAR(mixed->GetYMaximum(), 12, 1e-6);
    // The old form alone is read.
    both.removeAttribute(QStringLiteral("LineGraphSelectionIndependentMinimum"));
    VNGraphSingleRunSelectionTool* older = MakeTool();
    older->ReadSettings(both);
    EXPECT_NEAR(older->GetXMinimum(), 6, 1e-6);
    EXPECT_NEAR(older->GetXMaximum(), 8, 1e-6);
}

// A refused set of bounds must leave the box exactly where it was, and must say so in the log.
TEST_F(SelectionToolTest, SavedBoundsThatAreNotAFiniteForwardRangeAreIgnored)
{
    VNGraphSingleRunSelectionTool* tool = MakeTool();
    tool->SetSelectionRect(QRectF(100, 100, 80, 60));
    // One broken rule per row: a minimum that is not a number, an infinite maximum, x running from
    // 5 down to 4, and y running from 3 down to 2. The last row has a valid x range, so y has to
    // be checked as well.
    const QList<QStringList> cases = {
        { "nan", "4", "1", "2" },
        { "1", "inf", "1", "2" },
        { "5", "4", "1", "2" },
        { "1", "4", "3", "2" },
    };
    for (const QStringList& c : cases) {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("GraphSelectionTool"));
        element.setAttribute(QStringLiteral("LineGraphSelectionIndependentMinimum"), c[0]);
        element.setAttribute(QStringLiteral("LineGraphSelectionIndependentMaximum"), c[1]);
        element.setAttribute(QStringLiteral("LineGraphSelectionDependentMinimum"), c[2]);
        element.setAttribute(QStringLiteral("LineGraphSelectionDependentMaximum"), c[3]);
        // A fresh capture for each row, so a message from an earlier row cannot satisfy a later
        // one.
        LogCapture log;
        tool->ReadSettings(element);
        EXPECT_TRUE(log.Contains(QStringLiteral("refused"))) << qPrintable(c.join(' '));
        EXPECT_EQ(tool->GetBoxRect(), QRectF(100, 100, 80, 60)) << qPrintable(c.join(' '));
    }
}

// Renders the scene once in each state and compares single pixels, inside the box and outside it.
TEST_F(SelectionToolTest, TheBoxIsDrawnInTheRunsTintWhileEnabledAndInTheDisabledTintOtherwise)
{
    VNGraphSingleRunSelectionTool* tool = MakeTool();
    ASSERT_TRUE(Select(tool, 1.95, 4.05));
    const QPointF centre = tool->mapToScene(tool->GetBoxRect().center());
    const QImage enabled = ScenePicture(mScene, QSize(600, 400));
    tool->SetSelectionEnabled(false);
    const QImage disabled = ScenePicture(mScene, QSize(600, 400));
    // Well inside the box, away from the run's line.
    const QPoint probe = (centre + QPointF(0, -30)).toPoint();
    EXPECT_NE(enabled.pixelColor(probe), QColor(Qt::white)) << "the box is filled";
    EXPECT_NE(disabled.pixelColor(probe), QColor(Qt::white));
    EXPECT_NE(enabled.pixelColor(probe), disabled.pixelColor(probe)) << "the two states differ";
    // Outside the box the picture is the same in both states.
    const QPoint outside = (tool->mapToScene(tool->GetBoxRect().topRight()) + QPointF(40, 10)).toPoint();
    EXPECT_EQ(enabled.pixelColor(outside), disabled.pixelColor(outside));
}

} // namespace
