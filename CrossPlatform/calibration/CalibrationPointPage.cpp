/*
 * Runs one point of a two-point calibration, with the page number deciding which point of the
 * shared helper is read and written. InitializePoint resets the widgets and rows, the refresh
 * timer then keeps copying raw readings into mLiveValues, and OnUseCurrentValue takes the latest
 * of them. On-device calibration writes to the sensors through ApplySensorPoint instead. Either
 * way a completed step moves the wizard on, unless this is the commit page. Rows, live values and
 * probes share one index, so they must be rebuilt together.
 */
#include "CrossPlatform/calibration/CalibrationPointPage.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "CrossPlatform/calibration/CalibrationWizardNameHandler.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTreeWidget.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/manager/ISensor.h"
#include "hardware/measurements/IMeasurement.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimerEvent>
#include <QTreeWidgetItem>

#include <cmath>

namespace {

constexpr int Point1Title = 11885;
constexpr int Point2Title = 11886;
constexpr int PointNoUnitsText = 11895;
constexpr int StandardText = 11896;
constexpr int LiveText = 11897;
constexpr int UseCurrentText = 11898;
constexpr int MeasuredText = 11899;
constexpr int DevicePoint1Title = 12802;
constexpr int DevicePoint2Title = 12803;
constexpr int DeviceZeroText = 12804;
constexpr int DeviceSpanText = 12805;
constexpr int RangeTitleText = 13518;
constexpr int RangeText = 13519;
constexpr int RecordingState = 2;
constexpr int FactoryStandardSensor = 2065;
constexpr int OffsetOnlyType = 2;

// One value for both point pages, kept as a variable so that SetAdvanceDelayMs can replace the
// default.
int gAdvanceDelayMs = CalibrationPointPage::AdvanceDelayMs;

} // namespace

CalibrationPointPage::CalibrationPointPage(
    ZNonModalWizard* wizard, CalibrationHelper* helper, int pointPageId)
    : CalibrationWizardTimerPage(wizard, helper)
    , mPointPageId(pointPageId)
{
    setObjectName(QStringLiteral("CalibrationPage%1").arg(pointPageId));
    SetTitleText(ZResourceManager::GetString(IsFirstPoint() ? Point1Title : Point2Title));
    QFrame* content = CreateItemListFrame(this);
    auto* grid = new QGridLayout(content);
    grid->addWidget(new QLabel(ZResourceManager::GetString(StandardText), content), 0, 0);
    mStandardEdit = new ZNumberEdit(ZNumberEdit::ScientificRealKind, 0.0, content);
    mStandardEdit->setObjectName(QStringLiteral("CalibrationStandardEdit"));
    grid->addWidget(mStandardEdit, 0, 1);
    mStandardUnit = new QLabel(ZResourceManager::GetString(PointNoUnitsText), content);
    grid->addWidget(mStandardUnit, 0, 2);
    mLiveLabel = new QLabel(ZResourceManager::GetString(LiveText), content);
    grid->addWidget(mLiveLabel, 1, 0);
    mLiveEdit = new ZNumberEdit(ZNumberEdit::ScientificRealKind, 0.0, content);
    mLiveEdit->setReadOnly(true);
    grid->addWidget(mLiveEdit, 1, 1);
    mLiveUnit = new QLabel(ZResourceManager::GetString(PointNoUnitsText), content);
    grid->addWidget(mLiveUnit, 1, 2);
    mUseButton = new QPushButton(ZResourceManager::GetString(UseCurrentText), content);
    mUseButton->setObjectName(QStringLiteral("CalibrationUseCurrentButton"));
    grid->addWidget(mUseButton, 2, 0, 1, 2);
    mCheckIcon = new QLabel(content);
    mCheckIcon->setPixmap(ZImageIcon::Load(QStringLiteral("calibrate_triggered.ico")).pixmap(16, 16));
    mCheckIcon->hide();
    grid->addWidget(mCheckIcon, 2, 2);
    QFrame* review = CreateItemListFrame(content);
    mReviewFrame = review;
    mReviewTree = CreateReviewTree(review, 3);
    grid->addWidget(review, 3, 0, 1, 3);
    SetContentWidget(content);
    connect(mUseButton, &QPushButton::clicked, this, &CalibrationPointPage::OnUseCurrentValue);
    // With a wizard of another type the cast gives null, and the button then does not follow the
    // recording state.
    if (auto* calibrationWizard = qobject_cast<CalibrationWizard*>(wizard))
        connect(calibrationWizard, &CalibrationWizard::RecordingStateChanged, this,
            &CalibrationPointPage::OnUseCurrentValueEnabledChanged);
}

// The timer is stopped first so that it cannot call back into a page being destroyed. The name
// handlers are held as plain pointers in the map, so the page deletes them itself.
CalibrationPointPage::~CalibrationPointPage()
{
    StopAdvance();
    DeleteNameHandlers(mNameHandlers);
}

void CalibrationPointPage::SetAdvanceDelayMs(int milliseconds)
{
    gAdvanceDelayMs = milliseconds;
}

// Prepares the page for a fresh measurement. The standard shown is that of probe 0, and an earlier
// step is forgotten, so the user has to take a value again before the page is complete.
void CalibrationPointPage::InitializePoint()
{
    const bool first = IsFirstPoint();
    mHelper->RestartCalibratableSensors();
    StopAdvance();
    mStandardEdit->setText(mHelper->FormatValue(mHelper->GetStandardValue(0, first)));
    mStandardUnit->setText(mHelper->GetUnitsText(true, true));
    mLiveUnit->setText(mHelper->GetUnitsText(false, true));
    const QString deviceText = ZResourceManager::GetString(first ? DeviceZeroText : DeviceSpanText);
    // Tested before the on-device case: the standard is read-only here too, but the page does not
    // start out waiting for a sensor write.
    if (mHelper->IsKind512Calibration()) {
        mAwaitingSensorWrite = false;
        mStandardEdit->setReadOnly(true);
        mUseButton->setText(deviceText);
    } else if (mHelper->IsOnDeviceCalibration()) {
        // The page stays incomplete until ApplySensorPoint has succeeded and cleared this.
        mAwaitingSensorWrite = true;
        mStandardEdit->setReadOnly(true);
        mUseButton->setText(deviceText);
    } else {
        mAwaitingSensorWrite = false;
        mStandardEdit->setReadOnly(false);
        mUseButton->setText(ZResourceManager::GetString(UseCurrentText));
    }
    FillReviewTree();
    // A single probe uses the live value line, while several probes are listed in the tree
    // instead.
    const bool several = mHelper->GetProbeCount() > 1;
    mReviewFrame->setVisible(several);
    mLiveLabel->setVisible(!several);
    mLiveEdit->setVisible(!several);
    mLiveUnit->setVisible(!several);
    mCheckIcon->hide();
    mValueUsed = false;
    if (mHelper->IsOnDeviceCalibration())
        SetTitleText(ZResourceManager::GetString(first ? DevicePoint1Title : DevicePoint2Title)
                         .arg(mHelper->GetProbeName(0, false), deviceText));
    else
        SetTitleText(ZResourceManager::GetString(first ? Point1Title : Point2Title));
}

// Rebuilds the tree as sensor, measurement and value rows, together with the two lists that run
// parallel to the value rows.
void CalibrationPointPage::FillReviewTree()
{
    const bool first = IsFirstPoint();
    // The handlers were given pointers to the tree items, so they go before clear() destroys those
    // items.
    DeleteNameHandlers(mNameHandlers);
    mReviewTree->clear();
    mValueItems.clear();
    mLiveValues.clear();
    QList<ProbeGroup> groups;
    mHelper->GroupProbesBySensor(groups);
    const QString units = mHelper->GetUnitsText(true, true);
    using H = CalibrationWizardNameHandler;
    // Counts across the groups rather than within one: groups of two and one measurements give the
    // rows 0, 1 and 2. RefreshLiveValues and OnUseCurrentValue use the same number as the probe
    // index.
    int k = 0;
    for (const ProbeGroup& group : qAsConst(groups)) {
        // An empty group would also have no first measurement to name the sensor row by.
        if (group.mMeasurements.isEmpty())
            continue;
        auto* top = new QTreeWidgetItem(mReviewTree);
        if (group.mSensor && !group.mSensor->GetIconPath().isEmpty())
            top->setIcon(0, ZImageIcon::LoadPath(group.mSensor->GetIconPath()));
        top->setExpanded(true);
        mNameHandlers.insert(
            top, new H(false, H::SensorLabelKind, group.mMeasurements.first()->GetEUID(), top, true));
        for (Korvel::IMeasurement* measurement : group.mMeasurements) {
            auto* child = new QTreeWidgetItem(top);
            child->setExpanded(true);
            mNameHandlers.insert(
                child, new H(false, H::MeasurementLabelKind, measurement->GetEUID(), child, true));
            const double measured = mHelper->GetMeasuredValue(k, first);
            auto* value = new QTreeWidgetItem(child);
            value->setText(0, ZResourceManager::GetString(MeasuredText));
            value->setText(1, mHelper->FormatValue(measured));
            value->setText(2, units);
            mValueItems.append(value);
            mLiveValues.append(measured);
            ++k;
        }
    }
}

void CalibrationPointPage::OnEnterPage(int prevPageId)
{
    CalibrationWizardTimerPage::OnEnterPage(prevPageId);
    // The state signal reports only changes, so a recording already running on entry has to be
    // checked here.
    if (mHelper->IsOnDeviceCalibration()) {
        ZExperimentControl* control = ZExperimentControl::Instance();
        SetUseButtonEnabled(!(control && control->GetState() == RecordingState));
    }
}

void CalibrationPointPage::OnLeavePage(int nextPageId)
{
    // A step taken just before leaving must not move the wizard on from another page.
    StopAdvance();
    CalibrationWizardTimerPage::OnLeavePage(nextPageId);
}

void CalibrationPointPage::OnUseCurrentValueEnabledChanged()
{
    if (auto* wizard = qobject_cast<CalibrationWizard*>(GetWizard()))
        SetUseButtonEnabled(wizard->IsUseCurrentValueEnabled());
}

void CalibrationPointPage::SetUseButtonEnabled(bool enabled)
{
    if (enabled == mButtonEnabled)
        return;
    mButtonEnabled = enabled;
    mUseButton->setEnabled(enabled);
}

void CalibrationPointPage::timerEvent(QTimerEvent* event)
{
    // A timer id of 0 means that no refresh timer runs; events of other timers go on to the base
    // class.
    if (event->timerId() == mTimerId && mTimerId != 0)
        RefreshLiveValues();
    else
        CalibrationWizardTimerPage::timerEvent(event);
}

void CalibrationPointPage::RefreshLiveValues()
{
    ZNumberFormatter formatter;
    // The smaller count keeps the index valid in both the probes and the rows if their numbers
    // differ.
    const int count = std::min<int>(mHelper->GetProbeCount(), mValueItems.size());
    double last = 0.0;
    for (int i = 0; i < count; ++i) {
        last = mHelper->GetCurrentRawValue(i);
        // The reading is stored as well as shown, so that taking the value uses the unrounded
        // number and not the row's text.
        mLiveValues[i] = last;
        mValueItems.at(i)->setText(1, mHelper->FormatValueWith(last, formatter));
    }
    // With several probes this holds the last one's reading, but the field is hidden then.
    mLiveEdit->setText(mHelper->FormatValueWith(count > 0 ? last : 0.0, formatter));
}

// Takes the current point in one of two ways. On-device calibration writes to the sensors and
// moves on at once, and a refused write leaves the page as it was for another try. Otherwise the
// standard and each probe's last reading are stored in the helper, and the wizard advances after
// the delay.
void CalibrationPointPage::OnUseCurrentValue()
{
    if (mHelper->IsOnDeviceCalibration()) {
        if (!ApplySensorPoint())
            return;
        mCheckIcon->show();
        mValueUsed = true;
        // The value must be marked as used before this test, since IsComplete depends on it. A
        // commit page only refreshes the wizard's button, leaving the finish to the user.
        if (IsCommitPage() || !IsComplete())
            GetWizard()->UpdateNextEnabled();
        else
            GetWizard()->next();
        return;
    }
    double standard = 0.0;
    if (!ReadStandard(standard)) {
        qWarning() << "CalibrationPointPage : the standard value does not read as a number";
        return;
    }
    // Only a notice: the answer is not looked at and the reading is taken anyway. The limits
    // themselves are accepted, so 15.5 passes and 15.4 brings up the message.
    if (mHelper->IsKind512Calibration() && !mLiveValues.isEmpty()
        && (mLiveValues.at(0) < FixedStandardLow || mLiveValues.at(0) > FixedStandardHigh)) {
        ZAskRequest request;
        request.mId = QStringLiteral("CalibrationReadingOutOfRange");
        request.mKind = ZAskKind::Warning;
        request.mTitle = ZResourceManager::GetString(RangeTitleText);
        request.mText = ZResourceManager::GetString(RangeText);
        request.mButtons = ZAskButton::Ok;
        request.mParent = this;
        IUserAsker::Instance().Ask(request);
    }
    const bool first = IsFirstPoint();
    const int count = std::min<int>(mHelper->GetProbeCount(), mLiveValues.size());
    for (int i = 0; i < count; ++i) {
        const double reading = mLiveValues.at(i);
        double d = standard;
        // This sensor takes its standard from its own factory points when they can be read;
        // otherwise the typed standard holds.
        if (mHelper->GetProbeSensorId(i) == FactoryStandardSensor) {
            double m1 = 0.0;
            double s1 = 0.0;
            double m2 = 0.0;
            double s2 = 0.0;
            if (mHelper->GetFactoryPoints(i, m1, s1, m2, s2))
                d = first ? s1 : s2;
        }
        mHelper->SetStandardValue(i, first, d);
        mHelper->SetMeasuredValue(i, first, reading);
        // Type 2 never visits the second point page, so the second reading is moved to keep the
        // slope. With a slope of 2, a standard of 10 at reading 4 and a second standard of 30, it
        // becomes (30 - 10) / 2 + 4 = 14, and the line through both points again has slope 2.
        if (mHelper->mCalibrationType == OffsetOnlyType) {
            double unused = 0.0;
            const double slope = mHelper->ComputeLine(0, i, unused);
            mHelper->SetMeasuredValue(i, false, (mHelper->GetStandardValue(i, false) - d) / slope + reading);
        }
        double offset = 0.0;
        const double slope = mHelper->ComputeLine(1, i, offset);
        // The row now shows the reading converted by the line: slope 2 and offset 2 turn a reading
        // of 4 into 10. The next refresh puts the raw value back.
        if (i < mValueItems.size())
            mValueItems.at(i)->setText(1, mHelper->FormatValue(slope * reading + offset));
    }
    mCheckIcon->show();
    mValueUsed = true;
    emit completeChanged();
    if (!IsCommitPage() && IsComplete())
        StartAdvance();
}

// A delay of zero or less moves on within this call and needs no timer. Otherwise one single-shot
// timer is created on first use and reused, with the interval set each time because the delay can
// change.
void CalibrationPointPage::StartAdvance()
{
    if (gAdvanceDelayMs <= 0) {
        GetWizard()->next();
        return;
    }
    if (!mAdvanceTimer) {
        mAdvanceTimer = std::make_unique<ZTimer>(ZTimer::SingleShot);
        mAdvanceTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &CalibrationPointPage::OnAdvanceElapsed));
    }
    mAdvanceTimer->SetInterval(gAdvanceDelayMs);
    mAdvanceTimer->Start();
}

void CalibrationPointPage::StopAdvance()
{
    if (mAdvanceTimer)
        mAdvanceTimer->Stop();
}

bool CalibrationPointPage::IsAdvancePending() const
{
    return mAdvanceTimer && mAdvanceTimer->IsActive();
}

void CalibrationPointPage::OnAdvanceElapsed(ZTimer&, ZTimerElapsedEventArgs&)
{
    StopAdvance();
    // A second guard besides the stop in OnLeavePage: a late timer event must not advance a page
    // the user has since moved to.
    if (GetWizard()->CurrentPage() == this)
        GetWizard()->next();
}

bool CalibrationPointPage::ReadStandard(double& value) const
{
    return ZNumberFormatter::ParseTypedNumberText(mStandardEdit->text(), value) && std::isfinite(value);
}

// The text is parsed again on each call, so a standard edited into something unreadable makes the
// page incomplete even after a value was taken.
bool CalibrationPointPage::IsComplete() const
{
    double standard = 0.0;
    return !mAwaitingSensorWrite && mValueUsed && ReadStandard(standard);
}
