#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointF>

// The plain search the plot-area benchmarks compare with: one renderer's bundle asked for the point
// nearest a scene place, as the renderer's own search asks it, and its answer awaited on this thread.
class RendererBundleSearch : public ZEventHandlerHost
{
public:
    explicit RendererBundleSearch(ZTwoDimensionDataRender& renderer)
        : mRenderer(renderer)
    {
        renderer.GetBundle()->NearestPointFound.AddHandler(
            ZTwoArgDelegate(this, &RendererBundleSearch::OnFound));
    }

    // False when no answer came within 10 s.
    bool SearchAt(const QPointF& scenePlace)
    {
        const QPointF local = mRenderer.mapFromScene(scenePlace);
        ZLinearAxis* xAxis = mRenderer.GetIndependentAxis();
        ZLinearAxis* yAxis = mRenderer.GetDependentAxis();
        const int before = mAnswers;
        mRenderer.GetBundle()->FindNearestPoint(xAxis->PixelToValue(local.x()),
            yAxis->PixelToValue(local.y()), 1.0, yAxis->GetPixelsPerUnit() / xAxis->GetPixelsPerUnit(),
            false);
        const QDeadlineTimer deadline(10000);
        while (mAnswers == before && !deadline.hasExpired())
            QCoreApplication::sendPostedEvents();
        return mAnswers == before + 1;
    }

private:
    void OnFound(ZData::IDataBundle&, ZData::ZFindNearestPointEventArgs&) { ++mAnswers; }

    ZTwoDimensionDataRender& mRenderer;
    int mAnswers = 0;
};
