#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"

// Sets one cell's text, selecting the cell first; undo puts the text before back the same way.
// GUI thread.
class ZEditCellTextCommand : public ZTableSelectionCommand
{
public:
    ZEditCellTextCommand(ZTableSection* section, int row, int column, const QString& before,
        const QString& after, const QString& text);

    void redo() override;
    void undo() override;

private:
    void Apply(const QString& cellText);

    int mRow;
    int mColumn;
    QString mBefore;
    QString mAfter;
};
