#pragma once
#include <QList>
#include <QUndoCommand>
#include <QUuid>

#include <cstdint>

// Removes the runs recorded during a calibration of one measurement, restorably: the runs are those
// the measurement holds when the command is made; undo brings them back. Pushed inside a macro, so it
// has no text. Main thread.
class RemoveCalibrationRunsCommand : public QUndoCommand
{
public:
    // Why the runs go, as the repository hears it.
    static constexpr int32_t RemovalReason = 6;

    explicit RemoveCalibrationRunsCommand(const QUuid& measurement);
    ~RemoveCalibrationRunsCommand() override;

    void undo() override;
    void redo() override;

    const QList<QUuid>& GetRuns() const { return mRuns; }
    // The calibration runs the repository's measurement of that identifier holds, in its order.
    static QList<QUuid> FindCalibrationRuns(const QUuid& measurement);

private:
    QUuid mMeasurement;
    QList<QUuid> mRuns;
};
