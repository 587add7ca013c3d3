#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/IViewUndoStep.h"

#include <QPointer>
#include <QUndoCommand>

class QAbstractButton;

// A tool button of the page tool palette clicked while one tool at a time may be open, with the button
// of the tool the click closed (may be null). The click did the change, so the first redo does nothing.
// Undo toggles the button quietly and then the previous button with its signals, so that the palette
// switches back to the previous tool; redo does the reverse. Buttons that have gone are left alone.
// A tool opened or closed changes nothing the experiment saves.
class ToggleSingleToolStateCommand : public QUndoCommand, public IViewUndoStep
{
public:
    ToggleSingleToolStateCommand(QAbstractButton* button, QAbstractButton* previousButton);

    void redo() override;
    void undo() override;

private:
    QPointer<QAbstractButton> mButton;
    QPointer<QAbstractButton> mPreviousButton;
    bool mFirstExecution = true;
};
