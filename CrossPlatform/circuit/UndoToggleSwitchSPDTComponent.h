#pragma once
#include <QPointer>
#include <QUndoCommand>

class ICircuitDiagram;
class SwitchSPDTGraphicsItem;

// Throws a changeover switch to a state, or toggles it; undo puts back the state it had at the first
// redo. Does nothing once the switch or the diagram is gone.
class UndoToggleSwitchSPDTComponent : public QUndoCommand
{
public:
    UndoToggleSwitchSPDTComponent(
        SwitchSPDTGraphicsItem* item, bool toggle, int state, ICircuitDiagram* diagram);

    void redo() override;
    void undo() override;

private:
    QPointer<SwitchSPDTGraphicsItem> mItem;
    QPointer<ICircuitDiagram> mDiagram;
    bool mToggle;
    int mNewState;
    int mOldState = 0;
    bool mFirstRedo = true;
};
