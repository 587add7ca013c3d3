/*
 * Offers a default name for a new calibration and hands that name and the fit's coefficients to
 * the CalibrationHelper when the wizard finishes. SlotTextEdited(), inherited from the rename
 * page, checks the name. GetCoefficients() supplies the fit to both IsComplete() and
 * OnWizardFinished(), so the test that lets the user finish and the commit follow the same rules.
 */
#include "CrossPlatform/calibration/InstrumentCalibrationCommitPage.h"

#include "CrossPlatform/calibration/CalibrateInstrumentDisplayWithToolButtons.h"
#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "CrossPlatform/graphtools/ICurveFitEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

constexpr int CommitTitleText = 12776;
constexpr int CommitDefaultNameText = 12777;

} // namespace

InstrumentCalibrationCommitPage::InstrumentCalibrationCommitPage(
    ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper)
    : InstrumentCalibrationRenamePage(wizard, pageId, helper)
{
    SetTitleText(ZResourceManager::GetString(CommitTitleText));
    // A new fit can change the answer of IsComplete() without any edit of the name, so the
    // wizard's signal is passed straight on as completeChanged.
    if (auto* calibration = qobject_cast<CalibrationWizard*>(wizard))
        connect(calibration, &CalibrationWizard::CoefficientsUpdated, this,
            &InstrumentCalibrationCommitPage::completeChanged);
}

void InstrumentCalibrationCommitPage::InitializePage()
{
    const QString name = ZResourceManager::GetString(CommitDefaultNameText);
    GetNameField()->setText(name);
    // setText() does not emit textEdited, so the check is run by hand; if the default name is
    // already taken, the page starts incomplete with the message showing.
    SlotTextEdited(name);
}

bool InstrumentCalibrationCommitPage::IsComplete() const
{
    return IsNameValid() && !GetCoefficients().isEmpty();
}

QList<double> InstrumentCalibrationCommitPage::GetCoefficients() const
{
    // The editor's fit when it has one; else the last successful fit the display sent to the wizard.
    QList<double> coefficients;
    if (ICurveFitEditor* editor = GetCurveFitEditor())
        coefficients = editor->GetParameterValues();
    // Also reached when the editor exists but returns an empty list. An editor list of {2.0, NaN}
    // is not empty, so the wizard is not asked and the check below clears it.
    if (coefficients.isEmpty())
        if (auto* wizard = qobject_cast<CalibrationWizard*>(GetWizard()))
            wizard->GetCoefficients(coefficients);
    // A fit over too few samples leaves its parameters without values.
    if (std::any_of(coefficients.cbegin(), coefficients.cend(), [](double v) { return !std::isfinite(v); }))
        coefficients.clear();
    return coefficients;
}

bool InstrumentCalibrationCommitPage::OnWizardFinished()
{
    if (!mHelper)
        return false;
    // Copied before the display's curve fits are released, so the commit does not depend on what
    // the editor holds afterwards.
    const QList<double> coefficients = GetCoefficients();
    if (CalibrateInstrumentDisplayWithToolButtons* display = FindFamilyDisplay())
        CalibrateInstrumentDisplayWithToolButtons::ReleaseCurveFits(display);
    if (coefficients.isEmpty()) {
        qWarning().noquote() << "Calibration: no fit to commit";
        return false;
    }
    const QString name = GetNameField()->text();
    const bool committed = GetFamily().mStressStrain
        ? mHelper->CalibrateStressStrainApparatus(name, coefficients)
        : mHelper->CalibrateInstrument(name, coefficients);
    mHelper->mInstrumentCommitted = committed;
    return committed;
}
