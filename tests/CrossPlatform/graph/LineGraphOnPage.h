#pragma once
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QGraphicsScene>
#include <gtest/gtest.h>

// A line graph made by its class name inside a workbook item on a scene, with a recording undo stack.
class LineGraphOnPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZSettings().clear();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mItem = new StandardWorkbookItem;
        mScene.addItem(mItem);
        mItem->resize(600, 600);
        ASSERT_TRUE(mItem->CreateContent(DisplayClassNames::LineGraphClass));
        mGraph = qobject_cast<VNLineGraph*>(mItem->GetContentWidget());
        ASSERT_NE(mGraph, nullptr);
    }
    void TearDown() override
    {
        delete mItem;
        mItem = nullptr;
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }

    // Plot areas added at the bottom until the graph holds count of them.
    void GrowTo(int count)
    {
        while (mGraph->GetPlotAreas().size() < count)
            mGraph->CreatePlotArea(mGraph->GetPlotAreas().size(), true);
    }
    VNPlotArea* PlotArea(int index) const { return mGraph->GetPlotAreas().at(index); }

    TestDataMeasurement* AddMeasurement(int type = 1007)
    {
        auto* measurement = new TestDataMeasurement(type);
        ZDataRepository::Instance()->AddDataSource(measurement);
        return measurement;
    }
    // A renderer of one recorded run in the first render set of the plot area.
    ZTwoDimensionDataRender* AddRun(VNPlotArea* plotArea, TestDataMeasurement* measurement, int number)
    {
        ZDataSet* run = measurement->Add(number);
        run->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(1), ZDataSet::EditPolicy::Forced);
        return AddRenderer(plotArea, run);
    }
    // A run added as an input of the plot area's first render set, which makes its renderer as the
    // graph makes one for a chosen run; null when none was made.
    ZTwoDimensionDataRender* AddInputRun(VNPlotArea* plotArea, ZDataSet* run)
    {
        ZRenderSet* renderSet = plotArea->GetRenderSet(0);
        const int before = renderSet->GetRenderers().size();
        renderSet->AddInput(run->GetToken(), true, false);
        return renderSet->GetRenderers().size() > before ? renderSet->GetRenderers().last() : nullptr;
    }
    ZTwoDimensionDataRender* AddRenderer(VNPlotArea* plotArea, ZDataSet* run)
    {
        return AddRenderer(plotArea, run, run);
    }
    // A renderer of one run against another, aligned by time.
    ZTwoDimensionDataRender* AddRenderer(VNPlotArea* plotArea, ZDataSet* independent, ZDataSet* dependent)
    {
        auto* bundle
            = dynamic_cast<ZData::IDataBundle2D*>(ZDataRepository::Instance()->CreateBundle2D(nullptr));
        // Kept on its run, as the render set keeps the bundles of its run renderers.
        bundle->LockInput(0);
        bundle->LockInput(1);
        if (independent != dependent)
            bundle->SetAlignmentMode(1);
        bundle->SetInput(0, independent->GetToken());
        bundle->SetInput(1, dependent->GetToken());
        ZRenderSet* renderSet = plotArea->GetRenderSet(0);
        return new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
            plotArea->GetIndependentAxis(), renderSet->GetDependentAxis(), plotArea,
            renderSet->GetRendererAggregator(), false, true);
    }

    QGraphicsScene mScene;
    StandardWorkbookItem* mItem = nullptr;
    VNLineGraph* mGraph = nullptr;
};
