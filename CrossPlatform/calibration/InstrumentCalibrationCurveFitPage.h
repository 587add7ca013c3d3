#pragma once
#include "CrossPlatform/calibration/InstrumentCalibrationWizardPage.h"

class ICurveFitEditor;
class QCheckBox;
class QFrame;
class VNCurveFitEditor;

// The curve-fit page of an instrument (14, or 22): the editor of the fit made on the calibration
// display, in a frame the check box shows or hides.
class InstrumentCalibrationCurveFitPage : public InstrumentCalibrationWizardPage
{
    Q_OBJECT

public:
    InstrumentCalibrationCurveFitPage(ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper);

    int NextId() const override { return GetFamily().mCommitPage; }
    ICurveFitEditor* GetCurveFitEditor() const;
    VNCurveFitEditor* GetEditorWidget() const { return mEditor; }
    QFrame* GetEditorFrame() const { return mEditorFrame; }
    QCheckBox* GetCheckBox() const { return mCheckBox; }

public slots:
    void SlotCheckBoxStateChanged(int state);

private:
    QFrame* mEditorFrame = nullptr;
    QCheckBox* mCheckBox = nullptr;
    VNCurveFitEditor* mEditor = nullptr;
};
