#pragma once
#include <QUndoCommand>
#include <QUuid>
#include <QVector>

// New values of a sensor's constants. The sensor is looked up at each step; a constant whose value
// does not change is never written (NaN always counts as a change). Main thread.
class CalibrateConstantsCommand : public QUndoCommand
{
public:
    CalibrateConstantsCommand(
        const QUuid& sensor, const QVector<QUuid>& constants, const QVector<double>& newValues);
    ~CalibrateConstantsCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return 11; }

private:
    void Apply(const QVector<double>& values);

    QUuid mSensor;
    QVector<QUuid> mConstants;
    QVector<double> mNewValues;
    QVector<double> mOldValues;
};
