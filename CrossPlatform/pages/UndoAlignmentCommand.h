#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNTextEdit;

// The shown alignment of a text box in the macro of an alignment change; the text's own alignment is
// the document's step beside it. Its first redo does nothing: the change is made already. A text box
// that is gone by then is left alone.
class UndoAlignmentCommand : public QUndoCommand
{
public:
    UndoAlignmentCommand(VNTextEdit* textBox, int newAlignment, int oldAlignment);

    void redo() override;
    void undo() override;

private:
    QPointer<VNTextEdit> mTextBox;
    bool mSkipNextRedo = true;
    int mNewAlignment;
    int mOldAlignment;
};
