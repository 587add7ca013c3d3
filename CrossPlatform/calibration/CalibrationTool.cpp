#include "CrossPlatform/calibration/CalibrationTool.h"

CalibrationTool::CalibrationTool()
    : WorkbookPageTool(nullptr)
{
    setObjectName(QStringLiteral("CalibrationTool"));
}

CalibrationTool::~CalibrationTool() = default;

void CalibrationTool::ResetTool()
{
    mShowingDisplay = false;
}

void CalibrationTool::DropWorkspaceTies()
{
    mShowingDisplay = false;
}
