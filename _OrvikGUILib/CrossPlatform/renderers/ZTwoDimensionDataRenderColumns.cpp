#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRenderDrawingResources.h"
#include "framework/core/timing/ZStopwatch.h"

#include <QDebug>

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cmath>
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
    // Error bars and bars need every drawn row; points alone need their markers. The area under the
    // line fills each column from the baseline to the line's extent over it.
    const ZDataRenderBasicProperties& p = GetBasicProperties();
    if (p.GetShowDependentUncertainty() || p.GetShowIndependentUncertainty() || !p.mShowConnectingLines
        || p.mConnectingLineStyle > 4)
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
    ++mDrawing->mSummaryGeneration;
    mDrawing->mMarks.Clear();
    mDrawing->mMarksStale = false;
}

void ZTwoDimensionDataRender::CutDecimationSummary(qint64 firstRow)
{
    if (!mDrawing)
        return;
    // Marks of rows past the cut would stay counted.
    if (firstRow <= 0 || mDrawing->mMarks.Any(ZRowMarks::Selected | ZRowMarks::Excluded)) {
        DropDecimationSummary();
        return;
    }
    mDrawing->mSummary.Truncate(firstRow);
    mDrawing->mSummaryBuilt = false;
    ++mDrawing->mSummaryGeneration;
}

void ZTwoDimensionDataRender::SelectionMarksChanged(const QUuid& selection, qint64 first, qint64 last)
{
    DrawingResources& resources = Resources();
    resources.mMarksStale = true;
    const auto known = selection.isNull() ? mSelectionSpans.end() : mSelectionSpans.find(selection);
    if (first < 0 || known == mSelectionSpans.end() || resources.mAllMarksStale) {
        resources.mAllMarksStale = true;
        resources.mStaleSpans.clear();
        resources.mCheckSpans.clear();
    } else {
        // A row's mark may change only between the two starts or between the two ends; with one row
        // more on each side, by which the paint sees that the stretch lies where the selection said.
        const QPair<qint64, qint64> before = known.value();
        resources.mStaleSpans.push_back(
            { std::min(before.first, first) - 1, std::max(before.first, first) + 1 });
        resources.mStaleSpans.push_back(
            { std::min(before.second, last) - 1, std::max(before.second, last) + 1 });
        resources.mCheckSpans.push_back({ first, last });
    }
    if (selection.isNull())
        return;
    if (first < 0)
        mSelectionSpans.remove(selection);
    else
        mSelectionSpans.insert(selection, qMakePair(first, last));
}

bool ZTwoDimensionDataRender::RefreshMarks()
{
    DrawingResources& resources = Resources();
    if (!resources.mMarksStale)
        return true;
    ZData::IDataBundle2D* bundle = mBundle;
    ZRowMarks& marks = resources.mMarks;
    const qint64 rows = std::min(marks.GetRowCount(), resources.mSummary.GetRowCount());
    // Where the bundle tells the stretches its selections mark, the selected marks follow them without
    // a row read: a long run's rows are never all read again in a paint. The excluded marks stay as
    // the rows brought them; a change of the data drops the marks with the summary.
    QVector<std::pair<int, int>> stretches;
    if (bundle->GetSelectedRowStretches(stretches)) {
        std::vector<std::pair<qint64, qint64>> runs;
        runs.reserve(size_t(stretches.size()));
        for (const std::pair<int, int>& stretch : qAsConst(stretches))
            runs.emplace_back(stretch.first, stretch.second);
        marks.SetSelectedRuns(runs);
        resources.mStaleSpans.clear();
        resources.mCheckSpans.clear();
        resources.mAllMarksStale = false;
        resources.mMarksStale = false;
        return true;
    }
    QVector<ZDataValue> xs, ys;
    std::vector<quint8> read;
    // The marks of the rows first .. last as the bundle holds them now.
    auto reread = [&](qint64 first, qint64 last) {
        first = std::max<qint64>(0, first);
        last = std::min(last, rows - 1);
        for (qint64 row = first; row <= last && row <= INT_MAX;) {
            int count = int(std::min<qint64>(last - row + 1, SummaryRowsPerStep));
            if (bundle->GetRawDataRange2D(int(row), count, xs, ys) != 0)
                return false;
            const int got = std::min({ count, int(xs.size()), int(ys.size()) });
            if (got < 1)
                return false;
            read.resize(size_t(got));
            const ZDataValue* const xv = xs.constData();
            const ZDataValue* const yv = ys.constData();
            for (int i = 0; i < got; ++i)
                read[size_t(i)] = quint8((RowSelected(xv[i], yv[i]) ? ZRowMarks::Selected : 0)
                    | (RowExcluded(xv[i], yv[i]) ? ZRowMarks::Excluded : 0));
            marks.Set(row, got, read.data());
            row += got;
        }
        return true;
    };
    auto selectedAt = [&](qint64 row) {
        return row >= 0 && row < rows && (marks.Runs(ZRowMarks::Selected, row, row).size() == 1);
    };
    bool current = !resources.mAllMarksStale;
    for (const std::pair<qint64, qint64>& span : resources.mStaleSpans)
        current = current && reread(span.first, span.second);
    for (const std::pair<qint64, qint64>& span : resources.mCheckSpans) {
        current = current && span.second < rows && selectedAt(span.first) && selectedAt(span.second)
            && !selectedAt(span.first - 1) && !selectedAt(span.second + 1);
    }
    // A stretch not where the selection said (or no stretch named): every mark is read again.
    const bool whole = current || reread(0, rows - 1);
    resources.mStaleSpans.clear();
    resources.mCheckSpans.clear();
    resources.mAllMarksStale = false;
    resources.mMarksStale = false;
    if (!whole)
        qWarning() << "ZTwoDimensionDataRender: the marks of the rows could not be read again";
    return whole;
}

bool ZTwoDimensionDataRender::ColumnsKeyHolds(bool store)
{
    DrawingResources& resources = Resources();
    const ZDataRenderBasicProperties& p = GetBasicProperties();
    DrawingResources::ColumnsKey key;
    key.mCache = CacheRect();
    if (mXAxis) {
        key.mXMinimum = mXAxis->GetMinimum();
        key.mXLeft = mXAxis->ValueToPixel(key.mXMinimum);
        key.mXPixelsPerUnit = mXAxis->GetPixelsPerUnit();
    }
    if (mYAxis) {
        key.mYZero = mYAxis->ValueToPixel(0.0);
        key.mYOne = mYAxis->ValueToPixel(1.0);
    }
    key.mFirstRow = mFirstRow;
    key.mColour = p.GetRenderColor().rgba();
    key.mThickness = p.mLineThicknessSetting;
    key.mStyle = (p.mUseSolidLine ? 0 : 16 * (int(p.mLineStyle) + 1)) + p.mConnectingLineStyle;
    key.mSummary = resources.mSummaryGeneration;
    const bool holds = resources.mHasColumnsKey && resources.mColumnsKey == key;
    if (store) {
        resources.mColumnsKey = key;
        resources.mHasColumnsKey = true;
    }
    return holds;
}

bool ZTwoDimensionDataRender::PaintColumns(QPainter* painter)
{
    DrawingResources& resources = Resources();
    ZData::IDataBundle2D* bundle = mBundle;
    ZRowMarks& rowMarks = resources.mMarks;
    // One pair of buffers for every read of this paint: the reduction reads a block at every column
    // edge, and a fresh pair each time would cost more than the values. The marks of the rows read are
    // kept apart from the summary, so that a selection change keeps it.
    QVector<ZDataValue> xs, ys;
    std::vector<quint8> read;
    const ZColumnMinMaxSummary::RowReader reader
        = [bundle, &xs, &ys, &read, &rowMarks](qint64 first, int count, double* x, double* y, quint8*) {
              int wanted = count;
              if (first > INT_MAX || bundle->GetRawDataRange2D(int(first), wanted, xs, ys) != 0)
                  return 0;
              const int rows = std::min({ count, int(xs.size()), int(ys.size()) });
              const double nan = std::numeric_limits<double>::quiet_NaN();
              read.resize(size_t(std::max(0, rows)));
              // Read through const pointers: the vectors' own operator[] asks at every value whether
              // they are shared.
              const ZDataValue* const xv = xs.constData();
              const ZDataValue* const yv = ys.constData();
              for (int i = 0; i < rows; ++i) {
                  x[i] = xv[i].IsUsable() ? xv[i].GetValue() : nan;
                  y[i] = yv[i].IsUsable() ? yv[i].GetValue() : nan;
                  read[size_t(i)] = quint8((RowSelected(xv[i], yv[i]) ? ZRowMarks::Selected : 0)
                      | (RowExcluded(xv[i], yv[i]) ? ZRowMarks::Excluded : 0));
              }
              rowMarks.Set(first, rows, read.data());
              return rows;
          };
    ZColumnMinMaxSummary& summary = resources.mSummary;
    // The summary grows for about half a redraw interval per paint; until it covers every row, each
    // paint draws what it covers. A sheet is drawn once: it takes every row.
    const qint64 rows = mBundle->GetNumberOfValidRows();
    ZStopwatch building(true, QString(), 0.0, false);
    while (summary.IsNonDecreasing() && summary.GetRowCount() < rows) {
        if (!summary.Extend(std::min(rows, summary.GetRowCount() + SummaryRowsPerStep), reader)
            || (!mPrinting && building.ElapsedMs() > mRedrawIntervalMs / 2.0))
            break;
    }
    resources.mSummaryBuilt = summary.GetRowCount() >= rows;
    if (!summary.IsNonDecreasing()) {
        // x turns back: the rows are drawn one by one after all, from the first.
        mDrawingColumns = false;
        ResetDrawing();
        return false;
    }
    RefreshMarks();

    const QRect cache = CacheRect();
    // A new start, or an image of another size or for another view: the line is drawn again from the
    // first row.
    const bool sameView = ColumnsKeyHolds(true);
    if (resources.mColumns.GetSize() != cache.size() || resources.mColumnsReadRow < 0 || !sameView) {
        resources.mColumns.Reset(cache.size());
        resources.mColumnsThroughRow = -1;
        resources.mColumnsReadRow = -1;
        resources.mSelectedThroughRow = -1;
    }

    // The rows not drawn yet, from the last one drawn so that the line goes on from it.
    const qint64 covered = std::min<qint64>(mLastRow, summary.GetRowCount() - 1);
    const qint64 from = resources.mColumnsThroughRow >= 0 ? resources.mColumnsThroughRow : mFirstRow;
    ZColumnMinMaxSummary::ColumnMapping mapping;
    mapping.mMinimum = mXAxis->GetMinimum();
    mapping.mLeft = mXAxis->ValueToPixel(mapping.mMinimum);
    mapping.mPixelsPerUnit = mXAxis->GetPixelsPerUnit();
    mapping.mFirstColumn = cache.left();
    mapping.mColumns = cache.width();
    // The reduced rows as a line in the image's pixels.
    std::vector<ZColumnMinMaxSummary::Vertex> vertices;
    auto trace = [&](ZColumnTraceImage& columns) {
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
    };
    if (covered > resources.mColumnsReadRow && covered >= from) {
        summary.Reduce(from, covered, mapping, reader, vertices);
        mDecimatedVertexCount = int(vertices.size());
        trace(resources.mColumns);
        if (!vertices.empty())
            resources.mColumnsThroughRow = vertices.back().mRow;
        resources.mColumnsReadRow = covered;
    }

    const ZDataRenderBasicProperties& p = GetBasicProperties();
    const QColor color = p.GetRenderColor();
    const Qt::PenStyle style = p.mUseSolidLine ? Qt::SolidLine : Qt::PenStyle(p.mLineStyle);
    const QVector<qreal> dashes = style == Qt::SolidLine ? QVector<qreal>() : QPen(style).dashPattern();
    resources.mColumns.PaintChanges(color.rgb(), p.mLineThicknessSetting, dashes);

    // The selected stretch from the reduced rows of its runs, drawn again only when the marks or the
    // line changed: wide and yellow, as the rows one by one draw it. Its columns go into a trace of
    // their own, filled column by column as the line is (a stroke of a wide pen over a third of a long
    // run took most of a handle step); a lone selected row is a short stroke in an image beside it.
    // The trace's extents are kept for the area under it.
    const bool marked = p.mActive || p.mColorChoiceStrategy != 1;
    ZColumnTraceImage& selected = resources.mSelected;
    QImage& dots = resources.mSelectedImage;
    const quint64 generation = rowMarks.GetGeneration();
    // Without selected rows the image stays as the last change of the marks left it, empty: rows
    // arriving while a run records must not clear a whole image at every paint.
    const bool anySelected = rowMarks.Any(ZRowMarks::Selected);
    if (marked
        && (resources.mSelectedMarks != generation
            || (anySelected
                && (selected.GetSize() != cache.size() || resources.mSelectedThroughRow != covered)))) {
        selected.Reset(cache.size());
        const double runWidth
            = std::max(3.0 * p.mLineThicknessSetting, p.mShowDataPoints ? 2.0 * p.mDataPointSize : 0.0);
        const double dotWidth
            = std::max(4.0 * p.mLineThicknessSetting, p.mShowDataPoints ? 2.0 * p.mDataPointSize : 0.0);
        const QPen dotPen(QColor(Qt::yellow), dotWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        // The bounds of the lone rows' strokes.
        double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
        QPainter image;
        for (const std::pair<qint64, qint64>& run : rowMarks.Runs(ZRowMarks::Selected, mFirstRow, covered)) {
            vertices.clear();
            summary.Reduce(run.first, run.second, mapping, reader, vertices);
            if (vertices.empty())
                continue;
            if (vertices.size() == 1) {
                const QPointF point(mapping.mLeft
                        + (vertices[0].mX - mapping.mMinimum) * mapping.mPixelsPerUnit - cache.left(),
                    AxisPixel(*mYAxis, vertices[0].mY) - cache.top());
                if (!image.isActive()) {
                    if (dots.size() != cache.size())
                        dots = cache.isEmpty() ? QImage()
                                               : QImage(cache.size(), QImage::Format_ARGB32_Premultiplied);
                    if (dots.isNull())
                        continue;
                    dots.fill(Qt::transparent);
                    image.begin(&dots);
                    image.setRenderHint(QPainter::Antialiasing, p.mAntialiasedDrawing);
                    image.setPen(dotPen);
                }
                image.drawLine(
                    QLineF(point.x() - dotWidth / 2, point.y(), point.x() + dotWidth / 2, point.y()));
                left = std::min(left, point.x());
                right = std::max(right, point.x());
                top = std::min(top, point.y());
                bottom = std::max(bottom, point.y());
                vertices.push_back(vertices.front());
            }
            trace(selected);
        }
        if (image.isActive())
            image.end();
        // The lone rows are in the image of strokes; the runs are filled from the trace.
        selected.PaintChanges(qRgb(255, 255, 0), int(std::lround(runWidth)), QVector<qreal>());
        const double reach = dotWidth + 2.0;
        // Clamped before converting: a vertex far off the image must not overflow.
        auto clamp = [](double value, int limit) { return std::min(std::max(value, -1.0), double(limit)); };
        resources.mSelectedPainted = left > right
            ? QRect()
            : QRect(QPoint(int(std::floor(clamp(left - reach, dots.width()))),
                        int(std::floor(clamp(top - reach, dots.height())))),
                QPoint(int(std::ceil(clamp(right + reach, dots.width()))),
                    int(std::ceil(clamp(bottom + reach, dots.height())))))
                  .intersected(dots.rect());
        // Marks the reduction found changed are drawn on the next paint.
        resources.mSelectedMarks = generation;
        resources.mSelectedThroughRow = covered;
    }
    if (marked) {
        DrawColumnAreas(painter, cache);
        painter->setOpacity(color.alphaF());
        selected.DrawOnto(*painter, cache.topLeft());
        const QRect part = resources.mSelectedPainted;
        if (!part.isEmpty())
            painter->drawImage(QPointF(cache.topLeft() + part.topLeft()), dots, QRectF(part));
    }
    // The image holds the line opaque, so that crossings within it do not darken a translucent line.
    painter->setOpacity(color.alphaF());
    resources.mColumns.DrawOnto(*painter, cache.topLeft());
    painter->setOpacity(1.0);

    DrawMarkedRows(painter);
    mNextRow = int(std::min<qint64>(covered + 1, INT_MAX));
    if (resources.mSummaryBuilt && covered >= mLastRow) {
        mTrackLargestArea = false;
        if (!mBundle->IsAnyInputCollecting())
            StopRedraw();
    } else {
        update();
    }
    if (resources.mMarksStale || resources.mSelectedMarks != rowMarks.GetGeneration())
        update();
    DrawDataSymbols(painter);
    DrawRecentPoints(painter);
    return true;
}

void ZTwoDimensionDataRender::DrawColumnAreas(QPainter* painter, const QRect& cache)
{
    const ZDataRenderBasicProperties& p = GetBasicProperties();
    if (!p.mShowAreaUnderCurve || !mYAxis)
        return;
    DrawingResources& resources = Resources();
    // Under the selected stretch while there is one; under the whole line while nothing is selected.
    const ZColumnTraceImage* source = &resources.mColumns;
    if (resources.mMarks.Any(ZRowMarks::Selected))
        source = &resources.mSelected;
    else if (mBundle && (mBundle->HasInputSelectedData(1) || mBundle->HasInputSelectedData(0)))
        return;
    const int height = cache.height();
    const double baseline = std::floor(
        std::min(std::max(mYAxis->ValueToPixel(0.0) - cache.top(), -1.0), double(std::max(0, height))));
    QVector<QRect> rects;
    // A stretch of filled columns, with the middle of the line over each; the largest places the
    // area's label at its middle, as the row-by-row area does.
    QRect stretch;
    QVector<QPointF> middles;
    auto track = [&]() {
        if (stretch.isEmpty() || middles.isEmpty())
            return;
        const double size = double(stretch.width()) * stretch.height();
        if (mTrackLargestArea && size > mLargestArea) {
            mLargestAreaRect = QRectF(stretch);
            mLargestArea = size;
            mLargestAreaMidpoint = middles[middles.size() / 2];
            UpdateLabelAnchor();
        }
        stretch = QRect();
        middles.clear();
    };
    for (int column = 0; column < cache.width(); ++column) {
        int top = 0, bottom = 0;
        if (!source->GetRun(column, top, bottom)) {
            track();
            continue;
        }
        const int low = std::max(0, std::min(top, int(baseline)));
        const int high = std::min(height - 1, std::max(bottom, int(baseline)));
        if (low > high)
            continue;
        const QRect rect(cache.left() + column, cache.top() + low, 1, high - low + 1);
        if (!rects.isEmpty() && rects.last().right() + 1 == rect.left() && rects.last().top() == rect.top()
            && rects.last().bottom() == rect.bottom())
            rects.last().setRight(rect.right());
        else
            rects.append(rect);
        stretch |= rect;
        middles.append(QPointF(cache.left() + column + 0.5, cache.top() + (top + bottom) / 2.0 + 0.5));
    }
    track();
    if (rects.isEmpty())
        return;
    QColor fill = GetRenderColor();
    fill.setAlpha(32);
    // The columns go into an image when they change and are drawn from it on every paint: the same
    // blend of the same colour, in one piece instead of a fill per column.
    QRect bounds;
    for (const QRect& rect : qAsConst(rects))
        bounds |= rect;
    if (rects != resources.mAreaRects || fill.rgba() != resources.mAreaColor
        || resources.mAreaImage.size() != bounds.size()) {
        resources.mAreaRects = rects;
        resources.mAreaColor = fill.rgba();
        resources.mAreaImage = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        resources.mAreaImage.fill(Qt::transparent);
        QPainter image(&resources.mAreaImage);
        image.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& rect : qAsConst(rects))
            image.fillRect(rect.translated(-bounds.topLeft()), fill);
    }
    const qreal opacity = painter->opacity();
    painter->setOpacity(1.0);
    painter->drawImage(bounds.topLeft(), resources.mAreaImage);
    painter->setOpacity(opacity);
}

void ZTwoDimensionDataRender::DrawMarkedRows(QPainter* painter)
{
    // Excluded rows are drawn one by one over the line, with their marks; the selected ones are in the
    // selected stretch's image already.
    const std::vector<std::pair<qint64, qint64>> runs
        = Resources().mMarks.Runs(ZRowMarks::Excluded, mFirstRow, mLastRow);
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
    }
    mSelectionRuns.clear();
    mIsolatedSelectedPoints.clear();
    DrawData(painter, false);
    ClearBatchVectors();
}

bool ZTwoDimensionDataRender::HasExcludedData() const
{
    if (!mBundle)
        return false;
    // The marks of a long run's rows come with its summary: once it covers every row they tell,
    // and no row is read again.
    const qint64 rows = mBundle->GetNumberOfValidRows();
    if (mDrawing && rows > 0 && mDrawing->mSummaryBuilt && mDrawing->mSummary.GetRowCount() >= rows
        && mDrawing->mMarks.GetRowCount() >= rows)
        return mDrawing->mMarks.Any(ZRowMarks::Excluded);
    return mBundle->HasExcludedData();
}

bool ZTwoDimensionDataRender::GetRowValueRange(double& low, double& high)
{
    if (!mBundle)
        return false;
    const qint64 rows = mBundle->GetNumberOfValidRows();
    if (mDrawing && mDrawing->mSummary.GetRowCount() >= rows && rows > 0)
        return mDrawing->mSummary.GetYRange(low, high);
    // A run that is drawn row by row is short enough to be read here.
    constexpr qint64 ReadRows = 1 << 18;
    if (rows <= 0 || rows > ReadRows)
        return false;
    QVector<ZDataValue> xs, ys;
    int count = int(rows);
    if (mBundle->GetRawDataRange2D(0, count, xs, ys) != 0)
        return false;
    low = HUGE_VAL;
    high = -HUGE_VAL;
    for (const ZDataValue& y : qAsConst(ys)) {
        if (y.IsUsable() && std::isfinite(y.GetValue())) {
            low = std::min(low, y.GetValue());
            high = std::max(high, y.GetValue());
        }
    }
    return low <= high;
}
