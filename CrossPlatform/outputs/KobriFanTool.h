#pragma once
#include "CrossPlatform/workbook/PaletteHeldTool.h"

// The cart fan page tool, held by each page's tool palette. Least form: its panel comes with its own
// subsystem; until then it keeps its saved "KobriFan" children. Main thread only.
class KobriFanTool : public PaletteHeldTool
{
    Q_OBJECT

public:
    KobriFanTool();
    ~KobriFanTool() override;
};
