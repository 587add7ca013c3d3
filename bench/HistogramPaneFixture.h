/*
 * Sets up a histogram pane in a graphics scene, fed by one generated bundle per series, for a
 * benchmark to time. The application comes first, then the repository if there is none, the pane,
 * and for each series a bundle with a renderer tying it to the pane's render set and axes. The bin
 * mode is set once the series are in place.
 */
#pragma once

#include "bench/BenchGuiApplication.h"
#include "tests/support/bundles/HistogramTestBundle.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include "CrossPlatform/graph/VNPlotAreaHistogram.h"
#include "CrossPlatform/graph/VNRenderSetHistogram.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRendererHistogram.h"

#include <QGraphicsScene>

#include <memory>
#include <vector>

// The application object exists before the scene is made.
struct HistogramPaneApplication
{
    HistogramPaneApplication() { BenchGuiApplication(); }
};

// A 600 x 400 histogram pane with `series` series of `bins` in-memory bins each, counts 1 .. 9.
struct HistogramPaneFixture : HistogramPaneApplication
{
    HistogramPaneFixture(int bins, int series, int binMode)
    {
        if (!ZDataRepository::Instance())
            ZDataRepository::CreateInstance();
        mPane = new VNPlotAreaHistogram(nullptr, &mDisplay);
        mScene.addItem(mPane);
        mPane->setGeometry(QRectF(0, 0, 600, 400));
        for (int s = 0; s < series; ++s) {
            mBundles.push_back(std::make_unique<HistogramTestBundle>());
            // Counts step by 7 modulo 9, so nine bins in a row have nine different heights: series
            // 0 begins 1, 8, 6 and series 1 begins at 2.
            for (int b = 0; b < bins; ++b)
                mBundles.back()->AppendBar(b - 0.5, 1 + (b * 7 + s) % 9);
            new VNMeasurementDataRendererHistogram(mPane, mBundles.back().get(), nullptr, RenderSet(),
                nullptr, mPane->GetHistogramAxis(), mPane->GetCountAxis(), mPane, nullptr, false, true);
        }
        mPane->SetBinModeStyle(binMode);
    }
    ~HistogramPaneFixture()
    {
        // removeItem gives the pane back to the caller, which then deletes it before any member is
        // destroyed.
        mScene.removeItem(mPane);
        delete mPane;
    }
    VNRenderSetHistogram* RenderSet() const { return mPane->GetHistogramRenderSet(); }

    // The bundles outlive the pane, whose renderers read them as they go.
    std::vector<std::unique_ptr<HistogramTestBundle>> mBundles;
    RecordingPlotAreaOwner mDisplay;
    QGraphicsScene mScene;
    VNPlotAreaHistogram* mPane = nullptr;
};
