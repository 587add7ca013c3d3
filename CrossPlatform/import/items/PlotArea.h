#pragma once
#include "CrossPlatform/import/items/DataBundle.h"

#include <QList>

namespace VelmarinImportHelper {

// One dependent axis of an imported plot area: the curves drawn against it and its range.
struct PlotAreaAxis
{
    QList<DataBundle> mBundles;
    double mMinimum = 0.0;
    double mMaximum = 0.0;
};

// What the plot areas of the four imported graph kinds hold: the dependent axes in axis order and the
// independent range. Indexes that name no axis change nothing. A value; main thread.
class PlotArea
{
public:
    // That many dependent axes, each without curves and with the range (0, 0); none for 0 or less.
    explicit PlotArea(int axisCount);
    virtual ~PlotArea() = default;

    void SetIndependentRange(double minimum, double maximum);
    void SetAxisRange(int axis, double minimum, double maximum);
    void AddBundle(int axis, const DataBundle& bundle);
    void AddAxis() { mAxes.append(PlotAreaAxis()); }
    int GetAxisCount() const { return mAxes.size(); }
    bool HasAxis(int axis) const { return axis >= 0 && axis < mAxes.size(); }

    QList<PlotAreaAxis> mAxes;
    double mIndependentMinimum = 0.0;
    double mIndependentMaximum = 0.0;
};

} // namespace VelmarinImportHelper
