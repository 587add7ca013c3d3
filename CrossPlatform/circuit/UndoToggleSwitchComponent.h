#pragma once
#include <QPointer>
#include <QUndoCommand>

class ICircuitDiagram;
class SwitchSPSTGraphicsItem;

// Closes or opens an on-off switch; as its own inverse, undo toggles again. Does nothing once the
// switch or the diagram is gone.
class UndoToggleSwitchComponent : public QUndoCommand
{
public:
    UndoToggleSwitchComponent(SwitchSPSTGraphicsItem* item, ICircuitDiagram* diagram);

    void redo() override;
    void undo() override;

private:
    void Toggle();

    QPointer<SwitchSPSTGraphicsItem> mItem;
    QPointer<ICircuitDiagram> mDiagram;
};
