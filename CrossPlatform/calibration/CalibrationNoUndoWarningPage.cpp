/*
 * Warns before the calibration in the sensor changes, and takes its title and its successor from
 * the model's calibration type. For type 5 there is no next page, which makes this the commit
 * page, and finishing the wizard restores the sensor calibrations.
 */
#include "CrossPlatform/calibration/CalibrationNoUndoWarningPage.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "framework/core/language/ZResourceManager.h"

#include <QLabel>

namespace {

constexpr int NoUndoTitle = 12799;
constexpr int NoUndoFactoryTitle = 12800;
constexpr int NoUndoBodyText = 12801;
constexpr int NoUndoFinishText = 5023;
constexpr int FactoryType = 5;

} // namespace

CalibrationNoUndoWarningPage::CalibrationNoUndoWarningPage(ZNonModalWizard* wizard, CalibrationHelper* helper)
    : CalibrationWizardPage(wizard, helper)
{
    setObjectName(QStringLiteral("CalibrationPage3"));
    // The empty argument keeps the raw placeholder out of the title until InitializePage fills in
    // the probe name.
    SetTitleText(ZResourceManager::GetString(NoUndoTitle).arg(QString()));
    mBody = new QLabel(ZResourceManager::GetString(NoUndoBodyText), this);
    mBody->setWordWrap(true);
    SetContentWidget(mBody);
}

void CalibrationNoUndoWarningPage::InitializePage()
{
    const QString name = mHelper->GetProbeName(0, false);
    if (mHelper->mCalibrationType == FactoryType)
        SetTitleText(ZResourceManager::GetString(NoUndoFactoryTitle)
                         .arg(name, ZResourceManager::GetString(NoUndoFinishText)));
    else
        SetTitleText(ZResourceManager::GetString(NoUndoTitle).arg(name));
}

int CalibrationNoUndoWarningPage::NextId() const
{
    const int type = mHelper->mCalibrationType;
    // Type 1 goes to the offset point on page 4, and the remaining types go straight to page 5.
    return type == FactoryType ? -1 : type == 1 ? 4 : 5;
}

bool CalibrationNoUndoWarningPage::OnWizardFinished()
{
    return mHelper->RestoreSensorCalibrations();
}
