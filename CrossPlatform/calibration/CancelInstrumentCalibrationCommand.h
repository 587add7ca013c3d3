#pragma once
#include <QUndoCommand>
#include <QUuid>

// An instrument calibration abandoned on a wizard page: redo restarts the calibration tool's wizard
// when it knows the instrument; undo walks it back to the page where the calibration was abandoned.
// The tool is reached through the page tool manager at each step. Main thread.
class CancelInstrumentCalibrationCommand : public QUndoCommand
{
public:
    CancelInstrumentCalibrationCommand(const QUuid& instrument, int pageId, const QString& text);
    ~CancelInstrumentCalibrationCommand() override;

    void undo() override;
    void redo() override;

private:
    QUuid mInstrument;
    int mPageId = -1;
};
