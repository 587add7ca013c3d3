#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameCommand.h"

namespace ZData {
class IDataMeasurement;
}

// Renames a measurement in one name kind: 1 short name, 2 long name, 3 symbol name (the naming
// conventions); any other kind changes nothing. The measurement may be null; it must live as long as
// the command is on the stack.
class ZDataUndoRenameIDataMeasurement : public ZDataUndoRenameCommand
{
public:
    ZDataUndoRenameIDataMeasurement(
        const QString& text, const QString& newName, ZData::IDataMeasurement* measurement, int nameKind);

    int GetNameKind() const { return mNameKind; }

    void undo() override;
    void redo() override;

private:
    void Apply(const QString& name);

    ZData::IDataMeasurement* mMeasurement; // not owned
    int mNameKind;
};
