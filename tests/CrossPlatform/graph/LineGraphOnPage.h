#pragma once
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/data/TemporaryStaging.h"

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

    QGraphicsScene mScene;
    StandardWorkbookItem* mItem = nullptr;
    VNLineGraph* mGraph = nullptr;
};
