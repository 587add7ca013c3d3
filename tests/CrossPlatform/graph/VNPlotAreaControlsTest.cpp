/*
 * Works a single plot area by hover, context menu, signals and setters, and checks its state, the
 * notices its owner and workspace receive, and the undo steps. Many tests first put the mouse over
 * a point of the active run, which brings the pane into run-property mode: menu entries, lock
 * setters and the properties dialog then refer to that run and not to the pane. This lasts until
 * the run is hidden, removed or deleted, or the hover moves on. The owner is a test object that
 * can block hovering, carries a mode flag and logs what it hears.
 */
#include "tests/CrossPlatform/graph/GraphPaneWithRuns.h"

#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include <QDomDocument>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>

#include <memory>

namespace {

class GraphPaneControlsTest : public GraphPaneWithRuns
{
protected:
    void SetUp() override
    {
        GraphPaneWithRuns::SetUp();
        // The fixed size gives the hover positions their meaning: (300, 200) is the middle of the
        // pane and (700, 200) lies outside it.
        mPane->setGeometry(0, 0, 600, 400);
        mPane->LayOut();
    }
    // A point of the active run under the mouse, so the pane is in run-property mode.
    void TouchActiveRun()
    {
        HoverOverRow(mActive, QPointF(300, 200));
        // The returned text is not used. The menu data is requested before the mode is read, here
        // as in the test of the menu entries.
        mPane->GetMetaData(QStringLiteral("RunProperties"));
        // A failed assertion ends only this helper, and the calling test carries on.
        ASSERT_TRUE(mPane->IsRunPropertyMode());
    }
    bool SendContextMenu()
    {
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        // Qt events start out accepted, so the flag is cleared first. A true result then means
        // that the pane took the event.
        event.setAccepted(false);
        mScene.sendEvent(mPane, &event);
        return event.isAccepted();
    }
};

TEST_F(GraphPaneControlsTest, MinimalAppearanceStripsThePaneDownToItsData)
{
    for (const bool minimalAxes : { false, true }) {
        SCOPED_TRACE(minimalAxes);
        mPane->InsertAxis(mPane->CreateLinearAxis(false), ZPlotArea::RightAxis, 0);
        // The settings are put opposite to what is expected, and again in each round, because the
        // first round has already stripped the pane.
        mPane->SetShowLegend(true);
        mPane->mShowDataSymbol = true;
        mPane->mApplyMasterOpacity = false;
        mPane->mShowDependentUncertainty = true;
        mPane->mShowIndependentUncertainty = true;
        mPane->SetOriginColor(Qt::red);

        mPane->SetMinimalAppearance(minimalAxes);

        EXPECT_FALSE(mPane->GetShowMinorGridLines());
        EXPECT_FALSE(mPane->GetDataArea()->ShowMinorDivisions());
        EXPECT_FALSE(mPane->GetWantsLegend());
        EXPECT_FALSE(mPane->mShowDataSymbol);
        EXPECT_TRUE(mPane->mApplyMasterOpacity);
        EXPECT_FALSE(mPane->mShowDependentUncertainty);
        EXPECT_FALSE(mPane->mShowIndependentUncertainty);
        // rgb() leaves out the alpha, so only the colour itself is compared.
        EXPECT_EQ(mPane->GetOriginColor().rgb(), QColor(Qt::black).rgb());
        for (ZLinearAxis* axis : mPane->GetLeftAxes() + mPane->GetRightAxes()) {
            EXPECT_DOUBLE_EQ(axis->GetMinimum(), -1);
            EXPECT_DOUBLE_EQ(axis->GetMaximum(), 1);
        }
        EXPECT_DOUBLE_EQ(mPane->GetIndependentAxis()->GetMinimum(), 0);
        EXPECT_DOUBLE_EQ(mPane->GetIndependentAxis()->GetMaximum(), 2.5);
        // Only a collapsed axis shrinks to a strip.
        EXPECT_EQ(mPane->GetIndependentAxis()->size().height() == 20.0, minimalAxes);
    }
}

// With a point of the active run under the mouse the run's entries show and the pane's hide, the axis
// locks too although the pane has two dependent axes.
TEST_F(GraphPaneControlsTest, RunPropertyModeShowsTheRunsEntriesInsteadOfThePanes)
{
    // Reads the "visible" element from the entry's XML. A missing element gives an empty text,
    // which matches neither "true" nor "false" and so fails either expectation.
    const auto visible = [this](const char* name) {
        QDomDocument document;
        document.setContent(mPane->GetMetaData(QString::fromLatin1(name)));
        return document.documentElement().firstChildElement(QStringLiteral("visible")).text();
    };
    mPane->InsertAxis(mPane->CreateLinearAxis(false), ZPlotArea::RightAxis, 0);
    // Checked before the hover, so that the "false" found later is due to run-property mode and
    // not to the second dependent axis.
    ASSERT_EQ(visible("LockOrigin"), "true");
    TouchActiveRun();
    for (const char* name : { "LockOrigin", "LockScales", "ShowLegend", "PlotAreaProperties" })
        EXPECT_EQ(visible(name), "false") << name;
    for (const char* name : { "RunProperties", "ShowLockRenderer", "ShowDataPoints" })
        EXPECT_EQ(visible(name), "true") << name;

    // The inactive run's point does not make it the run under the mouse.
    HoverOverRow(mInactive, QPointF(300, 200));
    EXPECT_EQ(visible("LockScales"), "true");
    EXPECT_FALSE(mPane->IsRunPropertyMode());
}

TEST_F(GraphPaneControlsTest, MinimalAppearanceSetsTheHoveredRunsLines)
{
    TouchActiveRun();
    // Both flags start opposite to the expected result, and the run is the hovered one, which is
    // what lets a call on the pane reach it.
    mActive->GetBasicProperties().mShowConnectingLines = false;
    mActive->GetBasicProperties().mShowDataPoints = true;
    mPane->SetMinimalAppearance(false);
    EXPECT_TRUE(mActive->GetBasicProperties().mShowConnectingLines);
    EXPECT_FALSE(mActive->GetBasicProperties().mShowDataPoints);
}

TEST_F(GraphPaneControlsTest, HoverSearchesWaitForTheOwnerAndTheToolButtons)
{
    mOwner.mAllowedKinds = { 0, 3 };
    struct Case
    {
        const char* name;
        bool blocked;
        bool buttonsShown;
        QPointF position;
        bool searched;
    };
    const Case cases[] = {
        { "free", false, false, { 300, 200 }, true },
        { "blocked", true, false, { 300, 200 }, false },
        { "buttons shown", false, true, { 300, 200 }, false },
        { "outside the pane", false, false, { 700, 200 }, false },
    };
    double shift = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.buttonsShown) {
            HoverOverRow(mActive, QPointF(300, 200));
            mPane->GetFloatingButtons()->ShowButtons();
            ASSERT_TRUE(mPane->AreToolButtonsShown());
        }
        mOwner.mHoverBlocked = c.blocked;
        // Far enough from the last search each time to pass the threshold.
        shift += 20;
        const QPointF position = c.position + QPointF(shift, 0);
        QGraphicsSceneHoverEvent move(QEvent::GraphicsSceneHoverMove);
        move.setPos(position);
        move.setScenePos(mPane->mapToScene(position));
        // Read right before the event, since the hover that prepares the buttons may have searched
        // too.
        const int before = mPane->GetHoverSearchCount();
        mScene.sendEvent(mPane, &move);
        EXPECT_EQ(mPane->GetHoverSearchCount() > before, c.searched);
        // Buttons left showing would hold back the search in the next case.
        mPane->GetFloatingButtons()->Clear();
    }
}

TEST_F(GraphPaneControlsTest, AxisValuesAtAPointReadEveryAxis)
{
    ZLinearAxis* right = mPane->CreateLinearAxis(false);
    mPane->InsertAxis(right, ZPlotArea::RightAxis, 0);
    // Unlocked so that the left and right axes can hold different ranges.
    mPane->SetLockScales(false);
    mPane->setGeometry(0, 0, 600, 400);
    // Laid out again because the inserted axis takes room and moves the others, and the positions
    // below are computed from where the axes now lie.
    mPane->LayOut();
    ZLinearAxis* left = mPane->GetLeftAxes().first();
    ZLinearAxis* independent = mPane->GetIndependentAxis();
    ASSERT_TRUE(left->SetRange(0, 10));
    ASSERT_TRUE(right->SetRange(-100, 100));
    ASSERT_TRUE(independent->SetRange(0, 60));

    // The point is built backwards, from the values 30 and 2.5 to a place in the pane, so the call
    // must return those values. The tolerances allow for what is lost on the way through pixels.
    const double x = mPane->mapFromItem(independent, independent->ValueToPixel(30), 0).x();
    const double y = mPane->mapFromItem(left, 0, left->ValueToPixel(2.5)).y();
    QVector<double> values;
    QStringList labels;
    // The outputs start with values that cannot be right, which shows that the call writes them.
    double independentValue = -1;
    QString independentLabel = QStringLiteral("stale");
    mPane->GetAxisValuesAt(QPointF(x, y), values, labels, independentValue, independentLabel);

    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(labels.size(), 2);
    EXPECT_NEAR(values[0], 2.5, 0.1);
    // The expected value is read from the right axis at the same height. On axes of equal extent,
    // 2.5 in 0 to 10 is a quarter of the way, which is -50 in -100 to 100.
    EXPECT_NEAR(values[1], right->PixelToValue(right->mapFromItem(mPane, 0, y).y()), 1e-9);
    EXPECT_NEAR(independentValue, 30, 0.5);
    // Each axis is labelled by its own label.
    EXPECT_EQ(labels[0], left->GetAxisLabel());
    EXPECT_EQ(labels[1], right->GetAxisLabel());
    EXPECT_EQ(independentLabel, independent->GetAxisLabel());

    // A pane built without the fixture's set-up has no values to give. The number and label left
    // over from the call above must still be overwritten, with 0 and an empty text.
    VNPlotArea histogram(nullptr, &mOwner, nullptr);
    values.clear();
    histogram.GetAxisValuesAt(QPointF(10, 10), values, labels, independentValue, independentLabel);
    EXPECT_TRUE(values.isEmpty());
    EXPECT_EQ(independentValue, 0);
    EXPECT_TRUE(independentLabel.isEmpty());
}

TEST_F(GraphPaneControlsTest, AreaUnderCurveIsOneStepPerRenderSetOverTheActiveRuns)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    const int before = stack->ActiveIndex();
    mPane->SetAreaUnderCurveOfActiveRenderers(1);
    EXPECT_EQ(stack->ActiveIndex(), before + 1);
    EXPECT_TRUE(mPane->mShowAreaUnderCurve);
    EXPECT_TRUE(mActive->GetBasicProperties().mShowAreaUnderCurve);
    EXPECT_FALSE(mInactive->GetBasicProperties().mShowAreaUnderCurve);

    // One undo takes back the pane's flag together with the active run's, as both belong to the
    // same step.
    stack->Undo();
    EXPECT_FALSE(mPane->mShowAreaUnderCurve);
    EXPECT_FALSE(mActive->GetBasicProperties().mShowAreaUnderCurve);
}

TEST_F(GraphPaneControlsTest, PropertiesGoToTheWorkspace)
{
    // Without a workspace the menu is left to others and nothing is shown.
    EXPECT_FALSE(SendContextMenu());
    mPane->SlotPropertiesTriggered();

    // Constructing the workspace is enough for the pane to find it; nothing hands it over.
    TrackingWorkspace workspace;
    EXPECT_TRUE(SendContextMenu());
    ASSERT_EQ(workspace.mContextMenus.size(), 1);
    EXPECT_EQ(workspace.mContextMenus.first(), QList<QObject*> { mPane });

    // Emitted as a signal, so the connection to the slot is tested as well as the slot.
    emit mPane->SignalPropertiesTriggered();
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    EXPECT_EQ(workspace.mPropertyDialogs[0].mObjects.value(0), mPane);
    EXPECT_EQ(workspace.mPropertyDialogs[0].mRectangle, mPane->sceneBoundingRect());

    // In run-property mode the hovered run's property object is shown.
    TouchActiveRun();
    mPane->SlotPropertiesTriggered();
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 2);
    // Asking for the same run again must give the object the dialog received, which is why the
    // pointers can be compared.
    QObject* runObject = mPane->GetRendererAdapter(mActive->GetUniqueId(), nullptr);
    ASSERT_NE(runObject, nullptr);
    EXPECT_EQ(workspace.mPropertyDialogs[1].mObjects.value(0), runObject);
}

// Unlocking the hovered run hides it while another run of its render set stays shown, unless the
// display's mode flag is set; lock and visibility undo as one step.
TEST_F(GraphPaneControlsTest, UnlockingTheHoveredRunHidesItBesideOtherShownRuns)
{
    struct Case
    {
        const char* name;
        bool modeFlag;
        bool otherShown;
        bool shownAfterUnlock;
    };
    const Case cases[] = {
        { "another run shown", false, true, false },
        { "the only run shown", false, false, true },
        { "mode flag set", true, true, true },
    };
    ZUndoStack* stack = ZUndoStack::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mInactive->SetShown(c.otherShown);
        TouchActiveRun();
        ASSERT_EQ(mPane->GetHoverMarker(), mActive);
        mOwner.mModeFlag = c.modeFlag;
        ZDataRenderBasicProperties& run = mActive->GetBasicProperties();
        ASSERT_TRUE(run.mShowRenderer);

        mPane->SetShowLockRenderer(true);
        EXPECT_TRUE(run.mLockRenderer);
        EXPECT_TRUE(run.mShowRenderer) << "locking never hides";
        // Taken after the lock, so that only the step of the unlock is counted.
        const int before = stack->ActiveIndex();
        mPane->SetShowLockRenderer(false);
        EXPECT_EQ(stack->ActiveIndex(), before + 1);
        EXPECT_FALSE(run.mLockRenderer);
        EXPECT_EQ(run.mShowRenderer, c.shownAfterUnlock);

        // The first undo takes back the unlock together with any hiding, the second the lock. The
        // run is then unlocked and shown again, as the next case requires.
        stack->Undo();
        EXPECT_TRUE(run.mLockRenderer);
        EXPECT_TRUE(run.mShowRenderer);
        stack->Undo();
        EXPECT_FALSE(run.mLockRenderer);
    }

    // The pane's own lock setter locks the hovered run, as one undo step.
    const int before = stack->ActiveIndex();
    mPane->SetLockRenderer(true);
    EXPECT_TRUE(mActive->GetBasicProperties().mLockRenderer);
    EXPECT_FALSE(mPane->mLockRenderer);
    EXPECT_EQ(stack->ActiveIndex(), before + 1);
}

// A hovered run whose renderer goes away is forgotten, so the run setters find nothing to change.
TEST_F(GraphPaneControlsTest, AHoveredRunThatIsDeletedIsForgotten)
{
    TouchActiveRun();
    ASSERT_EQ(mPane->GetHoverMarker(), mActive);
    delete mActive;
    // The fixture's pointer is cleared so that nothing uses the deleted run through it.
    mActive = nullptr;

    EXPECT_EQ(mPane->GetHoverMarker(), nullptr);
    // Without a hovered run the getter answers false and the setter below pushes no step.
    EXPECT_FALSE(mPane->GetShowLockRenderer());
    const int before = ZUndoStack::Instance()->ActiveIndex();
    mPane->SetShowLockRenderer(true);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before);
}

// A run hidden or taken out of its render set stops being the hovered one; the display hears of runs
// shown and hidden, except while the render sets suppress it.
TEST_F(GraphPaneControlsTest, HiddenOrRemovedRunsLeaveTheHoverAndReachTheDisplay)
{
    TouchActiveRun();
    // Cleared after the hover, so that the log holds only the changes that follow.
    mOwner.mLog.clear();
    mActive->SetShown(false);
    EXPECT_EQ(mPane->GetHoverMarker(), nullptr);
    mInactive->SetShown(false);
    EXPECT_EQ(mOwner.mLog, QStringList({ "shown 0", "shown 0" }));

    mPane->SetSuppressRendererNotifications(true);
    mActive->SetShown(true);
    mPane->SetSuppressRendererNotifications(false);
    mInactive->SetShown(true);
    // Showing the active run fell into the suppressed stretch and left no entry, so the one "shown
    // 1" comes from the inactive run.
    EXPECT_EQ(mOwner.mLog, QStringList({ "shown 0", "shown 0", "shown 1" }));

    TouchActiveRun();
    // Removing a run other than the hovered one must leave the hover alone; only the second call
    // names the hovered run.
    mPane->RendererRemoved(mPane->GetRenderSet(0), mInactive, true);
    EXPECT_EQ(mPane->GetHoverMarker(), mActive);
    mPane->RendererRemoved(mPane->GetRenderSet(0), mActive, true);
    EXPECT_EQ(mPane->GetHoverMarker(), nullptr);
}

} // namespace
