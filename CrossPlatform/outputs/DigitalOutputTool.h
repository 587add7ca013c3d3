#pragma once
#include "CrossPlatform/workbook/KeptSectionPageTool.h"

// The digital output page tool: one configured instance per digital output. Shared by every page and owned by
// the page tool manager; the palette of the shown page adopts it. Its children "DigitalOutputInstance" of the
// manager's section are kept until its panel exists. Main thread only.
class DigitalOutputTool : public KeptSectionPageTool
{
    Q_OBJECT

public:
    DigitalOutputTool();
    ~DigitalOutputTool() override;
};
