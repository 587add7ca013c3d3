#pragma once
#include <QPointer>
#include <QRectF>
#include <QUndoCommand>

class QGraphicsWidget;

// A box resized by its handles: undo gives the widget its old geometry, redo the new one, each
// showing a hidden widget. The widget is guarded: once it is gone both do nothing. The first redo
// finds the box resized already.
class ResizeUndoCommand : public QUndoCommand
{
public:
    ResizeUndoCommand(QGraphicsWidget* target, const QRectF& oldGeometry, const QRectF& newGeometry);

    void undo() override;
    void redo() override;

private:
    void Apply(const QRectF& geometry);

    bool mFirstExecution = true;
    QRectF mOldGeometry;
    QRectF mNewGeometry;
    QPointer<QGraphicsWidget> mTarget;
};
