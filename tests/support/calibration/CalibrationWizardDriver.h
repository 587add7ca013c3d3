#pragma once
#include "CrossPlatform/calibration/CalibrationDisplayContainer.h"
#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "CrossPlatform/pages/PageToolManager.h"

#include <QUuid>

// Moves the calibration tool's wizard to its first instrument recording page (12) over an instrument
// the hardware does not know, which the flow takes through the option pages, and shows the tool. The
// display the pages built over that instrument is taken out again, so that a test docks its own.
inline bool ShowInstrumentRecordingPage(CalibrationTool& tool)
{
    constexpr int RecordingPage = 12;
    CalibrationWizard* wizard = tool.GetWizard();
    wizard->restart();
    CalibrationHelper* helper = wizard->GetHelper();
    helper->mGenericMeasurementId = 0;
    helper->mConstantsSensorUuid = QUuid();
    helper->mInstrumentUuid = QUuid::createUuid();
    for (int step = 0; step < CalibrationWizard::PageCount && wizard->GetCurrentId() != RecordingPage; ++step)
        wizard->next();
    if (PageToolManager* manager = PageToolManager::Instance())
        if (CalibrationDisplayContainer* container = manager->FindCalibrationDisplayContainer())
            container->RemoveInstrumentDisplay();
    tool.show();
    return tool.IsCalibratingInstrument();
}

// Back to the first page without a chosen instrument; the tool stays shown.
inline void LeaveInstrumentPages(CalibrationTool& tool)
{
    tool.GetWizard()->ResetSelection();
}
