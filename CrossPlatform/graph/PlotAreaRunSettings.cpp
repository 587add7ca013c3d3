#include "CrossPlatform/graph/PlotAreaRunSettings.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

namespace {

bool IsRunSettingKind(int32_t kind)
{
    return kind == ZDataRenderBasicProperties::KindShowConnectingLines
        || kind == ZDataRenderBasicProperties::KindShowDataPoints
        || kind == ZDataRenderBasicProperties::KindLineThicknessSetting;
}

int32_t ReadRunSetting(const ZDataRenderBasicProperties& properties, int32_t kind)
{
    switch (kind) {
    case ZDataRenderBasicProperties::KindShowConnectingLines:
        return properties.mShowConnectingLines ? 1 : 0;
    case ZDataRenderBasicProperties::KindShowDataPoints:
        return properties.mShowDataPoints ? 1 : 0;
    default:
        return properties.mLineThicknessSetting;
    }
}

void WriteRunSetting(ZDataRenderBasicProperties& properties, int32_t kind, int32_t value)
{
    switch (kind) {
    case ZDataRenderBasicProperties::KindShowConnectingLines:
        properties.mShowConnectingLines = value != 0;
        properties.ShowConnectingLinesChanged();
        break;
    case ZDataRenderBasicProperties::KindShowDataPoints:
        properties.mShowDataPoints = value != 0;
        properties.ShowDataPointsChanged();
        break;
    default:
        properties.mLineThicknessSetting = value;
        properties.LineThicknessSettingChanged();
        break;
    }
}

// Each active run of the pane's first render set.
template <typename Visit> void ForEachActiveRun(VNPlotArea* plotArea, Visit visit)
{
    if (plotArea->GetRenderSets().isEmpty())
        return;
    for (ZTwoDimensionDataRender* renderer : plotArea->GetRenderSets().first()->GetRenderers()) {
        if (renderer->GetBasicProperties().mActive)
            visit(*renderer);
    }
}

} // namespace

void ApplyFirstRenderSetSetting(VNPlotArea* plotArea, int32_t kind, int32_t value)
{
    if (!plotArea || !IsRunSettingKind(kind))
        return;
    ForEachActiveRun(plotArea,
        [&](ZTwoDimensionDataRender& run) { WriteRunSetting(run.GetBasicProperties(), kind, value); });
    PropertyDataRendererAdapter* adapter = plotArea->GetPaneAdapter();
    if (!adapter)
        return;
    if (kind == ZDataRenderBasicProperties::KindLineThicknessSetting) {
        ZListType thickness = adapter->GetLineThickness();
        thickness.SetIndex(value <= 0 ? 0 : value - 1);
        adapter->SetLineThickness(thickness);
    } else if (kind == ZDataRenderBasicProperties::KindShowConnectingLines) {
        adapter->SetShowConnectingLines(value != 0);
    } else {
        adapter->SetShowDataPoints(value != 0);
    }
}

FirstRenderSetValues ReadFirstRenderSetSetting(VNPlotArea* plotArea, int32_t kind)
{
    FirstRenderSetValues values;
    if (!plotArea || !IsRunSettingKind(kind))
        return values;
    ForEachActiveRun(plotArea, [&](ZTwoDimensionDataRender& run) {
        values.mRuns.append(qMakePair(run.GetUniqueId(), ReadRunSetting(run.GetBasicProperties(), kind)));
    });
    if (PropertyDataRendererAdapter* adapter = plotArea->GetPaneAdapter()) {
        values.mHasAdapter = true;
        if (kind == ZDataRenderBasicProperties::KindLineThicknessSetting)
            values.mAdapterThickness = adapter->GetLineThickness();
        else if (kind == ZDataRenderBasicProperties::KindShowConnectingLines)
            values.mAdapterFlag = adapter->GetShowConnectingLines();
        else
            values.mAdapterFlag = adapter->GetShowDataPoints();
    }
    return values;
}

void RestoreFirstRenderSetSetting(VNPlotArea* plotArea, int32_t kind, const FirstRenderSetValues& values)
{
    if (!plotArea || !IsRunSettingKind(kind))
        return;
    const QList<ZTwoDimensionDataRender*> runs = plotArea->GetRenderSets().isEmpty()
        ? QList<ZTwoDimensionDataRender*>()
        : plotArea->GetRenderSets().first()->GetRenderers();
    for (ZTwoDimensionDataRender* renderer : runs) {
        for (const auto& run : values.mRuns) {
            if (run.first == renderer->GetUniqueId())
                WriteRunSetting(renderer->GetBasicProperties(), kind, run.second);
        }
    }
    PropertyDataRendererAdapter* adapter = plotArea->GetPaneAdapter();
    if (!adapter || !values.mHasAdapter)
        return;
    if (kind == ZDataRenderBasicProperties::KindLineThicknessSetting)
        adapter->SetLineThickness(values.mAdapterThickness);
    else if (kind == ZDataRenderBasicProperties::KindShowConnectingLines)
        adapter->SetShowConnectingLines(values.mAdapterFlag);
    else
        adapter->SetShowDataPoints(values.mAdapterFlag);
}
