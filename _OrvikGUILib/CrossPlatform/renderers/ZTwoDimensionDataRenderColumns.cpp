#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRenderDrawingResources.h"
#include "framework/core/timing/ZStopwatch.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>
#include <limits>
#include <vector>

// Series with more rows than pixel columns: the rows are summarised in blocks once, each paint reduces
// the rows it has not drawn yet to a few vertices per column, and those widen the columns of an image
// that keeps the line drawn so far.

namespace {
constexpr qint64 SummaryRowsPerStep = 1 << 15;
} // namespace

bool ZTwoDimensionDataRender::ShouldDrawColumns() const
{
    // Areas, error bars and bars need every drawn row; points alone need their markers.
    const ZDataRenderBasicProperties& p = GetBasicProperties();
    if (p.mShowAreaUnderCurve || p.GetShowDependentUncertainty() || p.GetShowIndependentUncertainty()
        || !p.mShowConnectingLines || p.mConnectingLineStyle > 4)
        return false;
    if (mDrawing && !mDrawing->mSummary.IsNonDecreasing())
        return false;
    return mBundle && mXAxis && mYAxis && mRowsPerColumn > 1.0 && mLastRow - mFirstRow + 1 > mArea.width();
}

void ZTwoDimensionDataRender::DropDecimationSummary()
{
    if (!mDrawing)
        return;
    mDrawing->mSummary.Clear();
    mDrawing->mSummaryBuilt = false;
}

bool ZTwoDimensionDataRender::PaintColumns(QPainter* painter)
{
    DrawingResources& resources = Resources();
    ZData::IDataBundle2D* bundle = mBundle;
    // One pair of buffers for every read of this paint: the reduction reads a block at every column
    // edge, and a fresh pair each time would cost more than the values.
    QVector<ZDataValue> xs, ys;
    const ZColumnMinMaxSummary::RowReader read
        = [bundle, &xs, &ys](qint64 first, int count, double* x, double* y, quint8* marks) {
              int wanted = count;
              if (first > INT_MAX || bundle->GetRawDataRange2D(int(first), wanted, xs, ys) != 0)
                  return 0;
              const int rows = std::min({ count, int(xs.size()), int(ys.size()) });
              const double nan = std::numeric_limits<double>::quiet_NaN();
              for (int i = 0; i < rows; ++i) {
                  x[i] = xs[i].IsUsable() ? xs[i].GetValue() : nan;
                  y[i] = ys[i].IsUsable() ? ys[i].GetValue() : nan;
                  if (marks)
                      marks[i] = RowSelected(xs[i], ys[i]) || RowExcluded(xs[i], ys[i]) ? 1 : 0;
              }
              return rows;
          };
    ZColumnMinMaxSummary& summary = resources.mSummary;
    // The summary grows for about half a redraw interval per paint; until it covers every row, each
    // paint draws what it covers.
    const qint64 rows = mBundle->GetNumberOfValidRows();
    ZStopwatch building(true, QString(), 0.0, false);
    while (summary.IsNonDecreasing() && summary.GetRowCount() < rows) {
        if (!summary.Extend(std::min(rows, summary.GetRowCount() + SummaryRowsPerStep), read)
            || building.ElapsedMs() > mRedrawIntervalMs / 2.0)
            break;
    }
    resources.mSummaryBuilt = summary.GetRowCount() >= rows;
    if (!summary.IsNonDecreasing()) {
        // x turns back: the rows are drawn one by one after all, from the first.
        mDrawingColumns = false;
        ResetDrawing();
        return false;
    }

    const QRect cache = CacheRect();
    // A new start, or an image of another size: the line is drawn again from the first row.
    if (resources.mColumns.GetSize() != cache.size() || resources.mColumnsReadRow < 0) {
        resources.mColumns.Reset(cache.size());
        resources.mColumnsThroughRow = -1;
        resources.mColumnsReadRow = -1;
    }

    // The rows not drawn yet, from the last one drawn so that the line goes on from it.
    const qint64 covered = std::min<qint64>(mLastRow, summary.GetRowCount() - 1);
    const qint64 from = resources.mColumnsThroughRow >= 0 ? resources.mColumnsThroughRow : mFirstRow;
    if (covered > resources.mColumnsReadRow && covered >= from) {
        ZColumnMinMaxSummary::ColumnMapping mapping;
        mapping.mMinimum = mXAxis->GetMinimum();
        mapping.mLeft = mXAxis->ValueToPixel(mapping.mMinimum);
        mapping.mPixelsPerUnit = mXAxis->GetPixelsPerUnit();
        mapping.mFirstColumn = cache.left();
        mapping.mColumns = cache.width();
        std::vector<ZColumnMinMaxSummary::Vertex> vertices;
        summary.Reduce(from, covered, mapping, read, vertices);
        mDecimatedVertexCount = int(vertices.size());
        ZColumnTraceImage& columns = resources.mColumns;
        for (size_t i = 0; i < vertices.size(); ++i) {
            // The column of a vertex as the reduction found it; y as the axis maps it.
            const QPointF point(
                mapping.mLeft + (vertices[i].mX - mapping.mMinimum) * mapping.mPixelsPerUnit - cache.left(),
                AxisPixel(*mYAxis, vertices[i].mY) - cache.top());
            if (i == 0)
                columns.MoveTo(point);
            else
                columns.LineTo(point);
        }
        if (!vertices.empty())
            resources.mColumnsThroughRow = vertices.back().mRow;
        resources.mColumnsReadRow = covered;
    }

    const ZDataRenderBasicProperties& p = GetBasicProperties();
    const QColor color = p.GetRenderColor();
    const Qt::PenStyle style = p.mUseSolidLine ? Qt::SolidLine : Qt::PenStyle(p.mLineStyle);
    const QVector<qreal> dashes = style == Qt::SolidLine ? QVector<qreal>() : QPen(style).dashPattern();
    resources.mColumns.PaintChanges(color.rgb(), p.mLineThicknessSetting, dashes);
    // The image holds the line opaque, so that crossings within it do not darken a translucent line.
    painter->setOpacity(color.alphaF());
    resources.mColumns.DrawOnto(*painter, cache.topLeft());
    painter->setOpacity(1.0);

    DrawMarkedRows(painter);
    mNextRow = int(std::min<qint64>(covered + 1, INT_MAX));
    if (resources.mSummaryBuilt && covered >= mLastRow) {
        if (!mBundle->IsAnyInputCollecting())
            StopRedraw();
    } else {
        update();
    }
    DrawDataSymbols(painter);
    DrawRecentPoints(painter);
    return true;
}

void ZTwoDimensionDataRender::DrawMarkedRows(QPainter* painter)
{
    // Selected and excluded rows are drawn one by one over the line, with their marks.
    const std::vector<std::pair<qint64, qint64>> runs = Resources().mSummary.MarkedRuns(mFirstRow, mLastRow);
    if (runs.empty())
        return;
    ClearBatchVectors();
    for (const std::pair<qint64, qint64>& run : runs) {
        mHasPreviousPoint = false;
        mSelectionRunOpen = false;
        mPreviousSelected = false;
        mStepStarted = false;
        for (qint64 row = run.first; row <= run.second;) {
            int count = int(std::min<qint64>(run.second - row + 1, mPointsPerPaint));
            QVector<ZDataValue> xs, ys;
            if (mBundle->GetRawDataRange2D(int(row), count, xs, ys) != 0 || count < 1)
                break;
            for (int i = 0; i < count && i < xs.size() && i < ys.size(); ++i)
                AddValuePoint(int(row) + i, xs[i], ys[i]);
            row += count;
        }
        FlushSelectionRun();
    }
    DrawData(painter);
    ClearBatchVectors();
}
