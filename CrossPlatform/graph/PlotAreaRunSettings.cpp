#include "CrossPlatform/graph/PlotAreaRunSettings.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

void ApplyFirstRenderSetSetting(VNPlotArea* plotArea, int32_t kind, int32_t value)
{
    if (!plotArea || plotArea->GetRenderSets().isEmpty())
        return;
    for (ZTwoDimensionDataRender* renderer : plotArea->GetRenderSets().first()->GetRenderers()) {
        ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        if (!properties.mActive)
            continue;
        switch (kind) {
        case ZDataRenderBasicProperties::KindShowConnectingLines:
            properties.mShowConnectingLines = value != 0;
            properties.ShowConnectingLinesChanged();
            break;
        case ZDataRenderBasicProperties::KindShowDataPoints:
            properties.mShowDataPoints = value != 0;
            properties.ShowDataPointsChanged();
            break;
        case ZDataRenderBasicProperties::KindLineThicknessSetting:
            properties.mLineThicknessSetting = value;
            properties.LineThicknessSettingChanged();
            break;
        default:
            return;
        }
    }
}
