#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameCommand.h"

#include <QUuid>

namespace ZData {
class IDataMeasurement;
}

// Renames a measurement in one name kind: 1 short name, 2 long name, 3 symbol name (the naming
// conventions); any other kind changes nothing. It finds the measurement again by its EUID on each step;
// without one (null, or gone) it does nothing.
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

    QUuid mMeasurementEUID;
    int mNameKind;
};
