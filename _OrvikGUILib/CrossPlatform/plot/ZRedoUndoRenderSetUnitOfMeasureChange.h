#pragma once

#include "_OrvikGUILib/CrossPlatform/plot/ZScaleSnapshot.h"

#include <QString>
#include <QUndoCommand>

#include <memory>

class ZRenderSet;

// The unit of a render set's dependent measurement: redo gives the axis and the renderers the new
// unit (the axis converting its range), undo the old one and both axes the scales from before.
// Once the render set is gone it does nothing. Main thread only.
class ZRedoUndoRenderSetUnitOfMeasureChange : public QUndoCommand
{
public:
    ZRedoUndoRenderSetUnitOfMeasureChange(ZRenderSet* renderSet, int unitType, const QString& newUnitName);

    void redo() override;
    void undo() override;

    int GetNewUnit() const { return mNewUnit; }
    int GetOldDependentUnit() const { return mOldDependentUnit; }
    int GetOldIndependentUnit() const { return mOldIndependentUnit; }

private:
    ZRenderSet* GetRenderSet() const;

    ZRenderSet* mRenderSet = nullptr;
    std::weak_ptr<void> mRenderSetLifetime;
    int mNewUnit = 0;
    int mOldDependentUnit = 0;
    int mOldIndependentUnit = 0;
    QString mNewUnitName;
    QString mOldUnitName;
    ZScaleSnapshot mDependentBefore;
    ZScaleSnapshot mIndependentBefore;
};
