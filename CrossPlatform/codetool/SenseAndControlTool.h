#pragma once
#include "CrossPlatform/workbook/KeptSectionPageTool.h"
#include "framework/core/events/ZEvent.h"

// The code tool: the block program of the experiment, shared by every page and owned by the page tool
// manager. Until the block editor exists, the program's element "SenseAndControl" is kept as read.
// Main thread only.
class SenseAndControlTool : public KeptSectionPageTool
{
    Q_OBJECT

public:
    SenseAndControlTool();
    ~SenseAndControlTool() override;

    // The program empties.
    void ResetTool() override;
    // A new or opened experiment: the tool shows its program again.
    void RefreshTool();

    bool HasBlocks() const { return mHasBlocks; }

    // Raised with true when the program has no blocks any more.
    ZEvent<bool> BlocksChanged;

    // -- Until the block editor exists: the editor tells the tool whether its program has blocks. --
    void SetHasBlocks(bool hasBlocks);

signals:
    void signalEnableCodeExecutionChanged(bool enabled);

private:
    bool mHasBlocks = false;
};
