/*
 * Walks the renderer inputs of the plot area and adds up one bin across those whose bundle is a
 * histogram.
 */
#include "CrossPlatform/graphtools/HistogramBinTotal.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"

#include <cmath>

double HistogramBinTotal(ZPlotArea* plotArea, int row)
{
    if (!plotArea)
        return 0;
    double total = 0;
    ZPlotArea::InputDefinitionLists lists;
    plotArea->CollectRendererInputs(lists, true);
    for (const auto& list : lists) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : list) {
            ZTwoDimensionDataRender* renderer = input.GetOwner();
            auto* series
                = renderer ? dynamic_cast<ZData::IDataBundleHistogram*>(renderer->GetBundle()) : nullptr;
            // Declared inside the loop so that a count from one series cannot carry over to the
            // next.
            ZDataValue x;
            ZDataValue count;
            // A series counts only if the call returns 0 and the count is set and finite. Counts
            // of 3, NaN and 5 give 8, where adding the NaN would turn the whole total into NaN.
            if (series && series->GetBinCountAtIndex(row, x, count) == 0 && count.IsSet()
                && std::isfinite(count.GetValue()))
                total += count.GetValue();
        }
    }
    return total;
}
