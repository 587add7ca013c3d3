#pragma once
#include "CrossPlatform/import/items/HistogramPlotArea.h"
#include "CrossPlatform/import/items/WorkbookItem.h"

#include <QList>

namespace VelmarinImportHelper {

// An imported histogram with its plot areas in order. Main thread.
class HistogramItem : public WorkbookItem
{
public:
    HistogramItem();

    void AddPlotArea(const HistogramPlotArea& plotArea) { mPlotAreas.append(plotArea); }
    void SaveContent(QDomElement& item) override;

    QList<HistogramPlotArea> mPlotAreas;
};

} // namespace VelmarinImportHelper
