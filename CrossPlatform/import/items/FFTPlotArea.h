#pragma once
#include "CrossPlatform/import/items/PlotArea.h"

namespace VelmarinImportHelper {

// A plot area of an imported spectrum display. A value; main thread.
class FFTPlotArea : public PlotArea
{
public:
    explicit FFTPlotArea(int axisCount)
        : PlotArea(axisCount)
    {
    }

    // Appends the plot area's tree to the display's own element.
    void Save(QDomElement& content);
};

} // namespace VelmarinImportHelper
