/*
 * Declares a command that itself stores just the first point's values and leaves the tool, bundle
 * and mode to its base class.
 */
#pragma once
#include "CrossPlatform/graphtools/PredictionDataUndoCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QVector>

// Creating a point prediction tool (creation mode) and storing its first point (data mode).
// Main thread only.
class CreatePointPredictionDataUndoCommand : public PredictionDataUndoCommand
{
public:
    // mergeWith casts on the strength of this id, so it must stay unique among the commands of a
    // stack.
    static constexpr int CommandId = 73;
    static constexpr int TextId = 12816;
    static constexpr int ToolKind = 11;

    CreatePointPredictionDataUndoCommand(VNSmartToolOwner* owner, ZPlotArea* plotArea, const QFont& font);
    ~CreatePointPredictionDataUndoCommand() override;

    void SetFirstPoint(const QVector<ZDataValue>& x, const QVector<ZDataValue>& y);

    void redo() override;
    void undo() override;
    int id() const override { return CommandId; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    void CreateTool();

    // Read by the first data redo and by nothing else.
    QVector<ZDataValue> mX;
    QVector<ZDataValue> mY;
};
