/*
 * Exercises VNRenderSet on panes without a visible window: how it creates renderers, runs its fit
 * and area commands, and saves and loads itself. Tests reach render set 0 of a pane and fill it
 * either with runs of a registered measurement through AddInput, or with bare test renderers on
 * scripted bundles. The round-trip tests save one pane's render set and load the result into a
 * second pane's, against the same repository. Repository, undo stack and number book are shared
 * through static access, so the fixture sets them up before the first pane and removes them in a
 * fixed order afterwards.
 */
#include "CrossPlatform/graph/VNRenderSet.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNRedoUndoRenderSetAddRemoveAreaUnderCurve.h"
#include "CrossPlatform/graph/VNRedoUndoRenderSetAddRemoveCurveFit.h"
#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNContinuousDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/FitCounting.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"
#include "tests/support/renderers/CurveFitTestRenderer.h"
#include "tests/support/xml/DomComparison.h"

#include <QDomDocument>
#include <QGraphicsScene>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A display that checks the given fit kinds for every pane.
class FitKindsOwner : public RecordingPlotAreaOwner
{
public:
    // Replaces the caller's list with mKinds and ignores the check list, so a test chooses the
    // fits by assigning mKinds. It starts empty, which means no fits.
    void GetSelectedCurveFitTypes(const ZCheckListWithStateType&, QVector<int>& types) override
    {
        types = mKinds;
    }
    QVector<int> mKinds;
};

// Data a bundle cannot read point by point, as a model curve.
// A measurement computed over a range rather than sampled point by point.
class ComputedMeasurement : public TestDataMeasurement
{
public:
    // The only difference from TestDataMeasurement. A run of this measurement gets a
    // VNContinuousDataRenderer, which LoadedContinuousRendererKeepsTheSavedLook asserts.
    bool IsValid() const override { return false; }
};

using FitCountingRenderSet = FitCounting<VNRenderSet>;

class VNRenderSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stored settings would otherwise carry over into the panes made below.
        ZSettings().clear();
        TemporaryStaging();
        // Has to exist before test data is made, since Register and AddTestRenderer go straight to
        // its Instance().
        ZDataRepository::CreateInstance();
        ZNumberedObjectID::ResetNumberBook();
        // A stack left behind by another test is dropped first, so each test starts from a fresh
        // one.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mPane = MakePane();
    }
    void TearDown() override
    {
        // Recorded commands refer to render sets of the panes, so the stack goes while the panes
        // still exist.
        ZUndoStack::DestroyInstance();
        // The panes' renderers work on bundles registered in the repository, so the panes go
        // before it.
        mPanes.clear();
        ZNumberedObjectID::ResetNumberBook();
        ZDataRepository::DestroyInstance();
    }

    // The pane belongs to mPanes. The returned pointer stays valid when more panes are added,
    // because a growing vector moves the unique_ptrs and not the panes they point to.
    VNPlotArea* MakePane()
    {
        mPanes.push_back(std::make_unique<VNPlotArea>(nullptr, &mOwner, nullptr, true));
        VNPlotArea* pane = mPanes.back().get();
        pane->SetBehaviorWhenNewDataSetAdded(2);
        return pane;
    }
    // The cast is unchecked; ThePaneMakesProductRenderSets is the test that proves the type with a
    // dynamic_cast.
    static VNRenderSet* RenderSetOf(VNPlotArea* pane)
    {
        return static_cast<VNRenderSet*>(pane->GetRenderSet(0));
    }

    // A measurement with runs numbered from 1 in the given data groups.
    TestDataMeasurement* Register(const std::vector<int32_t>& groups)
    {
        // Wide writes the same 1007 into its tokens, so the two numbers have to change together.
        auto* measurement = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(measurement);
        int number = 0;
        for (int32_t group : groups) {
            // Numbers follow the order of the list: { 12, 1 } gives run 1 in group 12 and run 2 in
            // group 1. Each call starts again at 1, so two measurements can both have a run 1.
            measurement->Add(++number, group);
            ZNumberedObjectID::AddLoadedNumber(RunNamespaceName, number);
        }
        return measurement;
    }
    // Names the measurement but no data set, so an AddInput that creates renderers makes one for
    // each run: two runs, two renderers.
    static ZDataToken Wide(TestDataMeasurement* measurement)
    {
        ZDataToken token;
        token.SetEUID(measurement->GetEUID());
        token.SetDataSourceType(1007);
        return token;
    }
    // The new renderer enters the render set's list by naming that set as its owner, in the order
    // of the calls. Tests use the returned pointer without owning it, though some delete the
    // renderer early to check that nothing still refers to it. The active flag decides whether a
    // command built later picks the renderer up.
    ZTwoDimensionDataRender* AddTestRenderer(bool active)
    {
        auto* bundle = new ScriptedBundle2D;
        ZDataRepository::Instance()->AddBundle(bundle);
        auto* renderer = new CurveFitTestRenderer(mPane->GetDataArea(), bundle, RenderSetOf(mPane));
        renderer->mActive = active;
        return renderer;
    }
    // Returns the wrapper element, not the render set's own element, which is its first child.
    // Load expects the wrapper too. Callers pass a fresh document, so the wrapper is also its
    // document element.
    static QDomElement Saved(VNRenderSet* renderSet, QDomDocument& document)
    {
        QDomElement parent = document.createElement(QStringLiteral("ZPlotAreaRenderSet"));
        document.appendChild(parent);
        renderSet->Save(parent);
        return parent;
    }

    // Declared before mPanes and so destroyed after it, because the panes keep this object's
    // address.
    FitKindsOwner mOwner;
    std::vector<std::unique_ptr<VNPlotArea>> mPanes;
    // The pane made in SetUp. It stays the first entry of mPanes, so a test can add a second pane
    // and pop it again without touching this one.
    VNPlotArea* mPane = nullptr;
};

TEST_F(VNRenderSetTest, ThePaneMakesProductRenderSets)
{
    EXPECT_NE(dynamic_cast<VNRenderSet*>(mPane->GetRenderSet(0)), nullptr);
    EXPECT_EQ(RenderSetOf(mPane)->GetProductPlotArea(), mPane);
}

TEST_F(VNRenderSetTest, ComputedDataGetsALineAndPointDataAMeasurementRenderer)
{
    // The pane's defaults say the opposite of what a continuous renderer takes.
    mPane->mShowDataPoints = true;
    // With thickness 3 here and 2 expected below, a line that merely copied the pane would be
    // noticed.
    mPane->mShowDataSymbol = true;
    mPane->mLineThicknessSetting = 3;
    VNRenderSet* renderSet = RenderSetOf(mPane);
    auto* computed = new ComputedBundle;
    ZDataRepository::Instance()->AddBundle(computed);
    // The test owns what CreateRenderer returns, so these renderers are gone before TearDown
    // removes the pane and the repository.
    std::unique_ptr<ZTwoDimensionDataRender> line(
        renderSet->CreateRenderer(mPane->GetDataArea(), computed, nullptr, nullptr, nullptr, false, true));
    // Stops the test on a null result or a wrong class before the checks below dereference the
    // pointer.
    ASSERT_NE(dynamic_cast<VNContinuousDataRenderer*>(line.get()), nullptr);
    EXPECT_FALSE(line->mShowDataPoints);
    EXPECT_FALSE(line->mShowDataSymbol);
    EXPECT_EQ(line->mLineStyle, 1);
    EXPECT_EQ(line->mLineThicknessSetting, 2);

    // Loading leaves the look to the file: the shared appearance stays.
    auto* loadedBundle = new ComputedBundle;
    ZDataRepository::Instance()->AddBundle(loadedBundle);
    // Apart from the new bundle, only the sixth argument differs from the first call: true for
    // loading. The points stay on and the thickness stays at the pane's 3 instead of becoming 2.
    std::unique_ptr<ZTwoDimensionDataRender> loaded(
        renderSet->CreateRenderer(mPane->GetDataArea(), loadedBundle, nullptr, nullptr, nullptr, true, true));
    EXPECT_TRUE(loaded->mShowDataPoints);
    EXPECT_EQ(loaded->mLineThicknessSetting, 3);

    auto* points = new ScriptedBundle2D;
    ZDataRepository::Instance()->AddBundle(points);
    // The same arguments as for the line, so the bundle alone decides the class of the renderer.
    std::unique_ptr<ZTwoDimensionDataRender> measured(
        renderSet->CreateRenderer(mPane->GetDataArea(), points, nullptr, nullptr, nullptr, false, true));
    EXPECT_NE(dynamic_cast<VNMeasurementDataRenderer*>(measured.get()), nullptr);
    EXPECT_FALSE(measured->mLockRenderer);
}

TEST_F(VNRenderSetTest, AMeasurementRendererOfAKind12DataSetStartsLocked)
{
    TestDataMeasurement* measurement = Register({ 12, 1 });
    VNRenderSet* renderSet = RenderSetOf(mPane);
    renderSet->AddInput(Wide(measurement), true, false);
    ASSERT_EQ(renderSet->GetRenderers().size(), 2);
    for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
        // Each renderer is traced back to its run through its token, so the check does not depend
        // on the order of the renderers.
        ZDataSet* run = measurement->GetDataSet(renderer->GetDataToken().GetDataSetID());
        ASSERT_NE(run, nullptr);
        // Comparing both sides checks both directions: the run in group 12 must be locked and the
        // one in group 1 must not be.
        EXPECT_EQ(renderer->mLockRenderer, run->GetDataGroup() == 12) << run->GetDataGroup();
    }
}

TEST_F(VNRenderSetTest, NewRunsTakeTheUnitAndQuickCalculationOfTheAxisMeasurement)
{
    TestDataMeasurement* shown = Register({ 1 });
    TestDataMeasurement* added = Register({ 1 });
    VNRenderSet* renderSet = RenderSetOf(mPane);
    ZLinearAxis* axis = renderSet->GetDependentAxis();
    ASSERT_NE(axis, nullptr);
    ASSERT_NE(axis->GetBundle(), nullptr);

    // An axis that names no measurement (the render set has no input yet) leaves each run in its own unit.
    QList<ZDataSet*> runs;
    added->GetDataSets(runs, ZData::IDataMeasurement::SelectAll);
    ASSERT_EQ(runs.size(), 1);
    renderSet->CreateRendererForRun(runs[0]->GetToken(), true);
    ASSERT_EQ(renderSet->GetRenderers().size(), 1);
    EXPECT_EQ(renderSet->GetRenderers()[0]->GetBundle()->GetInputUnit(1), -1);

    // The first input is the axis's measurement.
    renderSet->AddInput(Wide(shown), false, false);
    // Input 1 is the dependent one. The axis has to name the measurement before the unit and the
    // calculation are set, or the next run would fall under the case above and take neither.
    ASSERT_EQ(axis->GetBundle()->GetInputToken(1).GetEUID(), shown->GetEUID());
    ASSERT_EQ(axis->GetBundle()->SetInputUnit(1, 3), int32_t(ZData::NoError));
    axis->ForwardToBundle(ZAdapterSetting(ZAdapterSetting::ActionAdd, ZDataAdapter::TypeQuickCalc, 2));
    // The list is used again, and the size of 1 below holds only if the call replaces its old
    // content.
    shown->GetDataSets(runs, ZData::IDataMeasurement::SelectAll);
    ASSERT_EQ(runs.size(), 1);
    renderSet->CreateRendererForRun(runs[0]->GetToken(), true);
    // One renderer from each CreateRendererForRun call. The AddInput in between, with false as its
    // second argument, added none.
    ASSERT_EQ(renderSet->GetRenderers().size(), 2);
    ZData::IDataBundle2D* bundle = renderSet->GetRenderers()[1]->GetBundle();
    // The first run reported -1 here, so the 3 can only have come from the axis.
    EXPECT_EQ(bundle->GetInputUnit(1), 3);
    ZAdapterSetting setting;
    ASSERT_TRUE(bundle->GetInputAdapter(1, ZDataAdapter::TypeQuickCalc, setting));
    EXPECT_EQ(setting.mParameter1.toInt(), 2);
    // The independent input follows its own axis, which has no quick calculation.
    EXPECT_FALSE(bundle->GetInputAdapter(0, ZDataAdapter::TypeQuickCalc, setting));
}

TEST_F(VNRenderSetTest, NewRenderersTakeThePanesCurveFitsOnlyWhileThePaneShowsThem)
{
    mOwner.mKinds = { 1, 5 };
    // A second render set on the pane that counts the fits requested from it. It is declared
    // before the renderers, so they are destroyed before it.
    FitCountingRenderSet renderSet(mPane, nullptr);
    const auto create = [&] {
        auto* bundle = new ScriptedBundle2D;
        ZDataRepository::Instance()->AddBundle(bundle);
        return std::unique_ptr<ZTwoDimensionDataRender>(
            renderSet.CreateRenderer(mPane->GetDataArea(), bundle, nullptr, nullptr, nullptr, false, true));
    };

    mPane->mShowCurveFits = false;
    auto without = create();
    EXPECT_EQ(renderSet.mFitRequests, 0);
    EXPECT_FALSE(without->GetShowCurveFits());

    mPane->mShowCurveFits = true;
    auto with = create();
    // The counter is never reset: 0 from the hidden case plus one request each for kinds 1 and 5.
    // The hidden case therefore has to come first.
    EXPECT_EQ(renderSet.mFitRequests, 2);
    EXPECT_TRUE(with->GetShowCurveFits());
}

TEST_F(VNRenderSetTest, CurveFitCommandActsOnTheRenderersActiveWhenItWasBuilt)
{
    ZTwoDimensionDataRender* active = AddTestRenderer(true);
    ZTwoDimensionDataRender* later = AddTestRenderer(false);
    // The active renderers are collected here, in the constructor. The second one becomes active
    // only on the next line, so the command must never touch it.
    VNRedoUndoRenderSetAddRemoveCurveFit command(RenderSetOf(mPane), 3, true, true, QStringLiteral("fit"));
    later->mActive = true;

    command.redo();
    EXPECT_NE(active->GetCurveFitItem(3), nullptr);
    EXPECT_EQ(later->GetCurveFitItem(3), nullptr);
    command.undo();
    EXPECT_EQ(active->GetCurveFitItem(3), nullptr);

    // A renderer deleted before the next redo is left out.
    delete active;
    // The command has to notice that its only renderer is gone, and must not collect the active
    // ones anew, which would now find the second renderer.
    command.redo();
    EXPECT_EQ(later->GetCurveFitItem(3), nullptr);
}

TEST_F(VNRenderSetTest, RemovingAFitHandsTheShowFlagToEachRenderer)
{
    auto* first = static_cast<CurveFitTestRenderer*>(AddTestRenderer(true));
    auto* second = static_cast<CurveFitTestRenderer*>(AddTestRenderer(true));
    first->AddCurveFit(3, true);
    VNRenderSet* renderSet = RenderSetOf(mPane);

    // The second renderer never had fit 3, yet it still receives the call and its flag.
    renderSet->RemoveCurveFit({ first, second }, 3, false);
    // Fit 3 is already gone from the first renderer, but the call is passed on again. Its flags
    // therefore read false, true, while the second renderer, left out here, keeps a single false.
    renderSet->RemoveCurveFit({ first }, 3, true);

    EXPECT_EQ(first->mRemovalShowFlags, QList<bool>({ false, true }));
    EXPECT_EQ(second->mRemovalShowFlags, QList<bool>({ false }));
    EXPECT_EQ(first->GetCurveFitItem(3), nullptr);
}

TEST_F(VNRenderSetTest, CurveFitCommandOutlivingItsPaneDoesNothing)
{
    // A pane of its own, so that it can be destroyed in mid-test while mPane stays.
    VNPlotArea* pane = MakePane();
    auto* bundle = new ScriptedBundle2D;
    ZDataRepository::Instance()->AddBundle(bundle);
    new CurveFitTestRenderer(pane->GetDataArea(), bundle, RenderSetOf(pane));
    VNRedoUndoRenderSetAddRemoveCurveFit command(RenderSetOf(pane), 3, true, true, QStringLiteral("fit"));
    // A command without renderers would do nothing anyway, so the test proves something only if
    // one was captured.
    ASSERT_EQ(command.GetRenderers().size(), 1);

    // Frees the pane made above, the last entry, and leaves the command as the sole survivor.
    mPanes.pop_back();
    // The sanitizer reports a call on the freed render set otherwise.
    command.redo();
    command.undo();
}

TEST_F(VNRenderSetTest, ChangeCurveFitIsOneUndoStep)
{
    ZTwoDimensionDataRender* renderer = AddTestRenderer(true);
    ZUndoStack* stack = ZUndoStack::Instance();
    const int before = stack->ActiveIndex();
    // Goes through the shared stack, unlike the commands built by hand above. The fit exists right
    // after this call, so pushing the command also carries it out.
    RenderSetOf(mPane)->ChangeCurveFit(4, true, true);
    EXPECT_EQ(stack->ActiveIndex(), before + 1);
    EXPECT_NE(renderer->GetCurveFitItem(4), nullptr);
    stack->Undo();
    EXPECT_EQ(renderer->GetCurveFitItem(4), nullptr);
}

TEST_F(VNRenderSetTest, AreaCommandHidesTheAreaOnThePaneAndTheCapturedRenderers)
{
    mPane->mShowAreaUnderCurve = true;
    ZTwoDimensionDataRender* active = AddTestRenderer(true);
    ZTwoDimensionDataRender* inactive = AddTestRenderer(false);
    for (ZTwoDimensionDataRender* renderer : { active, inactive })
        renderer->mShowAreaUnderCurve = true;
    // Built after the flags are set, so that undo has a shown state to return to.
    VNRedoUndoRenderSetAddRemoveAreaUnderCurve command(RenderSetOf(mPane), false, QStringLiteral("area"));
    EXPECT_EQ(command.text(), QStringLiteral("area"));

    command.redo();
    EXPECT_FALSE(mPane->mShowAreaUnderCurve);
    EXPECT_FALSE(active->mShowAreaUnderCurve);
    // The inactive renderer was not captured and keeps its area, although the pane's own flag is
    // now off.
    EXPECT_TRUE(inactive->mShowAreaUnderCurve);
    command.undo();
    EXPECT_TRUE(mPane->mShowAreaUnderCurve);
    EXPECT_TRUE(active->mShowAreaUnderCurve);
}

TEST_F(VNRenderSetTest, ActiveRenderersAreAppendedInListOrder)
{
    ZTwoDimensionDataRender* first = AddTestRenderer(true);
    AddTestRenderer(false);
    ZTwoDimensionDataRender* third = AddTestRenderer(true);
    // The null entry is a marker: it survives only if the call adds to the list without clearing
    // it first.
    QList<ZTwoDimensionDataRender*> out { nullptr };
    RenderSetOf(mPane)->GetActiveRenderers(out);
    EXPECT_EQ(out, QList<ZTwoDimensionDataRender*>({ nullptr, first, third }));
}

TEST_F(VNRenderSetTest, SavingWithoutRecordsWritesTheFrameworkContentOnly)
{
    AddTestRenderer(true);
    QDomDocument document;
    // Steps from the wrapper down to the element that the render set wrote itself.
    const QDomElement saved = Saved(RenderSetOf(mPane), document).firstChildElement();
    EXPECT_EQ(saved.tagName(), QStringLiteral("ZRenderSet"));
    EXPECT_TRUE(saved.hasAttribute(QStringLiteral("ZRSInstanceIdentifier")));
    // Tag and attribute names are matched letter by letter, so their spelling here must stay equal
    // to what Save writes.
    EXPECT_FALSE(saved.firstChildElement(QStringLiteral("ZRSIndividualRenederer")).isNull());
    // The test renderer sits on a scripted bundle and not on a registered measurement's run, so
    // there is no record to write.
    EXPECT_TRUE(saved.firstChildElement(QStringLiteral("ZRSRendererAppearance")).isNull());
}

TEST_F(VNRenderSetTest, SaveLoadSaveGivesTheSameElement)
{
    TestDataMeasurement* first = Register({ 1, 1 });
    TestDataMeasurement* second = Register({ 1 });
    VNRenderSet* original = RenderSetOf(mPane);
    original->AddInput(Wide(first), true, false);
    original->AddInput(Wide(second), true, false);
    ASSERT_EQ(original->GetRenderers().size(), 3);
    // Records are kept per measurement and renderers per run: 2 + 1 runs give three renderers but
    // two records.
    ASSERT_EQ(original->GetRendererAppearances().size(), 2);
    // Changed after AddInput, so the value in the copy has to have travelled through the saved
    // element.
    original->GetRendererAppearance(first->GetEUID())->mLineThicknessSetting = 3;

    QDomDocument document;
    const QDomElement once = Saved(original, document);
    VNPlotArea* pane = MakePane();
    VNRenderSet* copy = RenderSetOf(pane);
    // The measurements are still in the repository, so the identifiers in the element lead the
    // copy to the same runs.
    copy->Load(once);
    EXPECT_EQ(copy->GetRenderers().size(), 3);
    ASSERT_NE(copy->GetRendererAppearance(first->GetEUID()), nullptr);
    EXPECT_EQ(copy->GetRendererAppearance(first->GetEUID())->mLineThicknessSetting, 3);

    QDomDocument again;
    const QDomElement twice = Saved(copy, again);
    QString difference;
    // Comparing the whole elements also catches differences in content that the checks above do
    // not name.
    EXPECT_TRUE(SameElement(once, twice, &difference)) << difference.toStdString();
}

TEST_F(VNRenderSetTest, LoadingKeepsTheLaterOfTwoRecordsAndSkipsRecordsWithoutIdentifier)
{
    const QUuid known = QUuid::createUuid();
    const QUuid unknown = QUuid::createUuid();
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("ZPlotAreaRenderSet"));
    QDomElement own = document.createElement(QStringLiteral("ZRenderSet"));
    // Appended before it has children. QDomElement is a handle to a shared node, so records added
    // to it later still appear under the parent.
    parent.appendChild(own);
    const auto record = [&](const QString& euid, int thickness) {
        ZDataRenderBasicProperties properties;
        properties.mLineThicknessSetting = thickness;
        QDomElement element = document.createElement(QStringLiteral("ZRSRendererAppearance"));
        properties.SaveBasicProperties(element);
        // A null string writes no attribute at all, while the text that is no identifier writes
        // one that cannot be parsed. These are the two ways for a record to be skipped.
        if (!euid.isNull())
            element.setAttribute(QStringLiteral("EUID"), euid);
        own.appendChild(element);
    };
    record(known.toString(), 1);
    record(QStringLiteral("not an identifier"), 2);
    record(QString(), 2);
    record(unknown.toString(), 2);
    record(known.toString(), 3);

    VNRenderSet* renderSet = RenderSetOf(mPane);
    renderSet->Load(parent);
    // The identifiers are random, so their order changes from run to run. Taking the keys from a
    // QMap puts the expected ones in the same sorted order. Five records leave two keys.
    const QList<QUuid> expected = QMap<QUuid, int> { { known, 0 }, { unknown, 0 } }.keys();
    EXPECT_EQ(renderSet->GetRendererAppearances().keys(), expected);
    EXPECT_EQ(renderSet->GetRendererAppearance(known)->mLineThicknessSetting, 3);
    // A record of no known measurement is kept, unused.
    EXPECT_EQ(renderSet->GetRendererAppearance(unknown)->mLineThicknessSetting, 2);
}

// The newest run's renderer seeds the record of an older file; the record must outlive that renderer.
TEST_F(VNRenderSetTest, RecordSeededFromTheNewestRunSurvivesThatRunsRenderer)
{
    TestDataMeasurement* measurement = Register({ 1, 1 });
    VNRenderSet* source = RenderSetOf(mPane);
    source->AddInput(Wide(measurement), true, false);
    ASSERT_EQ(source->GetRenderers().size(), 2);
    QDomDocument document;
    QDomElement saved = Saved(source, document);
    // An older file: no appearance records.
    QDomElement own = saved.firstChildElement(QStringLiteral("ZRenderSet"));
    // Looks up the first record again after each removal until none is left. The handle shares its
    // node with the saved element, so Load sees the shortened content.
    while (!own.firstChildElement(QStringLiteral("ZRSRendererAppearance")).isNull())
        own.removeChild(own.firstChildElement(QStringLiteral("ZRSRendererAppearance")));

    VNRenderSet* loaded = RenderSetOf(MakePane());
    loaded->Load(saved);
    ASSERT_EQ(loaded->GetRenderers().size(), 2);
    // Index 1 is run 2, the last one registered and so the newest.
    ZTwoDimensionDataRender* newest = loaded->GetRenderers()[1];
    newest->mDataPointSize = 11;
    // The size was written straight to the member, so this call is what announces it. The record
    // must then hold 11 as well.
    newest->DataPointSizeChanged();
    const QUuid euid = measurement->GetEUID();
    ASSERT_NE(loaded->GetRendererAppearance(euid), nullptr);
    // The record has to be an object of its own. If it were the renderer itself, deleting the
    // renderer would leave a dangling pointer in the render set.
    EXPECT_NE(loaded->GetRendererAppearance(euid), newest);
    EXPECT_EQ(loaded->GetRendererAppearance(euid)->mDataPointSize, 11);

    // Run 2's renderer goes (its deletion no longer undoable); the record stays whole.
    delete newest;
    ZDataRenderBasicProperties* record = loaded->GetSharedAppearance(euid);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mDataPointSize, 11);
    // Hands the render set an appearance it has just given out, so storing must cope with a source
    // that is its own object.
    loaded->SetRendererAppearance(euid, record);
    EXPECT_EQ(loaded->GetRendererAppearance(euid)->mDataPointSize, 11);
    QDomDocument again;
    Saved(loaded, again);
    EXPECT_FALSE(again.documentElement()
                     .firstChildElement()
                     .firstChildElement(QStringLiteral("ZRSRendererAppearance"))
                     .isNull());
}

TEST_F(VNRenderSetTest, TakenRecordBelongsToTheCaller)
{
    const QUuid euid = QUuid::createUuid();
    VNRenderSet* renderSet = RenderSetOf(mPane);
    EXPECT_EQ(renderSet->TakeRendererAppearance(euid), nullptr);
    // A null source still creates a record, as the non-null result of the next call shows.
    renderSet->SetRendererAppearance(euid, nullptr);
    // Taking removes the record from the render set and leaves its deletion to the caller, hence
    // the unique_ptr.
    std::unique_ptr<ZDataRenderBasicProperties> taken(renderSet->TakeRendererAppearance(euid));
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(renderSet->GetRendererAppearance(euid), nullptr);
}

} // namespace

namespace {

TEST_F(VNRenderSetTest, ThePanesAdapterEditsTheRenderSetsOwnRecord)
{
    const QUuid euid = QUuid::createUuid();
    VNRenderSet* renderSet = RenderSetOf(mPane);
    ZTwoDimensionDataRender* renderer = AddTestRenderer(true);
    renderSet->SetRendererAppearance(euid, renderer);
    // With the source renderer gone, the adapter can only work on what the render set stored for
    // the identifier.
    delete renderer;

    PropertyDataRendererAdapter* adapter = mPane->GetRendererAdapter(euid, nullptr);
    ASSERT_NE(adapter, nullptr);
    adapter->SetShowDataPoints(false);
    EXPECT_FALSE(renderSet->GetRendererAppearance(euid)->mShowDataPoints);

    // A record that leaves the render set takes its adapter along.
    std::unique_ptr<ZDataRenderBasicProperties> taken(renderSet->TakeRendererAppearance(euid));
    // The taken record is still alive here, so the adapter has to disappear because the record
    // left the render set and not because it was destroyed.
    EXPECT_EQ(mPane->GetRendererAdapter(euid, nullptr), nullptr);
}

TEST_F(VNRenderSetTest, LoadedContinuousRendererKeepsTheSavedLook)
{
    auto* computed = new ComputedMeasurement;
    ZDataRepository::Instance()->AddDataSource(computed);
    // Filled by hand, because Register creates a plain TestDataMeasurement, whose runs count as
    // sampled data.
    computed->Add(1, 1);
    ZNumberedObjectID::AddLoadedNumber(RunNamespaceName, 1);
    VNRenderSet* original = RenderSetOf(mPane);
    original->AddInput(Wide(computed), true, false);
    ASSERT_EQ(original->GetRenderers().size(), 1);
    ZTwoDimensionDataRender* line = original->GetRenderers().first();
    ASSERT_NE(dynamic_cast<VNContinuousDataRenderer*>(line), nullptr);
    ASSERT_FALSE(line->mShowDataPoints);
    // Both values are the opposite of the look a new continuous renderer gets, which is no points
    // and thickness 2. If loading applied that look again, the checks at the end would fail.
    line->mShowDataPoints = true;
    line->mLineThicknessSetting = 3;

    QDomDocument document;
    const QDomElement saved = Saved(original, document);
    VNRenderSet* loaded = RenderSetOf(MakePane());
    loaded->Load(saved);
    ASSERT_EQ(loaded->GetRenderers().size(), 1);
    // The class is chosen on the bundle before it reads its inputs from the file; the look is the file's.
    ZTwoDimensionDataRender* reloaded = loaded->GetRenderers().first();
    EXPECT_TRUE(reloaded->mShowDataPoints);
    EXPECT_EQ(reloaded->mLineThicknessSetting, 3);
}

} // namespace
