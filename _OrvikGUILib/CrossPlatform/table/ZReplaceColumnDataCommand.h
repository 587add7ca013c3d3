#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"

// Binds a column's bundle input to another data token; redo and undo both swap the input's token with
// the one the command holds. GUI thread.
class ZReplaceColumnDataCommand : public ZTableSelectionCommand
{
public:
    ZReplaceColumnDataCommand(
        ZTableSection* section, int column, const ZDataToken& token, const QString& text);

    void redo() override;
    void undo() override;

private:
    void Swap();

    int mColumn;
    ZDataToken mToken;
};
