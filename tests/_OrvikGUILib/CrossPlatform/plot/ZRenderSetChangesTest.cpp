/*
 * Makes changes to a render set the way a user does and checks the resulting undo steps,
 * renderers, scales and pixels. The fixture puts a plot area with a left axis, a measurement
 * selector and a render set into a scene. Most tests emit a selector signal or call a request
 * method, which leads to a step on the shared undo stack, and then run that stack back and forth.
 * What undo restores is compared with a snapshot taken earlier, down to the same renderer objects.
 * Refused requests have to leave the stack index alone and write to the log. A few tests use a
 * plot area of their own to record notices or to vary the independent axis.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/ConcretePlotArea.h"
#include "tests/support/plot/NamedMeasurement.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"
#include "tests/support/plot/ScenePicture.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZAvailableDataSetListItem.h"
#include "tests/support/plot/SelectorAxis.h"
#include "tests/support/plot/TestPlotArea.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsScene>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The first two convert into each other by a factor of 100. The third belongs to another quantity,
// which the unit test needs for its refusal.
constexpr int kChangeMetres = 1280;
constexpr int kChangeCentimetres = 1281;
constexpr int kChangeSeconds = 1;

// A plot area in a scene whose left axis has a measurement selector and a render set, over a live
// repository and a fresh undo stack.
class RenderSetChangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        // Repository and undo stack are reached through Instance(), so both are set up before the
        // plot area and the render set.
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ASSERT_NE(mRepository, nullptr);
        ZUndoStack::Initialize(true);
        mStack = ZUndoStack::Instance();
        mPlotArea = new ConcretePlotArea(nullptr, &mOwner);
        mScene.addItem(mPlotArea);
        mPlotArea->setGeometry(QRectF(0, 0, 600, 400));
        mPlotArea->SetBehaviorWhenNewDataSetAdded(2);
        mAxis = new SelectorAxis(mPlotArea);
        mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis, mAxis);
        mAxis->CreateMeasurementSelector();
        // Borrowed like the render set below: the fixture deletes the plot area and neither of
        // these two.
        mSelector = mAxis->mSelector;
        mRenderSet = mPlotArea->FindRenderSetOfAxis(mAxis);
        ASSERT_NE(mRenderSet, nullptr);
    }
    void TearDown() override
    {
        // The stack goes first, because its steps may hold renderers and render sets. The plot
        // area follows, and the repository they draw on goes last.
        ZUndoStack::DestroyInstance();
        // Null when a test has already deleted the plot area, and then this does nothing.
        delete mPlotArea;
        ZDataRepository::DestroyInstance();
    }

    // Registers a measurement and gives its token, which names no single run. Pass unit 0 where
    // the selector's text should be the bare name.
    ZDataToken Measured(const QString& name, int runs, int unit = kChangeMetres)
    {
        return RegisterNamedMeasurement(name, unit, runs);
    }
    // x: the values 1, 2, 3 of the one run of another measurement.
    void UseIndependentRun()
    {
        const ZDataToken x = Measured(QStringLiteral("X"), 1, 0);
        auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(mRepository->GetDataSource(x.GetEUID()));
        QList<QUuid> runs;
        measurement->GetDataSetIds(runs, ZData::IDataMeasurement::SelectAll);
        ZDataToken run = x;
        // Naming the data set narrows the token from the whole measurement to its single run.
        run.SetDataSetID(runs.first());
        // Plot area and render set are each told of the independent run.
        mPlotArea->SetIndependentMeasurement(run);
        mRenderSet->SetIndependentToken(run, true);
    }
    // Text of the step that Undo would take back, without the word before it: "Undo ZRS Change"
    // gives "ZRS Change", and with nothing to undo the result is empty. The action is made for a
    // local parent, so it does not outlive the call.
    QString UndoText() const
    {
        QObject parent;
        return mStack->CreateUndoAction(&parent, QString())->text().section(QLatin1Char(' '), 1);
    }
    // Names of the shown measurements in the render set's own order, so comparisons with it also
    // check the order.
    QStringList InputNames() const
    {
        QStringList names;
        for (const ZDataToken& input : mRenderSet->GetInputTokens())
            names << ZRenderSet::GetDataSourceName(input);
        return names;
    }

    ZDataRepository* mRepository = nullptr;
    ZUndoStack* mStack = nullptr;
    RecordingPlotAreaOwner mOwner;
    QGraphicsScene mScene;
    ConcretePlotArea* mPlotArea = nullptr;
    SelectorAxis* mAxis = nullptr;
    ZDataSelectorGraphicsItem* mSelector = nullptr;
    ZRenderSet* mRenderSet = nullptr;
};

// The user's choice in the selector's menu: one undo step whose text names the old and the new
// measurement; undo and redo hand the very same renderers and scales back and forth.
TEST_F(RenderSetChangeTest, DependentMeasurementChangeFromTheSelectorComesBackWithTheSameRenderers)
{
    // Without a unit the selector shows the bare name.
    mRenderSet->AddInput(Measured(QStringLiteral("A"), 2, 0), true, false);
    ZDataToken second = Measured(QStringLiteral("B"), 1, 0);
    const QList<ZTwoDimensionDataRender*> before = mRenderSet->GetRenderers();
    ASSERT_EQ(before.size(), 2);
    // Serial numbers are kept next to the pointers, so a new renderer that happened to get an old
    // address would still be noticed.
    QList<int32_t> serials;
    for (ZTwoDimensionDataRender* renderer : before)
        serials << renderer->GetSerialNumber();
    // The range the axis has while A is shown; it must come back with A on every undo.
    ASSERT_TRUE(mAxis->SetRange(-1, 5));
    ASSERT_EQ(mAxis->GetSelectorText(), QStringLiteral("A"));

    // The signal stands in for the choice in the menu, so the connection from selector to render
    // set is tested too.
    emit mSelector->UserRequestMeasurementChange(mSelector, second);
    EXPECT_EQ(mStack->ActiveIndex(), 1);
    EXPECT_EQ(UndoText(), QStringLiteral("ZRS Change Dependent Axis from 'A' (Showing 2 Data Sets) to 'B'"));
    EXPECT_EQ(InputNames(), QStringList { "B" });
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 1);
    ZTwoDimensionDataRender* made = mRenderSet->GetRenderers().first();
    EXPECT_EQ(mAxis->GetSelectorText(), QStringLiteral("B"));
    // Set after the change was made, so the step cannot know it yet. The next undo has to pick up
    // 10 to 20 for the redo that follows.
    ASSERT_TRUE(mAxis->SetRange(10, 20));

    // Renderers and ranges cross over twice per round; several rounds show that nothing is lost or
    // made anew along the way.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        mStack->Undo();
        EXPECT_EQ(mRenderSet->GetRenderers(), before);
        for (int index = 0; index < before.size(); ++index) {
            EXPECT_EQ(before.at(index)->GetSerialNumber(), serials.at(index));
            EXPECT_TRUE(before.at(index)->mShowRenderer);
        }
        EXPECT_EQ(InputNames(), QStringList { "A" });
        EXPECT_DOUBLE_EQ(mAxis->GetMinimum(), -1.0);
        EXPECT_DOUBLE_EQ(mAxis->GetMaximum(), 5.0);
        EXPECT_EQ(mAxis->GetSelectorText(), QStringLiteral("A"));

        mStack->Redo();
        EXPECT_EQ(mRenderSet->GetRenderers(), QList<ZTwoDimensionDataRender*> { made });
        EXPECT_DOUBLE_EQ(mAxis->GetMinimum(), 10.0);
        EXPECT_DOUBLE_EQ(mAxis->GetMaximum(), 20.0);
    }
}

TEST_F(RenderSetChangeTest, ReplacingOneOfThreeMeasurementsKeepsTheOtherTwo)
{
    ZDataToken first = Measured(QStringLiteral("A"), 1);
    mRenderSet->AddInput(first, true, false);
    mRenderSet->AddInput(Measured(QStringLiteral("B"), 1), true, false);
    mRenderSet->AddInput(Measured(QStringLiteral("C"), 1), true, false);
    const QList<ZTwoDimensionDataRender*> before = mRenderSet->GetRenderers();
    ASSERT_EQ(before.size(), 3);
    ZDataToken replacement = Measured(QStringLiteral("D"), 1);

    // The new measurement comes before the one it replaces.
    emit mSelector->ReplaceMeasurement(mSelector, replacement, first, false);
    EXPECT_EQ(mStack->ActiveIndex(), 1);
    QStringList names = InputNames();
    // Sorted, because the test leaves open where the new measurement is placed.
    names.sort();
    EXPECT_EQ(names, QStringList({ "B", "C", "D" }));
    EXPECT_TRUE(mRenderSet->GetRenderers().contains(before.at(1)));
    EXPECT_TRUE(mRenderSet->GetRenderers().contains(before.at(2)));

    mStack->Undo();
    // Not sorted this time: undo has to put A back at the front and not at the end.
    EXPECT_EQ(InputNames(), QStringList({ "A", "B", "C" }));
    EXPECT_EQ(mRenderSet->GetRenderers(), before);
}

// Adding and removing through the selector are one macro each, named after the data; a measurement
// already shown adds nothing, and replacing an added one by a shown one only removes the old one.
TEST_F(RenderSetChangeTest, AddingAndRemovingMeasurementsAreOneStepEach)
{
    ZDataToken shown = Measured(QStringLiteral("A"), 1);
    mRenderSet->AddInput(shown, true, false);
    ZDataToken added = Measured(QStringLiteral("B"), 2);

    emit mSelector->UserRequestAddMeasurement(mSelector, added);
    EXPECT_EQ(mStack->ActiveIndex(), 1);
    EXPECT_EQ(UndoText(), QStringLiteral("ZRS Render Set Adding Data For B, 2 Data Sets"));
    EXPECT_EQ(InputNames(), QStringList({ "A", "B" }));
    // One renderer for A and two for the runs of B.
    EXPECT_EQ(mRenderSet->GetRenderers().size(), 3);

    emit mSelector->UserRequestAddMeasurement(mSelector, added);
    EXPECT_EQ(mStack->ActiveIndex(), 1) << "shown already";

    // Taken before the removal, to compare with what its undo brings back.
    const QList<ZTwoDimensionDataRender*> withBoth = mRenderSet->GetRenderers();
    emit mSelector->UserRequestRemoveMeasurement(mSelector, added);
    EXPECT_EQ(mStack->ActiveIndex(), 2);
    EXPECT_EQ(UndoText(), QStringLiteral("ZRS Render Set Removing Data For B, 2 Data Sets"));
    EXPECT_EQ(InputNames(), QStringList { "A" });
    EXPECT_EQ(mRenderSet->GetRenderers().size(), 1);
    mStack->Undo();
    EXPECT_EQ(InputNames(), QStringList({ "A", "B" }));
    EXPECT_EQ(mRenderSet->GetRenderers(), withBoth) << "the same renderers come back";

    // One data set is named by its identifier in the macro.
    ZDataToken run = mRenderSet->GetRenderers().last()->GetDataToken();
    emit mSelector->UserRequestRemoveMeasurement(mSelector, run);
    EXPECT_EQ(UndoText(),
        QStringLiteral("ZRS Render Set Removing B, Data Set %1 ONLY").arg(run.GetDataSetID().toString()));
    mStack->Undo();

    // A is on show already, so nothing is added and B is taken away. The step text is the same as
    // for a plain removal.
    emit mSelector->ReplaceAddedMeasurement(mSelector, shown, added, false);
    EXPECT_EQ(InputNames(), QStringList { "A" });
    EXPECT_EQ(UndoText(), QStringLiteral("ZRS Render Set Removing Data For B, 2 Data Sets"));
}

// A unit change converts the dependent range (0 .. 2 m is 0 .. 200 cm) and every renderer reads the
// new unit; undo gives the numbers back exactly. A unit of another quantity is refused.
TEST_F(RenderSetChangeTest, UnitChangeConvertsTheRangeAndUndoRestoresItExactly)
{
    mRenderSet->AddInput(Measured(QStringLiteral("A"), 1), true, false);
    ASSERT_EQ(mRenderSet->GetDependentUnitType(), kChangeMetres);
    ASSERT_TRUE(mAxis->SetRange(0, 2));
    // Read before the change, since the step's text names the axis as it was shown then.
    const QString shownAs = mAxis->GetSelectorText();
    const QString metres = ZHWResourceInfo::Instance().GetUnitName(kChangeMetres);
    const QString centimetres = ZHWResourceInfo::Instance().GetUnitName(kChangeCentimetres);

    emit mSelector->UserRequestUnitChange(mSelector, ZData::UnitType::Enum(kChangeCentimetres));
    EXPECT_EQ(mStack->ActiveIndex(), 1);
    EXPECT_EQ(UndoText(),
        QStringLiteral("ZRS Change Dependent Axis Unit of Measure for '%1' from '%2' to '%3'")
            .arg(shownAs, metres, centimetres));
    // 0 stays 0, and 2 m times 100 is 200 cm.
    EXPECT_DOUBLE_EQ(mAxis->GetMinimum(), 0.0);
    EXPECT_DOUBLE_EQ(mAxis->GetMaximum(), 200.0);
    EXPECT_EQ(mRenderSet->GetDependentUnitType(), kChangeCentimetres);
    // Input 1 of the bundle is the dependent side; input 0 is the independent one.
    EXPECT_EQ(mRenderSet->GetRenderers().first()->GetBundle()->GetInputUnit(1), kChangeCentimetres);

    mStack->Undo();
    EXPECT_EQ(mRenderSet->GetDependentUnitType(), kChangeMetres);
    EXPECT_EQ(mRenderSet->GetRenderers().first()->GetBundle()->GetInputUnit(1), kChangeMetres);
    // Compared without tolerance: undo has to give back the stored numbers and not 200 cm
    // converted back.
    EXPECT_EQ(mAxis->GetMinimum(), 0.0);
    EXPECT_EQ(mAxis->GetMaximum(), 2.0);

    LogCapture log;
    emit mSelector->UserRequestUnitChange(mSelector, ZData::UnitType::Enum(kChangeSeconds));
    // The undo above left the index at 0. A refused request must not push a step, which would also
    // drop the one waiting for redo.
    EXPECT_EQ(mStack->ActiveIndex(), 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("does not convert")));
    EXPECT_DOUBLE_EQ(mAxis->GetMaximum(), 2.0);
}

// An adapter change is one macro holding the adapter step; undo takes the adapter off again. An
// adapter whose setting is not a number is refused.
TEST_F(RenderSetChangeTest, AdapterChangeIsOneStepAndNotANumberIsRefused)
{
    mRenderSet->AddInput(Measured(QStringLiteral("A"), 1), true, false);
    ZData::IDataBundle2D* bundle = mRenderSet->GetRenderers().first()->GetBundle();
    const ZAdapterToken offset = ZAdapterToken::MakeOffset(2.5);
    ZAdapterSetting setting;
    // Without this check, finding an adapter after the request would prove nothing.
    ASSERT_FALSE(bundle->GetInputAdapter(1, offset.GetCategory(), setting));

    emit mSelector->UserRequestAdapterChange(mSelector, offset);
    EXPECT_EQ(mStack->ActiveIndex(), 1);
    // The wording comes from the render set itself, so the test checks that the names are filled
    // in and not the sentence.
    EXPECT_EQ(UndoText(),
        mRenderSet->GetChangeDependentQuickCalcText().arg(
            QStringLiteral("A"), mRenderSet->GetAdapterDescription(offset)));
    ASSERT_TRUE(bundle->GetInputAdapter(1, offset.GetCategory(), setting));
    EXPECT_DOUBLE_EQ(setting.mParameter1.toDouble(), 2.5);
    // The axis has a bundle of its own, which has to follow the renderers' bundles in both
    // directions.
    EXPECT_TRUE(mAxis->GetBundle()->GetInputAdapter(1, offset.GetCategory(), setting));

    mStack->Undo();
    EXPECT_FALSE(bundle->GetInputAdapter(1, offset.GetCategory(), setting));
    EXPECT_FALSE(mAxis->GetBundle()->GetInputAdapter(1, offset.GetCategory(), setting));
    mStack->Redo();
    EXPECT_TRUE(bundle->GetInputAdapter(1, offset.GetCategory(), setting));

    LogCapture log;
    // The redo left the index at 1, and the refusal must leave it there.
    emit mSelector->UserRequestAdapterChange(
        mSelector, ZAdapterToken::MakeOffset(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(mStack->ActiveIndex(), 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("not a number")));
}

// A menu may still offer a measurement deleted meanwhile: no request about it records anything.
TEST_F(RenderSetChangeTest, ChoicesOfAMeasurementDeletedMeanwhilePushNothing)
{
    ZDataToken shown = Measured(QStringLiteral("A"), 1);
    mRenderSet->AddInput(shown, true, false);
    ZDataToken gone = Measured(QStringLiteral("B"), 1);
    // Deletes the measurement but keeps the token, as an open menu would.
    ASSERT_TRUE(mRepository->DeleteDataSource(gone.GetEUID(), false));

    // The third request names the shown measurement and the fourth removes it, so their order
    // matters.
    const std::function<void()> requests[] = {
        [&] { emit mSelector->UserRequestMeasurementChange(mSelector, gone); },
        [&] { emit mSelector->UserRequestAddMeasurement(mSelector, gone); },
        [&] { emit mSelector->ReplaceMeasurement(mSelector, gone, shown, false); },
        [&] { emit mSelector->ReplaceAddedMeasurement(mSelector, gone, shown, false); },
        [&] { mRenderSet->RequestIndependentMeasurementChange(gone, ZDataToken::Null()); },
    };
    for (const auto& request : requests) {
        // A fresh capture per request, so the message of an earlier one cannot satisfy a later
        // check.
        LogCapture log;
        request();
        EXPECT_TRUE(log.Contains(QStringLiteral("its measurement is gone")));
    }
    // Replacing an added measurement by a gone one still takes the old one away.
    EXPECT_EQ(mStack->ActiveIndex(), 1);
    EXPECT_TRUE(UndoText().startsWith(QStringLiteral("ZRS Render Set Removing")));
}

// The change goes to input 0 of each renderer's bundle; the renderers are not replaced.
TEST_F(RenderSetChangeTest, IndependentMeasurementChangeGivesEveryRendererTheToken)
{
    mRenderSet->AddInput(Measured(QStringLiteral("A"), 2), true, false);
    ZDataToken time = Measured(QStringLiteral("T"), 1);
    // Kept to compare after the undo, and also passed to the request as the old token.
    const ZDataToken before = mRenderSet->GetRenderers().first()->GetBundle()->GetInputToken(0);

    mRenderSet->RequestIndependentMeasurementChange(time, before);
    EXPECT_EQ(UndoText(),
        QStringLiteral("ZRS Change Independent Axis from '%1' (Showing 2 Data Sets) to 'T'")
            .arg(mRenderSet->GetIndependentSourceName()));
    for (ZTwoDimensionDataRender* renderer : mRenderSet->GetRenderers())
        EXPECT_EQ(renderer->GetBundle()->GetInputToken(0).GetEUID(), time.GetEUID());
    mStack->Undo();
    for (ZTwoDimensionDataRender* renderer : mRenderSet->GetRenderers())
        EXPECT_EQ(renderer->GetBundle()->GetInputToken(0).GetEUID(), before.GetEUID());
}

// Steps kept on the stack after their plot area (and render set) went do nothing when run.
TEST_F(RenderSetChangeTest, StepsOutlivingThePlotAreaDoNothing)
{
    mRenderSet->AddInput(Measured(QStringLiteral("A"), 1), true, false);
    ZDataToken added = Measured(QStringLiteral("B"), 1);
    emit mSelector->UserRequestAddMeasurement(mSelector, added);
    emit mSelector->UserRequestRemoveMeasurement(mSelector, added);
    emit mSelector->UserRequestUnitChange(mSelector, ZData::UnitType::Enum(kChangeCentimetres));
    emit mSelector->UserRequestAdapterChange(mSelector, ZAdapterToken::MakeOffset(1.0));
    mRenderSet->RequestCurveFitVisibility(true);
    mRenderSet->RequestCurveFitChange(3, true, true);
    // One step for each request: add, remove, unit, adapter, curve-fit visibility and curve-fit
    // change.
    ASSERT_EQ(mStack->ActiveIndex(), 6);

    delete mPlotArea;
    // Keeps TearDown from deleting the plot area a second time.
    mPlotArea = nullptr;
    // All six steps run in both directions. Each has to notice that its render set is gone before
    // touching it.
    for (int step = 0; step < 6; ++step)
        mStack->Undo();
    for (int step = 0; step < 6; ++step)
        mStack->Redo();
    mStack->Clear();
}

// A render set deleted with its axis belongs to the deletion step, which frees it once when the
// stack is cleared.
TEST_F(RenderSetChangeTest, DeletedRenderSetIsFreedOnceWhenTheStackIsCleared)
{
    ZLinearAxis* axis = mPlotArea->CreateDependentAxisWithData(
        Measured(QStringLiteral("A"), 2), ZAxisUsage(mPlotArea, ZAxisUsage::LeftRole, -1));
    ZRenderSet* renderSet = mPlotArea->FindRenderSetOfAxis(axis);
    ASSERT_NE(renderSet, nullptr);
    // Watches the render set without keeping it alive, so its end can be seen without following
    // the plain pointer.
    const std::weak_ptr<void> lifetime = renderSet->GetLifetime();
    ASSERT_TRUE(mPlotArea->DeleteDependentAxis(axis));
    // The axis is gone from the plot area, but its render set lives on for a possible undo.
    EXPECT_FALSE(lifetime.expired());
    mStack->Clear();
    EXPECT_TRUE(lifetime.expired());
}

// A render set that records which renderers its curve-fit calls name.
class CurveFitRecordingRenderSet : public ZRenderSet
{
public:
    using ZRenderSet::ZRenderSet;
    // Records the number of renderers and fits nothing, so the log shows which renderers a step
    // names and in which order the calls came.
    void AddCurveFit(const QList<ZTwoDimensionDataRender*>& renderers, int, bool) override
    {
        mCalls << QStringLiteral("add %1").arg(renderers.size());
    }
    void RemoveCurveFit(const QList<ZTwoDimensionDataRender*>& renderers, int, bool) override
    {
        mCalls << QStringLiteral("remove %1").arg(renderers.size());
    }
    void SetCurveFitVisibility(const QList<ZTwoDimensionDataRender*>& renderers, bool visible) override
    {
        mCalls << QStringLiteral("%1 %2").arg(visible ? "show" : "hide").arg(renderers.size());
    }
    QStringList mCalls;
};

TEST_F(RenderSetChangeTest, CurveFitStepsKeepToTheRenderersActiveWhenMade)
{
    TestPlotArea plotArea;
    plotArea.mBehavior = 2;
    CurveFitRecordingRenderSet renderSet(&plotArea, nullptr);
    renderSet.AddInput(Measured(QStringLiteral("A"), 3), true, false);
    const QList<ZTwoDimensionDataRender*> renderers = renderSet.GetRenderers();
    ASSERT_EQ(renderers.size(), 3);
    // Leaves two of three active. A step that named all renderers would log 3.
    for (ZTwoDimensionDataRender* renderer : renderers)
        renderer->mActive = renderer != renderers.first();

    renderSet.RequestCurveFitVisibility(false);
    renderSet.RequestCurveFitChange(4, true, true);
    EXPECT_EQ(UndoText(), QStringLiteral("Internal:Z-Change Curve Fit"));
    // Changes the selection after the steps were made. If they looked up the active renderers when
    // run, the calls below would name 3.
    for (ZTwoDimensionDataRender* renderer : renderers)
        renderer->mActive = true;
    mStack->Undo();
    mStack->Undo();
    // Nothing is left to undo, so the requests made one step each.
    EXPECT_EQ(UndoText(), QString());
    mStack->Redo();
    EXPECT_EQ(UndoText(), QStringLiteral("UserRequestedChangeOfCurveFitVisibilityToActiveRenderers"));
    // The two requests log hide and add, the two undos take them back in reverse as remove and
    // show, and the redo hides again.
    EXPECT_EQ(renderSet.mCalls, QStringList({ "hide 2", "add 2", "remove 2", "show 2", "hide 2" }));
    // The steps point to the local render set, so they have to go before it does at the end of the
    // test.
    mStack->Clear();
}

// On screen: after the change the axis's selector names the new measurement and its run is drawn
// where its samples map through the axes.
TEST_F(RenderSetChangeTest, AfterAChangeTheSelectorAndTheTraceShowTheNewMeasurement)
{
    UseIndependentRun();
    mRenderSet->AddInput(Measured(QStringLiteral("Alpha"), 1, 0), true, false);
    ZDataToken next = Measured(QStringLiteral("Beta"), 1, 0);
    emit mSelector->UserRequestMeasurementChange(mSelector, next);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 1);
    ZTwoDimensionDataRender* renderer = mRenderSet->GetRenderers().first();
    EXPECT_EQ(renderer->GetDataToken().GetEUID(), next.GetEUID());
    EXPECT_EQ(mAxis->GetSelectorText(), QStringLiteral("Beta"));
    EXPECT_TRUE(mSelector->isVisible());

    ZLinearAxis* independent = mPlotArea->GetIndependentAxis();
    // Both axes run from 0 to 4, which keeps the points (1, 1), (2, 2) and (3, 3) clear of the
    // edges.
    ASSERT_TRUE(independent->SetRange(0, 4));
    ASSERT_TRUE(mAxis->SetRange(0, 4));
    ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
    // Unlike the background set below. Opacity and antialiasing are switched off because either
    // could blend the colour, and the pixels are compared exactly.
    properties.mBaseColor = QColor(200, 0, 100);
    properties.mApplyMasterOpacity = false;
    properties.mAntialiasedDrawing = false;
    mScene.setBackgroundBrush(QColor(10, 220, 30));
    // Row by row, as x and y are rows of two measurements.
    renderer->GetBundle()->SetAlignmentMode(1);
    // Called after colour and alignment have been changed, so that the picture is drawn with them.
    renderer->ResetDrawing();

    // As large as the plot area's geometry, so scene positions serve directly as pixel positions.
    const QImage image = ScenePicture(mScene, QSize(600, 400));
    for (int sample = 1; sample <= 3; ++sample) {
        // x comes from the independent axis and y from the dependent one, each mapped from the
        // axis to the scene.
        const QPoint pixel(int(independent->mapToScene(QPointF(independent->ValueToPixel(sample), 0)).x()),
            int(mAxis->mapToScene(QPointF(0, mAxis->ValueToPixel(sample))).y()));
        SCOPED_TRACE(QStringLiteral("%1 at %2,%3").arg(sample).arg(pixel.x()).arg(pixel.y()).toStdString());
        EXPECT_EQ(image.pixelColor(pixel), properties.mBaseColor);
    }
}

// On screen: of two runs, the one hidden through the list of data sets leaves its pixels to the
// background and the other run's colour stays at its own.
TEST_F(RenderSetChangeTest, ARunHiddenThroughTheDataSetListLeavesOnlyTheOtherRunDrawn)
{
    UseIndependentRun();
    mRenderSet->AddInput(Measured(QStringLiteral("Alpha"), 2, 0), true, false);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 2);
    ZLinearAxis* independent = mPlotArea->GetIndependentAxis();
    ASSERT_TRUE(independent->SetRange(0, 4));
    // The second run reaches 2 * 3 = 6, so the dependent axis has to go beyond that.
    ASSERT_TRUE(mAxis->SetRange(0, 7));
    const QColor colours[] = { QColor(200, 0, 100), QColor(0, 60, 220) };
    for (int index = 0; index < 2; ++index) {
        ZTwoDimensionDataRender* renderer = mRenderSet->GetRenderers()[index];
        ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        properties.mBaseColor = colours[index];
        properties.mApplyMasterOpacity = false;
        properties.mAntialiasedDrawing = false;
        renderer->GetBundle()->SetAlignmentMode(1);
        renderer->ResetDrawing();
    }
    // The list entry refers to the data set by kind and name and not by a renderer.
    ZAvailableDataSetListItem item;
    item.mKind = 1;
    item.mName = mRepository->GetDataSetOfToken(mRenderSet->GetRenderers()[0]->GetDataToken())->GetName();
    // Run n holds (1, n), (2, 2n), (3, 3n).
    const auto colourAt = [&](const QImage& image, int run, int sample) {
        // For run 2 and sample 3 this looks at (3, 6); the same sample of run 1 is at (3, 3).
        const QPoint pixel(int(independent->mapToScene(QPointF(independent->ValueToPixel(sample), 0)).x()),
            int(mAxis->mapToScene(QPointF(0, mAxis->ValueToPixel(sample * run))).y()));
        return image.pixelColor(pixel);
    };
    // Taken before hiding, to prove that the first run was drawn at these places at all.
    const QImage before = ScenePicture(mScene, QSize(600, 400));

    mRenderSet->SetDataSetShown(item, false, true);

    const QImage after = ScenePicture(mScene, QSize(600, 400));
    for (int sample = 1; sample <= 3; ++sample) {
        SCOPED_TRACE(sample);
        EXPECT_EQ(colourAt(before, 1, sample), colours[0]);
        // Neither its own colour nor that of the other run may be left at the hidden run's points.
        EXPECT_NE(colourAt(after, 1, sample), colours[0]);
        EXPECT_NE(colourAt(after, 1, sample), colours[1]);
        EXPECT_EQ(colourAt(after, 2, sample), colours[1]);
    }
}

} // namespace

namespace {

// What the steps carry out tells the plot area: the unit once, an adapter once per renderer (the
// independent one only for shown renderers).
TEST_F(RenderSetChangeTest, UnitAndAdapterChangesTellThePlotArea)
{
    TestPlotArea plotArea;
    plotArea.mBehavior = 2;
    ZRenderSet renderSet(&plotArea, nullptr);
    renderSet.AddInput(Measured(QStringLiteral("A"), 2), true, false);
    ASSERT_EQ(renderSet.GetRenderers().size(), 2);
    // Hiding one of two renderers tells the rules apart: the dependent adapter is reported twice,
    // the independent one once.
    renderSet.GetRenderers().first()->SetShown(false);

    renderSet.SetUnitType(kChangeCentimetres);
    renderSet.SetAdapter(ZAdapterToken::MakeOffset(1.5));
    renderSet.SetIndependentAdapter(ZAdapterSetting(ZAdapterSetting::ActionAddOrChange, 1007, 0.5));
    // 1281 is the centimetre constant. One unit notice is expected although two renderers change.
    EXPECT_EQ(plotArea.mChangeNotices,
        QStringList({ "unit 1281", "dependent adapter", "dependent adapter", "independent adapter" }));
    // The unit also reaches the hidden renderer.
    for (ZTwoDimensionDataRender* renderer : renderSet.GetRenderers())
        EXPECT_EQ(renderer->GetBundle()->GetInputUnit(1), kChangeCentimetres);
}

// After a change that reported no independent range, the independent axis follows its measurement:
// a narrow window at the middle of the measurement's range (of -1 to 10 without one), only with one
// dependent axis, and not after a fit that asked for the dependent axis alone.
TEST_F(RenderSetChangeTest, WithoutAnIndependentRangeTheIndependentAxisFollowsItsMeasurement)
{
    ZLinearAxis* independent = mPlotArea->GetIndependentAxis();
    ASSERT_NE(independent, nullptr);
    const ZDataToken x = Measured(QStringLiteral("X"), 1, 0);
    ZData::IDataSource* source = mRepository->GetDataSource(x.GetEUID());
    source->SetDefaultMinimumDisplayValue(0);
    source->SetDefaultMaximumDisplayValue(10);
    const QList<ZPhysicalQuantity> none;

    // A range that no fallback here produces, so an untouched axis can be told from a changed one.
    independent->SetRange(30, 40);
    // Two empty lists stand for a change that reported no ranges.
    mRenderSet->RestoreScalesAfterChange(none, none);
    // Without a measurement the range is -1 to 10: its middle is 4.5 and a tenth of its width is
    // 1.1, which gives 4.5 - 0.55 and 4.5 + 0.55.
    EXPECT_DOUBLE_EQ(independent->GetMinimum(), 3.95);
    EXPECT_DOUBLE_EQ(independent->GetMaximum(), 5.05);

    mPlotArea->SetIndependentMeasurement(x);
    mRenderSet->RestoreScalesAfterChange(none, none);
    // With 0 to 10 the middle is 5 and a tenth of the width is 1, hence 4.5 to 5.5.
    EXPECT_DOUBLE_EQ(independent->GetMinimum(), 4.5);
    EXPECT_DOUBLE_EQ(independent->GetMaximum(), 5.5);

    // A fit of the dependent axis alone: without data it asks for the ranges, and the answer leaves the
    // independent axis alone.
    independent->SetRange(30, 40);
    // The first flag asks for the dependent axis and the second leaves out the independent one.
    mRenderSet->ScaleToFitData(true, false);
    // Lets pending events run, so an answer that arrives late would still show in the checks.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(independent->GetMinimum(), 30);
    EXPECT_DOUBLE_EQ(independent->GetMaximum(), 40);

    // From here on there are two dependent axes, and the independent axis has to stay at 30 to 40.
    mPlotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    mRenderSet->RestoreScalesAfterChange(none, none);
    EXPECT_DOUBLE_EQ(independent->GetMinimum(), 30);
    EXPECT_DOUBLE_EQ(independent->GetMaximum(), 40);
}

// A plot area whose independent axis has a measurement selector, as the product's has.
class SelectorIndependentPlotArea : public ConcretePlotArea
{
public:
    explicit SelectorIndependentPlotArea(IPlotAreaOwner* owner)
        : ConcretePlotArea(nullptr, owner)
    {
        // The axis made by the base class. It is deleted after the new one has been adopted, so
        // the plot area does not refer to a deleted axis in between.
        ZLinearAxis* plain = GetIndependentAxis();
        auto* axis = new HorizontalSelectorAxis(this);
        AdoptIndependentAxis(axis);
        delete plain;
        axis->CreateMeasurementSelector();
    }

private:
    class HorizontalSelectorAxis : public ZLinearAxis
    {
    public:
        explicit HorizontalSelectorAxis(ZPlotArea* plotArea)
            : ZLinearAxis(plotArea, plotArea, plotArea, true, true)
            , mSelector(new ZDataSelectorGraphicsItem(this, 0))
        {
        }
        // Gives callers that ask the axis for its selector a real one, which makes the fallback
        // look at the kind of measurement.
        ZDataSelectorGraphicsItem* GetDataSelector() override { return mSelector; }
        ZDataSelectorGraphicsItem* mSelector;
    };
};

// By the kind of the measurement its selector shows: time and index take the padded range, a
// frequency keeps the axis, anything else the narrow window.
TEST_F(RenderSetChangeTest, TheIndependentFallbackFollowsTheKindOfTheSelectorsMeasurement)
{
    // A local plot area, gone at the end of the test and so before TearDown destroys the undo
    // stack and the repository.
    SelectorIndependentPlotArea plotArea(&mOwner);
    plotArea.AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZRenderSet* renderSet = plotArea.GetRenderSets().first();
    ZLinearAxis* independent = plotArea.GetIndependentAxis();
    ASSERT_NE(independent->GetDataSelector(), nullptr);
    // A measurement type and the independent range expected after the fallback.
    struct Case
    {
        int32_t mType;
        std::pair<double, double> mRange;
    };
    std::pair<double, double> padded(0, 10);
    // The axis pads the pair in place. Using its own padding for the expected value keeps the test
    // free of the exact margin.
    independent->PadRange(padded.first, padded.second);
    // 30 to 40 is the range set before each case, so it means unchanged; 4.5 to 5.5 is a tenth of
    // 0 to 10 around its middle.
    const Case cases[] = { { 1002, padded }, { 1006, padded }, { 1008, { 30, 40 } }, { 1000, { 4.5, 5.5 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mType);
        auto* measurement = new TestDataMeasurement(c.mType);
        mRepository->AddDataSource(measurement);
        measurement->SetDefaultMinimumDisplayValue(0);
        measurement->SetDefaultMaximumDisplayValue(10);
        plotArea.SetIndependentMeasurement(measurement->GetDataToken());
        // Reset for each case, so the result of the previous one cannot pass for this one's.
        independent->SetRange(30, 40);
        renderSet->RestoreScalesAfterChange({}, {});
        EXPECT_DOUBLE_EQ(independent->GetMinimum(), c.mRange.first);
        EXPECT_DOUBLE_EQ(independent->GetMaximum(), c.mRange.second);
    }
}

} // namespace
