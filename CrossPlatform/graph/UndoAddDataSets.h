#pragma once
#include "CrossPlatform/graph/MultiRunDisplayCommand.h"

// Switches the display's adding of data sets recorded later; undo puts back the switch it had when
// the command was made. Either way the property panel reads the list again. Main thread only.
class UndoAddDataSets : public MultiRunDisplayCommand
{
public:
    UndoAddDataSets(VNMultiRunDisplay* display, bool adds);

    void undo() override;
    void redo() override;

private:
    bool mOldValue;
    bool mNewValue;
};
