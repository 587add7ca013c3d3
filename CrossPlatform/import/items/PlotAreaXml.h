#pragma once
#include <QDomElement>

namespace VelmarinImportHelper {

class BundleInput;
class DataBundle;
class HistogramPlotArea;
class PlotArea;

// Writes the element tree of one imported plot area in the plot framework's vocabulary: the plot area,
// its data area, the independent axis, the render sets with their dependent axes and a renderer for
// every curve whose two inputs both name a run. The four kinds share the tree and differ in the values
// and parts their displays read. No state; main thread.
class PlotAreaXml
{
public:
    enum Kind { Graph, FFT, Histogram, Scope };

    // Appends the tree to the display's own element. Curves that get a renderer take alignment and
    // token mode 3 in the record; the histogram's settings come from histogram.
    static void Save(QDomElement& content, Kind kind, PlotArea& area, HistogramPlotArea* histogram = nullptr);

    // The render properties onto the element; the base colour (black) unless withoutBaseColour.
    static void WriteRenderProperties(QDomElement& element, bool active, bool withoutBaseColour);
    static void WriteLinearAxisProperties(QDomElement& axis);
    // The scale fitted to about ten divisions; a range of equal ends or no numbers keeps the default
    // scale from 0 to 1.
    static void WriteAxisScale(QDomElement& axis, double minimum, double maximum);

private:
    static void WriteDataArea(QDomElement& plot, Kind kind);
    static void WriteIndependentAxis(QDomElement& plot, Kind kind, PlotArea& area);
    static void WriteRenderSet(
        QDomElement& plot, Kind kind, PlotArea& area, int axis, HistogramPlotArea* histogram);
    static void WriteRenderer(
        QDomElement& renderSet, Kind kind, DataBundle& bundle, int axis, HistogramPlotArea* histogram);
    // The bundle an axis element carries: two inputs, each either taken from a curve or the default.
    static void WriteAxisBundle(QDomElement& axis, int alignmentMode, const BundleInput& first,
        const BundleInput& second, Kind kind, bool withSpectrum);
    static bool Qualifies(const DataBundle& bundle);
};

} // namespace VelmarinImportHelper
