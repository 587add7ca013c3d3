#pragma once
#include "CrossPlatform/workbook/WorkbookPageTool.h"

// The calibration page tool, shared by every page and owned by the page tool manager, which makes it
// parentless on first use; the palette of the shown page adopts it. While it shows a calibration
// display, the manager docks the calibration display container over the shown page. Main thread only.
class CalibrationTool : public WorkbookPageTool
{
    Q_OBJECT

public:
    CalibrationTool();
    ~CalibrationTool() override;

    // Clears the wizard's choices.
    void ResetTool() override;
    // The workspace closed.
    void DropWorkspaceTies();
    // True while the tool shows a calibration display over the page.
    bool IsShowingCalibrationDisplay() const { return mShowingDisplay; }

    // -- Until the calibration wizard exists --------------------------------------------------------
    // The wizard's instrument pages set this; a reset and a closed workspace clear it.
    void SetShowingCalibrationDisplay(bool showing) { mShowingDisplay = showing; }
    // -----------------------------------------------------------------------------------------------

private:
    bool mShowingDisplay = false;
};
