#pragma once
#include <QPointer>
#include <QUndoCommand>

#include <memory>

class VNCreateDataParameterBaseCommand;
class VNDataHeaderTable;
class VNDataTable;
class ZDataContentTable;
class ZInsertColumnCommand;

// A new trial-table column right of the first selected range holding a new run or trial parameter
// (kinds 1014, 1015) or a calculation of them (1016, 1017; with a function type other than -2 a trial
// statistic of the source column). The first redo of a calculation opens the table's calculation
// editor. Without a selection it does nothing. The table and the content section are held guarded;
// the embedded commands are owned. GUI thread.
class VNInsertDataParameterColumnCommand : public QUndoCommand
{
public:
    static constexpr int UndoTemplate = 13359;
    static constexpr int NoFunction = -2;

    VNInsertDataParameterColumnCommand(VNDataTable* table, VNDataHeaderTable* header,
        ZDataContentTable* content, int kind, bool nameEntry, int functionType, int sourceColumn);
    ~VNInsertDataParameterColumnCommand() override;

    void redo() override;
    void undo() override;

    int GetPosition() const { return mPosition; }
    VNCreateDataParameterBaseCommand* GetInner() const { return mInner.get(); }

    // The kind's name in the undo text, 0 for an unknown kind.
    static int KindText(int kind);

private:
    QPointer<VNDataTable> mTable;
    QPointer<ZDataContentTable> mContent;
    bool mCalculated;
    bool mFirstRedo = true;
    int mPosition = -1;
    std::unique_ptr<ZInsertColumnCommand> mInsert;
    std::unique_ptr<VNCreateDataParameterBaseCommand> mInner;
};
