#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorUndoCommand.h"

// What a display pushes when the user chooses another run in a selector; its text tells an ordinary
// run from another kind of data set, and a table's choice from a display's.
class DataSetSelectorUndoCommand : public DataSelectorUndoCommand
{
public:
    DataSetSelectorUndoCommand(QUndoCommand* stateCommand, ZData::IDataBundle* bundle, int inputIndex,
        const ZDataToken& newToken, bool fromTable);
};
