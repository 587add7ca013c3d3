#pragma once

#include "_OrvikGUILib/CrossPlatform/plot/model/ZColumnMinMaxSummary.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZRowMarks.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZColumnTraceImage.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QVector>

#include <memory>
#include <utility>
#include <vector>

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

    // What the per-column image of the line was drawn for: a new start with the same view, look and
    // rows (a selection changed) keeps it.
    struct ColumnsKey
    {
        QRect mCache;
        double mXMinimum = 0.0, mXLeft = 0.0, mXPixelsPerUnit = 0.0, mYZero = 0.0, mYOne = 0.0;
        int mFirstRow = -1, mLastRow = -1;
        QRgb mColour = 0;
        int mThickness = 0, mStyle = 0;
        quint64 mSummary = 0;
        bool operator==(const ColumnsKey& other) const
        {
            return mCache == other.mCache && mXMinimum == other.mXMinimum && mXLeft == other.mXLeft
                && mXPixelsPerUnit == other.mXPixelsPerUnit && mYZero == other.mYZero && mYOne == other.mYOne
                && mFirstRow == other.mFirstRow && mLastRow == other.mLastRow && mColour == other.mColour
                && mThickness == other.mThickness && mStyle == other.mStyle && mSummary == other.mSummary;
        }
    };
    ColumnsKey mColumnsKey;
    bool mHasColumnsKey = false;
    // Counts up when the summary is dropped: the image of its rows is then stale.
    quint64 mSummaryGeneration = 0;

    // The marks of the summarised rows, read with them; a selection change marks the rows it may have
    // touched (the stale spans, or all) to be read again.
    ZRowMarks mMarks;
    bool mMarksStale = false;
    bool mAllMarksStale = false;
    std::vector<std::pair<qint64, qint64>> mStaleSpans;
    // Stretches the selections said they hold now: selected, and the rows beside them not.
    std::vector<std::pair<qint64, qint64>> mCheckSpans;
    // The selected stretch drawn wide under the line, and its columns' extents, for these marks and
    // this line; the part of the image it was drawn in.
    ZColumnTraceImage mSelected;
    QImage mSelectedImage;
    QRect mSelectedPainted;
    // The area under the line as last filled: its columns, their colour, and the image of them that
    // later paints draw in one piece.
    QVector<QRect> mAreaRects;
    QRgb mAreaColor = 0;
    QImage mAreaImage;
    quint64 mSelectedMarks = ~quint64(0);
    qint64 mSelectedThroughRow = -1;
};
