#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNPlotArea;

// Goes with a drag of a pane's data area: a drag moves the axes apart, so it releases the pane's axis
// locks when an axis is locked for translation, and undo gives back the locks that were set. Does nothing
// once the pane is gone.
class ZRedoUndoDataAreaTranslate : public QUndoCommand
{
public:
    explicit ZRedoUndoDataAreaTranslate(VNPlotArea* plotArea);

    void redo() override;
    void undo() override;

private:
    QPointer<VNPlotArea> mPlotArea;
    bool mLockOriginBefore = false;
    bool mLockScalesBefore = false;
};
