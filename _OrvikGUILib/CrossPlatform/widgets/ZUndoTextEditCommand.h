#pragma once
#include <QPointer>
#include <QUndoCommand>

class ZTextEdit;

// One undo step of a text editor's document on the application's undo stack. The document keeps the
// real history: the command only asks the editor to undo or redo, and does nothing once the editor is
// gone. It is pushed after the document has made the change, so its first redo does nothing.
class ZUndoTextEditCommand : public QUndoCommand
{
public:
    ZUndoTextEditCommand(ZTextEdit* editor, int id, const QString& text);
    ~ZUndoTextEditCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return mId; }

private:
    bool mSkipFirstRedo = true;
    int mId;
    QPointer<ZTextEdit> mEditor;
};
