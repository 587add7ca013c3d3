#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QSvgRenderer>

#include <algorithm>

// Painting the collected geometry in its layers (area, excluded rows, marks, fills, lines, points, error
// bars), and what is painted over it on every paint: the data symbols and the newest rows of a recording.

namespace {
constexpr int TrailRows = 21;
constexpr double TrailAlphaStep = 255.0 / 21.0;
// Below this many rows, every point keeps its marker however close they lie.
constexpr int MinimumRowsWithoutMarkers = 100;
} // namespace

bool ZTwoDimensionDataRender::MarkersAreFew() const
{
    // Where rows outnumber the pixel columns they span, markers would only pile up into a band over
    // the line, which already shows every row.
    return !mShowConnectingLines || mConnectingLineStyle > 4 || mRowsPerColumn <= 1.0
        || mLastRow - mFirstRow < MinimumRowsWithoutMarkers;
}

void ZTwoDimensionDataRender::DrawData(QPainter* painter, bool withArea)
{
    const ZDataRenderBasicProperties& p = GetBasicProperties();
    const QColor color = p.GetRenderColor();
    const bool marked = p.mActive || p.mColorChoiceStrategy != 1;
    painter->setRenderHint(QPainter::Antialiasing, p.mAntialiasedDrawing);

    if (withArea && p.mShowAreaUnderCurve && marked) {
        if (mSelectionRuns.isEmpty()) {
            if (!mBundle || (!mBundle->HasInputSelectedData(1) && !mBundle->HasInputSelectedData(0))) {
                QVector<QPointF> points;
                points.reserve(mPoints.size() + 3);
                if (mHasAreaSeed)
                    points.append(mAreaSeed);
                points += mPoints;
                DrawAreaUnderCurve(painter, points);
            }
        } else {
            for (const QVector<QLineF>& run : qAsConst(mSelectionRuns)) {
                if (run.isEmpty())
                    continue;
                QVector<QPointF> points;
                for (const QLineF& segment : run)
                    points.append(segment.p1());
                points.append(run.last().p2());
                DrawAreaUnderCurve(painter, points);
            }
        }
    }

    // Excluded rows are joined by no line: they keep their marks however many rows there are.
    if (p.mShowDataPoints && !mExcludedPoints.isEmpty())
        DrawExcludedPoints(painter, mExcludedPoints);

    if (marked) {
        const double runWidth
            = std::max(3.0 * p.mLineThicknessSetting, p.mShowDataPoints ? 2.0 * p.mDataPointSize : 0.0);
        QColor runColor(Qt::yellow);
        runColor.setAlpha(color.alpha());
        painter->setPen(QPen(runColor, runWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter->setBrush(runColor);
        for (const QVector<QLineF>& run : qAsConst(mSelectionRuns)) {
            if (!run.isEmpty())
                painter->drawLines(run);
        }
        const double w
            = std::max(4.0 * p.mLineThicknessSetting, p.mShowDataPoints ? 2.0 * p.mDataPointSize : 0.0);
        painter->setPen(QPen(QColor(Qt::yellow), w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        for (const QPointF& point : qAsConst(mIsolatedSelectedPoints))
            painter->drawLine(QLineF(point.x() - w / 2, point.y(), point.x() + w / 2, point.y()));
    }

    if (p.mFillDescenderOrRectangle && !mFillRects.isEmpty()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawRects(mFillRects);
    }

    if (p.mShowConnectingLines) {
        QColor lineColor = color;
        if (p.mUseBlackForConnectingLine) {
            if (p.mActive || p.mColorChoiceStrategy == 0)
                lineColor = Qt::black;
            else if (p.mColorChoiceStrategy == 1 && p.mFillDescenderOrRectangle)
                lineColor = p.mInactiveLineColor;
        }
        lineColor.setAlpha(color.alpha());
        const Qt::PenStyle style = p.mUseSolidLine ? Qt::SolidLine : Qt::PenStyle(p.mLineStyle);
        QPen pen(lineColor, p.mLineThicknessSetting, style, Qt::FlatCap, Qt::BevelJoin);
        // A line of one pixel takes the painter's own one-pixel path rather than the general stroker.
        pen.setCosmetic(p.mLineThicknessSetting <= 1);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawLines(mLineSegments);
    }

    if (p.mShowDataPoints && MarkersAreFew() && !mPoints.isEmpty())
        DrawPoints(painter, mPoints, color);

    const bool dependent = p.GetShowDependentUncertainty();
    const bool independent = p.GetShowIndependentUncertainty();
    if (dependent || independent) {
        for (int i = 0; i < mPoints.size(); ++i) {
            if (dependent && i < mDependentBars.size() && i < mDependentUpperCaps.size()
                && i < mDependentLowerCaps.size()) {
                painter->drawLine(mDependentBars[i]);
                painter->drawLine(mDependentUpperCaps[i]);
                painter->drawLine(mDependentLowerCaps[i]);
            }
            if (independent && i < mIndependentBars.size() && i < mIndependentRightCaps.size()
                && i < mIndependentLeftCaps.size()) {
                painter->drawLine(mIndependentBars[i]);
                painter->drawLine(mIndependentRightCaps[i]);
                painter->drawLine(mIndependentLeftCaps[i]);
            }
        }
    }
}

void ZTwoDimensionDataRender::DrawAreaUnderCurve(QPainter* painter, QVector<QPointF>& points)
{
    if (points.isEmpty())
        return;
    const double y0 = mYAxis ? mYAxis->ValueToPixel(0.0) : mBaselineY;
    points.append(QPointF(points.last().x(), y0));
    points.append(QPointF(points.first().x(), y0));
    QColor fill = GetRenderColor();
    fill.setAlpha(32);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    const QPolygonF polygon(points);
    painter->drawPolygon(polygon, Qt::OddEvenFill);
    const QRectF bounds = polygon.boundingRect();
    if (mTrackLargestArea && bounds.width() * bounds.height() > mLargestArea) {
        mLargestAreaRect = bounds;
        mLargestArea = bounds.width() * bounds.height();
        mLargestAreaMidpoint = points[points.size() / 2];
        UpdateLabelAnchor();
    }
    points.resize(points.size() - 2);
}

void ZTwoDimensionDataRender::DrawExcludedPoints(QPainter* painter, const QVector<QPointF>& points)
{
    const ZDataRenderBasicProperties& p = GetBasicProperties();
    if (p.mShowDataPoints)
        DrawPoints(painter, points, p.mInactiveColor);
    QColor cross(Qt::black);
    if (p.mColorChoiceStrategy == 1 && !p.mActive) {
        cross = p.mInactiveColor;
        if (p.mApplyMasterOpacity)
            cross.setAlpha(int(p.mMasterOpacity));
    }
    if (p.mApplyMasterOpacity)
        cross.setAlpha(int(p.mMasterOpacity));
    painter->setPen(QPen(cross, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const double d = p.mDataPointSize;
    QVector<QLineF> lines;
    lines.reserve(points.size() * 2);
    for (const QPointF& point : points) {
        lines.append(QLineF(point.x() - d, point.y() - d, point.x() + d, point.y() + d));
        lines.append(QLineF(point.x() + d, point.y() - d, point.x() - d, point.y() + d));
    }
    painter->drawLines(lines);
}

void ZTwoDimensionDataRender::DrawPoints(
    QPainter* painter, const QVector<QPointF>& points, const QColor& color)
{
    const ZDataRenderBasicProperties& p = GetBasicProperties();
    painter->setPen(QPen(color, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const double d = p.mDataPointSize;
    switch (p.mDataPointAppearance) {
    case 0:
    case 1:
        if (p.mDataPointAppearance == 0)
            painter->setBrush(color);
        else
            painter->setBrush(Qt::NoBrush);
        for (const QPointF& point : points)
            painter->drawEllipse(QRectF(point.x() - d / 2, point.y() - d / 2, d, d).toRect());
        break;
    case 2: {
        QVector<QLineF> lines;
        lines.reserve(points.size() * 2);
        for (const QPointF& point : points) {
            lines.append(QLineF(point.x() - d, point.y(), point.x() + d, point.y()));
            lines.append(QLineF(point.x(), point.y() - d, point.x(), point.y() + d));
        }
        painter->drawLines(lines);
        break;
    }
    default:
        break;
    }
}

void ZTwoDimensionDataRender::DrawDataSymbols(QPainter* painter)
{
    const ZDataRenderBasicProperties& p = GetBasicProperties();
    if (!p.mShowDataSymbol || mFirstRow < 0 || mLastRow < 0 || mNextRow < 0)
        return;
    ZDataSymbolRenderer symbols(p.mDataSymbolRenderer);
    symbols.Symbol().SetColor(p.GetRenderColor().rgb() & 0xFFFFFFu);
    symbols.MarkDirty();
    QSvgRenderer* picture = symbols.GetRenderer();
    if (!picture)
        return;
    const int step = std::max(1, int((mNextRow - mFirstRow + 1) / 5.0));
    const double side = p.mDataSymbolSize;
    for (qint64 row = qint64(mFirstRow) + step; row <= mNextRow; row += step) {
        ZDataValue x, y;
        QPointF point;
        if (!ReadRow(int(row), x, y) || RowExcluded(x, y) || !MapToPixels(x, y, point))
            continue;
        picture->render(painter, QRectF(point.x() - side / 2, point.y() - side / 2, side, side));
    }
}

void ZTwoDimensionDataRender::DrawSymbolAt(
    QPainter* painter, const QPointF& point, double width, double height)
{
    ZDataSymbolRenderer symbols(mDataSymbolRenderer);
    symbols.Symbol().SetColor(GetRenderColor().rgb() & 0xFFFFFFu);
    symbols.MarkDirty();
    if (QSvgRenderer* picture = symbols.GetRenderer())
        picture->render(painter, QRectF(point.x() - width / 2, point.y() - height / 2, width, height));
}

void ZTwoDimensionDataRender::DrawRecentPoints(QPainter* painter)
{
    if (!mShowHeadOfDataWhenRecording || !mBundle || !mBundle->IsAnyInputCollecting())
        return;
    const int rows = mBundle->GetNumberOfValidRows();
    const int s = mDataPointSize;
    double alpha = 255.0;
    // Named once: the name is looked up in a table on every use.
    const QColor orange(QStringLiteral("darkorange"));
    for (int row = rows - 1; row >= std::max(0, rows - TrailRows); --row) {
        ZDataValue x, y;
        QPointF point;
        if (!ReadRow(row, x, y) || !MapToPixels(x, y, point))
            continue;
        QColor color = orange;
        color.setAlpha(int(alpha));
        painter->setPen(QPen(color, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(color);
        painter->drawEllipse(QRect(int(point.x()) - s / 2, int(point.y()) - s / 2, s, s));
        alpha = std::max(0.0, alpha - TrailAlphaStep);
    }
}
