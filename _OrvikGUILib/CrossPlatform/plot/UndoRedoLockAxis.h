#pragma once
#include <QPointer>
#include <QUndoCommand>

class ZLinearAxis;
class ZPlotArea;

// Switches one of an axis's locks; undo also puts back the plot area's origin and scales locks as they
// were. The two lock commands differ only in the lock they switch. Once the axis (the plot area) is
// gone the command leaves it alone.
class UndoRedoLockAxis : public QUndoCommand
{
public:
    using LockSetter = void (ZLinearAxis::*)(bool);

    void redo() override;
    void undo() override;

protected:
    UndoRedoLockAxis(LockSetter setter, ZPlotArea* plotArea, ZLinearAxis* axis, bool newLock,
        bool plotAreaOriginLocked, bool plotAreaScalesLocked);

private:
    LockSetter mSetter;
    QPointer<ZPlotArea> mPlotArea;
    QPointer<ZLinearAxis> mAxis;
    bool mPlotAreaOriginLocked;
    bool mPlotAreaScalesLocked;
    bool mNewLock;
};
