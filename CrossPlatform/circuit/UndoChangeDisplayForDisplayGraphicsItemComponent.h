#pragma once
#include <QPointer>
#include <QUndoCommand>

class DisplayGraphicsItem;

// Switches a meter between symbol, graph and digits; pushed inside a macro that carries the text.
class UndoChangeDisplayForDisplayGraphicsItemComponent : public QUndoCommand
{
public:
    UndoChangeDisplayForDisplayGraphicsItemComponent(DisplayGraphicsItem* item, int oldType, int newType);

    void redo() override;
    void undo() override;

private:
    QPointer<DisplayGraphicsItem> mItem;
    int mOldType;
    int mNewType;
};
