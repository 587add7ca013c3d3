#pragma once
#include "CrossPlatform/workbook/PaletteHeldTool.h"

// The ballistic launcher page tool, held by each page's tool palette. Least form: its panel comes with its
// own subsystem; until then it keeps its saved "BallisticLauncher" children. Main thread only.
class BallisticLauncherTool : public PaletteHeldTool
{
    Q_OBJECT

public:
    BallisticLauncherTool();
    ~BallisticLauncherTool() override;
};
