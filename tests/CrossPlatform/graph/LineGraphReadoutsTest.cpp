// The read-outs of a graph's fit, statistics table and area, as a teacher shows them one after the
// other: each where it covers none of the others, inside the plot; and the fit's box that opens the
// page's fit editor on its own fit.
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "CrossPlatform/graphtools/VNCurveFit.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotation.h"
#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "tests/support/Waiting.h"
#include "tests/support/ui/SceneMouse.h"

#include <QThread>

namespace {

// A graph of 600 by 600 with one run of twenty rising points.
class LineGraphReadouts : public LineGraphOnPage
{
protected:
    void SetUp() override
    {
        LineGraphOnPage::SetUp();
        if (HasFatalFailure())
            return;
        mQueue.Attach(QThread::currentThread());
        ZDataSet* positions = AddMeasurement()->Add(1);
        ZDataSet* run = AddMeasurement()->Add(1);
        for (int row = 0; row < 20; ++row) {
            const ZDataValue time = ZDataValue::MakeSet(row * 0.1);
            positions->AppendValue(time, ZDataValue::MakeSet(row), ZDataSet::EditPolicy::Forced);
            run->AppendValue(time, ZDataValue::MakeSet(0.5 * row - 2), ZDataSet::EditPolicy::Forced);
        }
        PlotArea(0)->SetIndependentMeasurement(positions->GetToken());
        mRun = dynamic_cast<VNMeasurementDataRenderer*>(AddInputRun(PlotArea(0), run));
        ASSERT_NE(mRun, nullptr);
        mRun->GetBundle()->SetAlignmentMode(1);
        mRun->GetBundle()->CompleteAlignment(100, false);
        ASSERT_TRUE(WaitHandingOutEvents([this] { return mRun->GetBundle()->GetNumberOfRows() == 20; }));
        PlotArea(0)->GetIndependentAxis()->SetRange(0, 20);
        mRun->GetDependentAxis()->SetRange(-3, 9);
    }
    void TearDown() override
    {
        LineGraphOnPage::TearDown();
        HandOutPostedEvents();
    }
    // The fit's box once its fit has a result, or null.
    ZSmartToolBox* LinearFitBox()
    {
        PlotArea(0)->GetRenderSet(0)->RequestCurveFitChange(CurveFitTypes::Linear, true, true);
        auto* fit = dynamic_cast<VNCurveFit*>(mRun->GetCurveFitItem(CurveFitTypes::Linear));
        if (!fit || !WaitHandingOutEvents([fit] { return fit->IsFitSuccessful(); }))
            return nullptr;
        HandOutPostedEvents();
        return fit->GetAnnotation() ? fit->GetAnnotation()->GetAnnotation()->GetBox() : nullptr;
    }
    static ZSmartToolBox* BoxOf(ZAnnotationToolBase* annotation)
    {
        return annotation && annotation->GetAnnotation() ? annotation->GetAnnotation()->GetBox() : nullptr;
    }

    WinThreadWithMessageQueue mQueue;
    VNMeasurementDataRenderer* mRun = nullptr;
};

TEST_F(LineGraphReadouts, TheFitTableAndAreaBoxesStandApartInsideThePlot)
{
    ZSmartToolBox* fitBox = LinearFitBox();
    ASSERT_NE(fitBox, nullptr);
    // Minimum, Maximum, Count and Show as Table, then the area.
    ZCheckListWithStateType statistics = mGraph->GetStatisticsList();
    statistics.mState = true;
    for (int entry : { 0, 1, 4, 5 })
        statistics.mChecks[entry] = true;
    mGraph->SetStatisticsProperty(statistics);
    mGraph->SetPropShowAreaUnderCurve(true);
    HandOutPostedEvents();
    ZSmartToolBox* tableBox = BoxOf(mRun->GetTabularStatisticsAnnotation());
    ZSmartToolBox* areaBox = BoxOf(mRun->GetAreaUnderCurveAnnotation());
    ASSERT_TRUE(tableBox && areaBox);

    const QRectF plot = PlotArea(0)->GetDataArea()->sceneBoundingRect();
    const QList<QPair<const char*, ZSmartToolBox*>> boxes { { "fit", fitBox }, { "table", tableBox },
        { "area", areaBox } };
    for (int i = 0; i < boxes.size(); ++i) {
        const QRectF one = boxes[i].second->sceneBoundingRect();
        EXPECT_TRUE(boxes[i].second->isVisible()) << boxes[i].first;
        EXPECT_TRUE(plot.contains(one)) << boxes[i].first;
        for (int j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(one.intersects(boxes[j].second->sceneBoundingRect()))
                << boxes[i].first << " covers " << boxes[j].first;
        }
    }
}

TEST_F(LineGraphReadouts, ADoubleClickOnTheFitsBoxOpensThePagesEditorOnThatFit)
{
    VNCurveFitEditor editor;
    mGraph->SetCurveFitEditor(&editor);
    ZSmartToolBox* box = LinearFitBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(editor.GetCurveFit(), nullptr);
    SceneMouse mouse(mScene);
    const QPointF middle = box->sceneBoundingRect().center();
    mouse.Press(middle);
    mouse.Release(middle);
    mouse.DoubleClick(middle);
    mouse.Release(middle);
    EXPECT_EQ(editor.GetCurveFit(), mRun->GetCurveFitItem(CurveFitTypes::Linear));
    mGraph->SetCurveFitEditor(nullptr);
}

} // namespace
