#pragma once
#include "CrossPlatform/workbook/KeptToolElements.h"
#include "CrossPlatform/workbook/WorkbookPageTool.h"
#include "framework/core/xml/ISavable.h"

// The Geiger counter page tool. Shared by every page and owned by the page tool manager, which makes it
// parentless on first use; the palette of the shown page adopts it. Main thread only.
class GeigerCounterTool : public WorkbookPageTool, public ISavable
{
    Q_OBJECT

public:
    GeigerCounterTool();
    ~GeigerCounterTool() override;

    void ResetTool() override;
    // The workspace closed: the tool lets go of what it knew of it.
    void DropWorkspaceTies();

    // Its "GMCounter" children of the manager's section.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

private:
    // -- Until the tool's panel exists ------------------------------------------------------------------
    // What the section held for the tool goes back unchanged; a reset forgets it.
    KeptToolElements mKept;
    // --------------------------------------------------------------------------------------------------
};
