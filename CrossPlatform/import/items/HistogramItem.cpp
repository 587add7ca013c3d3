/*
 * Builds the histogram display's element and lets each plot area append its own tree below it.
 */
#include "CrossPlatform/import/items/HistogramItem.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>

namespace VelmarinImportHelper {

HistogramItem::HistogramItem()
    : WorkbookItem(QStringLiteral("VNHistogramDisplay"))
{
}

void HistogramItem::SaveContent(QDomElement& item)
{
    QDomElement histogram = item.ownerDocument().createElement(GetContentClassName());
    item.appendChild(histogram);
    // The display has one bin setting: the last plot area's stays.
    for (HistogramPlotArea& plotArea : mPlotAreas) {
        // Each pass writes the same two attributes again, so with widths 0.5 and then 2 the
        // element ends up with 2.
        XmlWriteDoubleAttribute(
            histogram, QStringLiteral("HistogramDisplayBinWidth"), plotArea.GetWrittenBinWidth());
        XmlWriteIntAttribute(histogram, QStringLiteral("HistogramDisplayBinMode"), plotArea.GetBinMode());
        plotArea.Save(histogram);
    }
}

} // namespace VelmarinImportHelper
