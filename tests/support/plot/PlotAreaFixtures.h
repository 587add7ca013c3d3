#pragma once

#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/ConcretePlotArea.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGraphicsScene>

#include <gtest/gtest.h>

#include <vector>

// Plot areas in a scene for the plot area's tests: one with a recording owner, and one whose first
// render set shows recorded runs.

// An axis that asks for a fixed thickness, so that the layout's numbers are known.
class FixedThicknessAxis : public ZLinearAxis
{
public:
    FixedThicknessAxis(ZPlotArea* plotArea, double thickness)
        : ZLinearAxis(plotArea, plotArea, plotArea, false, true)
        , mThickness(thickness)
    {
        SetNotificationsSuspended(false);
    }
    double GetRequiredThickness() override { return mThickness; }
    const QFont& ScaleValueFont() const { return mScaleValueFont; }

    double mThickness;
};

class PlotAreaTest : public ::testing::Test
{
protected:
    void TearDown() override { ZUndoStack::DestroyInstance(); }

    ConcretePlotArea* Make(IPlotAreaOwner* owner, const QSizeF& size = QSizeF(600, 400))
    {
        auto* plotArea = new ConcretePlotArea(nullptr, owner);
        mScene.addItem(plotArea);
        plotArea->setGeometry(QRectF(QPointF(0, 0), size));
        return plotArea;
    }

    RecordingPlotAreaOwner mOwner;
    QGraphicsScene mScene;
};

inline ZDataToken RecordRun(TestDataMeasurement* measurement, const std::vector<double>& values)
{
    ZDataSet* run = measurement->Add(1);
    for (size_t index = 0; index < values.size(); ++index)
        run->AppendValue(ZDataValue::MakeSet(index * 0.1), ZDataValue::MakeSet(values[index]),
            ZDataSet::EditPolicy::Forced);
    return run->GetToken();
}

// A plot area whose first render set shows one recorded run of (x, y) samples on 0 .. 10 axes.
class PlotAreaWithRunTest : public PlotAreaTest
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ASSERT_NE(mRepository, nullptr);
        mPlotArea = Make(&mOwner);
        mAxis = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        mAxis->SetRange(0, 10);
        mPlotArea->GetIndependentAxis()->SetRange(0, 10);
    }
    void TearDown() override
    {
        delete mPlotArea;
        ZDataRepository::DestroyInstance();
        PlotAreaTest::TearDown();
    }

    ZTwoDimensionDataRender* ShowRun(const std::vector<double>& xs, const std::vector<double>& ys)
    {
        auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        bundle->SetAlignmentMode(1);
        bundle->SetInput(0, RecordRun(Register(), xs));
        bundle->SetInput(1, RecordRun(Register(), ys));
        ZRenderSet* renderSet = mPlotArea->GetRenderSets().first();
        // The renderer reports itself and the render set adopts it.
        return new ZTwoDimensionDataRender(mPlotArea->GetDataArea(), bundle, renderSet, nullptr,
            mPlotArea->GetIndependentAxis(), mAxis, mPlotArea, renderSet->GetRendererAggregator(), false,
            true);
    }
    TestDataMeasurement* Register()
    {
        auto* measurement = new TestDataMeasurement(1007);
        mRepository->AddDataSource(measurement);
        return measurement;
    }
    // Handles events until the owner heard that many nearest-point reports; false on time-out.
    bool WaitForNearestReports(int count, int timeoutMs = 5000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (mOwner.mNearestReports < count) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }
    // Where a value pair lands in the scene through the two axes.
    QPointF SceneOf(double x, double y) const
    {
        ZLinearAxis* independent = mPlotArea->GetIndependentAxis();
        return QPointF(independent->mapToScene(QPointF(independent->ValueToPixel(x), 0)).x(),
            mAxis->mapToScene(QPointF(0, mAxis->ValueToPixel(y))).y());
    }

    ZDataRepository* mRepository = nullptr;
    ConcretePlotArea* mPlotArea = nullptr;
    ZLinearAxis* mAxis = nullptr;
};
