#pragma once
#include "CrossPlatform/properties/ZListType.h"

#include <QPair>
#include <QUuid>
#include <QVector>

#include <cstdint>

class VNPlotArea;

// What the graph's undo commands set on a pane's runs: the kind (a render property kind of the
// runs' basic properties: connecting lines, data points, line thickness) on every active run of the
// pane's first render set, each told of its change, then on the pane's adapter. Nothing for a null
// pane or another kind.
void ApplyFirstRenderSetSetting(VNPlotArea* plotArea, int32_t kind, int32_t value);

// The values of the kind before a change: each active run's by its identifier, and the adapter's.
struct FirstRenderSetValues
{
    QVector<QPair<QUuid, int32_t>> mRuns;
    bool mHasAdapter = false;
    bool mAdapterFlag = false;
    ZListType mAdapterThickness;
};
FirstRenderSetValues ReadFirstRenderSetSetting(VNPlotArea* plotArea, int32_t kind);
// Puts those values back; a run that has gone since is skipped.
void RestoreFirstRenderSetSetting(VNPlotArea* plotArea, int32_t kind, const FirstRenderSetValues& values);
