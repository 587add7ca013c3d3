/*
 * Holds the axes by index, numbered in the order they are added. The setters that take an index
 * test HasAxis first, since QList's operator[] must not be given one out of range.
 */
#include "CrossPlatform/import/items/PlotArea.h"

namespace VelmarinImportHelper {

PlotArea::PlotArea(int axisCount)
{
    for (int i = 0; i < axisCount; ++i)
        AddAxis();
}

void PlotArea::SetIndependentRange(double minimum, double maximum)
{
    mIndependentMinimum = minimum;
    mIndependentMaximum = maximum;
}

void PlotArea::SetAxisRange(int axis, double minimum, double maximum)
{
    if (!HasAxis(axis))
        return;
    mAxes[axis].mMinimum = minimum;
    mAxes[axis].mMaximum = maximum;
}

void PlotArea::AddBundle(int axis, const DataBundle& bundle)
{
    if (HasAxis(axis))
        mAxes[axis].mBundles.append(bundle);
}

} // namespace VelmarinImportHelper
