#pragma once
#include <QFont>
#include <QPointer>
#include <QUndoCommand>

class VNTextEdit;

// A switch of a text box's fit-to-box mode. Its first redo does nothing: the switch is made already.
// Undo gives the box back its font from before the switch. A text box that is gone is left alone.
class UndoScaleToFit : public QUndoCommand
{
public:
    UndoScaleToFit(VNTextEdit* textBox, const QFont& fontBefore);

    void redo() override;
    void undo() override;

private:
    void Toggle();

    bool mSkipNextRedo = true;
    QPointer<VNTextEdit> mTextBox;
    QFont mFontBefore;
};
