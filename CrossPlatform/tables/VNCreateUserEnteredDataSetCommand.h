#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class VNDataHeaderTable;
class ZUserEnteredDataMeasurement;

// A new data set (run) of the user-entered measurement a column shows. The first redo creates it and
// switches the column to it, later redos bring it back; undo deletes it keeping it for undo and
// switches the column back to the data set it showed before. Destroyed after an undo, it deletes the
// data set for good. The header is held guarded and the measurement found again by its EUID. GUI thread.
class VNCreateUserEnteredDataSetCommand : public QUndoCommand
{
public:
    static constexpr int UndoText = 11623;

    VNCreateUserEnteredDataSetCommand(VNDataHeaderTable* header, int column);
    ~VNCreateUserEnteredDataSetCommand() override;

    void redo() override;
    void undo() override;

    const QUuid& GetNewDataSet() const { return mNew; }

private:
    ZUserEnteredDataMeasurement* Measurement() const;
    void ShowDataSet(const QUuid& dataSet);

    QPointer<VNDataHeaderTable> mHeader;
    int mColumn;
    QUuid mMeasurement;
    QUuid mPrevious;
    QUuid mNew;
    bool mFirstRedo = true;
    bool mLastWasUndo = false;
};
