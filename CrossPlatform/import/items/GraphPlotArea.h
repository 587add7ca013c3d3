#pragma once
#include "CrossPlatform/import/items/PlotArea.h"

namespace VelmarinImportHelper {

// A plot area of an imported line graph, with the tests by which the importer decides whether a new
// curve joins it. A curve qualifies for the tests when it has exactly two inputs, the independent
// measurement first; each test compares with the first curve of the axis. A value; main thread.
class GraphPlotArea : public PlotArea
{
public:
    explicit GraphPlotArea(int axisCount)
        : PlotArea(axisCount)
    {
    }

    bool SharesIndependentMeasurement(const DataBundle& bundle) const;
    bool SharesDependentMeasurement(int axis, const DataBundle& bundle) const;
    bool SharesDependentConversion(int axis, const DataBundle& bundle) const;

    // Appends the plot area's tree to the graph's own element; curves that get a renderer take
    // alignment and token mode 3.
    void Save(QDomElement& content);

private:
    // The first curve of the axis when both it and the bundle are pairs; null otherwise.
    const DataBundle* FirstPairOf(int axis, const DataBundle& bundle) const;
};

} // namespace VelmarinImportHelper
