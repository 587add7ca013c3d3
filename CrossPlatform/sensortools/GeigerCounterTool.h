#pragma once
#include "CrossPlatform/workbook/KeptSectionPageTool.h"

// The Geiger counter page tool. Shared by every page and owned by the page tool manager; the palette of the
// shown page adopts it. Its children "GMCounter" of the manager's section are kept until its panel exists.
// Main thread only.
class GeigerCounterTool : public KeptSectionPageTool
{
    Q_OBJECT

public:
    GeigerCounterTool();
    ~GeigerCounterTool() override;
};
