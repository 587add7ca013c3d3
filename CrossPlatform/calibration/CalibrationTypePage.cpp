/*
 * Offers the calibration types as radio buttons and turns the checked one into the next page.
 * InitializePage enables and shows buttons by the kinds the chosen probes share and by the
 * helper's interface flag. NextId then stores the type in the helper and picks the page, so
 * calling it changes state although it is const. When the wizard finishes here with the interface
 * flag set, the interface calibration goes out to the matching sensors.
 */
#include "CrossPlatform/calibration/CalibrationTypePage.h"

#include "CrossPlatform/calibration/CalibrationCompletePage.h"
#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/measurements/ICalibration.h"
#include "hardware/measurements/IMeasurement.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFrame>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int TypeTitle = 11884;
constexpr int TypeFinishText = 5023;
constexpr int InterfaceDoneText = 42440;
constexpr int TwoPointKind = 1;
constexpr std::array<int, CalibrationTypePage::ButtonCount> TypeButtonTexts { { 11891, 11892, 11893, 13274,
    11894, 12728 } };

} // namespace

CalibrationTypePage::CalibrationTypePage(
    ZNonModalWizard* wizard, CalibrationHelper* helper, CalibrationCompletePage* complete)
    : CalibrationWizardPage(wizard, helper)
    , mComplete(complete)
{
    setObjectName(QStringLiteral("CalibrationPage2"));
    SetTitleText(ZResourceManager::GetString(TypeTitle));
    QFrame* frame = CreateItemListFrame(this);
    auto* layout = new QVBoxLayout(frame);
    auto* group = new QButtonGroup(frame);
    group->setExclusive(true);
    for (int i = 0; i < ButtonCount; ++i) {
        mButtons[i] = new QRadioButton(ZResourceManager::GetString(TypeButtonTexts[i]), frame);
        // Group ids start at 1, so the button at index i stands for type i + 1.
        group->addButton(mButtons[i], i + 1);
        layout->addWidget(mButtons[i]);
    }
    mButtons[0]->setChecked(true);
    mButtons[3]->hide();
    SetContentWidget(frame);
}

void CalibrationTypePage::InitializePage()
{
    CalibrationHelper& h = *mHelper;
    const int32_t kinds = h.GetCommonCalibrationKinds();
    const bool flag = h.mInterfaceCalibration;
    const bool anyKind
        = (kinds & (TwoPointKind | CalibrationHelper::OnDeviceKind | CalibrationHelper::FixedStandardsKind))
        != 0;
    // With kinds 1 every button is enabled; with kinds 0 only the fourth is, because it depends on
    // the interface flag and not on the probes.
    const std::array<bool, ButtonCount> enabled { { anyKind, (kinds & TwoPointKind) != 0, anyKind, true,
        anyKind, (kinds & (TwoPointKind | CalibrationHelper::FixedStandardsKind)) != 0 } };
    for (int i = 0; i < ButtonCount; ++i) {
        mButtons[i]->setEnabled(enabled[i]);
        // The fifth button always shows. With the flag set only the fourth joins it; without the
        // flag the first, second, third and sixth do.
        const bool visible = i == 4 || (i == 3 ? flag : !flag);
        mButtons[i]->setVisible(visible);
    }
    // Must precede the switch, which then checks the fourth button and relabels Next.
    if (flag)
        h.mCalibrationType = 4;
    switch (h.mCalibrationType) {
    case 1:
    case 2:
    case 3:
    case 5:
        mButtons[h.mCalibrationType - 1]->setChecked(true);
        break;
    case 4:
        mButtons[3]->setChecked(true);
        if (auto* wizard = qobject_cast<CalibrationWizard*>(GetWizard()))
            wizard->SetNextButtonText(ZResourceManager::GetString(TypeFinishText));
        break;
    // Type 0, which NextId stores for the sixth button, leaves the checked button as it was.
    default:
        break;
    }
}

bool CalibrationTypePage::IsComplete() const
{
    return mHelper->GetCommonCalibrationKinds() != 0;
}

int CalibrationTypePage::CheckedType() const
{
    for (int i = 0; i < 5; ++i) {
        if (mButtons[i]->isChecked())
            return i + 1;
    }
    // Reached when the sixth button is checked, as the loop covers only the first five. Callers
    // must therefore test mButtons[5] themselves before trusting the 1.
    return 1;
}

bool CalibrationTypePage::IsCommitPage() const
{
    const int type = CheckedType();
    // Type 5 commits here only for an interface calibration; otherwise NextId resets the points to
    // factory values and goes on to page 6.
    return !mButtons[5]->isChecked() && (type == 4 || (type == 5 && mHelper->mInterfaceCalibration));
}

int CalibrationTypePage::NextId() const
{
    CalibrationHelper& h = *mHelper;
    const int type = CheckedType();
    h.ClearZeroOffsets();
    if (mButtons[5]->isChecked()) {
        if (mComplete)
            mComplete->SetReviewOnly(true);
        // The sixth button only reviews, so no type is stored and the complete page is told so
        // before it is shown.
        h.mCalibrationType = 0;
        return 6;
    }
    if (mComplete)
        mComplete->SetReviewOnly(false);
    h.mCalibrationType = type;
    // The order of these tests matters. An on-device calibration goes to the warning on page 3
    // whatever its type. Otherwise types 1 and 2 lead to page 4, type 3 skips to page 5, and type
    // 4 ends the flow with -1.
    if (h.IsOnDeviceCalibration())
        return 3;
    if (type == 1 || type == 2)
        return 4;
    if (type == 3)
        return 5;
    if (type == 4 || h.mInterfaceCalibration)
        return -1;
    h.ResetPointsToFactory();
    return 6;
}

bool CalibrationTypePage::OnWizardFinished()
{
    if (mHelper->mInterfaceCalibration)
        SendInterfaceCalibration(mButtons[4]->isChecked());
    return true;
}

void CalibrationTypePage::SendInterfaceCalibration(bool factory)
{
    // Matching probes are gathered first because the next loop calls RemoveProbe, and mProbes must
    // not be walked while it changes. The checks here also let that loop use the measurement and
    // sensor without testing for null.
    QVector<Korvel::ICalibration*> probes;
    for (Korvel::ICalibration* probe : qAsConst(mHelper->mProbes)) {
        Korvel::IMeasurement* measurement = probe ? probe->GetMeasurement() : nullptr;
        Korvel::ISensor* sensor = measurement ? measurement->GetSensor() : nullptr;
        if (sensor && sensor->GetSensorID() == InterfaceCalibratedSensor && !probes.contains(probe))
            probes.append(probe);
    }
    bool last = false;
    for (Korvel::ICalibration* probe : qAsConst(probes)) {
        Korvel::ISensor* sensor = probe->GetMeasurement()->GetSensor();
        auto* link = dynamic_cast<OrvikInterface*>(sensor->GetInterface());
        mHelper->RemoveProbe(probe);
        if (!link)
            continue;
        last = link->SendInterfaceCalibration(factory);
        if (!last)
            qWarning() << "CalibrationTypePage : the sensor refused its interface calibration";
    }
    // Without any matching probe last is still false, so no message appears; a factory request
    // shows none either.
    if (!last || factory)
        return;
    ZAskRequest request;
    request.mId = QStringLiteral("CalibrationInterfaceCalibrated");
    request.mKind = ZAskKind::Information;
    request.mText = ZResourceManager::GetString(InterfaceDoneText);
    request.mButtons = ZAskButton::Ok;
    IUserAsker::Instance().Ask(request);
}
