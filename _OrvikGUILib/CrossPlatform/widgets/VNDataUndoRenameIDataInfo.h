#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIDataInfo.h"

// A data set rename that renames a snapshot in every measurement that took part in it, since the
// copies share one id; any other data set is renamed alone.
class VNDataUndoRenameIDataInfo : public ZDataUndoRenameIDataInfo
{
public:
    VNDataUndoRenameIDataInfo(const QString& text, const QString& newName, ZData::IDataInfo* info);

    void undo() override;
    void redo() override;

private:
    void ApplyToAll(const QString& name);

    int mDataGroup = 0;
};
