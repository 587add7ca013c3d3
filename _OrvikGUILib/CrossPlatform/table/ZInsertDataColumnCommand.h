#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"

// Inserts a column at a position and binds the new column's bundle input to a data token (a token
// dropped on the header); undo removes the column again. GUI thread.
class ZInsertDataColumnCommand : public ZTableSelectionCommand
{
public:
    ZInsertDataColumnCommand(
        ZTableSection* section, int column, const ZDataToken& token, const QString& text);

    void redo() override;
    void undo() override;

private:
    int mColumn;
    ZDataToken mToken;
};
