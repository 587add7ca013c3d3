/*
 * Builds a page with an explanation, a check box and a framed curve-fit editor, and lets the check
 * box show or hide the frame. Other code reaches the editor through GetCurveFitEditor(), which
 * does not depend on whether the frame is visible.
 */
#include "CrossPlatform/calibration/InstrumentCalibrationCurveFitPage.h"

#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "framework/core/language/ZResourceManager.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int CurveFitTitleText = 12773;
constexpr int CurveFitExplanationText = 12774;
constexpr int CurveFitShowEditorText = 12775;

} // namespace

InstrumentCalibrationCurveFitPage::InstrumentCalibrationCurveFitPage(
    ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper)
    : InstrumentCalibrationWizardPage(wizard, pageId, helper)
{
    SetTitleText(ZResourceManager::GetString(CurveFitTitleText));
    auto* frame = new QFrame(this);
    auto* layout = new QVBoxLayout(frame);
    auto* label = new QLabel(ZResourceManager::GetString(CurveFitExplanationText), frame);
    label->setWordWrap(true);
    mCheckBox = new QCheckBox(ZResourceManager::GetString(CurveFitShowEditorText), frame);
    // Set before the signal is connected, so the slot does not run here; the checked box matches
    // the frame, which has not been hidden.
    mCheckBox->setChecked(true);
    mEditorFrame = CreateItemListFrame(frame);
    mEditorFrame->setObjectName(QStringLiteral("WizardEditorFrame"));
    auto* editorLayout = new QHBoxLayout(mEditorFrame);
    mEditor = new VNCurveFitEditor(mEditorFrame);
    editorLayout->addWidget(mEditor);
    layout->addWidget(label);
    layout->addWidget(mCheckBox);
    layout->addWidget(mEditorFrame);
    connect(mCheckBox, &QCheckBox::stateChanged, this,
        &InstrumentCalibrationCurveFitPage::SlotCheckBoxStateChanged);
    SetContentWidget(frame);
}

ICurveFitEditor* InstrumentCalibrationCurveFitPage::GetCurveFitEditor() const
{
    // The conversion to the interface pointer needs the full VNCurveFitEditor type, which is why
    // its header is included here while the page's header only forward declares it.
    return mEditor;
}

void InstrumentCalibrationCurveFitPage::SlotCheckBoxStateChanged(int state)
{
    // Compares with Unchecked instead of testing for Checked, so a partially checked state would
    // also show the editor.
    if (mEditorFrame)
        mEditorFrame->setVisible(state != Qt::Unchecked);
}
