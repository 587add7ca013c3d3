#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameCommand.h"

#include <QUuid>

namespace ZData {
class IDataSource;
}

// Changes a data source's custom unit text. It finds the source again by its EUID on each step;
// without one it does nothing.
class ZDataUndoRenameUnit : public ZDataUndoRenameCommand
{
public:
    ZDataUndoRenameUnit(const QString& text, const QString& newName, ZData::IDataSource* source);

    void undo() override;
    void redo() override;

private:
    QUuid mSourceEUID;
};
