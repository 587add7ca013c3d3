#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNGraphSelectionTool;

// The user's removal of a selection: redo hides the tool, makes it inactive and takes its selections
// out of the data; undo shows it again with its range taken from its box. The tool stays in the tool
// owner's list and keeps its fits; the command never deletes it. Text 11505. Main thread only.
class VNRedoUndoMeasurementRendererRemoveSelection : public QUndoCommand
{
public:
    static constexpr int TextId = 11505;

    explicit VNRedoUndoMeasurementRendererRemoveSelection(VNGraphSelectionTool* tool);

    void redo() override;
    void undo() override;

private:
    QPointer<VNGraphSelectionTool> mTool;
};
