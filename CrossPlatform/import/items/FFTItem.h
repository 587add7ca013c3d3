#pragma once
#include "CrossPlatform/import/items/FFTPlotArea.h"
#include "CrossPlatform/import/items/WorkbookItem.h"

#include <QList>

namespace VelmarinImportHelper {

// An imported spectrum display with its plot areas in order. Main thread.
class FFTItem : public WorkbookItem
{
public:
    FFTItem();

    void AddPlotArea(const FFTPlotArea& plotArea) { mPlotAreas.append(plotArea); }
    void SaveContent(QDomElement& item) override;

    QList<FFTPlotArea> mPlotAreas;
};

} // namespace VelmarinImportHelper
