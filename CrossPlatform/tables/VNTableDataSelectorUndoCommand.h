#pragma once
#include <QPointer>
#include <QUndoCommand>

#include <memory>

class DataSelectorUndoCommand;
class ZDataContentTable;
class ZDataToken;

// A new measurement chosen in a column's selector: the column's state and the change of its input's
// token, pointed at the input the column shows at each step. The section is held guarded; the state
// command is owned. GUI thread.
class VNTableDataSelectorUndoCommand : public QUndoCommand
{
public:
    static constexpr int UndoText = 11625;

    VNTableDataSelectorUndoCommand(
        ZDataContentTable* section, int column, const ZDataToken& token, QUndoCommand* columnState);
    ~VNTableDataSelectorUndoCommand() override;

    void redo() override;
    void undo() override;

private:
    bool PointAtInput();

    QPointer<ZDataContentTable> mSection;
    int mColumn;
    std::unique_ptr<DataSelectorUndoCommand> mChange;
};
