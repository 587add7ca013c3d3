/*
 * Splits a pane's rectangle into a data area and the strips for the axes around it. The data area
 * is settled first, from the margins and side widths or from given insets, and the axes are then
 * laid outwards from its edges, so they follow wherever the insets move it.
 */
#include "_OrvikGUILib/CrossPlatform/plot/model/ZPlotAreaLayout.h"

#include <algorithm>

namespace {

double NonNegative(double value)
{
    return std::max(0.0, value);
}

} // namespace

// Truncates to whole pixels: thicknesses 40.6 and 30 with spacing 1, gap 2 and padding 3 make
// 76.6, so 76. Spacing counts only between axes, and negative thicknesses count as 0.
int ZPlotAreaLayout::SideWidth(const QVector<double>& thicknesses, int spacing, int gap, int padding)
{
    if (thicknesses.isEmpty())
        return padding;
    double sum = 0.0;
    for (double thickness : thicknesses)
        sum += NonNegative(thickness);
    return int(padding + sum + gap + (thicknesses.size() - 1) * spacing);
}

ZPlotAreaLayout::Result ZPlotAreaLayout::Compute(const Input& input)
{
    const QRectF& bounds = input.mBounds;
    const QRectF inner
        = bounds.adjusted(input.mOuterMargin, input.mOuterMargin, -input.mOuterMargin, -input.mOuterMargin);
    const bool independentShown = input.mHasIndependentAxis && input.mShowIndependentAxis;
    const double independentThickness = independentShown ? NonNegative(input.mIndependentThickness) : 0.0;

    double left = inner.left()
        + SideWidth(input.mLeftThicknesses, input.mAxisSpacing, input.mAxisGap, input.mAxisPadding);
    double right = inner.right()
        - SideWidth(input.mRightThicknesses, input.mAxisSpacing, input.mAxisGap, input.mAxisPadding);
    const double top = inner.top();
    // The independent axis sits on the pane's own bottom edge, not on the margin.
    double bottom = independentShown
        ? bounds.bottom() - (independentThickness + input.mAxisGap + input.mAxisPadding)
        : top + int(inner.height());
    if (input.mUseInsets) {
        // Insets replace the computed sides and are measured from the pane itself, so the outer
        // margin no longer counts here.
        left = bounds.left() + input.mLeftInset;
        right = bounds.right() - input.mRightInset;
    }
    // A pane too small for its axes collapses the data area to zero size at its top or left
    // instead of turning it inside out.
    bottom = std::max(bottom, top);
    right = std::max(right, left);

    Result result;
    result.mDataArea = QRectF(QPointF(left, top), QPointF(right, bottom));
    const QRectF& data = result.mDataArea;

    double edge = data.left() - input.mAxisGap;
    for (double thickness : input.mLeftThicknesses) {
        const double width = NonNegative(thickness);
        result.mLeftAxes.append(QRectF(edge - width, data.top(), width, data.height()));
        edge = edge - width - input.mAxisSpacing;
    }
    edge = data.right() + input.mAxisGap;
    for (double thickness : input.mRightThicknesses) {
        const double width = NonNegative(thickness);
        result.mRightAxes.append(QRectF(edge, data.top(), width, data.height()));
        edge = edge + width + input.mAxisSpacing;
    }
    if (independentShown)
        result.mIndependentAxis
            = QRectF(data.left(), data.bottom() + input.mAxisGap, data.width(), independentThickness);
    return result;
}
