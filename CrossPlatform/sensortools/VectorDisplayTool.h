#pragma once
#include "CrossPlatform/workbook/PaletteHeldTool.h"

// The vector display page tool, held by each page's tool palette. Least form: its panel comes with its own
// subsystem; until then it keeps its saved "VectorDisplay" children. Main thread only.
class VectorDisplayTool : public PaletteHeldTool
{
    Q_OBJECT

public:
    VectorDisplayTool();
    ~VectorDisplayTool() override;
};
