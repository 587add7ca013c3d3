#pragma once
#include "CrossPlatform/workbook/KeptSectionPageTool.h"

// The calculator page tool: the calculator window with its button and display switches. Shared by every page
// and owned by the page tool manager; the palette of the shown page adopts it. Its children "Calculator" of
// the manager's section are kept until its panel exists. Main thread only.
class CalculatorTool : public KeptSectionPageTool
{
    Q_OBJECT

public:
    CalculatorTool();
    ~CalculatorTool() override;
};
