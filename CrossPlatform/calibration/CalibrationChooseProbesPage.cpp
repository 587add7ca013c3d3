/*
 * Lists the probes of one quantity in a check tree and turns the ticked rows into the helper's
 * probe list. InitializePage fills the tree and the candidate list in step, and
 * OnCheckStateChanged rebuilds the helper's probes from the ticks. Completeness, the following
 * page and the button text are then derived from the helper, not from the tree, so the helper has
 * to be brought up to date first. Entering from page 0 can tick and advance without the user;
 * leaving forward or finishing runs the calibrations that devices perform themselves and takes
 * their probes out of the pass.
 */
#include "CrossPlatform/calibration/CalibrationChooseProbesPage.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "CrossPlatform/calibration/CalibrationWizardNameHandler.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZCheckBoxTreeWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTreeWidget.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/IModifierSource.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/measurements/ICalibration.h"
#include "hardware/measurements/IMeasurement.h"

#include <QDebug>
#include <QLabel>
#include <QTreeWidgetItem>

namespace {

constexpr int ChooseProbesTitle = 11883;
constexpr int OneProbeText = 11888;
constexpr int SeveralProbesText = 11889;
constexpr int NoCommonKindText = 12798;
constexpr int ProbesNextText = 5021;
constexpr int ProbesFinishText = 5023;
constexpr int SelfCalibratedText = 13177;
constexpr int FlaggedSelfCalibratedText = 42379;
constexpr int OthersFollowText = 13178;

// Follows probe, measurement, sensor and interface, and gives null as soon as one link is missing.
// An interface of another type also ends as null through the cast, so the caller needs a single
// check.
OrvikInterface* InterfaceOfProbe(Korvel::ICalibration* probe)
{
    Korvel::IMeasurement* measurement = probe ? probe->GetMeasurement() : nullptr;
    Korvel::ISensor* sensor = measurement ? measurement->GetSensor() : nullptr;
    return sensor ? dynamic_cast<OrvikInterface*>(sensor->GetInterface()) : nullptr;
}

// A broken chain gives 0, which equals none of the sensor ids this page handles, so
// RunDeviceCalibration passes over such a probe.
int SensorIdOfProbe(Korvel::ICalibration* probe)
{
    Korvel::IMeasurement* measurement = probe ? probe->GetMeasurement() : nullptr;
    Korvel::ISensor* sensor = measurement ? measurement->GetSensor() : nullptr;
    return sensor ? sensor->GetSensorID() : 0;
}

} // namespace

CalibrationChooseProbesPage::CalibrationChooseProbesPage(ZNonModalWizard* wizard, CalibrationHelper* helper)
    : CalibrationWizardPage(wizard, helper)
{
    setObjectName(QStringLiteral("CalibrationPage1"));
    SetTitleText(ZResourceManager::GetString(ChooseProbesTitle));
    mTree = new ZCheckBoxTreeWidget(this, ZResourceManager::GetString(NoCommonKindText));
    mTree->setObjectName(QStringLiteral("WizardItemListFrame"));
    mTree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    mTree->SetExclusive(true);
    // Stays hidden until OnCheckStateChanged finds ticked probes that share no calibration kind.
    mTree->SetDescriptionVisible(false);
    connect(mTree, &ZCheckBoxTreeWidget::CheckStateChanged, this,
        &CalibrationChooseProbesPage::OnCheckStateChanged);
    SetContentWidget(mTree);
}

CalibrationChooseProbesPage::~CalibrationChooseProbesPage()
{
    DeleteNameHandlers(mNameHandlers);
}

// The tick comes from the helper's present probes, so a selection made before the tree is rebuilt
// shows up again. The row starts without text and is paired with a name handler that receives the
// item.
void CalibrationChooseProbesPage::AddProbeItem(
    QTreeWidgetItem* parent, Korvel::IMeasurement* measurement, bool withIcon, const QString& iconPath)
{
    Korvel::ICalibration* probe = measurement->GetCalibration();
    // Read before the append, so it is the place the probe is about to take: with two candidates
    // in the list, the third gets 2.
    const int index = mCandidates.size();
    mCandidates.append(probe);
    QTreeWidgetItem* item = withIcon && !iconPath.isEmpty()
        ? mTree->AddItem(parent, QString(), mHelper->IsProbe(probe), ZImageIcon::LoadPath(iconPath))
        : mTree->AddItem(parent, QString(), mHelper->IsProbe(probe));
    using H = CalibrationWizardNameHandler;
    // A row directly under the heading has to name both sensor and measurement; below a sensor row
    // the measurement is enough.
    mNameHandlers.insert(item,
        new H(
            true, withIcon ? H::BothLabelKind : H::MeasurementLabelKind, measurement->GetEUID(), item, true));
    // OnCheckStateChanged takes this number from the checked data as an index into mCandidates, so
    // the list must not be reordered while the tree stands.
    item->setData(0, Qt::UserRole, index);
}

void CalibrationChooseProbesPage::InitializePage()
{
    // The handlers go first, because each was made for an item of the tree that is cleared next.
    DeleteNameHandlers(mNameHandlers);
    mTree->Clear();
    mCandidates.clear();
    QString name;
    QList<ProbeGroup> groups;
    mHelper->FindProbesByGenericId(mHelper->mGenericMeasurementId, name, groups);
    // Singular only for one sensor with one measurement; one sensor with two measurements, or two
    // sensors with one each, gets the plural text.
    const bool single = groups.size() == 1 && groups.first().mMeasurements.size() == 1;
    // The texts name the quantity only where they hold a place for it.
    QString heading = ZResourceManager::GetString(single ? OneProbeText : SeveralProbesText);
    if (heading.contains(QLatin1String("%1")))
        heading = heading.arg(name);
    QTreeWidgetItem* top = mTree->AddTopLevelItem(heading, false);
    top->setExpanded(true);
    for (const ProbeGroup& group : qAsConst(groups)) {
        const QString icon = group.mSensor ? group.mSensor->GetIconPath() : QString();
        // A sensor with one matching measurement takes one row with its icon. With several, the
        // sensor gets an expanded row of its own and the measurements stand below it without
        // icons.
        if (group.mMeasurements.size() == 1) {
            AddProbeItem(top, group.mMeasurements.first(), true, icon);
            continue;
        }
        QTreeWidgetItem* sub = icon.isEmpty()
            ? mTree->AddItem(top, QString(), false)
            : mTree->AddItem(top, QString(), false, ZImageIcon::LoadPath(icon));
        sub->setExpanded(true);
        mNameHandlers.insert(sub,
            new CalibrationWizardNameHandler(true, CalibrationWizardNameHandler::SensorLabelKind,
                group.mMeasurements.first()->GetEUID(), sub, true));
        for (Korvel::IMeasurement* measurement : group.mMeasurements)
            AddProbeItem(sub, measurement, false, QString());
    }
    // Ticks carried over from the helper may already consist of self-calibrating sensors, so the
    // button has to offer the finish before the user changes a tick.
    if (AllProbesSelfCalibrating())
        if (auto* wizard = qobject_cast<CalibrationWizard*>(GetWizard()))
            wizard->SetNextButtonText(ZResourceManager::GetString(ProbesFinishText));
}

// NextId, and through it IsCommitPage, and the button text all rest on this answer, so they cannot
// disagree about whether the pass ends here.
bool CalibrationChooseProbesPage::AllProbesSelfCalibrating() const
{
    return mHelper->AllProbesFromSensorId(SelfCalibratingSensor)
        || mHelper->AllProbesFromSensorId(FlaggedSelfCalibratingSensor);
}

void CalibrationChooseProbesPage::UpdateNextText()
{
    if (auto* wizard = qobject_cast<CalibrationWizard*>(GetWizard()))
        wizard->SetNextButtonText(
            ZResourceManager::GetString(AllProbesSelfCalibrating() ? ProbesFinishText : ProbesNextText));
}

void CalibrationChooseProbesPage::OnCheckStateChanged()
{
    // Must be read before ClearProbes: IsComplete asks the helper, and with the list emptied the
    // former state would be lost.
    const bool wasComplete = IsComplete();
    mHelper->ClearProbes();
    QList<QVariant> data;
    mTree->GetCheckedData(data);
    for (const QVariant& entry : qAsConst(data)) {
        const int index = entry.toInt();
        if (index >= 0 && index < mCandidates.size())
            mHelper->AddProbe(mCandidates.at(index));
    }
    // With nothing ticked the page is incomplete too, but there is no conflict to explain, so the
    // message stays away.
    mTree->SetDescriptionVisible(mHelper->GetProbeCount() > 0 && mHelper->GetCommonCalibrationKinds() == 0);
    if (IsComplete() != wasComplete)
        emit completeChanged();
    // Runs even when completeness is unchanged: ticking an ordinary probe beside a
    // self-calibrating one can leave the page complete and still turn the finish into a next.
    UpdateNextText();
}

bool CalibrationChooseProbesPage::IsComplete() const
{
    return mHelper->GetProbeCount() > 0 && mHelper->GetCommonCalibrationKinds() != 0;
}

int CalibrationChooseProbesPage::NextId() const
{
    return AllProbesSelfCalibrating() ? -1 : 2;
}

// Advances only on arrival from page 0. On the way back from a later page it stays put; otherwise
// the user would be sent forward again and could not change the selection.
void CalibrationChooseProbesPage::OnEnterPage(int prevPageId)
{
    if (prevPageId != 0)
        return;
    bool advance = false;
    if (mCandidates.size() == 1) {
        mTree->CheckAll();
        // The tests below read the helper, so the ticks are transferred here directly instead of
        // relying on the tree's signal.
        OnCheckStateChanged();
        advance = true;
    } else if (mHelper->mSelectedMeasurement) {
        // Ticks set while the tree was built count as the choice; without one the page waits for
        // the user.
        QList<QVariant> data;
        mTree->GetCheckedData(data);
        if (!data.isEmpty()) {
            OnCheckStateChanged();
            advance = true;
        }
    }
    if (!advance)
        return;
    const bool wireless = mHelper->AnyProbeFromSensorId(SelfCalibratingSensor)
        || mHelper->AnyProbeFromSensorId(FlaggedSelfCalibratingSensor)
        || mHelper->AnyProbeFromSensorId(InterfaceCalibratedSensor);
    // Tested first because wireless includes this id as well. The other two ids hold the page, so
    // that their device calibration starts only when the user moves on.
    if (mHelper->AnyProbeFromSensorId(InterfaceCalibratedSensor)) {
        mHelper->mInterfaceCalibration = true;
        GetWizard()->next();
    } else if (!wireless && IsComplete()) {
        GetWizard()->next();
    }
}

void CalibrationChooseProbesPage::OnLeavePage(int nextPageId)
{
    // This is page 1, so a larger number means forward. Going back starts no device calibration
    // and withdraws the interface flag.
    if (nextPageId > 1) {
        RunDeviceCalibration(SelfCalibratingSensor);
        RunDeviceCalibration(FlaggedSelfCalibratingSensor);
        mHelper->mInterfaceCalibration = mHelper->AnyProbeFromSensorId(InterfaceCalibratedSensor);
    } else {
        mHelper->mInterfaceCalibration = false;
    }
}

bool CalibrationChooseProbesPage::OnWizardFinished()
{
    // Probes that OnLeavePage has already handled are gone from the helper, so these calls return
    // at once for them and no device is calibrated twice.
    RunDeviceCalibration(SelfCalibratingSensor);
    RunDeviceCalibration(FlaggedSelfCalibratingSensor);
    return true;
}

void CalibrationChooseProbesPage::RunDeviceCalibration(int sensorId)
{
    if (!mHelper->AnyProbeFromSensorId(sensorId))
        return;
    // Has to be asked before the loop below removes the probes it counts.
    const bool all = mHelper->AllProbesFromSensorId(sensorId);
    // A separate list, because RemoveProbe changes the helper's list during the work; a probe
    // listed twice is calibrated once.
    QVector<Korvel::ICalibration*> probes;
    for (Korvel::ICalibration* probe : qAsConst(mHelper->mProbes)) {
        if (SensorIdOfProbe(probe) == sensorId && !probes.contains(probe))
            probes.append(probe);
    }
    // Shift with Ctrl held forces the sensor's flag.
    const IModifierSource* modifiers = IModifierSource::Current();
    const bool forced = modifiers && modifiers->IsShiftDown() && modifiers->IsControlDown();
    for (Korvel::ICalibration* probe : qAsConst(probes)) {
        OrvikInterface* link = InterfaceOfProbe(probe);
        // The probe leaves the pass whether or not its interface is found and whatever the device
        // answers.
        mHelper->RemoveProbe(probe);
        if (!link)
            continue;
        const bool done = sensorId == SelfCalibratingSensor ? link->RunDeviceCalibration()
                                                            : link->RunDeviceCalibrationWithFlag(forced);
        if (!done)
            qWarning() << "CalibrationChooseProbesPage : the device calibration of sensor" << sensorId
                       << "failed";
    }
    QString text = ZResourceManager::GetString(
        sensorId == SelfCalibratingSensor ? SelfCalibratedText : FlaggedSelfCalibratedText);
    // With two probes of this sensor id and one of another, the message gains a second paragraph
    // about the remaining probe.
    if (!all)
        text += QStringLiteral("\n\n") + ZResourceManager::GetString(OthersFollowText);
    ZAskRequest request;
    request.mId = QStringLiteral("CalibrationDeviceCalibrated");
    request.mKind = ZAskKind::Information;
    request.mText = text;
    request.mButtons = ZAskButton::Ok;
    IUserAsker::Instance().Ask(request);
}
