/*
 * Writes a spectrum display as one content element, under which the plot areas save themselves in
 * the order they were added.
 */
#include "CrossPlatform/import/items/FFTItem.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>

namespace VelmarinImportHelper {

FFTItem::FFTItem()
    : WorkbookItem(QStringLiteral("VNSpectralAnalyzer"))
{
}

void FFTItem::SaveContent(QDomElement& item)
{
    QDomElement spectrum = item.ownerDocument().createElement(GetContentClassName());
    item.appendChild(spectrum);
    XmlWriteIntAttribute(spectrum, QStringLiteral("SpectralAnalyzerNormalization"), 0);
    // Taken by reference because a plot area's Save is not const and works on the stored area.
    for (FFTPlotArea& plotArea : mPlotAreas)
        plotArea.Save(spectrum);
}

} // namespace VelmarinImportHelper
