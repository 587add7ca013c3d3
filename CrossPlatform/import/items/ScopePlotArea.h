#pragma once
#include "CrossPlatform/import/items/PlotArea.h"

namespace VelmarinImportHelper {

// A plot area of an imported oscilloscope. A value; main thread.
class ScopePlotArea : public PlotArea
{
public:
    explicit ScopePlotArea(int axisCount)
        : PlotArea(axisCount)
    {
    }

    // Appends the plot area's tree to the display's own element.
    void Save(QDomElement& content);
};

} // namespace VelmarinImportHelper
