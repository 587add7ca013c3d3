#pragma once
#include "CrossPlatform/workbook/WorkbookPageTool.h"

class ICurveFitEditor;
class VNCurveFitEditor;

// The page tool of the tool palette that carries the curve-fit editor panel (palette index 6). It
// saves nothing with the experiment. Main thread only.
class CurveFitEditorTool : public WorkbookPageTool
{
public:
    explicit CurveFitEditorTool(QWidget* parent);

    // The frame, its title (text 11823) and the panel; a second call changes nothing.
    void SetupContent();
    void RefreshTool() { }
    // A fresh experiment: the panel edits no fit.
    void ResetTool() override;

    ICurveFitEditor* GetCurveFitEditor() const;
    VNCurveFitEditor* GetPanel() const { return mPanel; }

private:
    VNCurveFitEditor* mPanel = nullptr;
};
