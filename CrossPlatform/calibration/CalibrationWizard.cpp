/*
 * Builds pages 0 to 25 over one shared helper and steers the flow between them. Calls from the
 * tool store a choice in the helper and restart the wizard, or walk it forward with next().
 * Finishing runs the current page's OnWizardFinished, aborting undoes what was recorded or
 * written, and both end in a restart. Lost probes are counted and reported later from the event
 * loop. Coefficients and experiment state changes are passed on as signals.
 */
#include "CrossPlatform/calibration/CalibrationWizard.h"

#include "CrossPlatform/calibration/CalibrationBlankCuvettePage.h"
#include "CrossPlatform/calibration/CalibrationChooseMeasurementPage.h"
#include "CrossPlatform/calibration/CalibrationChooseProbesPage.h"
#include "CrossPlatform/calibration/CalibrationCompletePage.h"
#include "CrossPlatform/calibration/CalibrationEditConstantsPage.h"
#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/calibration/CalibrationNoUndoWarningPage.h"
#include "CrossPlatform/calibration/CalibrationPoint1Page.h"
#include "CrossPlatform/calibration/CalibrationPoint2Page.h"
#include "CrossPlatform/calibration/CalibrationStandardCuvettePage.h"
#include "CrossPlatform/calibration/CalibrationTypePage.h"
#include "CrossPlatform/calibration/InstrumentCalibrationCommitPage.h"
#include "CrossPlatform/calibration/InstrumentCalibrationCurveFitPage.h"
#include "CrossPlatform/calibration/InstrumentCalibrationIntroductionPage.h"
#include "CrossPlatform/calibration/InstrumentCalibrationMainOptionsPage.h"
#include "CrossPlatform/calibration/InstrumentCalibrationOptionsPage.h"
#include "CrossPlatform/calibration/InstrumentCalibrationRecordingPage.h"
#include "CrossPlatform/calibration/InstrumentCalibrationStorePage.h"
#include "CrossPlatform/calibration/SSACalibrationChooseSensorsPage.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/manager/events/PolynomialCalibrationChangedEventArgs.h"

#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

constexpr int AllProbesLostText = 11907;
constexpr int SomeProbesLostText = 11908;
constexpr int ProbesLostTitleText = 11909;
constexpr int ExperimentRecordingState = 2;
constexpr int TypePage = 2;
constexpr int PointPage1 = 4;
constexpr int PointPage2 = 5;
constexpr int EditConstantsPage = 7;
constexpr int BlankCuvettePage = 24;
constexpr int StandardCuvettePage = 25;

// True for the introduction, recording, curve fit and commit pages of both instruments. The tool's
// docking and the cancel on abort both depend on these ranges, so they must follow the ids in
// MakeInstrumentPage.
bool IsRecordingPage(int id)
{
    return (id >= 12 && id <= 15) || (id >= 20 && id <= 23);
}

// True for the pages that set options, rename or store a calibration. Page 16, where the sensors
// are chosen, belongs to neither this range nor the recording one.
bool IsOptionsPage(int id)
{
    return (id >= 8 && id <= 11) || (id >= 17 && id <= 19);
}

// The instrument pages by id: the materials tester's 8 to 15, the stress-strain apparatus's 16 to 23.
ZNonModalWizardPage* MakeInstrumentPage(ZNonModalWizard* wizard, CalibrationHelper* helper, int id)
{
    switch (id) {
    case 8:
    case 17:
        return new InstrumentCalibrationMainOptionsPage(wizard, id, helper);
    case 9:
    case 18:
        return new InstrumentCalibrationOptionsPage(wizard, id, helper);
    case 10:
    case 19:
        return new InstrumentCalibrationRenamePage(wizard, id, helper);
    case 11:
        return new InstrumentCalibrationStorePage(wizard, id, helper);
    case 12:
    case 20:
        return new InstrumentCalibrationIntroductionPage(wizard, id, helper);
    case 13:
    case 21:
        return new InstrumentCalibrationRecordingPage(wizard, id, helper);
    case 14:
    case 22:
        return new InstrumentCalibrationCurveFitPage(wizard, id, helper);
    case 15:
    case 23:
        return new InstrumentCalibrationCommitPage(wizard, id, helper);
    case 16:
        return new SSACalibrationChooseSensorsPage(wizard, id, helper);
    default:
        return nullptr;
    }
}

} // namespace

CalibrationWizard::CalibrationWizard(QWidget* parent)
    : ZNonModalWizard(parent, ResponsiveMode)
{
    setObjectName(QStringLiteral("CalibrationWizard"));
    mHelper = new CalibrationHelper(this);
    SetStartId(ChooseMeasurementPage);
    // Made before the loop because the type page, built at id 2, needs the pointer before the loop
    // reaches id 6.
    auto* complete = new CalibrationCompletePage(this, mHelper);
    for (int id = 0; id < PageCount; ++id) {
        ZNonModalWizardPage* page = nullptr;
        switch (id) {
        case ChooseMeasurementPage:
            page = new CalibrationChooseMeasurementPage(this, mHelper);
            break;
        case 1:
            page = new CalibrationChooseProbesPage(this, mHelper);
            break;
        case TypePage:
            page = new CalibrationTypePage(this, mHelper, complete);
            break;
        case NoUndoWarningPage:
            page = new CalibrationNoUndoWarningPage(this, mHelper);
            break;
        case PointPage1:
            page = new CalibrationPoint1Page(this, mHelper);
            break;
        case PointPage2:
            page = new CalibrationPoint2Page(this, mHelper);
            break;
        case CompletePage:
            page = complete;
            break;
        case EditConstantsPage:
            page = new CalibrationEditConstantsPage(this, mHelper);
            break;
        case BlankCuvettePage:
            page = new CalibrationBlankCuvettePage(this, mHelper);
            break;
        case StandardCuvettePage:
            page = new CalibrationStandardCuvettePage(this, mHelper);
            break;
        default:
            // Ids 8 to 23 come here, and MakeInstrumentPage has a case for each. Raising PageCount
            // without adding a case would pass a null page to SetPage.
            page = MakeInstrumentPage(this, mHelper, id);
            break;
        }
        SetPage(id, page);
    }
    connect(this, &ZNonModalWizard::helpRequested, this, &CalibrationWizard::OnShowHelp);
    connect(this, &ZNonModalWizard::wizardFinished, this, &CalibrationWizard::OnWizardAccepted);
    connect(this, &ZNonModalWizard::wizardAborted, this, &CalibrationWizard::OnWizardReset);
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->StateChanged.AddHandler(ZTwoArgDelegate(this, &CalibrationWizard::OnStateChanged));
}

CalibrationWizard::~CalibrationWizard()
{
    // The same object and method name the handler added in the constructor. Left registered, it
    // would be called on a destroyed wizard.
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->StateChanged.RemoveHandler(ZTwoArgDelegate(this, &CalibrationWizard::OnStateChanged));
    delete mHelper;
    mHelper = nullptr;
}

bool CalibrationWizard::SelectInstrument(const QUuid& instrument)
{
    // Refreshed first, so that IsInstrument is asked against the current sensor lists.
    mHelper->RefreshSensorLists();
    if (!mHelper->IsInstrument(instrument))
        return false;
    // The restart comes before the choice is written, so it cannot overwrite it. Setting one id
    // and clearing the other two leaves a single kind of choice standing; RefreshMeasurementPage
    // reads the same three fields.
    restart();
    mHelper->mGenericMeasurementId = 0;
    mHelper->mConstantsSensorUuid = QUuid();
    mHelper->mInstrumentUuid = instrument;
    return true;
}

bool CalibrationWizard::CalibrateMeasurement(const QUuid& sensor, const QUuid& measurement)
{
    if (mHelper->SelectMeasurement(sensor, measurement)) {
        restart();
        next();
        // The selected measurement stays set through the restart and the step to the next page,
        // and is dropped only afterwards.
        mHelper->mSelectedMeasurement = nullptr;
    }
    return false;
}

bool CalibrationWizard::RestartIfKnownInstrument(const QUuid& instrument)
{
    mHelper->RefreshSensorLists();
    if (mHelper->IsInstrument(instrument))
        restart();
    return false;
}

bool CalibrationWizard::GoToInstrumentPage(const QUuid& instrument, int pageId)
{
    mHelper->RefreshSensorLists();
    // Only 12 to 15 can be asked for; the stress-strain pages 20 to 23 are turned down, as is an
    // unknown instrument, before anything changes.
    if (!mHelper->IsInstrument(instrument) || pageId < 12 || pageId > 15)
        return false;
    if (GetCurrentId() != ChooseMeasurementPage) {
        restart();
        // If the restart does not land on the first page, the helper's choice is left untouched.
        if (GetCurrentId() != ChooseMeasurementPage)
            return false;
    }
    mHelper->mGenericMeasurementId = 0;
    mHelper->mConstantsSensorUuid = QUuid();
    mHelper->mInstrumentUuid = instrument;
    // Never finishes from here: the walk stops where the flow would end, stands still, or runs long.
    for (int step = 0; step < PageCount && GetCurrentId() != pageId; ++step) {
        const int before = GetCurrentId();
        // Asked before next(), because pressing on from a page whose next id is -1 would finish
        // the pass.
        if (NextId() == -1)
            break;
        next();
        if (GetCurrentId() == before)
            break;
    }
    return false;
}

void CalibrationWizard::ClearCoefficients()
{
    mCoefficients.clear();
    emit CoefficientsUpdated(false);
}

void CalibrationWizard::SetCoefficients(const QList<double>& coefficients)
{
    // When handed mCoefficients itself there is nothing to copy, and only the signal goes out. An
    // empty list signals false, just as ClearCoefficients does.
    if (&coefficients != &mCoefficients)
        mCoefficients = coefficients;
    emit CoefficientsUpdated(!mCoefficients.isEmpty());
}

// Covers the recording ranges only: the options pages 8 to 11 and 16 to 19 give false, although
// they belong to instruments too.
bool CalibrationWizard::IsOnInstrumentPage() const
{
    return IsRecordingPage(GetCurrentId());
}

void CalibrationWizard::ResetSelection()
{
    // As in SelectInstrument, the restart runs before the choices are cleared, so it cannot bring
    // one back.
    restart();
    mHelper->mGenericMeasurementId = 0;
    mHelper->mConstantsSensorUuid = QUuid();
    mHelper->mInstrumentUuid = QUuid();
    mHelper->mStressStrainChosen = false;
}

void CalibrationWizard::BackToTypePage()
{
    // Stops at the first page with an id of 3 or less. After pages 2, 4 and 5 that is page 2;
    // after 2, 3 and 4 it is the warning on page 3.
    while (GetCurrentId() > NoUndoWarningPage) {
        const int before = GetCurrentId();
        back();
        // A back() that does not move would otherwise loop forever.
        if (GetCurrentId() == before)
            break;
    }
}

void CalibrationWizard::RefreshMeasurementPage()
{
    // With a choice made, the measurement page rebuilds its menu itself and keeps the choice.
    if (mHelper->mGenericMeasurementId == 0 && mHelper->mConstantsSensorUuid.isNull()
        && mHelper->mInstrumentUuid.isNull())
        InitializePage(ChooseMeasurementPage);
}

void CalibrationWizard::ReportProbesLost(int lost, int chosen)
{
    if (lost <= 0)
        return;
    // One removal raises several hub events; they make one message.
    const bool pending = mPendingLost > 0;
    mPendingLost += lost;
    // Losses add up while the chosen count keeps its highest value. Reports of 1 lost of 3, then 1
    // of 2, give 2 of 3, so some probes remain; a further 1 of 1 gives 3 of 3, and the text says
    // all are lost.
    mPendingChosen = std::max(mPendingChosen, chosen);
    // Only the first report starts the timer, and its zero delay runs once control is back in the
    // event loop. Being tied to this object, it is dropped if the wizard is destroyed first.
    if (!pending)
        QTimer::singleShot(0, this, &CalibrationWizard::ShowProbesLost);
}

void CalibrationWizard::ShowProbesLost()
{
    // Both counts are zeroed before the message is asked, so a loss reported while it is open
    // starts a fresh count and a timer of its own.
    const int lost = std::exchange(mPendingLost, 0);
    const int chosen = std::exchange(mPendingChosen, 0);
    if (lost <= 0)
        return;
    // On the first page no pass is under way, so the wizard restarts without a message.
    if (GetCurrentId() != ChooseMeasurementPage) {
        ZAskRequest request;
        request.mId = QStringLiteral("CalibrationProbesLost");
        request.mKind = ZAskKind::Critical;
        request.mTitle = ZResourceManager::GetString(ProbesLostTitleText);
        request.mText = ZResourceManager::GetString(lost < chosen ? SomeProbesLostText : AllProbesLostText);
        request.mButtons = ZAskButton::Ok;
        request.mParent = this;
        IUserAsker::Instance().Ask(request);
    }
    restart();
}

void CalibrationWizard::ForwardPolynomialCalibrationChanged(
    Korvel::PolynomialCalibrationChangedEventArgs& arguments)
{
    // A finish's own change is followed by the restart, not by the page it finishes on.
    if (mFinishing || !IsOptionsPage(GetCurrentId()))
        return;
    if (auto* page = qobject_cast<InstrumentCalibrationWizardPage*>(CurrentPage()))
        page->OnPolynomialCalibrationChanged(arguments);
}

void CalibrationWizard::SetNextButtonText(const QString& text)
{
    if (QPushButton* button = Button(NextButton))
        button->setText(text);
}

// Leaves the Back button alone until points have been written to a sensor. After that, going back
// from page 4 to 3 disables it, and any other page change enables it again, such as going forward
// from 3 to 4.
void CalibrationWizard::PageChanged(int, int newId, int kind)
{
    if (!mHelper->mPointsWrittenToSensors)
        return;
    // Once a sensor holds new points, Back stops at the no-undo warning.
    SetButtonEnabled(BackButton, !(newId == NoUndoWarningPage && kind == Backward));
}

// Pages without a text of their own, such as 3 and the instrument pages, fall to the default.
QString CalibrationWizard::HelpText(int pageId)
{
    switch (pageId) {
    case 0:
        return QStringLiteral("Intro help.");
    case 1:
        return QStringLiteral("Choose Probes help");
    case TypePage:
        return QStringLiteral("Type help.");
    case PointPage1:
        return QStringLiteral("Offset help.");
    case PointPage2:
        return QStringLiteral("Slope help.");
    case CompletePage:
        return QStringLiteral("Done help.");
    default:
        return QStringLiteral("No help.");
    }
}

void CalibrationWizard::OnShowHelp()
{
    ZAskRequest request;
    request.mId = QStringLiteral("CalibrationHelp");
    request.mKind = ZAskKind::Information;
    request.mTitle = QStringLiteral("Calibration Help");
    request.mText = HelpText(GetCurrentId());
    request.mButtons = ZAskButton::Ok;
    request.mParent = this;
    IUserAsker::Instance().Ask(request);
}

void CalibrationWizard::OnWizardAccepted()
{
    // Set only around the page's own finish, so that a polynomial change raised during it is
    // ignored by ForwardPolynomialCalibrationChanged.
    mFinishing = true;
    if (ZNonModalWizardPage* page = CurrentPage())
        page->OnWizardFinished();
    mFinishing = false;
    mHelper->mStressStrainChosen = false;
    restart();
}

void CalibrationWizard::OnWizardReset()
{
    // An abandoned instrument calibration is an undo step of its own: its runs go and come back.
    if (IsRecordingPage(GetCurrentId()))
        mHelper->CancelInstrumentCalibration(GetCurrentId());
    // Sensors are restored only if this pass wrote points to them; otherwise there is nothing to
    // put back.
    if (mHelper->mPointsWrittenToSensors)
        mHelper->RestoreSensorCalibrations();
    // Left set, this flag would make the type page offer only the interface buttons in the next
    // pass.
    mHelper->mInterfaceCalibration = false;
    mHelper->mStressStrainChosen = false;
    // Must come last, since the cancel above needs the id of the page the user left from.
    restart();
}

void CalibrationWizard::OnStateChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& arguments)
{
    // The flag is updated before the signal goes out, because the point pages read it when they
    // receive the signal. For other calibrations it keeps its value, but the signal is still sent.
    if (mHelper->IsOnDeviceCalibration())
        mUseCurrentValueEnabled = arguments.NewState != ExperimentRecordingState;
    emit RecordingStateChanged();
}
