#pragma once
#include "CrossPlatform/import/items/PlotArea.h"

#include <QColor>
#include <QList>

namespace VelmarinImportHelper {

// A plot area of an imported histogram: all curves share one render set, each drawn in the colour of
// its axis. A value; main thread.
class HistogramPlotArea : public PlotArea
{
public:
    explicit HistogramPlotArea(int axisCount)
        : PlotArea(axisCount)
    {
    }

    // 2 when the first flag is set, else 1 when the second is, else 0.
    int GetBinMode() const { return mFirstBinModeFlag ? 2 : (mSecondBinModeFlag ? 1 : 0); }
    // The colour stored for the axis; black where the older display stored none.
    QColor GetAxisColour(int axis) const;
    // The bin width as written: 1 where it is no number.
    double GetWrittenBinWidth() const;

    // Appends the plot area's tree to the histogram's own element.
    void Save(QDomElement& content);

    QList<QColor> mColours;
    bool mFirstBinModeFlag = false;
    bool mSecondBinModeFlag = false;
    double mBinWidth = 1.0;
};

} // namespace VelmarinImportHelper
