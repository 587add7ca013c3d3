/*
 * Supplies the fallbacks for colour and bin width and hands saving to PlotAreaXml, passing the
 * object twice: once as the shared base and once for its histogram settings.
 */
#include "CrossPlatform/import/items/HistogramPlotArea.h"

#include "CrossPlatform/import/items/PlotAreaXml.h"

#include <cmath>

namespace VelmarinImportHelper {

QColor HistogramPlotArea::GetAxisColour(int axis) const
{
    return axis >= 0 && axis < mColours.size() ? mColours.at(axis) : QColor(0, 0, 0, 255);
}

double HistogramPlotArea::GetWrittenBinWidth() const
{
    return std::isfinite(mBinWidth) ? mBinWidth : 1.0;
}

void HistogramPlotArea::Save(QDomElement& content)
{
    PlotAreaXml::Save(content, PlotAreaXml::Histogram, *this, this);
}

} // namespace VelmarinImportHelper
