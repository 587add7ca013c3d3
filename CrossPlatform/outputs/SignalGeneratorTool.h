#pragma once
#include "CrossPlatform/workbook/PaletteHeldTool.h"

// The signal generator page tool, held by each page's tool palette. Least form: its panel comes with its own
// subsystem; until then it keeps its saved "SignalGenerator" children. Main thread only.
class SignalGeneratorTool : public PaletteHeldTool
{
    Q_OBJECT

public:
    SignalGeneratorTool();
    ~SignalGeneratorTool() override;
};
