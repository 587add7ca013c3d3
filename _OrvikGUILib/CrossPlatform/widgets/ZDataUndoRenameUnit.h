#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameCommand.h"

namespace ZData {
class IDataSource;
}

// Changes a data source's custom unit text. The source may be null; it must live as long as the
// command is on the stack.
class ZDataUndoRenameUnit : public ZDataUndoRenameCommand
{
public:
    ZDataUndoRenameUnit(const QString& text, const QString& newName, ZData::IDataSource* source);

    void undo() override;
    void redo() override;

private:
    ZData::IDataSource* mSource; // not owned
};
