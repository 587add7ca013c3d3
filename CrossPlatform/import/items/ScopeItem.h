#pragma once
#include "CrossPlatform/import/items/ScopePlotArea.h"
#include "CrossPlatform/import/items/WorkbookItem.h"

#include <QList>

namespace VelmarinImportHelper {

// An imported oscilloscope with its plot areas in order. Main thread.
class ScopeItem : public WorkbookItem
{
public:
    ScopeItem();

    void AddPlotArea(const ScopePlotArea& plotArea) { mPlotAreas.append(plotArea); }
    void SaveContent(QDomElement& item) override;

    QList<ScopePlotArea> mPlotAreas;
    double mTriggerLevel = 0.0;
    bool mTriggerEnabled = false;
    bool mOneShotEnabled = false;
};

} // namespace VelmarinImportHelper
