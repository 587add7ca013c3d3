#pragma once
#include "CrossPlatform/workbook/PaletteHeldTool.h"

// The trigger dropper page tool, held by each page's tool palette. Least form: its panel comes with its own
// subsystem; until then it keeps its saved "TriggerDropper" children. Main thread only.
class TriggerDropperTool : public PaletteHeldTool
{
    Q_OBJECT

public:
    TriggerDropperTool();
    ~TriggerDropperTool() override;
};
