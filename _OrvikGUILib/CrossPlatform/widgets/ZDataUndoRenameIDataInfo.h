#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameCommand.h"

namespace ZData {
class IDataInfo;
}

// Renames a data set or a trial. It keeps the token of the data set and finds it again through its
// measurement on each step; a data set that has gone is left alone.
class ZDataUndoRenameIDataInfo : public ZDataUndoRenameCommand
{
public:
    ZDataUndoRenameIDataInfo(const QString& text, const QString& newName, ZData::IDataInfo* info);

    const ZDataToken& GetDataToken() const { return mToken; }

    void undo() override;
    void redo() override;

protected:
    void Apply(const QString& name);

    ZDataToken mToken;
};
