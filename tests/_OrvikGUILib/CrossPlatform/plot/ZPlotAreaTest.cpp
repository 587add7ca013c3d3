#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/plot/RecordingAxisCustomer.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"
#include "tests/support/plot/ScenePicture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisCreation.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisDelete.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

TEST_F(PlotAreaTest, LaysOutAxesAroundTheDataArea)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    auto* inner = new FixedThicknessAxis(plotArea, 40);
    auto* outer = new FixedThicknessAxis(plotArea, 50);
    plotArea->InsertAxis(inner, ZPlotArea::LeftAxis, 0);
    plotArea->InsertAxis(outer, ZPlotArea::LeftAxis, 1);

    const QRectF data = plotArea->GetDataArea()->geometry();
    EXPECT_EQ(plotArea->GetLeftAxesWidth(), 96);
    EXPECT_EQ(plotArea->GetRightAxesWidth(), 3);
    EXPECT_DOUBLE_EQ(data.left(), 5 + 96);
    EXPECT_DOUBLE_EQ(data.right(), 600 - 8);
    EXPECT_DOUBLE_EQ(inner->geometry().right(), data.left() - 2);
    EXPECT_DOUBLE_EQ(outer->geometry().right(), inner->geometry().left() - 1);
    EXPECT_DOUBLE_EQ(inner->geometry().height(), data.height());
    const QRectF independent = plotArea->GetIndependentAxis()->geometry();
    EXPECT_DOUBLE_EQ(independent.top(), data.bottom() + 2);
    EXPECT_DOUBLE_EQ(independent.left(), data.left());
    EXPECT_DOUBLE_EQ(independent.width(), data.width());
    // A plot area that lays itself out does not bother its owner.
    EXPECT_TRUE(mOwner.mLog.filter(QStringLiteral("layout")).isEmpty());
    delete plotArea;
}

TEST_F(PlotAreaTest, HidingTheIndependentAxisGivesItsHeightToTheDataArea)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    const double shownHeight = plotArea->GetDataArea()->geometry().height();
    const double thickness = plotArea->GetIndependentAxisThickness();
    ASSERT_GT(thickness, 0.0);

    plotArea->SetShowIndependentAxis(false);
    EXPECT_FALSE(plotArea->GetIndependentAxis()->isVisible());
    EXPECT_DOUBLE_EQ(plotArea->GetDataArea()->geometry().height(), 400 - 10);
    EXPECT_DOUBLE_EQ(400 - 10 - shownHeight, thickness + 2 + 3 - 5);

    // A display that lays out its plot areas is asked once per real change.
    plotArea->SetLaysOutItself(false);
    mOwner.mLog.clear();
    plotArea->SetShowIndependentAxis(false);
    plotArea->SetShowIndependentAxis(true);
    plotArea->SetShowIndependentAxis(true);
    EXPECT_EQ(mOwner.mLog, QStringList { QStringLiteral("layout") });
    delete plotArea;
}

TEST_F(PlotAreaTest, OwnerInsetsPlaceTheDataAreaOfAPlotAreaThatDoesNotLayOutItself)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    plotArea->SetLaysOutItself(false);
    mOwner.mLeftInset = 70;
    mOwner.mRightInset = 40;
    // A resize lays out at once, whoever lays out the display.
    plotArea->resize(700, 400);
    const QRectF data = plotArea->GetDataArea()->geometry();
    EXPECT_DOUBLE_EQ(data.left(), 70);
    EXPECT_DOUBLE_EQ(data.right(), 660);
    delete plotArea;
}

TEST_F(PlotAreaTest, RemovingThePrimaryAxisRelinksEveryDependentAxisToTheNext)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    ZLinearAxis* first = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* second = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* right = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    plotArea->SetAxisSynchronizationMode(1);

    const auto expectPrimary = [&](ZLinearAxis* primary, std::vector<ZLinearAxis*> axes) {
        EXPECT_EQ(plotArea->GetPrimaryDependentAxis(), primary);
        EXPECT_EQ(plotArea->GetDataArea()->VerticalAxis(), primary);
        for (ZLinearAxis* axis : axes) {
            EXPECT_EQ(axis->GetSynchronizedAxis(), primary);
            EXPECT_EQ(axis->GetSynchronizationMode(), 1);
        }
    };
    expectPrimary(first, { first, second, right });

    std::unique_ptr<ZLinearAxis> taken(plotArea->TakeAxis(ZPlotArea::LeftAxis, 0));
    EXPECT_EQ(taken.get(), first);
    expectPrimary(second, { second, right });

    // With no left axis left the first right axis leads.
    std::unique_ptr<ZLinearAxis> takenSecond(plotArea->TakeAxis(ZPlotArea::LeftAxis, 0));
    expectPrimary(right, { right });
    EXPECT_EQ(plotArea->TakeAxis(ZPlotArea::LeftAxis, 0), nullptr);
    EXPECT_EQ(plotArea->GetAxis(ZPlotArea::RightAxis, 1), nullptr);
    EXPECT_EQ(plotArea->GetAxis(ZPlotArea::LeftAxis, -1), nullptr);

    // An axis deleted behind the plot area's back is forgotten, not kept as primary.
    delete right;
    EXPECT_EQ(plotArea->GetPrimaryDependentAxis(), nullptr);
    EXPECT_TRUE(plotArea->GetRightAxes().isEmpty());
    // Its render set stays and now answers to a search for no axis.
    EXPECT_EQ(plotArea->IndexOfRenderSetOfAxis(nullptr), 2);

    // A taken axis that is not the primary one leaves its link: it outlives the plot area and its
    // primary axis.
    ZLinearAxis* primary = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    ZLinearAxis* extra = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    EXPECT_EQ(extra->GetSynchronizedAxis(), primary);
    std::unique_ptr<ZLinearAxis> takenExtra(plotArea->TakeAxis(ZPlotArea::RightAxis, 1));
    EXPECT_EQ(takenExtra->GetSynchronizedAxis(), nullptr);
    EXPECT_EQ(plotArea->GetPrimaryDependentAxis(), primary);
    EXPECT_EQ(plotArea->IndexOfRenderSetOfAxis(second), 1);
    delete plotArea;
}

// Places of the axes and where the move buttons would take them, for left axes L0, L1 and right R0.
TEST_F(PlotAreaTest, AxisUsagesAndMoveTargetsFollowTheSides)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    ZLinearAxis* l0 = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* l1 = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* r0 = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    ZLinearAxis* independent = plotArea->GetIndependentAxis();
    std::unique_ptr<ZLinearAxis> stranger(plotArea->CreateLinearAxis(false));
    stranger->setParentItem(nullptr);

    struct Case
    {
        const char* mName;
        ZLinearAxis* mAxis;
        ZAxisUsage mUsage;
        bool mCanLeft;
        ZAxisUsage mLeft;
        bool mCanRight;
        ZAxisUsage mRight;
    };
    const Case cases[] = {
        { "inner left", l0, { plotArea, 1, 0 }, true, { plotArea, 1, 1 }, true, { plotArea, 2, 0 } },
        { "outer left", l1, { plotArea, 1, 1 }, false, { plotArea, 1, 2 }, true, { plotArea, 1, 0 } },
        { "inner right", r0, { plotArea, 2, 0 }, true, { plotArea, 1, 0 }, false, { plotArea, 2, 1 } },
        { "independent", independent, { plotArea, 3, -1 }, false, {}, false, {} },
        { "stranger", stranger.get(), {}, false, {}, false, {} },
        { "none", nullptr, {}, false, {}, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_TRUE(plotArea->GetAxisUsage(c.mAxis) == c.mUsage);
        EXPECT_EQ(plotArea->CanMoveAxisLeft(c.mAxis), c.mCanLeft);
        EXPECT_TRUE(plotArea->GetAxisMoveLeftTarget(c.mAxis) == c.mLeft);
        EXPECT_EQ(plotArea->CanMoveAxisRight(c.mAxis), c.mCanRight);
        EXPECT_TRUE(plotArea->GetAxisMoveRightTarget(c.mAxis) == c.mRight);
    }
    EXPECT_TRUE(plotArea->GetDefaultAxisUsage(0) == ZAxisUsage(plotArea, 1, 2));
    EXPECT_TRUE(plotArea->GetDefaultAxisUsage(1) == ZAxisUsage(plotArea, 2, 1));
    // The side with fewer axes, the left one when both hold as many.
    EXPECT_TRUE(plotArea->GetDefaultAxisUsage(2) == ZAxisUsage(plotArea, 2, 1));
    plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    EXPECT_TRUE(plotArea->GetDefaultAxisUsage(2) == ZAxisUsage(plotArea, 1, 2));
    EXPECT_TRUE(plotArea->CanDeleteAxis());
    delete plotArea;

    ConcretePlotArea* single = Make(&mOwner);
    ZLinearAxis* only = single->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    EXPECT_FALSE(single->CanDeleteAxis());
    EXPECT_FALSE(single->CanMoveAxisLeft(only));
    EXPECT_TRUE(single->CanMoveAxisRight(only));
    delete single;
}

// Counts the removal notices of the axes it follows.
class RemovalCounter : public ZLinearAxisCustomer
{
public:
    void AxisRemoved(ZLinearAxis*) override { ++mRemoved; }
    void AxisDestroyed(ZLinearAxis*) override { }
    int mRemoved = 0;
};

TEST_F(PlotAreaTest, AddingAndRemovingAxesSetsSidesSnappingAndTellsADisplayThatLaysOut)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    ZLinearAxis* primary = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    EXPECT_FALSE(primary->IsMirrored());
    primary->ScrollMode() = 2;
    primary->SetSnapToZero(true);
    plotArea->SetLaysOutItself(false);
    mOwner.mLog.clear();

    ZLinearAxis* right = plotArea->CreateLinearAxis(false);
    // Past the end appends.
    plotArea->AddAxis(right, ZAxisUsage(plotArea, 2, 7));
    EXPECT_EQ(plotArea->GetRightAxes(), QList<ZLinearAxis*> { right });
    EXPECT_TRUE(right->IsMirrored());
    EXPECT_EQ(right->ScrollMode(), 2);
    EXPECT_FALSE(right->IsSnapToZero());
    EXPECT_FALSE(primary->IsSnapToZero()) << "two dependent axes no longer snap to zero";
    EXPECT_EQ(right->GetSynchronizedAxis(), primary);
    EXPECT_EQ(mOwner.mLog.filter(QStringLiteral("axis")), QStringList { QStringLiteral("axis added 2 7") });
    EXPECT_GT(
        mOwner.mLog.indexOf(QStringLiteral("layout")), mOwner.mLog.indexOf(QStringLiteral("axis added 2 7")));

    // A negative index appends; the usage given is what the display hears.
    ZLinearAxis* outer = plotArea->CreateLinearAxis(false);
    plotArea->AddAxis(outer, ZAxisUsage(plotArea, 1, -1));
    EXPECT_EQ(plotArea->GetLeftAxes(), (QList<ZLinearAxis*> { primary, outer }));
    EXPECT_EQ(plotArea->GetPrimaryDependentAxis(), primary);

    mOwner.mLog.clear();
    RemovalCounter customer;
    right->AddCustomer(&customer);
    EXPECT_EQ(plotArea->RemoveAxis(ZAxisUsage(plotArea, 2, 0)), right);
    EXPECT_FALSE(right->isVisible());
    EXPECT_EQ(right->parentItem(), plotArea) << "kept as a child, deleted with the plot area";
    EXPECT_EQ(right->GetSynchronizedAxis(), nullptr);
    EXPECT_EQ(customer.mRemoved, 1);
    EXPECT_EQ(mOwner.mLog.filter(QStringLiteral("axis")), QStringList { QStringLiteral("axis removed 2 0") });
    EXPECT_GT(mOwner.mLog.indexOf(QStringLiteral("layout")),
        mOwner.mLog.indexOf(QStringLiteral("axis removed 2 0")));
    EXPECT_FALSE(primary->IsSnapToZero()) << "two axes are still there";

    QPointer<ZLinearAxis> removedOuter = plotArea->RemoveAxis(ZAxisUsage(plotArea, 1, 1));
    EXPECT_EQ(removedOuter, outer);
    EXPECT_TRUE(primary->IsSnapToZero()) << "the one axis left snaps to zero again";

    // Nothing at that place: nothing comes back, but the display still lays out.
    mOwner.mLog.clear();
    EXPECT_EQ(plotArea->RemoveAxis(ZAxisUsage(plotArea, 1, 5)), nullptr);
    EXPECT_EQ(plotArea->RemoveAxis(ZAxisUsage(plotArea, 3, -1)), nullptr);
    EXPECT_NE(plotArea->GetIndependentAxis(), nullptr);
    EXPECT_EQ(mOwner.mLog.count(QStringLiteral("layout")), 2);

    // Given back, as an undo step does, the axis is shown and followed again.
    plotArea->AddAxis(right, ZAxisUsage(plotArea, 2, 0));
    EXPECT_TRUE(right->isVisible());
    EXPECT_EQ(plotArea->GetRightAxes(), QList<ZLinearAxis*> { right });
    right->RemoveCustomer(&customer);
    // The removed axis goes with the plot area and tells it nothing on the way (ASan).
    delete plotArea;
    EXPECT_TRUE(removedOuter.isNull());
}

TEST_F(PlotAreaTest, MovingAnAxisChangesItsSideButNotThePrimaryAxis)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    ZLinearAxis* left = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* right = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    plotArea->SetAxisSynchronizationMode(2);
    plotArea->SetLaysOutItself(false);
    mOwner.mLog.clear();

    // The innermost right axis moved left lies next to the data area on the left.
    plotArea->MoveAxis(plotArea->GetAxisUsage(right), plotArea->GetAxisMoveLeftTarget(right));
    EXPECT_EQ(plotArea->GetLeftAxes(), (QList<ZLinearAxis*> { right, left }));
    EXPECT_FALSE(right->IsMirrored());
    EXPECT_EQ(
        mOwner.mLog, (QStringList { QStringLiteral("axis moved 2 0 to 1 0"), QStringLiteral("layout") }));
    // The first left axis is now another one, but the primary axis stays until axes are added or removed.
    EXPECT_EQ(plotArea->GetPrimaryDependentAxis(), left);
    EXPECT_EQ(right->GetSynchronizedAxis(), left);

    // The innermost left axis moved right lies next to the data area on the right.
    plotArea->MoveAxis(ZAxisUsage(plotArea, 1, 0), ZAxisUsage(plotArea, 2, 0));
    EXPECT_EQ(plotArea->GetRightAxes(), QList<ZLinearAxis*> { right });
    EXPECT_TRUE(right->IsMirrored());

    // No axis at the source: nothing happens and nobody is told.
    mOwner.mLog.clear();
    plotArea->MoveAxis(ZAxisUsage(plotArea, 2, 3), ZAxisUsage(plotArea, 1, 0));
    plotArea->MoveAxis(ZAxisUsage(plotArea, 3, -1), ZAxisUsage(plotArea, 1, 0));
    EXPECT_TRUE(mOwner.mLog.isEmpty());
    EXPECT_EQ(plotArea->GetLeftAxes(), QList<ZLinearAxis*> { left });
    delete plotArea;
}

TEST_F(PlotAreaTest, AxisMovesDeletionsAndCreationsAreUndoSteps)
{
    ZUndoStack::Initialize(true);
    ZUndoStack* stack = ZUndoStack::Instance();
    ConcretePlotArea* plotArea = Make(&mOwner);
    ZLinearAxis* l0 = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* l1 = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* r0 = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    using Axes = QList<ZLinearAxis*>;
    const auto expectSides = [&](const Axes& left, const Axes& right) {
        EXPECT_EQ(plotArea->GetLeftAxes(), left);
        EXPECT_EQ(plotArea->GetRightAxes(), right);
    };

    plotArea->MoveAxisRight(l0);
    expectSides({ l1 }, { l0, r0 });
    EXPECT_EQ(stack->ActiveIndex(), 1);
    // The outermost left axis cannot move further left: no step.
    plotArea->MoveAxisLeft(l1);
    EXPECT_EQ(stack->ActiveIndex(), 1);
    stack->Undo();
    expectSides({ l0, l1 }, { r0 });

    auto* deletion = new UndoLinearAxisDelete(plotArea, ZAxisUsage(plotArea, 2, 0));
    EXPECT_EQ(deletion->text(), QStringLiteral("ZPA Linear Axis Deletion"));
    stack->Push(deletion);
    expectSides({ l0, l1 }, {});
    EXPECT_FALSE(r0->isVisible());
    EXPECT_EQ(r0->parentItem(), plotArea);
    stack->Undo();
    expectSides({ l0, l1 }, { r0 });
    EXPECT_TRUE(r0->isVisible());

    ZLinearAxis* created = plotArea->CreateLinearAxis(false);
    auto* creation = new UndoLinearAxisCreation(plotArea, created, ZAxisUsage(plotArea, 1, 0));
    stack->Push(creation);
    expectSides({ created, l0, l1 }, { r0 });
    EXPECT_EQ(plotArea->GetPrimaryDependentAxis(), created);
    stack->Undo();
    expectSides({ l0, l1 }, { r0 });
    EXPECT_TRUE(creation->HoldsAxis());
    EXPECT_EQ(plotArea->GetPrimaryDependentAxis(), l0);
    stack->Redo();
    expectSides({ created, l0, l1 }, { r0 });

    // Steps left on the stack after the plot area went do nothing (ASan).
    plotArea->MoveAxisLeft(r0);
    delete plotArea;
    stack->Undo();
    stack->Undo();
    stack->Redo();
}

TEST(AxisUsage, SavesRoleAndIndexOnly)
{
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("Parent"));
    ZAxisUsage(nullptr, 2, 4).Save(parent);
    const QDomElement saved = parent.firstChildElement(QStringLiteral("ZAxisUsage"));
    EXPECT_EQ(saved.attribute(QStringLiteral("ZAUIndex")), QStringLiteral("4"));
    EXPECT_EQ(saved.attribute(QStringLiteral("ZAUAxisRole")), QStringLiteral("2"));

    ZAxisUsage loaded;
    loaded.Load(parent);
    EXPECT_TRUE(loaded == ZAxisUsage(nullptr, 2, 4));

    // Without the element the usage stays; a missing number reads as 0.
    ZAxisUsage untouched(nullptr, 1, 3);
    untouched.Load(document.createElement(QStringLiteral("Empty")));
    EXPECT_TRUE(untouched == ZAxisUsage(nullptr, 1, 3));
    QDomElement partial = document.createElement(QStringLiteral("Partial"));
    QDomElement usage = document.createElement(QStringLiteral("ZAxisUsage"));
    usage.setAttribute(QStringLiteral("ZAUAxisRole"), 1);
    partial.appendChild(usage);
    untouched.Load(partial);
    EXPECT_TRUE(untouched == ZAxisUsage(nullptr, 1, 0));
}

// Each step sets one lock; the mode reaches every dependent axis. Locked scales win over the origin.
TEST_F(PlotAreaTest, LocksChooseTheSynchronisationModeOfEveryDependentAxis)
{
    struct Step
    {
        const char* lock;
        bool on;
        int mode;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        { "origin alone", { { "origin", true, 2 }, { "origin", false, 0 } } },
        { "scales alone", { { "scales", true, 1 }, { "scales", false, 0 } } },
        { "origin under locked scales",
            { { "scales", true, 1 }, { "origin", true, 1 }, { "origin", false, 1 } } },
        { "scales released to the origin",
            { { "origin", true, 2 }, { "scales", true, 1 }, { "scales", false, 2 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ConcretePlotArea> plotArea(Make(&mOwner));
        ZLinearAxis* left = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        ZLinearAxis* right = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
        bool origin = false;
        bool scales = false;
        for (const Step& step : c.steps) {
            const bool isOrigin = QByteArray(step.lock) == "origin";
            if (isOrigin) {
                plotArea->SetLockOrigin(step.on);
                origin = step.on;
            } else {
                plotArea->SetLockScales(step.on);
                scales = step.on;
            }
            EXPECT_EQ(plotArea->GetAxisSynchronizationMode(), step.mode) << step.lock << " " << step.on;
            EXPECT_EQ(plotArea->IsLockOrigin(), origin);
            EXPECT_EQ(plotArea->IsLockScales(), scales);
            for (ZLinearAxis* axis : { left, right }) {
                EXPECT_EQ(axis->GetSynchronizedAxis(), left);
                EXPECT_EQ(axis->GetSynchronizationMode(), step.mode);
            }
        }
    }
}

TEST_F(PlotAreaTest, AxesReachTheirPlotAreaAndItsDisplay)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    ZLinearAxis* axis = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis loose(nullptr, nullptr, nullptr, false, true);
    EXPECT_EQ(axis->GetPlotArea(), plotArea);
    EXPECT_EQ(plotArea->GetIndependentAxis()->GetPlotArea(), plotArea);
    EXPECT_EQ(loose.GetPlotArea(), nullptr);

    mOwner.mFixedIndependentRange = true;
    EXPECT_TRUE(axis->UsesFixedIndependentRange());
    EXPECT_FALSE(loose.UsesFixedIndependentRange());

    EXPECT_TRUE(axis->SetRangeNotifyingPlotArea(-4, 4));
    EXPECT_TRUE(loose.SetRangeNotifyingPlotArea(-4, 4));
    EXPECT_EQ(plotArea->mUserRangeReports, 1);

    // The owner's mouse mode decides whether axes and data area take the mouse.
    const std::pair<int, int> modes[]
        = { { 0, 0 }, { 1, 1 }, { 2, 0 }, { 3, 1 }, { 4, 2 }, { 5, 3 }, { 6, 4 }, { 7, 5 }, { 8, 0 } };
    for (const auto& [mouseMode, interaction] : modes) {
        mOwner.mMouseMode = mouseMode;
        EXPECT_EQ(plotArea->GetAxisInteractionMode(), interaction) << mouseMode;
        EXPECT_EQ(plotArea->GetInteractionState(), interaction) << mouseMode;
    }
    delete plotArea;
}

struct AxisChoiceCase
{
    const char* mName;
    int mChoice;
    bool mIndependent;
    bool mPrimary;
};

class PlotAreaAxisChoiceTest : public PlotAreaTest, public ::testing::WithParamInterface<AxisChoiceCase>
{
};

TEST_P(PlotAreaAxisChoiceTest, BehaviourGoesToTheChosenAxes)
{
    const AxisChoiceCase& c = GetParam();
    ConcretePlotArea* plotArea = Make(&mOwner);
    ZLinearAxis* primary = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* other = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    ZLinearAxis* independent = plotArea->GetIndependentAxis();
    const double defaultLimit = primary->GetLowerLimit();

    plotArea->SetTranslationLocked(true, c.mChoice);
    plotArea->SetHasLowerLimit(true, c.mChoice);
    plotArea->SetLowerLimit(-3.5, c.mChoice);

    EXPECT_EQ(independent->IsTranslationLocked(), c.mIndependent);
    EXPECT_EQ(primary->IsTranslationLocked(), c.mPrimary);
    EXPECT_EQ(independent->HasLowerLimit(), c.mIndependent);
    EXPECT_EQ(primary->GetLowerLimit(), c.mPrimary ? -3.5 : defaultLimit);
    // The other dependent axes follow the primary one through their link, not from here.
    EXPECT_FALSE(other->IsTranslationLocked());
    // Getters answer for one side only: both sides at once is no valid question.
    EXPECT_EQ(plotArea->IsTranslationLocked(ZPlotArea::DependentAxes), c.mPrimary);
    EXPECT_EQ(plotArea->IsTranslationLocked(ZPlotArea::IndependentAxisOnly), c.mIndependent);
    EXPECT_FALSE(plotArea->IsTranslationLocked(ZPlotArea::BothAxes));
    EXPECT_EQ(plotArea->GetLowerLimit(ZPlotArea::BothAxes), 0.0);
    EXPECT_EQ(plotArea->AnyDependentAxisTranslationLocked(), c.mPrimary);
    EXPECT_FALSE(plotArea->AnyDependentAxisScalingLocked());
    other->SetScalingLocked(true);
    EXPECT_TRUE(plotArea->AnyDependentAxisScalingLocked());
    delete plotArea;
}

INSTANTIATE_TEST_SUITE_P(Choices, PlotAreaAxisChoiceTest,
    ::testing::Values(AxisChoiceCase { "Both", 0, true, true },
        AxisChoiceCase { "Dependent", 1, false, true }, AxisChoiceCase { "Independent", 2, true, false },
        AxisChoiceCase { "Invalid", 3, false, false }, AxisChoiceCase { "Negative", -1, false, false }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(PlotAreaTest, BehaviourWithoutTheChosenAxisIsSkipped)
{
    ConcretePlotArea* plotArea = Make(nullptr);
    plotArea->RemoveIndependentAxis();
    EXPECT_EQ(plotArea->GetIndependentAxis(), nullptr);
    plotArea->SetScalingLocked(true, ZPlotArea::BothAxes);
    plotArea->SetUpperLimit(4.0, ZPlotArea::BothAxes);
    EXPECT_FALSE(plotArea->IsScalingLocked(ZPlotArea::IndependentAxisOnly));
    EXPECT_EQ(plotArea->GetUpperLimit(ZPlotArea::DependentAxes), 0.0);
    EXPECT_EQ(plotArea->GetIndependentAxisThickness(), 0.0);
    // The data area reaches down to the margin.
    EXPECT_DOUBLE_EQ(plotArea->GetDataArea()->geometry().bottom(), 400 - 5);
    delete plotArea;
}

TEST_F(PlotAreaTest, FontReachesEveryAxisAndTheRenderTemplate)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    auto* left = new FixedThicknessAxis(plotArea, 40);
    auto* right = new FixedThicknessAxis(plotArea, 40);
    plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis, left);
    plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis, right);
    QFont font(QStringLiteral("Sans"), 17);
    font.setItalic(true);

    plotArea->ZPlotAreaAppearanceControl::SetFont(font);

    EXPECT_EQ(left->ScaleValueFont(), font);
    EXPECT_EQ(right->ScaleValueFont(), font);
    EXPECT_EQ(plotArea->GetBasicProperties()->mFont, font);
    EXPECT_EQ(plotArea->ZPlotAreaAppearanceControl::mFont, font);
    // An axis added later takes the font too.
    auto* later = new FixedThicknessAxis(plotArea, 40);
    plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis, later);
    EXPECT_EQ(later->ScaleValueFont(), font);
    delete plotArea;
}

TEST_F(PlotAreaTest, DestructionTellsTheOwnerFirstAndDeletesEverything)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    QPointer<ZLinearAxis> left = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    QPointer<ZLinearAxis> right = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    QPointer<ZLinearAxis> independent = plotArea->GetIndependentAxis();
    RecordingAxisCustomer outsider;
    left->AddCustomer(&outsider);
    mOwner.mLog.clear();

    delete plotArea;

    EXPECT_EQ(mOwner.mLog, QStringList { QStringLiteral("destroyed 2 axes 2 render sets") });
    EXPECT_TRUE(left.isNull());
    EXPECT_TRUE(right.isNull());
    EXPECT_TRUE(independent.isNull());
    // The customer lists were emptied before the axes went: nobody hears of a half-gone plot area.
    EXPECT_TRUE(outsider.mKinds.isEmpty());
    EXPECT_TRUE(mScene.items().isEmpty());
}

TEST_F(PlotAreaTest, WorksWithoutOwnerAndWithoutFloatingButtons)
{
    ConcretePlotArea* plotArea = Make(nullptr);
    ZLinearAxis* axis = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    axis->SetRange(0, 10);
    plotArea->setGeometry(QRectF(0, 0, 300, 200));
    EXPECT_DOUBLE_EQ(plotArea->GetDataArea()->geometry().right(), 300 - 8);
    EXPECT_EQ(plotArea->GetAxisInteractionMode(), 0);
    EXPECT_TRUE(plotArea->SearchNearestToHover(QPointF(100, 100), 0));
    EXPECT_EQ(plotArea->GetHoverMarker(), nullptr);

    // A press and a cancelled drag of a plot area inside a display touch only the axes' pending steps.
    plotArea->DropFloatingButtons();
    plotArea->SetLaysOutItself(false);
    plotArea->BeginDataAreaTranslation(nullptr);
    EXPECT_TRUE(plotArea->TranslateDataArea(20, false));
    plotArea->DataAreaTranslationCancelled();
    plotArea->DataAreaFocusIn();
    EXPECT_FALSE(plotArea->PlotAreaHasFocus());
    delete plotArea;
}

TEST_F(PlotAreaWithRunTest, DrawsTheTraceWhereSamplesMapThroughTheAxes)
{
    ZTwoDimensionDataRender* renderer = ShowRun({ 1, 2, 5, 8, 9 }, { 1, 3, 8, 1, 2 });
    ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
    properties.mBaseColor = QColor(200, 0, 100);
    properties.mApplyMasterOpacity = false;
    properties.mAntialiasedDrawing = false;
    const QColor background(10, 220, 30);
    mScene.setBackgroundBrush(background);
    renderer->ResetDrawing();

    const QImage image = ScenePicture(mScene, QSize(600, 400));

    const std::pair<double, double> samples[] = { { 2, 3 }, { 5, 8 }, { 8, 1 } };
    for (const auto& [x, y] : samples) {
        const QPoint pixel = SceneOf(x, y).toPoint();
        SCOPED_TRACE(
            QStringLiteral("%1,%2 at %3,%4").arg(x).arg(y).arg(pixel.x()).arg(pixel.y()).toStdString());
        EXPECT_EQ(image.pixelColor(pixel), properties.mBaseColor);
    }
    // The margin around the pane, left of the axes and right of the data area.
    const QRectF data = mPlotArea->GetDataArea()->geometry();
    for (const QPoint& pixel :
        { QPoint(2, 2), QPoint(2, 200), QPoint(597, 200), QPoint(int(data.right()) + 3, 100) }) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(pixel.x()).arg(pixel.y()).toStdString());
        EXPECT_EQ(image.pixelColor(pixel), background);
    }
}

TEST_F(PlotAreaWithRunTest, HoverSearchesOnlyAfterAMoveOfMoreThanFivePixels)
{
    ShowRun({ 1, 2, 5, 8, 9 }, { 1, 3, 8, 1, 2 });
    const QPointF sample = SceneOf(5, 8);

    // The pointer's move over the plot area starts the search; the answer comes later.
    QGraphicsSceneHoverEvent move(QEvent::GraphicsSceneHoverMove);
    move.setScenePos(sample + QPointF(3, 1));
    move.setPos(mPlotArea->mapFromScene(move.scenePos()));
    mScene.sendEvent(mPlotArea, &move);
    EXPECT_EQ(mPlotArea->GetHoverSearchCount(), 1);
    EXPECT_EQ(mOwner.mNearestReports, 0);
    ASSERT_TRUE(WaitForNearestReports(1));
    EXPECT_EQ(mOwner.mLastRow, 2);
    EXPECT_NE(mPlotArea->GetHoverMarker(), nullptr);
    EXPECT_EQ(mPlotArea->GetLastNearestPoint().mRow, 2);

    // Manhattan moves of up to 5 pixels return at once and ask nobody.
    for (const QPointF& step : { QPointF(5, 0), QPointF(-2, -3), QPointF(0, 5), QPointF(2.5, 2.5) }) {
        EXPECT_FALSE(mPlotArea->SearchNearestToHover(sample + QPointF(3, 1) + step, 0));
    }
    EXPECT_EQ(mPlotArea->GetHoverSearchCount(), 1);
    EXPECT_FALSE(WaitForNearestReports(2, 50));

    // Far from every sample the nearest is still reported, but not kept as touched.
    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(8, 3.5), 0));
    ASSERT_TRUE(WaitForNearestReports(2));
    EXPECT_EQ(mOwner.mLastRow, 4);
    EXPECT_EQ(mPlotArea->GetLastNearestPoint().mRow, 2);
    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(8, 1.05), 0));
    ASSERT_TRUE(WaitForNearestReports(3));
    EXPECT_EQ(mOwner.mLastRow, 3);
    EXPECT_EQ(mPlotArea->GetLastNearestPoint().mRow, 3);
}

// Offsets, area and smoothing reach the active renderers of a render set, one undo step each; the
// inactive one is left alone. Offsets in minor divisions follow each axis's own scale.
TEST_F(PlotAreaWithRunTest, RenderSetChangesReachItsActiveRenderersAsUndoSteps)
{
    ZUndoStack::Initialize(true);
    ZUndoStack* stack = ZUndoStack::Instance();
    ZTwoDimensionDataRender* active = ShowRun({ 1, 2, 3 }, { 1, 2, 3 });
    ZTwoDimensionDataRender* inactive = ShowRun({ 1, 2, 3 }, { 3, 2, 1 });
    inactive->GetBasicProperties().mActive = false;
    ZRenderSet* renderSet = mPlotArea->GetRenderSets().first();
    ZDataRenderBasicProperties& properties = active->GetBasicProperties();
    properties.mDependentOffset = 1.5;
    properties.mIndependentOffset = 0.5;
    const auto minorStep = [](ZLinearAxis* axis) {
        const ZLinearScaleValues& scale = axis->GetScaleValues();
        return scale.GetMajorDivisionSize() / scale.GetNumberOfMinorDivisions();
    };
    const double stepY = minorStep(mAxis);
    const double stepX = minorStep(mPlotArea->GetIndependentAxis());
    ASSERT_GT(stepY, 0.0);

    struct Case
    {
        const char* mName;
        int mAxes;
        int mKind;
        double mX;
        double mDependent;
        double mIndependent;
        int mSteps;
    };
    const Case cases[] = {
        { "set dependent", 1, 1, 4, 4, 0.5, 1 },
        { "two minor divisions on x", 2, 2, 2, 4, 0.5 + 2 * stepX, 1 },
        { "one minor division less on both", 0, 3, 1, 4 - stepY, 0.5 + stepX, 2 },
        { "no such axes", 5, 1, 7, 4 - stepY, 0.5 + stepX, 0 },
        { "unknown kind clears", 1, 9, 7, 0, 0.5 + stepX, 1 },
        { "cleared on both", 0, 0, 9, 0, 0, 2 },
    };
    int steps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        renderSet->SetOffsetsUndoable(c.mAxes, c.mKind, c.mX);
        steps += c.mSteps;
        EXPECT_EQ(stack->ActiveIndex(), steps);
        EXPECT_DOUBLE_EQ(properties.mDependentOffset, c.mDependent);
        EXPECT_DOUBLE_EQ(properties.mIndependentOffset, c.mIndependent);
        EXPECT_DOUBLE_EQ(inactive->GetBasicProperties().mDependentOffset, 0.0);
    }
    stack->SetActiveIndex(0);
    EXPECT_DOUBLE_EQ(properties.mDependentOffset, 1.5);
    EXPECT_DOUBLE_EQ(properties.mIndependentOffset, 0.5);

    renderSet->SetAreaUnderCurveUndoable(true);
    renderSet->SetSmoothingSpanUndoable(5);
    EXPECT_EQ(stack->ActiveIndex(), 2);
    EXPECT_TRUE(properties.mShowAreaUnderCurve);
    EXPECT_EQ(properties.mDataSmoothingSpan, 5);
    EXPECT_FALSE(inactive->GetBasicProperties().mShowAreaUnderCurve);
    EXPECT_EQ(inactive->GetBasicProperties().mDataSmoothingSpan, 0);
}

// Each active run moves by the same amount of data, whatever offset it had; undo puts each back.
TEST_F(PlotAreaWithRunTest, OffsetsMoveEveryActiveRunByTheSameDataAmount)
{
    ZUndoStack::Initialize(true);
    ZUndoStack* stack = ZUndoStack::Instance();
    QList<ZTwoDimensionDataRender*> runs;
    for (double start : { 0.0, 0.5, 2.0 }) {
        ZTwoDimensionDataRender* run = ShowRun({ 1, 2, 3 }, { 1, 2, 3 });
        run->mDependentOffset = start;
        run->DependentOffsetChanged();
        runs << run;
    }
    const auto firstValue = [](ZTwoDimensionDataRender* run) {
        ZDataValue x;
        ZDataValue y;
        EXPECT_EQ(run->GetBundle()->GetRawDataAtIndex2D(0, x, y), 0);
        return y.GetValue();
    };
    QList<double> before;
    for (ZTwoDimensionDataRender* run : runs)
        before << firstValue(run);
    const ZLinearScaleValues& scale = mAxis->GetScaleValues();
    const double step = 2 * scale.GetMajorDivisionSize() / scale.GetNumberOfMinorDivisions();
    ASSERT_GT(step, 0.0);

    mPlotArea->GetRenderSets().first()->SetOffsetsUndoable(1, 2, 2);
    EXPECT_EQ(stack->ActiveIndex(), 3);
    for (int index = 0; index < runs.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_NEAR(firstValue(runs.at(index)) - before.at(index), step, 1e-12);
    }
    stack->SetActiveIndex(0);
    for (int index = 0; index < runs.size(); ++index)
        EXPECT_NEAR(firstValue(runs.at(index)), before.at(index), 1e-12);
}

// Only the shown, unlocked renderers of the token change; as undo steps or directly.
TEST_F(PlotAreaWithRunTest, TokenRenderersAreHiddenAndShownAgain)
{
    ZUndoStack::Initialize(true);
    ZUndoStack* stack = ZUndoStack::Instance();
    ZTwoDimensionDataRender* first = ShowRun({ 1, 2, 3 }, { 1, 2, 3 });
    ZTwoDimensionDataRender* other = ShowRun({ 1, 2, 3 }, { 3, 2, 1 });
    ZRenderSet* renderSet = mPlotArea->GetRenderSets().first();

    renderSet->SetTokenRenderersVisible(first->GetDataToken(), false, true);
    EXPECT_FALSE(first->GetBasicProperties().mShowRenderer);
    EXPECT_TRUE(other->GetBasicProperties().mShowRenderer);
    EXPECT_EQ(stack->ActiveIndex(), 1);
    stack->Undo();
    EXPECT_TRUE(first->GetBasicProperties().mShowRenderer);

    other->GetBasicProperties().mLockRenderer = true;
    renderSet->SetTokenRenderersVisible(other->GetDataToken(), false, false);
    EXPECT_TRUE(other->GetBasicProperties().mShowRenderer) << "a locked renderer stays";
    renderSet->SetTokenRenderersVisible(first->GetDataToken(), false, false);
    EXPECT_FALSE(first->GetBasicProperties().mShowRenderer);
    EXPECT_EQ(stack->ActiveIndex(), 0) << "no undo step without pushUndo";
}

// The pane's own properties and every active renderer take the statistics choice in one step; only
// the codes 0 to 4 count.
TEST_F(PlotAreaWithRunTest, StatisticsReachThePaneAndItsActiveRenderersInOneStep)
{
    ZUndoStack::Initialize(true);
    ZUndoStack* stack = ZUndoStack::Instance();
    ZTwoDimensionDataRender* active = ShowRun({ 1, 2, 3 }, { 1, 2, 3 });
    ZTwoDimensionDataRender* inactive = ShowRun({ 1, 2, 3 }, { 3, 2, 1 });
    inactive->GetBasicProperties().mActive = false;
    const auto selection = [](const ZDataRenderBasicProperties& p) {
        return std::vector<bool> { p.mShowSelectedStatistics, p.mShowTabularStatistics,
            p.mShowMinimumStatistic, p.mShowMaximumStatistic, p.mShowMeanStatistic,
            p.mShowStandardDeviationStatistic, p.mShowCountStatistic };
    };
    const std::vector<bool> before = selection(active->GetBasicProperties());
    const std::vector<bool> chosen { true, true, true, false, false, false, true };

    mPlotArea->SetStatisticsOptions(true, true, { 0, 4, 9 }, true);
    EXPECT_EQ(stack->ActiveIndex(), 1);
    EXPECT_EQ(selection(active->GetBasicProperties()), chosen);
    EXPECT_EQ(selection(*mPlotArea), chosen);
    EXPECT_EQ(selection(inactive->GetBasicProperties()), before);
    stack->Undo();
    EXPECT_EQ(selection(active->GetBasicProperties()), before);
    EXPECT_EQ(selection(*mPlotArea), before);

    // Not undoable: applied, nothing recorded.
    mPlotArea->SetStatisticsOptions(true, false, { 2 }, false);
    EXPECT_EQ(stack->ActiveIndex(), 0);
    EXPECT_TRUE(active->GetBasicProperties().mShowMeanStatistic);
    EXPECT_FALSE(active->GetBasicProperties().mShowMinimumStatistic);
    EXPECT_TRUE(active->GetBasicProperties().mShowSelectedStatistics);
}

// Only the measurement's last run shows; a locked renderer of an older run stays shown.
TEST_F(PlotAreaWithRunTest, ShowingTheLatestDataSetHidesTheOlderRuns)
{
    mPlotArea->SetBehaviorWhenNewDataSetAdded(2);
    ZRenderSet* renderSet = mPlotArea->GetRenderSets().first();
    auto* measurement = Register();
    ZDataToken wide;
    wide.SetEUID(measurement->GetEUID());
    wide.SetDataSourceType(1007);
    for (int number = 1; number <= 3; ++number) {
        ZDataSet* run = measurement->Add(number);
        run->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(1.0), ZDataSet::EditPolicy::Forced);
    }
    renderSet->AddInput(wide, true, false);
    const QList<ZTwoDimensionDataRender*> renderers = renderSet->GetRenderers();
    ASSERT_EQ(renderers.size(), 3);
    renderers[0]->GetBasicProperties().mLockRenderer = true;

    renderSet->ShowLatestDataSet(wide);
    EXPECT_TRUE(renderers[0]->mShowRenderer) << "locked";
    EXPECT_FALSE(renderers[1]->mShowRenderer);
    EXPECT_TRUE(renderers[2]->mShowRenderer);

    // A run without renderer gets one, shown; a measurement the repository does not know changes nothing.
    ZDataSet* fourth = measurement->Add(4);
    fourth->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(1.0), ZDataSet::EditPolicy::Forced);
    const int count = renderSet->GetRenderers().size();
    renderSet->ShowLatestDataSet(wide);
    ASSERT_GE(renderSet->GetRenderers().size(), count);
    ZTwoDimensionDataRender* latest = renderSet->GetRenderers().last();
    EXPECT_EQ(latest->GetDataToken().GetDataSetID(), fourth->GetID());
    EXPECT_TRUE(latest->mShowRenderer);
    EXPECT_FALSE(renderers[2]->mShowRenderer);
    ZDataToken unknown = wide;
    unknown.SetEUID(QUuid::createUuid());
    renderSet->ShowLatestDataSet(unknown);
    EXPECT_TRUE(latest->mShowRenderer);
}

class PlotAreaHoverCollectionTest : public PlotAreaWithRunTest
{
protected:
    // A render set on a left axis of its own with one shown renderer over a scripted bundle.
    ScriptedBundle2D* AddScriptedRenderSet()
    {
        ZLinearAxis* axis
            = mRenderSetCount++ == 0 ? mAxis : mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        axis->SetRange(0, 10);
        auto* bundle = new ScriptedBundle2D;
        mRepository->AddBundle(bundle);
        ZRenderSet* renderSet = mPlotArea->GetRenderSets().last();
        new ZTwoDimensionDataRender(mPlotArea->GetDataArea(), bundle, renderSet, nullptr,
            mPlotArea->GetIndependentAxis(), axis, mPlotArea, renderSet->GetRendererAggregator(), false,
            true);
        return bundle;
    }
    int mRenderSetCount = 0;
};

TEST_F(PlotAreaHoverCollectionTest, ReportsTheNearestOnceEveryRenderSetAnswered)
{
    ScriptedBundle2D* far = AddScriptedRenderSet();
    ScriptedBundle2D* near = AddScriptedRenderSet();
    ScriptedBundle2D* equal = AddScriptedRenderSet();
    mPlotArea->setGeometry(QRectF(0, 0, 600, 400));

    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(5, 5), 0));
    for (ScriptedBundle2D* bundle : { far, near, equal })
        ASSERT_EQ(bundle->mSearches.size(), 1);
    far->AnswerNearest(0, 9, 9);
    near->AnswerNearest(1, 5, 6);
    EXPECT_EQ(mOwner.mNearestReports, 0);
    // As near as the earlier answer: the earlier one stays.
    equal->AnswerNearest(2, 5, 6);
    EXPECT_EQ(mOwner.mNearestReports, 1);
    EXPECT_EQ(mOwner.mLastRow, 1);

    // A render set taken out (and kept, as an undo step keeps it) leaves the search it was asked in
    // and is not asked again; deleted while awaited, it is not waited for either.
    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(2, 2), 0));
    equal->AnswerNearest(2, 2, 2.5);
    std::unique_ptr<ZRenderSet> kept(mPlotArea->GetRenderSets().at(1));
    ASSERT_TRUE(mPlotArea->RemoveRenderSet(kept.get()));
    EXPECT_EQ(mOwner.mNearestReports, 1);
    far->AnswerNearest(0, 9, 9);
    EXPECT_EQ(mOwner.mNearestReports, 2);
    EXPECT_EQ(mOwner.mLastRow, 2);
    near->AnswerNearest(1, 9, 9);
    EXPECT_EQ(mOwner.mNearestReports, 2);
    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(8, 8), 0));
    EXPECT_EQ(near->mSearches.size(), 2);
    EXPECT_EQ(far->mSearches.size(), 3);
    kept.reset();
    ZRenderSet* deleted = mPlotArea->GetRenderSets().last();
    ASSERT_TRUE(mPlotArea->RemoveRenderSet(deleted));
    delete deleted;
    EXPECT_EQ(mOwner.mNearestReports, 2);
    far->AnswerNearest(0, 8, 8);
    EXPECT_EQ(mOwner.mNearestReports, 3);
    EXPECT_EQ(mOwner.mLastRow, 0);

    // Deleted while searching: nothing more is reported and nothing is left behind (ASan).
    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(2, 2), 0));
    delete std::exchange(mPlotArea, nullptr);
    EXPECT_EQ(mOwner.mNearestReports, 3);
}

// A render set taken out with its axis's place is searched no more; put into another plot area it
// brings its renderers there: parent, independent axis, aggregator and font.
TEST_F(PlotAreaHoverCollectionTest, RenderSetsMoveWithTheirRenderersBetweenPlotAreas)
{
    ScriptedBundle2D* first = AddScriptedRenderSet();
    ScriptedBundle2D* second = AddScriptedRenderSet();
    ZRenderSet* moved = mPlotArea->GetRenderSets().last();
    ZTwoDimensionDataRender* renderer = moved->GetRenderers().first();

    // A usage of no axis, or of an axis without render set, takes nothing; nor does an axis that is
    // gone, although a render set whose axis went matches a null axis.
    EXPECT_EQ(mPlotArea->RemoveRenderSetOfAxis(ZAxisUsage(mPlotArea, 0, 0)), nullptr);
    EXPECT_EQ(mPlotArea->RemoveRenderSetOfAxis(ZAxisUsage(mPlotArea, 3, -1)), nullptr);
    EXPECT_EQ(mPlotArea->RemoveRenderSetOfAxis(ZAxisUsage(mPlotArea, 1, 9)), nullptr);

    // As a drag to another plot area does: the render set first, then its axis.
    ZLinearAxis* movedAxis = moved->GetDependentAxis();
    const ZAxisUsage usage = mPlotArea->GetAxisUsage(movedAxis);
    std::unique_ptr<ZRenderSet> taken(mPlotArea->RemoveRenderSetOfAxis(usage));
    ASSERT_EQ(taken.get(), moved);
    ASSERT_EQ(mPlotArea->RemoveAxis(usage), movedAxis);
    EXPECT_FALSE(mPlotArea->GetRenderSets().contains(moved));
    EXPECT_EQ(moved->GetRenderSetAggregator(), nullptr);
    EXPECT_EQ(moved->GetRendererAggregator()->GetOwner(), nullptr);
    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(5, 5), 0));
    EXPECT_EQ(first->mSearches.size(), 1);
    EXPECT_EQ(second->mSearches.size(), 0);
    first->AnswerNearest(0, 5, 5);
    EXPECT_EQ(mOwner.mNearestReports, 1) << "the search did not wait for the render set taken out";

    RecordingPlotAreaOwner otherOwner;
    ConcretePlotArea* other = Make(&otherOwner, QSizeF(300, 200));
    other->GetIndependentAxis()->SetRange(0, 10);
    other->AddAxis(movedAxis, ZAxisUsage(other, 2, 0));
    other->AddRenderSet(taken.release());

    EXPECT_EQ(moved->GetPlotArea(), static_cast<IRenderSetOwner*>(other));
    EXPECT_EQ(moved->GetRenderSetAggregator(), other->GetRenderSetAggregator());
    EXPECT_EQ(moved->GetRendererAggregator()->GetOwner(), other->GetRenderSetAggregator());
    EXPECT_EQ(renderer->GetPlotArea(), other);
    EXPECT_EQ(renderer->parentItem(), other->GetDataArea());
    EXPECT_EQ(renderer->GetIndependentAxis(), other->GetIndependentAxis());
    EXPECT_EQ(renderer->boundingRect(), other->GetDataArea()->boundingRect());
    // The font reaches the renderers of render sets already there.
    QFont later(QStringLiteral("Sans"), 9);
    other->ZPlotAreaAppearanceControl::SetFont(later);
    EXPECT_EQ(renderer->GetBasicProperties().mFont, later);

    // The other plot area searches it now, and the first does not.
    ASSERT_TRUE(other->SearchNearestToHover(other->mapToScene(QPointF(150, 100)), 0));
    EXPECT_EQ(second->mSearches.size(), 1);
    second->AnswerNearest(0, 5, 5);
    EXPECT_EQ(otherOwner.mNearestReports, 1);
    EXPECT_EQ(mOwner.mNearestReports, 1);

    // The first plot area goes: the moved render set keeps nothing of it (ASan).
    delete std::exchange(mPlotArea, nullptr);
    EXPECT_EQ(renderer->GetPlotArea(), other);
    delete other;
}

TEST_F(PlotAreaHoverCollectionTest, RenderersAskThePlotAreaForSelectionToolsAndSimplifiedLooks)
{
    AddScriptedRenderSet();
    ZTwoDimensionDataRender* renderer = mPlotArea->GetRenderSets().first()->GetRenderers().first();
    EXPECT_FALSE(renderer->HasSelectionTools());
    ZGraphSelectionTool tool;
    mOwner.mSelectionTools[mPlotArea->GetIndependentAxis()] = { &tool };
    EXPECT_FALSE(renderer->HasSelectionTools()) << "a tool on another axis";
    EXPECT_TRUE(mPlotArea->GetRenderSets().first()->GetSelectionTools(renderer).isEmpty());
    mOwner.mSelectionTools[mAxis] = { &tool };
    EXPECT_TRUE(renderer->HasSelectionTools());
    // The renderer's owner answers the plot area's tools over the renderer.
    EXPECT_EQ(mPlotArea->GetRenderSets().first()->GetSelectionTools(renderer),
        QVector<ZGraphSelectionTool*> { &tool });

    ZDataRenderBasicProperties source;
    source.mShowConnectingLines = false;
    source.mShowDataPoints = true;
    source.mShowDataSymbol = true;
    source.mApplyMasterOpacity = false;
    source.mMasterOpacity = 40;
    struct Case
    {
        const char* mName;
        bool mSimplified;
        bool mLines;
        bool mPoints;
        double mOpacity;
        bool mActive;
    };
    const Case cases[] = {
        { "copied as given", false, false, true, 40, false },
        { "plain in a simplified plot area", true, true, false, 255, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mOwner.mSimplified = c.mSimplified;
        // The copy leaves Active alone; only the simplified plot area sets it.
        renderer->GetBasicProperties().mActive = false;
        renderer->ApplyBasicProperties(source);
        const ZDataRenderBasicProperties& applied = renderer->GetBasicProperties();
        EXPECT_EQ(applied.mShowConnectingLines, c.mLines);
        EXPECT_EQ(applied.mShowDataPoints, c.mPoints);
        EXPECT_EQ(applied.mShowDataSymbol, c.mPoints);
        EXPECT_EQ(applied.mApplyMasterOpacity, c.mSimplified);
        EXPECT_DOUBLE_EQ(applied.mMasterOpacity, c.mOpacity);
        EXPECT_EQ(applied.mActive, c.mActive);
        EXPECT_FALSE(applied.GetShowDependentUncertainty());
    }
}

} // namespace
