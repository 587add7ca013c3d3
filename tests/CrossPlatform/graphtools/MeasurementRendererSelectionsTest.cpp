/*
 * Tests selections made on a measurement renderer: how the box is placed, which curve fits go with
 * it, and how add, remove and delete steps are undone and redone. The fixture puts one such
 * renderer with a whole-series fit on the plot area and swaps in a display that answers from the
 * tool owner's list. A test either calls the renderer and owns the tool it gets, or pushes a
 * command, after which the tool owner lists the tool. Row counts and highlights follow a selection
 * through events, so the tests wait for them with a time limit.
 */
#include "CrossPlatform/graphtools/VNRedoUndoMeasurementRendererAddSelection.h"
#include "CrossPlatform/graphtools/VNRedoUndoMeasurementRendererRemoveSelection.h"

#include "SelectionToolFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/plot/ScenePicture.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "framework/core/platform/CurrentWorkspace.h"

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// The display as the plot area asks it: its selection tools are the tool owner's, and the checked
// curve-fit entries are the fit types.
class SelectionDisplay : public RecordingPlotAreaOwner
{
public:
    QList<ZGraphSelectionTool*> SelectionToolsFor(ZLinearAxis* axis) const override
    {
        QList<ZGraphSelectionTool*> tools;
        for (ZGraphTool* tool : mToolOwner->GetTools()) {
            auto* selection = qobject_cast<ZGraphSelectionTool*>(tool);
            // A tool that is no selection leaves both lists empty, so the test on the axis also
            // keeps null pointers out of the result.
            QList<ZLinearAxis*> vertical;
            QList<ZLinearAxis*> horizontal;
            if (selection)
                selection->GetAxisLists(vertical, horizontal);
            if (vertical.contains(axis))
                tools << selection;
        }
        return tools;
    }
    void GetSelectedCurveFitTypes(const ZCheckListWithStateType& menu, QVector<int>& types) override
    {
        // Checks of 1 and 3 give the types 1 and 3. An entry that is present but false is skipped,
        // and the caller's list is added to, not cleared.
        for (auto entry = menu.mChecks.cbegin(); entry != menu.mChecks.cend(); ++entry) {
            if (entry.value())
                types << entry.key();
        }
    }

    // Tools handed over are only recorded, so a test that causes an adoption has to delete them
    // itself.
    void AdoptGraphTool(ZGraphTool* tool) override { mAdopted << tool; }

    ZSmartToolOwner* mToolOwner = nullptr;
    QList<ZGraphTool*> mAdopted;
};

// A measurement renderer of run C with one fit over its whole series, on a plot area that shows
// curve fits with two fit types checked.
class MeasurementSelectionsTest : public SelectionToolTest
{
protected:
    void SetUp() override
    {
        SelectionToolTest::SetUp();
        VNGraphSingleRunSelectionTool::InstallCreator();
        mDisplay.mToolOwner = mToolOwner.get();
        mPlotArea->SetOwner(&mDisplay);
        ZRenderSet* renderSet = mPlotArea->GetRenderSets().first();
        mRenderer = new VNMeasurementDataRenderer(mPlotArea->GetDataArea(), MakeBundle(), &mLayerer,
            renderSet, renderSet, mPlotArea->GetIndependentAxis(), mAxis, mPlotArea,
            renderSet->GetRendererAggregator(), 0, true);
        // Made before any selection exists, so it covers the whole series. With a selection
        // present the same call makes the fit on the selection.
        mWholeSeriesFit = mRenderer->CreateCurveFitItem(1, false, 1);
        ZCheckListWithStateType fits;
        fits.mNames = QStringList({ "Linear", "Quadratic", "Cubic", "Power" });
        fits.mChecks[1] = true;
        fits.mChecks[3] = true;
        mPlotArea->SetCurveFitSelections(fits);
        mPlotArea->mShowCurveFits = true;
    }
    void TearDown() override
    {
        // Commands may own tools that are undone, so they go while the tool owner, the renderer
        // and the stack itself still exist.
        ZUndoStack::Instance()->Clear();
        // Covers a test that stopped at a failed assertion with its local workspace still set.
        SetCurrentWorkspace(nullptr);
        // The display is a member of this class and dies before the members of the base fixtures,
        // so the plot area must not keep a pointer to it.
        mPlotArea->SetOwner(&mOwner);
        SelectionToolTest::TearDown();
    }
    // Compares addresses only, so it takes a selection tool or the renderer itself, which owns the
    // fits of the whole series.
    int FitsOn(const void* owner) const
    {
        int count = 0;
        for (ZCurveFitDisplayItem* fit : mRenderer->GetCurveFitItems())
            count += fit->GetDataOwner() == owner ? 1 : 0;
        return count;
    }
    VNRedoUndoMeasurementRendererAddSelection* PushAdd()
    {
        // The push runs the command, so its tool can be asked for at once. The stack owns the
        // command: the pointer ends when the stack is cleared or a new step drops it.
        auto* command = new VNRedoUndoMeasurementRendererAddSelection(mToolOwner.get(), mRenderer);
        ZUndoStack::Instance()->Push(command);
        return command;
    }

    SelectionDisplay mDisplay;
    VNMeasurementDataRenderer* mRenderer = nullptr;
    ZCurveFitDisplayItem* mWholeSeriesFit = nullptr;
};

TEST_F(MeasurementSelectionsTest, ANewSelectionBoxIsAThirdOfTheRendererWideMovedByAFifteenthOverTheRunsValues)
{
    // The run's values, 1 to 21, within the axis; the box spans them so that it selects the time range.
    mAxis->SetRange(-30, 30);
    const QRectF area = mRenderer->boundingRect();
    ASSERT_GT(area.width(), 0);
    std::unique_ptr<ZGraphSelectionTool> tool(mRenderer->CreateSelection(&mLayerer));
    ASSERT_NE(tool, nullptr);
    EXPECT_NE(qobject_cast<VNGraphSingleRunSelectionTool*>(tool.get()), nullptr);
    const QRectF box = tool->GetAnnotation()->GetBox()->geometry();
    // For a renderer 600 pixels wide the box would start at 40 and be 200 wide.
    EXPECT_NEAR(box.x(), area.width() / 15, 1e-9);
    EXPECT_NEAR(box.width(), area.width() / 3, 1e-9);
    EXPECT_LT(box.top(), mAxis->ValueToPixel(21.0));
    EXPECT_GT(box.bottom(), mAxis->ValueToPixel(1.0));
    // The values take 20 of the axis's 60 units, a third of the height, so a limit of half leaves
    // room for a margin.
    EXPECT_LT(box.height(), area.height() / 2) << "the box reaches far beyond the run's values";
    EXPECT_LE(tool->GetYMinimum(), 1.0);
    EXPECT_GE(tool->GetYMaximum(), 21.0);
    // Values beyond the plot: the box stays inside it, its handles within reach.
    mAxis->SetRange(5, 10);
    std::unique_ptr<ZGraphSelectionTool> clipped(mRenderer->CreateSelection(&mLayerer));
    ASSERT_NE(clipped, nullptr);
    const QRectF inside = clipped->GetAnnotation()->GetBox()->geometry();
    EXPECT_GE(inside.top(), 0.0);
    EXPECT_LE(inside.bottom(), mRenderer->boundingRect().height());
    EXPECT_GT(inside.height(), mRenderer->boundingRect().height() / 2);
    EXPECT_EQ(tool->GetSelectionDefinition().GetRenderer(), mRenderer);
    EXPECT_TRUE(tool->GetFloatingButtons()->HasButtons());

    // While an experiment opens the buttons wait.
    TrackingWorkspace workspace;
    workspace.mLoadingExperiment = true;
    SetCurrentWorkspace(&workspace);
    std::unique_ptr<ZGraphSelectionTool> opened(mRenderer->CreateSelection(&mLayerer));
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->GetFloatingButtons()->HasButtons());
    SetCurrentWorkspace(nullptr);

    // Without a plot area there is no selection, and the add command has nothing to do.
    ZPlotArea* plotArea = mRenderer->GetPlotArea();
    // The qualified name calls the base class's version directly and passes over any override. The
    // plot area is put back at the end, so the teardown finds the renderer as it was.
    mRenderer->VNTwoDimensionDataRender::SetPlotArea(nullptr);
    EXPECT_EQ(mRenderer->CreateSelection(&mLayerer), nullptr);
    VNRedoUndoMeasurementRendererAddSelection* add = PushAdd();
    EXPECT_EQ(add->GetTool(), nullptr);
    mRenderer->VNTwoDimensionDataRender::SetPlotArea(plotArea);
}

TEST_F(MeasurementSelectionsTest, TheFirstSelectionHidesTheWholeSeriesFitAndASecondLeavesItAlone)
{
    ASSERT_TRUE(mWholeSeriesFit->IsShown());
    VNRedoUndoMeasurementRendererAddSelection* first = PushAdd();
    VNGraphSelectionTool* tool = first->GetTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(mToolOwner->GetTools().contains(tool));
    EXPECT_FALSE(mWholeSeriesFit->IsShown());
    EXPECT_FALSE(mWholeSeriesFit->IsFitEnabled());
    EXPECT_EQ(FitsOn(tool), 2) << "one per checked type";
    QList<int> types;
    for (ZCurveFitDisplayItem* fit : mRenderer->GetCurveFitItems()) {
        if (fit->GetDataOwner() == tool) {
            types << fit->GetFitType();
            EXPECT_TRUE(fit->IsShown());
        }
    }
    EXPECT_EQ(types, QList<int>({ 1, 3 }));
    EXPECT_TRUE(mRenderer->GetShowCurveFits());

    // The whole-series fit shown again by hand stays shown through a second selection.
    mWholeSeriesFit->SetFitEnabled(true);
    mWholeSeriesFit->SetShown(true);
    VNRedoUndoMeasurementRendererAddSelection* second = PushAdd();
    ASSERT_NE(second->GetTool(), nullptr);
    EXPECT_TRUE(mWholeSeriesFit->IsShown());
    EXPECT_EQ(FitsOn(second->GetTool()), 2);
    EXPECT_EQ(FitsOn(tool), 2);
}

TEST_F(MeasurementSelectionsTest, UndoAndRedoCyclesKeepOneToolWithOneSetOfFits)
{
    VNRedoUndoMeasurementRendererAddSelection* add = PushAdd();
    // A QPointer turns null when the tool is destroyed, which the end of the test relies on.
    QPointer<VNGraphSelectionTool> tool = add->GetTool();
    ASSERT_NE(tool, nullptr);
    const QRectF box = tool->GetBoxRect();
    QGraphicsItem* parent = tool->parentItem();
    // Three here: the whole-series fit and one for each of the two checked types.
    const int fits = mRenderer->GetCurveFitItems().size();

    for (int cycle = 0; cycle < 3; ++cycle) {
        Undo();
        EXPECT_TRUE(add->IsUndone());
        EXPECT_FALSE(mToolOwner->GetTools().contains(tool.data())) << cycle;
        // The undone tool leaves its parent and the scene but stays alive in the command, so the
        // redo can bring the same object back to its old parent and box.
        EXPECT_EQ(tool->parentItem(), nullptr) << cycle;
        EXPECT_EQ(tool->scene(), nullptr) << cycle;
        EXPECT_TRUE(mWholeSeriesFit->IsShown()) << "the undo shows what its redo hid";
        Redo();
        EXPECT_EQ(add->GetTool(), tool.data()) << cycle;
        EXPECT_EQ(tool->parentItem(), parent) << cycle;
        EXPECT_TRUE(mToolOwner->GetTools().contains(tool.data())) << cycle;
        EXPECT_EQ(tool->GetBoxRect(), box) << cycle;
        EXPECT_FALSE(mWholeSeriesFit->IsShown()) << cycle;
        // A redo that made the fits anew beside the old ones would raise the count from 3 to 5 in
        // the first cycle.
        EXPECT_EQ(mRenderer->GetCurveFitItems().size(), fits) << cycle;
    }

    // A new step after the undo drops the command, and the tool and its fits with it.
    Undo();
    // A push after an undo deletes the steps that could be redone. The count of fits falls from 3
    // to 1.
    ZUndoStack::Instance()->Push(new QUndoCommand(QStringLiteral("other")));
    EXPECT_TRUE(tool.isNull());
    EXPECT_EQ(mRenderer->GetCurveFitItems().size(), 1);
    EXPECT_EQ(mRenderer->GetCurveFitItems().first(), mWholeSeriesFit);
}

TEST_F(MeasurementSelectionsTest, ARemovedSelectionStaysListedAndComesBackWithTheRangeOfItsBox)
{
    // No fits on this selection: their restarts with every range change are not what is tested here.
    mPlotArea->mShowCurveFits = false;
    VNRedoUndoMeasurementRendererAddSelection* add = PushAdd();
    VNGraphSelectionTool* tool = add->GetTool();
    ASSERT_NE(tool, nullptr);
    const int fits = FitsOn(tool);
    mCountLog.Listen(tool->GetSelectionDefinition().GetBundle());
    // The bounds lie halfway between rows a tenth apart, so rounding cannot decide whether 2.0 and
    // 4.0 belong: they do, which gives 21 rows.
    ASSERT_TRUE(Select(tool, 1.95, 4.05));
    ZUndoStack::Instance()->Push(new VNRedoUndoMeasurementRendererRemoveSelection(tool));
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Remove Selection"))) << qPrintable(UndoText());
    // A removed selection is only hidden and switched off. The owner still lists it and its fits
    // remain, so the undo just has to show and enable it again.
    EXPECT_FALSE(tool->IsBoxShown());
    EXPECT_FALSE(tool->IsSelectionEnabled());
    EXPECT_TRUE(mToolOwner->GetTools().contains(tool));
    EXPECT_EQ(FitsOn(tool), fits);

    // Forgets the counts of the first selection, so that the wait below needs a 21 reported after
    // this point.
    mCountLog.mCounts.clear();
    Undo();
    EXPECT_TRUE(tool->IsBoxShown());
    EXPECT_TRUE(tool->IsSelectionEnabled());
    EXPECT_TRUE(mToolOwner->GetTools().contains(tool));
    EXPECT_NEAR(tool->GetXMinimum(), 1.95, 1e-6);
    EXPECT_NEAR(tool->GetXMaximum(), 4.05, 1e-6);
    EXPECT_TRUE(WaitHandingOutEvents([this] { return mCountLog.mCounts.contains(21); }, 5000));
}

TEST_F(MeasurementSelectionsTest, AFitSwitchedOnWhileASelectionExistsIsMadeOnTheSelection)
{
    mPlotArea->mShowCurveFits = false;
    VNRedoUndoMeasurementRendererAddSelection* add = PushAdd();
    VNGraphSelectionTool* tool = add->GetTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(FitsOn(tool), 0);
    ZCurveFitDisplayItem* fit = mRenderer->CreateCurveFitItem(2, false, 1);
    ASSERT_NE(fit, nullptr);
    // Type 2 is not among the checked types, and the whole series gets no fit of it: with a
    // selection present the new fit goes there.
    EXPECT_EQ(fit->GetDataOwner(), tool);
    EXPECT_EQ(fit->GetFitType(), 2);
    EXPECT_TRUE(fit->IsShown());
    EXPECT_EQ(FitsOn(mRenderer), 1) << "the whole-series fit stays the only one of its kind";
    // Switched on again, the fit on the selection is shown rather than made anew.
    EXPECT_EQ(mRenderer->CreateCurveFitItem(2, false, 1), nullptr);
    EXPECT_EQ(FitsOn(tool), 1);
}

TEST_F(MeasurementSelectionsTest, SelectionsSavedInsideTheRendererElementAreReadAndAdopted)
{
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("Renderer"));
    document.appendChild(parent);
    QDomElement saved = document.createElement(VNMeasurementDataRenderer::SelectionElement);
    // Independent bounds come back as x and dependent ones as y, so this is the box from 2 to 4
    // and from 3 to 12.
    saved.setAttribute(QStringLiteral("LineGraphSelectionIndependentMinimum"), 2);
    saved.setAttribute(QStringLiteral("LineGraphSelectionIndependentMaximum"), 4);
    saved.setAttribute(QStringLiteral("LineGraphSelectionDependentMinimum"), 3);
    saved.setAttribute(QStringLiteral("LineGraphSelectionDependentMaximum"), 12);
    parent.appendChild(saved);
    // A child without bounds: the tool starts from its default box.
    parent.appendChild(document.createElement(VNMeasurementDataRenderer::SelectionElement));
    mRenderer->LoadSavedSelections(parent);
    ASSERT_EQ(mDisplay.mAdopted.size(), 2);
    auto* first = qobject_cast<VNGraphSelectionTool*>(mDisplay.mAdopted[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->GetXMinimum(), 2, 1e-6);
    EXPECT_NEAR(first->GetXMaximum(), 4, 1e-6);
    EXPECT_NEAR(first->GetYMaximum(), 12, 1e-6);
    auto* second = qobject_cast<VNGraphSelectionTool*>(mDisplay.mAdopted[1]);
    ASSERT_NE(second, nullptr);
    const QRectF area = mRenderer->boundingRect();
    EXPECT_NEAR(second->GetBoxRect().width(), area.width() / 3, 1e-6);
    for (ZGraphTool* tool : mDisplay.mAdopted)
        delete tool;
}

TEST_F(MeasurementSelectionsTest, TheToolOwnerAddsOneSelectionPerActiveMeasurementRenderer)
{
    const int before = UndoIndex();
    const int tools = mToolOwner->GetTools().size();
    mToolOwner->CreateToolWithUndo(9, mPlotArea, QVariant());
    EXPECT_EQ(UndoIndex(), before + 1) << "runs A, B and C are plain renderers";
    ASSERT_EQ(mToolOwner->GetTools().size(), tools + 1);
    auto* tool = qobject_cast<VNGraphSingleRunSelectionTool*>(mToolOwner->GetTools().last());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetSelectionDefinition().GetRenderer(), mRenderer);
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Add Selection"))) << qPrintable(UndoText());

    // The tool's delete request goes through the owner's delete command.
    tool->SlotDeleteSelectionRequested();
    // Delete takes the tool off the owner's list, where the remove step leaves it listed. The tool
    // stays alive meanwhile, so the pointer still holds for the undo.
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Delete Selection"))) << qPrintable(UndoText());
    EXPECT_FALSE(mToolOwner->GetTools().contains(tool));
    Undo();
    EXPECT_TRUE(mToolOwner->GetTools().contains(tool));
    EXPECT_TRUE(tool->IsSelectionEnabled());
}

} // namespace

namespace {

// Whether opaque yellow lies within six pixels above or below the point (the point's marker covers
// the middle of the highlight).
bool YellowNear(const QImage& image, const QPoint& point)
{
    // Looks straight up and down only, 13 pixels in one column, so a highlight beside the point
    // does not count.
    for (int dy = -6; dy <= 6; ++dy) {
        // The match is exact: a blended yellow fails, which is why the test below turns off master
        // opacity and antialiasing.
        if (image.pixelColor(point + QPoint(0, dy)) == QColor(Qt::yellow))
            return true;
    }
    return false;
}

// A selection made on the renderer as the graph makes one: its rows, and only they, are drawn with the
// yellow highlight.
TEST_F(MeasurementSelectionsTest, ASelectionMadeOnTheRendererIsDrawnYellowOverExactlyItsRows)
{
    mRunC->SetShown(false);
    ZDataRenderBasicProperties& properties = mRenderer->GetBasicProperties();
    properties.mApplyMasterOpacity = false;
    properties.mAntialiasedDrawing = false;
    // As the render sets make the bundles of their runs.
    mRenderer->GetBundle()->SetUseOwnSelectionSet(true);
    std::unique_ptr<ZGraphSelectionTool> tool(mRenderer->CreateSelection(&mLayerer));
    auto* selection = qobject_cast<VNGraphSelectionTool*>(tool.get());
    ASSERT_NE(selection, nullptr);
    mCountLog.Listen(tool->GetSelectionDefinition().GetBundle());
    ASSERT_TRUE(Select(selection, 1.95, 4.05));
    // The box is drawn over what it selects; out of the picture, the highlight shows alone.
    tool->GetAnnotation()->GetBox()->hide();
    const auto pixel = [this](double x) {
        ZLinearAxis* xAxis = mPlotArea->GetIndependentAxis();
        return QPoint(int(xAxis->mapToScene(xAxis->ValueToPixel(x), 0).x()),
            int(mAxis->mapToScene(0, mAxis->ValueToPixel(2 * x + 1)).y()));
    };
    // The renderer's bundle hears of the selection through the scope they share.
    QImage picture;
    EXPECT_TRUE(WaitHandingOutEvents(
        [&] {
            // The highlight arrives through events, so each try redraws from scratch. The picture
            // of the last try is the one examined below.
            mRenderer->ResetDrawing();
            picture = ScenePicture(mScene, QSize(600, 400));
            return YellowNear(picture, pixel(3.0));
        },
        5000));
    for (double x : { 2.1, 3.0, 3.9 })
        EXPECT_TRUE(YellowNear(picture, pixel(x))) << "selected row at x = " << x;
    // 1.7 and 4.4 lie close outside the bounds of 1.95 and 4.05, so a highlight that ran on well
    // past the edge rows would show here.
    for (double x : { 1.0, 1.7, 4.4, 6.0 })
        EXPECT_FALSE(YellowNear(picture, pixel(x))) << "row outside the selection at x = " << x;
}

} // namespace
