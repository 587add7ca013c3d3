#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNPlotArea;

// Turns the pane's legend over: redo shows it when it was hidden and hides it when it was shown, undo
// puts back how it was. The creator sets the text. Once the pane is gone the command does nothing.
class ZRedoUndoToggleShowLegend : public QUndoCommand
{
public:
    ZRedoUndoToggleShowLegend(VNPlotArea* plotArea, bool shownBefore);

    void undo() override;
    void redo() override;

private:
    QPointer<VNPlotArea> mPlotArea;
    bool mShownBefore;
};
