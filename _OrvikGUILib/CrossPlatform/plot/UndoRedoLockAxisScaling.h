#pragma once
#include <QPointer>
#include <QUndoCommand>

class ZLinearAxis;
class ZPlotArea;

// Switches an axis's scaling lock; undo also puts back the plot area's origin and scales locks as
// they were. The creator sets the text. Once the axis is gone the command does nothing.
class UndoRedoLockAxisScaling : public QUndoCommand
{
public:
    UndoRedoLockAxisScaling(ZPlotArea* plotArea, ZLinearAxis* axis, bool newLock, bool plotAreaOriginLocked,
        bool plotAreaScalesLocked);

    void redo() override;
    void undo() override;

private:
    ZPlotArea* mPlotArea;
    QPointer<ZLinearAxis> mAxis;
    bool mPlotAreaOriginLocked;
    bool mPlotAreaScalesLocked;
    bool mNewLock;
};
