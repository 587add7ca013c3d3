#pragma once
#include <QRectF>
#include <QVector>

// Where a plot area puts its data rectangle and its axes, from the pane's rectangle and the
// thicknesses the axes ask for. Left and right lists run from the data area outwards. No rectangle
// comes out with a negative width or height, however small the pane or wide the axes.
class ZPlotAreaLayout
{
public:
    struct Input
    {
        QRectF mBounds;
        QVector<double> mLeftThicknesses;
        QVector<double> mRightThicknesses;
        bool mHasIndependentAxis = true;
        bool mShowIndependentAxis = true;
        double mIndependentThickness = 0.0;
        // Set when the display aligns the data areas of stacked plot areas.
        bool mUseInsets = false;
        double mLeftInset = 0.0;
        double mRightInset = 0.0;
        int mOuterMargin = 5;
        int mAxisSpacing = 1;
        int mAxisGap = 2;
        int mAxisPadding = 3;
    };

    struct Result
    {
        QRectF mDataArea;
        QVector<QRectF> mLeftAxes;
        QVector<QRectF> mRightAxes;
        // Empty when the independent axis is missing or hidden.
        QRectF mIndependentAxis;
    };

    // Whole pixels: the padding alone for an empty side.
    static int SideWidth(const QVector<double>& thicknesses, int spacing, int gap, int padding);
    static Result Compute(const Input& input);
};
