/*
 * Saves a spectrum's plot area through the shared plot area writer, in its FFT form.
 */
#include "CrossPlatform/import/items/FFTPlotArea.h"

#include "CrossPlatform/import/items/PlotAreaXml.h"

namespace VelmarinImportHelper {

void FFTPlotArea::Save(QDomElement& content)
{
    PlotAreaXml::Save(content, PlotAreaXml::FFT, *this);
}

} // namespace VelmarinImportHelper
