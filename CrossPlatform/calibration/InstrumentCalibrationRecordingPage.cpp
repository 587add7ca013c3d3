/*
 * Shows recording instructions and holds the page incomplete while the experiment control is
 * waiting or recording. The wizard's RecordingStateChanged signal reaches
 * SlotRecordingStateChanged(), which emits completeChanged so that IsComplete() is asked again;
 * the page keeps no copy of the state.
 */
#include "CrossPlatform/calibration/InstrumentCalibrationRecordingPage.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/language/ZResourceManager.h"

#include <QLabel>

namespace {

constexpr int RecordingTitleText = 12771;
constexpr int RecordingExplanationText = 12772;

} // namespace

InstrumentCalibrationRecordingPage::InstrumentCalibrationRecordingPage(
    ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper)
    : InstrumentCalibrationWizardPage(wizard, pageId, helper)
{
    SetTitleText(ZResourceManager::GetString(RecordingTitleText));
    auto* label = new QLabel(ZResourceManager::GetString(RecordingExplanationText), this);
    label->setWordWrap(true);
    SetContentWidget(label);
    // The signal comes from the helper's wizard, so the connection is made only when both exist;
    // without it, a change of state does not prompt a new check.
    if (helper && helper->mWizard)
        connect(helper->mWizard, &CalibrationWizard::RecordingStateChanged, this,
            &InstrumentCalibrationRecordingPage::SlotRecordingStateChanged);
}

bool InstrumentCalibrationRecordingPage::IsComplete() const
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Without an experiment control no recording can be under way, so nothing holds the page back.
    if (!control)
        return true;
    const int state = control->GetState();
    // Waiting for the start counts as busy too, so the user cannot move on between arming a
    // recording and its first data.
    return state != ExperimentControls::WaitingForStart && state != ExperimentControls::Recording;
}

void InstrumentCalibrationRecordingPage::SlotRecordingStateChanged()
{
    emit completeChanged();
}
