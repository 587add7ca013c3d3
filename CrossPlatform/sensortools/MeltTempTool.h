#pragma once
#include "CrossPlatform/workbook/KeptSectionPageTool.h"

// The melting-temperature apparatus page tool. Shared by every page and owned by the page tool manager; the
// palette of the shown page adopts it. Its children "MeltTemp" of the manager's section are kept until its
// panel exists. Main thread only.
class MeltTempTool : public KeptSectionPageTool
{
    Q_OBJECT

public:
    MeltTempTool();
    ~MeltTempTool() override;
};
