#pragma once
#include "tests/support/bundles/TableTestBundle2D.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"
#include "tests/support/plot/RecordingPaintDevice.h"
#include "tests/support/plot/SceneAxis.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Canvases over a 400 x 300 data area whose axes map values 1:1 to pixels, x 0..400 and y -300..0, so
// that canvas points with positive coordinates fall inside.
class CanvasRendererFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mDataArea = new QGraphicsRectItem(0, 0, 400, 300);
        mScene.addItem(mDataArea);
        mXAxis = MakeAxis(true, 400);
        mYAxis = MakeAxis(false, 300);
        ASSERT_TRUE(mXAxis->SetRange(0, 400));
        ASSERT_TRUE(mYAxis->SetRange(-300, 0));
    }

    ZLinearAxis* MakeAxis(bool horizontal, int length)
    {
        return MakeSceneAxis(mScene, &mAxisOwner, horizontal, length);
    }

    Z2DCanvasRenderer* MakeCanvas(int id)
    {
        mBundles.push_back(std::make_unique<TableTestBundle2D>());
        auto* canvas = new Z2DCanvasRenderer(mDataArea, mBundles.back().get(), nullptr, nullptr, mXAxis,
            mYAxis, nullptr, nullptr, false, true);
        canvas->SetCanvasId(id);
        return canvas;
    }

    // The pixel of a canvas point.
    QPointF Pixel(double x, double y) const
    {
        return QPointF(mXAxis->ValueToPixel(x), mYAxis->ValueToPixel(-y));
    }

    static void Paint(Z2DCanvasRenderer* canvas, RecordingPaintDevice& device)
    {
        device.Clear();
        QPainter painter(&device);
        canvas->paint(&painter, nullptr, nullptr);
    }

    std::vector<std::unique_ptr<TableTestBundle2D>> mBundles;
    FakeLinearAxisOwner mAxisOwner;
    QGraphicsScene mScene;
    QGraphicsRectItem* mDataArea = nullptr;
    ZLinearAxis* mXAxis = nullptr;
    ZLinearAxis* mYAxis = nullptr;
};
