/*
 * Steps the text item's document back or forward, then emits the item's signal, so that listeners
 * find the text already changed.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoTextEditGraphicsItemCommand.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"

#include <QTextDocument>

ZUndoTextEditGraphicsItemCommand::ZUndoTextEditGraphicsItemCommand(ZTextItemWidget* item, const QString& text)
    : QUndoCommand(text)
    , mItem(item)
{
}

ZUndoTextEditGraphicsItemCommand::~ZUndoTextEditGraphicsItemCommand() = default;

void ZUndoTextEditGraphicsItemCommand::undo()
{
    if (!mItem || !mItem->GetDocument())
        return;
    mItem->GetDocument()->undo();
    emit mItem->UndoRedoOccurred();
}

void ZUndoTextEditGraphicsItemCommand::redo()
{
    // The flag is used up before the item is looked at, so only the push itself is skipped.
    if (mSkipFirstRedo) {
        mSkipFirstRedo = false;
        return;
    }
    if (!mItem || !mItem->GetDocument())
        return;
    mItem->GetDocument()->redo();
    emit mItem->UndoRedoOccurred();
}
