#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/IViewUndoStep.h"

#include <QPointer>
#include <QUndoCommand>

class QAbstractButton;

// A tool button of the page tool palette clicked while several tools may be open: the click toggled
// it already, so the first redo does nothing; later redos and every undo toggle it again, and the
// button's toggled signal opens or closes the tool. A button that has gone is left alone. A tool
// opened or closed changes nothing the experiment saves.
class ToggleMultiToolStateCommand : public QUndoCommand, public IViewUndoStep
{
public:
    explicit ToggleMultiToolStateCommand(QAbstractButton* button);

    void redo() override;
    void undo() override;

private:
    QPointer<QAbstractButton> mButton;
    bool mFirstExecution = true;
};
