#pragma once
#include "CrossPlatform/workbook/KeptToolElements.h"
#include "CrossPlatform/workbook/WorkbookPageTool.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/xml/ISavable.h"

// The code tool: the block program of the experiment, shared by every page and owned by the page tool
// manager. Main thread only.
class SenseAndControlTool : public WorkbookPageTool, public ISavable
{
    Q_OBJECT

public:
    SenseAndControlTool();
    ~SenseAndControlTool() override;

    void ResetTool() override;
    // A new or opened experiment: the tool shows its program again.
    void RefreshTool();
    // The workspace closed.
    void DropWorkspaceTies();

    bool HasBlocks() const { return mHasBlocks; }

    // The child element "SenseAndControl" of the manager's section; a null element leaves an empty
    // program.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    // Raised with true when the program has no blocks any more.
    ZEvent<bool> BlocksChanged;

    // -- Until the block editor exists -----------------------------------------------------------------
    // The program's element is kept as read and written back unchanged; the editor tells the tool
    // whether its program has blocks.
    void SetHasBlocks(bool hasBlocks);
    // --------------------------------------------------------------------------------------------------

signals:
    void signalEnableCodeExecutionChanged(bool enabled);

private:
    bool mHasBlocks = false;
    KeptToolElements mProgram;
};
