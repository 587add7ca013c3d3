#pragma once
#include <QPointer>
#include <QUndoCommand>

#include <memory>

class VNDataHeaderTable;
class VNDataTable;
class VNInsertCalculationCommand;
class ZDataContentTable;

// A new column right of the first selected range holding a new calculation; the first redo opens the
// table's calculation editor with the column left of the new one as the formula's first reference.
// Without a selection it does nothing. The table and the sections are held guarded. GUI thread.
class VNInsertCalculationColumnCommand : public QUndoCommand
{
public:
    static constexpr int UndoText = 11640;

    VNInsertCalculationColumnCommand(
        VNDataTable* table, VNDataHeaderTable* header, ZDataContentTable* content);
    ~VNInsertCalculationColumnCommand() override;

    void redo() override;
    void undo() override;

    int GetPosition() const { return mPosition; }

private:
    QPointer<VNDataTable> mTable;
    QPointer<ZDataContentTable> mContent;
    int mPosition = -1;
    std::unique_ptr<VNInsertCalculationCommand> mInsert;
    bool mFirstRedo = true;
};
