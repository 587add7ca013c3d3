// A fit's box on a graph of a page: a double click on it opens the page's fit editor on that fit.
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "CrossPlatform/graphtools/VNCurveFit.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotation.h"
#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "tests/support/Waiting.h"
#include "tests/support/ui/SceneMouse.h"

#include <QThread>

namespace {

// A graph of 600 by 600 with one run of twenty rising points.
class LineGraphFitBox : public LineGraphOnPage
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

    WinThreadWithMessageQueue mQueue;
    VNMeasurementDataRenderer* mRun = nullptr;
};

TEST_F(LineGraphFitBox, ADoubleClickOnTheFitsBoxOpensThePagesEditorOnThatFit)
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
