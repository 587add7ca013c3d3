/*
 * Sends the calibration wizard back to its start on redo and to the remembered page on undo,
 * keeping only an instrument identifier and a page number. Pushing the command on an undo stack
 * runs redo at once, so the push itself restarts the wizard.
 */
#include "CrossPlatform/calibration/CancelInstrumentCalibrationCommand.h"

#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/pages/PageToolManager.h"

#include <QDebug>

namespace {

// Returns null without a manager, with a warning, and also passes on a null tool, without one;
// both callers test the result.
CalibrationTool* ReachCalibrationTool()
{
    PageToolManager* manager = PageToolManager::Instance();
    if (!manager) {
        qWarning() << "CancelInstrumentCalibrationCommand : no page tool manager, the wizard stays";
        return nullptr;
    }
    return manager->GetCalibrationTool();
}

} // namespace

CancelInstrumentCalibrationCommand::CancelInstrumentCalibrationCommand(
    const QUuid& instrument, int pageId, const QString& text)
    : mInstrument(instrument)
    , mPageId(pageId)
{
    setText(text);
}

CancelInstrumentCalibrationCommand::~CancelInstrumentCalibrationCommand() = default;

void CancelInstrumentCalibrationCommand::redo()
{
    if (CalibrationTool* tool = ReachCalibrationTool())
        tool->RestartIfKnownInstrument(mInstrument);
}

void CancelInstrumentCalibrationCommand::undo()
{
    if (CalibrationTool* tool = ReachCalibrationTool())
        tool->GoToInstrumentPage(mInstrument, mPageId);
}
