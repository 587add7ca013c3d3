#pragma once
#include <cstdint>

class VNPlotArea;

// What the graph's undo commands set on a pane's runs: the kind (a render property kind of the
// runs' basic properties: connecting lines, data points, line thickness) on every active run of the
// pane's first render set, each told of its change. Nothing for a null pane or another kind.
void ApplyFirstRenderSetSetting(VNPlotArea* plotArea, int32_t kind, int32_t value);
