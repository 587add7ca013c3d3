#pragma once

#include "_OrvikGUILib/CrossPlatform/plot/model/ZColumnMinMaxSummary.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZColumnTraceImage.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"

#include <QImage>

#include <memory>

// What a renderer keeps for drawing beyond its geometry: the redraw timer, the image that holds the rows
// drawn so far, and for long series the block summary with the per-column image it draws from. Made on
// first use; the drawing sources of the renderer share it.
struct ZTwoDimensionDataRender::DrawingResources : public ZEventHandlerHost
{
    explicit DrawingResources(ZTwoDimensionDataRender* renderer)
        : mRenderer(renderer)
    {
        mTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &DrawingResources::OnElapsed));
    }
    void OnElapsed(ZTimer&, ZTimerElapsedEventArgs&) { mRenderer->OnRedrawTick(); }

    ZTwoDimensionDataRender* mRenderer;
    ZTimer mTimer;
    std::unique_ptr<QImage> mCacheImage;
    ZColumnMinMaxSummary mSummary;
    bool mSummaryBuilt = false;
    ZColumnTraceImage mColumns;
    // The per-column image holds the line up to this row (-1: nothing yet), and the reduction has read
    // the rows up to the second.
    qint64 mColumnsThroughRow = -1;
    qint64 mColumnsReadRow = -1;
};
