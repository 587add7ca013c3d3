#pragma once
#include "CrossPlatform/workbook/PaletteHeldTool.h"

// The cart motor page tool, held by each page's tool palette. Least form: its panel comes with its own
// subsystem; until then it keeps its saved "KobriMotor" children. Main thread only.
class KobriMotorTool : public PaletteHeldTool
{
    Q_OBJECT

public:
    KobriMotorTool();
    ~KobriMotorTool() override;
};
