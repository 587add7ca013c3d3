#pragma once
#include "CrossPlatform/graphtools/PredictionDataUndoCommand.h"

// Creating a free-hand prediction tool (creation mode) and recording its sketch (data mode).
// Main thread only.
class CreateFreeFormPredictionDataUndoCommand : public PredictionDataUndoCommand
{
public:
    static constexpr int CommandId = 72;
    static constexpr int TextId = 12815;
    static constexpr int ToolKind = 10;

    CreateFreeFormPredictionDataUndoCommand(VNSmartToolOwner* owner, ZPlotArea* plotArea, const QFont& font);
    ~CreateFreeFormPredictionDataUndoCommand() override;

    void redo() override;
    void undo() override;
    int id() const override { return CommandId; }
    // Takes a later command of the same bundle (or any, while this one has none).
    bool mergeWith(const QUndoCommand* other) override;

private:
    void CreateTool();
};
