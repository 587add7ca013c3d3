#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameCommand.h"

namespace ZData {
class IDataInfo;
}

// Renames a data set or a trial. The information must live as long as the command is on the stack.
class ZDataUndoRenameIDataInfo : public ZDataUndoRenameCommand
{
public:
    ZDataUndoRenameIDataInfo(const QString& text, const QString& newName, ZData::IDataInfo* info);

    void undo() override;
    void redo() override;

protected:
    void Apply(const QString& name);

    ZData::IDataInfo* mInfo; // not owned
};
