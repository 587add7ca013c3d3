#pragma once
#include <QPointer>
#include <QUndoCommand>

#include <cstdint>

class VNPlotArea;

// Sets the line thickness of the pane's first render set; undo always goes back to 2, the graph's default.
// Once the pane is gone, undo and redo do nothing. Main thread only.
class VNUndoRedoSetLineThickness : public QUndoCommand
{
public:
    VNUndoRedoSetLineThickness(VNPlotArea* plotArea, int32_t thickness);

    void undo() override;
    void redo() override;

private:
    QPointer<VNPlotArea> mPlotArea;
    int32_t mThickness;
};
