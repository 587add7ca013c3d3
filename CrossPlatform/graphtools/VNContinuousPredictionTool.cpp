#include "CrossPlatform/graphtools/VNContinuousPredictionTool.h"

#include "CrossPlatform/graphtools/CreateContinuousDataPointUndoCmd.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The straight line from the last point to the pen that a move samples, and the sampling step.
struct SampleLine
{
    double mLastX;
    double mLastY;
    double mRise;
    double mRun;
    double mPenX;
    double mDirection;
    double mStep;
    double mTolerance;

    // CompareWithTolerance(x, pen) != 0 and x short of the pen in the direction of travel, in one
    // comparison: with d = direction × (x - pen) (exact, the direction is ±1) both hold exactly when
    // d <= -tolerance; NaN fails both.
    bool Before(double x) const { return mDirection * (x - mPenX) <= -mTolerance; }
};

// Writes the samples from next on while they lie before the pen, up to the limit; returns the count
// written so far. Kept out of line: inlined into the caller its values went to the stack.
Q_NEVER_INLINE int WriteSamples(ZDataValue* xOut, ZDataValue* yOut, int count, int limit,
    const SampleLine& line, double& next, bool& stopped)
{
    const SampleLine l = line;
    double x = next;
    while (count < limit && l.Before(x)) {
        xOut[count] = ZDataValue::MakeSet(x);
        yOut[count] = ZDataValue::MakeSet(l.mLastY + l.mRise * (x - l.mLastX) / l.mRun);
        ++count;
        const double following = x + l.mStep;
        // Below the spacing of doubles at x the period adds nothing.
        if (following == x) {
            stopped = true;
            break;
        }
        x = following;
    }
    next = x;
    return count;
}

} // namespace

VNContinuousPredictionTool::VNContinuousPredictionTool(
    QGraphicsObject* parent, ZPlotArea* plotArea, const QString& text)
    : ZPredictionDrawingTool(parent, plotArea, text)
{
    ZSmartToolBox* box = GetAnnotation()->GetBox();
    // The surface covers the data area and stays where it is; the pen moves over it.
    box->mMoveWithMouse = false;
    const QSizeF area = plotArea && plotArea->GetDataArea() ? plotArea->GetDataArea()->size() : size();
    setGeometry(QRectF(QPointF(0, 0), area));
    box->setGeometry(QRectF(QPointF(0, 0), area));
    box->PressedAt.AddHandler(ZOneArgDelegate(this, &VNContinuousPredictionTool::OnPenPressed));
    box->DraggedBy.AddHandler(ZTwoArgDelegate(this, &VNContinuousPredictionTool::OnPenMoved));
    box->MouseReleased.AddHandler(ZTwoArgDelegate(this, &VNContinuousPredictionTool::OnPenReleased));
}

VNContinuousPredictionTool::~VNContinuousPredictionTool()
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    ZSmartToolBox* box = annotation ? annotation->GetBox() : nullptr;
    if (!box)
        return;
    box->PressedAt.RemoveHandler(ZOneArgDelegate(this, &VNContinuousPredictionTool::OnPenPressed));
    box->DraggedBy.RemoveHandler(ZTwoArgDelegate(this, &VNContinuousPredictionTool::OnPenMoved));
    box->MouseReleased.RemoveHandler(ZTwoArgDelegate(this, &VNContinuousPredictionTool::OnPenReleased));
}

double VNContinuousPredictionTool::Period() const
{
    // Worked out again only when the rate or the axis unit changed: the unit tests cost more than a
    // move's sampling.
    const SamplingRate& rate = GetSamplePeriod();
    ZPlotArea* plotArea = GetPlotArea();
    ZLinearAxis* horizontal = plotArea ? plotArea->GetIndependentAxis() : nullptr;
    const PeriodKey key { rate.GetValue(), rate.GetUnit(), rate.IsUnset(), rate.IsImaginary(),
        horizontal ? horizontal->GetMeasurementKind() : 0 };
    if (mPeriodKnown && key == mPeriodKey)
        return mPeriod;
    const SamplingRate period = PeriodInAxisUnit(rate);
    mPeriod = IsUsablePeriod(period) ? period.GetValue() : 0.0;
    mPeriodKey = key;
    mPeriodKnown = true;
    return mPeriod;
}

double VNContinuousPredictionTool::SnapX(double x) const
{
    return SnapTo(x, Period());
}

double VNContinuousPredictionTool::SnapTo(double x, double p)
{
    if (!(p > 0) || !std::isfinite(x))
        return x;
    // Rounds to the nearest grid x on both sides of zero.
    return p * std::round(x / p);
}

bool VNContinuousPredictionTool::PenValues(double& x, double& y) const
{
    ZPlotArea* plotArea = GetPlotArea();
    ZLinearAxis* horizontal = plotArea ? plotArea->GetIndependentAxis() : nullptr;
    ZLinearAxis* vertical = mDrawingAxis;
    if (!horizontal || !vertical)
        return false;
    const QPointF scene = GetAnnotation()->GetBox()->mapToScene(mPenPosition);
    x = horizontal->PixelToValue(horizontal->mapFromScene(scene).x());
    y = vertical->PixelToValue(vertical->mapFromScene(scene).y());
    return std::isfinite(x) && std::isfinite(y);
}

void VNContinuousPredictionTool::OnPenPressed(QPointF& position)
{
    ZPlotArea* plotArea = GetPlotArea();
    ZLinearAxis* axis = plotArea ? plotArea->GetSelectedDependentAxis() : nullptr;
    if (!axis && plotArea) {
        QVector<ZLinearAxis*> axes;
        plotArea->GetDependentAxes(axes);
        axis = axes.isEmpty() ? nullptr : axes.first();
    }
    mDrawingAxis = axis;
    if (!axis || !mPredictionBundle)
        return;
    mPenPosition = position;
    double x = 0;
    double y = 0;
    if (!PenValues(x, y)) {
        qWarning().noquote() << "VNContinuousPredictionTool: the press maps to no number; no stroke";
        return;
    }
    x = SnapX(x);
    mFirstX = x;
    mFirstY = y;
    mPredictionBundle->AppendDataPoint(ZDataValue::MakeSet(x), ZDataValue::MakeSet(y));
    mNextSampleX = x;
    mLastSampleX = ZDataValue::MakeSet(x);
    mLastSampleY = ZDataValue::MakeSet(y);
    update();
    mPressed = true;
}

void VNContinuousPredictionTool::SampleTo(
    double xs, double y, double p, QVector<ZDataValue>& xValues, QVector<ZDataValue>& yValues)
{
    const double lastX = mLastSampleX.GetValue();
    const double lastY = mLastSampleY.GetValue();
    const double direction = xs > lastX ? 1.0 : -1.0;
    const double step = direction * p;
    const SampleLine line { lastX, lastY, y - lastY, xs - lastX, xs, direction, step, Tolerance };
    double next = mNextSampleX + step;
    bool stopped = false;
    // The move's samples are written in place into the vectors, in room made once, the pen point
    // included. Steps rounded at large x may take more samples than the estimate; the room then grows
    // outside the sampling loop.
    const double periods = std::fabs(xs - next) / p;
    int room = std::isfinite(periods) && periods < double(MaxSamplesPerMove) ? int(periods) + 2
                                                                             : MaxSamplesPerMove + 1;
    xValues = QVector<ZDataValue>(room);
    yValues = QVector<ZDataValue>(room);
    int count = 0;
    for (;;) {
        count = WriteSamples(xValues.data(), yValues.data(), count,
            std::min(room - 1, int(MaxSamplesPerMove)), line, next, stopped);
        if (stopped || !line.Before(next))
            break;
        if (count >= MaxSamplesPerMove) {
            qWarning().noquote() << "VNContinuousPredictionTool: a move of more than" << MaxSamplesPerMove
                                 << "samples keeps only the pen point after them";
            stopped = true;
            break;
        }
        room += 16;
        xValues.resize(room);
        yValues.resize(room);
    }
    mNextSampleX = stopped ? xs : next;
    xValues[count] = ZDataValue::MakeSet(xs);
    yValues[count] = ZDataValue::MakeSet(y);
    ++count;
    xValues.resize(count);
    yValues.resize(count);
    mLastSampleX = ZDataValue::MakeSet(xs);
    mLastSampleY = ZDataValue::MakeSet(y);
}

void VNContinuousPredictionTool::OnPenMoved(unsigned int, QPointF movement)
{
    if (!mPressed)
        return;
    mPenPosition += movement;
    if (!mDrawingAxis)
        return;
    double x = 0;
    double y = 0;
    if (!PenValues(x, y))
        return;
    // The period goes through the axis's unit: worked out once a move.
    const double p = Period();
    const double xs = SnapTo(x, p);
    QVector<ZDataValue> xValues;
    QVector<ZDataValue> yValues;
    switch (GetDrawingMode()) {
    case IndexKind:
        xValues = { ZDataValue::MakeSet(xs) };
        yValues = { ZDataValue::MakeSet(y) };
        break;
    case OtherKind:
        xValues = { ZDataValue::MakeSet(x) };
        yValues = { ZDataValue::MakeSet(y) };
        break;
    default: {
        if (CompareWithTolerance(x, mNextSampleX + p, Tolerance) <= 0
            && CompareWithTolerance(x, mNextSampleX - p, Tolerance) >= 0)
            return;
        if (CompareWithTolerance(xs, mLastSampleX.GetValue(), Tolerance) == 0)
            return;
        SampleTo(xs, y, p, xValues, yValues);
        break;
    }
    }
    auto* command = new CreateContinuousDataPointUndoCmd(
        mPredictionBundle, std::move(xValues), std::move(yValues), GetUndoText());
    if (ZUndoStack* stack = ZUndoStack::Instance()) {
        stack->PushEdit(command);
        return;
    }
    command->redo();
    delete command;
}

void VNContinuousPredictionTool::OnPenReleased(bool& accepted, ZMouseReleaseEventArgs&)
{
    accepted = true;
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->RestoreMainStack(true);
    ToolBundleEvent.Raise(this, mPredictionBundle);
    mPressed = false;
}
