#pragma once
#include <QColor>
#include <QUndoCommand>

namespace ZData {
class IDataInfo;
}

// Gives a data set or trial a colour of its own; undo gives back the colour it had before the first
// redo. The data set stays allocated while deleted for undo, so the pointer outlives its row.
class ChangeRunColorUndoCommand : public QUndoCommand
{
public:
    ChangeRunColorUndoCommand(ZData::IDataInfo* info, const QColor& color);

    void undo() override;
    void redo() override;

private:
    void Apply(const QColor& color);

    ZData::IDataInfo* mInfo;
    QColor mOldColor;
    QColor mNewColor;
    bool mFirstRedo = true;
};
