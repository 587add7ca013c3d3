#pragma once

#include "tests/support/bundles/TableTestBundle2D.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"
#include "tests/support/plot/SceneAxis.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

// The drawing tests' fixture: a renderer of a table bundle between two axes over a 400 x 300 data area,
// drawing blue without antialiasing, points or a thick line. Not in an anonymous namespace: test
// files in different unity batches must share one fixture class.

// A renderer whose point drawing can take test-clock time, as a slow machine would.
class TimedRenderer : public ZTwoDimensionDataRender
{
public:
    using ZTwoDimensionDataRender::ZTwoDimensionDataRender;
    void DrawPoints(QPainter* painter, const QVector<QPointF>& points, const QColor& color) override
    {
        if (mClock && mPointDrawingMs > 0)
            mClock->AdvanceMs(mPointDrawingMs);
        ZTwoDimensionDataRender::DrawPoints(painter, points, color);
    }
    TestClock* mClock = nullptr;
    int mPointDrawingMs = 0;
};

class RendererDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mDataArea = new QGraphicsRectItem(0, 0, 400, 300);
        mDataArea->setPen(Qt::NoPen);
        mScene.addItem(mDataArea);
        mXAxis = MakeAxis(true, 400);
        mYAxis = MakeAxis(false, 300);
        SetRanges(0, 400, 0, 300);
        mRenderer = new TimedRenderer(
            mDataArea, &mBundle, nullptr, nullptr, mXAxis, mYAxis, nullptr, nullptr, false, true);
        mRenderer->mClock = &mClock;
        ZDataRenderBasicProperties& p = mRenderer->GetBasicProperties();
        p.mColorChoiceStrategy = 0;
        p.mBaseColor = QColor(0, 0, 255);
        p.mAntialiasedDrawing = false;
        p.mShowDataPoints = false;
        p.mLineThicknessSetting = 1;
    }

    ZLinearAxis* MakeAxis(bool horizontal, int length)
    {
        return MakeSceneAxis(mScene, &mAxisOwner, horizontal, length);
    }

    void SetRanges(double xLow, double xHigh, double yLow, double yHigh)
    {
        ASSERT_TRUE(mXAxis->SetRange(xLow, xHigh));
        ASSERT_TRUE(mYAxis->SetRange(yLow, yHigh));
    }

    // The pixel point of a pair of values, as the axes map it.
    QPointF Pixel(double x, double y) const
    {
        return QPointF(mXAxis->ValueToPixel(x), mYAxis->ValueToPixel(y));
    }

    std::vector<QLineF> Segments() const
    {
        const QVector<QLineF>& segments = mRenderer->GetLineSegments();
        return std::vector<QLineF>(segments.begin(), segments.end());
    }

    void PaintOnce(QPaintDevice& device)
    {
        QPainter painter(&device);
        mRenderer->paint(&painter, nullptr, nullptr);
    }
    QImage PaintImage()
    {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        PaintOnce(image);
        return image;
    }

    // Destroyed after the scene, which takes the renderer and its timer with it.
    TestClock mClock;
    TableTestBundle2D mBundle;
    FakeLinearAxisOwner mAxisOwner;
    QGraphicsScene mScene;
    QGraphicsRectItem* mDataArea = nullptr;
    ZLinearAxis* mXAxis = nullptr;
    ZLinearAxis* mYAxis = nullptr;
    TimedRenderer* mRenderer = nullptr;
};
