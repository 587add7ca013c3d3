#pragma once
#include <QPointer>
#include <QUndoCommand>

class ZTextItemWidget;

// One undo step of a graphics text item's document on the application's undo stack. The document keeps
// the real history: the command asks it to undo or redo, tells the item (UndoRedoOccurred), and does
// nothing once the item is gone. It is pushed after the document has made the change, so its first redo
// does nothing. It never merges.
class ZUndoTextEditGraphicsItemCommand : public QUndoCommand
{
public:
    ZUndoTextEditGraphicsItemCommand(ZTextItemWidget* item, const QString& text);
    ~ZUndoTextEditGraphicsItemCommand() override;

    void undo() override;
    void redo() override;

private:
    bool mSkipFirstRedo = true;
    QPointer<ZTextItemWidget> mItem;
};
