/*
 * Keeps three things in step: the timing inputs the helper knows, the check boxes that show them,
 * and the helper's record of which are chosen. Refreshing runs from helper to boxes and then from
 * boxes back to helper; a user's tick takes the second half of that path. Hub events refill the
 * wizard's timer menu, refresh the list, or open another timer when the current one goes. Box and
 * device share an index, so the mask read from the boxes fits the helper's device order.
 */
#include "CrossPlatform/timers/SelectTimerDevicesPage.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ChannelSwappedEventArgs.h"
#include "hardware/manager/events/MeasurementAddedEventArgs.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/manager/events/ProbeEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IMeasurement.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int DevicesPrompt = 17002;
constexpr int NoDevicesPrompt = 17003;
constexpr int EditedDevicesPrompt = 17004;
constexpr int UsedInputText = 17023;
constexpr int UsedPlainInputText = 17024;
constexpr int TwoInterfacesTitle = 17034;
constexpr int TwoInterfacesText = 17035;

} // namespace

SelectTimerDevicesPage::SelectTimerDevicesPage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
    , mBoxes(std::make_unique<QButtonGroup>())
{
    // A button group is exclusive by default, which would allow one ticked input at a time.
    mBoxes->setExclusive(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    mListFrame = new QFrame(this);
    mListFrame->setObjectName(QStringLiteral("WizardItemListFrame"));
    mListFrame->setFrameShape(QFrame::Box);
    // The layout installs itself on the frame; EnsureCheckBoxes fetches it back from there and
    // casts it to this type.
    new QVBoxLayout(mListFrame);
    SetContentWidget(mListFrame);
    GetPrompt()->installEventFilter(this);
    SetTitleText(ZResourceManager::GetString(DevicesPrompt));
    Subscribe(true);
}

SelectTimerDevicesPage::~SelectTimerDevicesPage()
{
    // Handlers are taken off while the members they use still exist.
    Subscribe(false);
}

void SelectTimerDevicesPage::Subscribe(bool subscribe)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    // One list of events serves both directions, so an event added below is also removed on
    // destruction.
    const auto wire = [this, subscribe](auto& event, auto handler) {
        if (subscribe)
            event.AddHandler(ZTwoArgDelegate(this, handler));
        else
            event.RemoveHandler(ZTwoArgDelegate(this, handler));
    };
    wire(hub->OnSensorAdded, &SelectTimerDevicesPage::OnSensorAdded);
    wire(hub->OnSensorRestored, &SelectTimerDevicesPage::OnSensorAdded);
    wire(hub->OnSensorRemoved, &SelectTimerDevicesPage::OnSensorRemoved);
    wire(hub->OnSensorConnected, &SelectTimerDevicesPage::OnSensorConnected);
    wire(hub->OnSensorDisconnected, &SelectTimerDevicesPage::OnSensorDisconnected);
    wire(hub->OnProbeChanged, &SelectTimerDevicesPage::OnProbeChanged);
    wire(hub->OnMeasurementRestored, &SelectTimerDevicesPage::OnMeasurementAvailable);
    wire(hub->OnMeasurementAdded, &SelectTimerDevicesPage::OnMeasurementAdded);
    wire(hub->OnMeasurementRemoved, &SelectTimerDevicesPage::OnMeasurementRemoved);
    wire(hub->OnMeasurementDetached, &SelectTimerDevicesPage::OnMeasurementReleased);
    wire(hub->OnChannelSwapped, &SelectTimerDevicesPage::OnChannelSwapped);
}

bool SelectTimerDevicesPage::IsChoosingNone() const
{
    return GetHelper()->IsTimerSelected(-1);
}

// The list must be filled first, because the second step reads the ticks that the first one sets.
void SelectTimerDevicesPage::Refresh(bool determineSelectedTimer)
{
    RefreshDeviceList(determineSelectedTimer);
    UpdateSetupHelper(determineSelectedTimer);
}

// Recognises a custom timer's measurement by the id of its sensor. A null measurement, or one
// without a sensor, gives false.
bool SelectTimerDevicesPage::IsOfCustomTimers(Korvel::IMeasurement* measurement)
{
    Korvel::ISensor* sensor = measurement ? measurement->GetSensor() : nullptr;
    return sensor && sensor->GetSensorID() == OrvikDigitalInterface::CustomTimerSensorId;
}

void SelectTimerDevicesPage::SwitchAwayFromTimer(const TimerRef& gone)
{
    TimerSetupWizard* wizard = GetTimerWizard();
    wizard->FillTimerMenu(true);
    const TimerRef next = GetHelper()->GetTimerCount() > 0 ? GetHelper()->GetFirstTimer(true) : TimerRef();
    // The first timer found may still be the one that is going; then, as with an empty list, a new
    // timer is started instead.
    if (!next.IsEmpty() && next != gone)
        wizard->EditTimer(next, false);
    else
        wizard->OnCreateNewTimer();
}

void SelectTimerDevicesPage::OnSensorAdded(Korvel::IKorvel&, Korvel::SensorEventArgs&)
{
    GetTimerWizard()->FillTimerMenu(true);
    if (IsChoosingNone())
        Refresh();
}

void SelectTimerDevicesPage::OnSensorRemoved(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args)
{
    // A timer the wizard is itself deleting is passed over here, so no switch to another timer is
    // started for it.
    if (args.mSensor && GetTimerWizard()->IsTimerBeingDeleted(args.mSensor->GetEUID()))
        return;
    if (GetHelper()->IsCurrentTimerSensor(args.mSensor)) {
        SwitchAwayFromTimer(GetHelper()->GetCurrentTimer());
        return;
    }
    // The loss of another sensor needs the same work as an arrival: a new menu, and a new list if
    // no timer is selected.
    OnSensorAdded(hub, args);
}

void SelectTimerDevicesPage::OnSensorConnected(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (!args.mSensor || !args.mSensor->IsPhotogateTimer())
        return;
    TimerSetupHelper* helper = GetHelper();
    GetTimerWizard()->FillTimerMenu(true);
    // A missing current timer is replaced by the sensor just connected before the test below asks
    // whether that sensor is the current timer's.
    if (helper->IsCurrentTimerMissing())
        helper->AssignCurrentTimer(TimerRef::Of(args.mSensor));
    if (helper->IsCurrentTimerSensor(args.mSensor))
        Refresh();
    else if (IsChoosingNone())
        GetTimerWizard()->EditTimer(helper->GetFirstTimer(false), true);
}

void SelectTimerDevicesPage::OnSensorDisconnected(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (!args.mSensor || !args.mSensor->IsPhotogateTimer())
        return;
    GetTimerWizard()->FillTimerMenu(true);
    if (GetHelper()->IsCurrentTimerSensor(args.mSensor))
        Refresh();
}

void SelectTimerDevicesPage::OnProbeChanged(Korvel::IKorvel&, Korvel::ProbeEventArgs& args)
{
    TimerSetupHelper* helper = GetHelper();
    bool determine = true;
    bool doubtful = false;
    // With a timer selected in a new pre-configured set-up, the probe decides. An id of 0 on a
    // chosen channel keeps determine true and marks the choice doubtful; another id or another
    // channel sets determine to false. In other cases determine stays true and nothing is
    // doubtful.
    if (helper->GetState() == TimerSetupState::NewPreconfigured && !IsChoosingNone()) {
        if (args.mProbeId != 0 || !helper->IsChannelChosen(args.mChannel))
            determine = false;
        else
            doubtful = true;
    }
    Refresh(determine);
    // On pages past the gate order, the steps already made rest on the doubtful choice, so Next is
    // turned off.
    if (doubtful && GetWizard()->GetCurrentId() > TimerSetupWizard::GateOrderPage)
        GetWizard()->DisableNext();
    // Equal minimum and maximum pin the frame to the height its refilled list asks for.
    const int height = mListFrame->sizeHint().height();
    mListFrame->setMinimumHeight(height);
    mListFrame->setMaximumHeight(height);
}

void SelectTimerDevicesPage::OnMeasurementAvailable(Korvel::IKorvel&, Korvel::MeasurementEventArgs& args)
{
    if (!IsOfCustomTimers(args.mMeasurement))
        return;
    GetTimerWizard()->FillTimerMenu(true);
    if (IsChoosingNone())
        Refresh();
}

void SelectTimerDevicesPage::OnMeasurementAdded(Korvel::IKorvel&, Korvel::MeasurementAddedEventArgs& args)
{
    if (!IsOfCustomTimers(args.mMeasurement))
        return;
    GetTimerWizard()->FillTimerMenu(true);
    if (!IsChoosingNone())
        return;
    // Unlike a restored measurement, an added one also leads to a timer being opened, after the
    // menu and the list are up to date.
    Refresh();
    GetTimerWizard()->EditTimer(GetHelper()->GetFirstTimer(false), true);
}

void SelectTimerDevicesPage::OnMeasurementRemoved(Korvel::IKorvel&, Korvel::MeasurementRemovedEventArgs& args)
{
    OnMeasurementGone(args.mMeasurement);
}

void SelectTimerDevicesPage::OnMeasurementReleased(Korvel::IKorvel&, Korvel::MeasurementEventArgs& args)
{
    OnMeasurementGone(args.mMeasurement);
}

void SelectTimerDevicesPage::OnMeasurementGone(Korvel::IMeasurement* measurement)
{
    // The first test also covers null: it returns before GetEUID is reached.
    if (!IsOfCustomTimers(measurement) || GetTimerWizard()->IsTimerBeingDeleted(measurement->GetEUID()))
        return;
    if (GetHelper()->IsCurrentCustomTimerMeasurement(measurement))
        SwitchAwayFromTimer(GetHelper()->GetCurrentTimer());
    GetTimerWizard()->FillTimerMenu(true);
}

void SelectTimerDevicesPage::OnChannelSwapped(Korvel::IKorvel&, Korvel::ChannelSwappedEventArgs&)
{
    Refresh();
    GetTimerWizard()->FillTimerMenu(true);
}

void SelectTimerDevicesPage::InitializePage()
{
    // Fills the boxes without the explicit hand-back to the helper that Refresh adds.
    RefreshDeviceList(true);
}

void SelectTimerDevicesPage::RefreshDeviceList(bool determineSelectedTimer)
{
    GetHelper()->RefreshDevices(determineSelectedTimer);
    FillDeviceList();
    UpdatePrompt();
}

void SelectTimerDevicesPage::UpdatePrompt()
{
    TimerSetupHelper* helper = GetHelper();
    int text = EditedDevicesPrompt;
    // The device count matters for a new timer only; an existing one gets the same prompt even
    // with no devices.
    if (helper->IsNewTimer())
        text = helper->GetDeviceCount() > 0 ? DevicesPrompt : NoDevicesPrompt;
    SetTitleText(ZResourceManager::GetString(text));
}

// Boxes are added when short and hidden when surplus, but not deleted. With 3 boxes, a count of 5
// adds two; a later count of 2 hides the last three.
void SelectTimerDevicesPage::EnsureCheckBoxes(int count)
{
    while (mBoxes->buttons().size() < count) {
        auto* box = new QCheckBox(mListFrame);
        connect(box, &QCheckBox::stateChanged, this, &SelectTimerDevicesPage::OnDeviceStateChanged);
        static_cast<QVBoxLayout*>(mListFrame->layout())->addWidget(box, 0, Qt::AlignLeft | Qt::AlignTop);
        mBoxes->addButton(box);
    }
    const QList<QAbstractButton*> boxes = mBoxes->buttons();
    for (int index = 0; index < boxes.size(); ++index) {
        boxes[index]->setVisible(index < count);
        // Unticking a surplus box fires stateChanged, which lowers mCheckedCount. The box is
        // hidden beforehand, so the mask built during that signal already leaves it out.
        if (index >= count)
            boxes[index]->setChecked(false);
    }
}

void SelectTimerDevicesPage::FillDeviceList()
{
    TimerSetupHelper* helper = GetHelper();
    const int count = helper->GetDeviceCount();
    QVector<bool> chosen;
    QVector<bool> free;
    helper->GetDeviceStates(chosen, free);
    EnsureCheckBoxes(count);
    const QList<QAbstractButton*> boxes = mBoxes->buttons();
    for (int index = 0; index < count; ++index) {
        QString name;
        int deviceId = 0;
        // A device without a name or id keeps its box as it was. The box stays visible, so the
        // mask positions of the devices after it do not shift.
        if (!helper->GetDeviceName(index, name) || !helper->GetDeviceId(index, deviceId))
            continue;
        // Box captions are plain text: device names come from the hardware and from files.
        const QString caption = free.value(index, true)
            ? name
            : ZResourceManager::GetString(
                deviceId == TimerSetupHelper::PlainTimingId ? UsedPlainInputText : UsedInputText)
                  .arg(name);
        QAbstractButton* box = boxes[index];
        box->setText(caption);
        box->setToolTip(caption);
        box->setIcon(QIcon(ZHWResourceInfo::Instance().GetIconPath(deviceId)));
        box->setEnabled(true);
        // Qt reports a change of tick only when the value differs, so refilling with the same
        // choice does not disturb mCheckedCount.
        box->setChecked(chosen.value(index, false));
    }
}

// Appends to the mask, so callers pass an empty one. Three shown boxes that are ticked, unticked
// and ticked give true, false, true and the result 2.
int SelectTimerDevicesPage::CollectCheckStates(QVector<bool>& mask) const
{
    int checked = 0;
    for (QAbstractButton* box : mBoxes->buttons()) {
        // isHidden tells whether the box itself was hidden. isVisible would also be false while
        // the page is not on show, and the mask would come out empty.
        if (box->isHidden())
            continue;
        mask.append(box->isChecked());
        checked += box->isChecked() ? 1 : 0;
    }
    return checked;
}

void SelectTimerDevicesPage::UpdateSetupHelper(bool determineSelectedTimer)
{
    QVector<bool> mask;
    const int count = CollectCheckStates(mask);
    // The answer about interfaces is dropped here; ValidatePage is where the user hears of it.
    bool sameInterface = true;
    GetHelper()->ChooseDevices(determineSelectedTimer, count, mask, sameInterface);
}

void SelectTimerDevicesPage::OnDeviceStateChanged(int state)
{
    // The count is brought up to date before completeChanged, because IsComplete reads it.
    if (state == Qt::Checked)
        ++mCheckedCount;
    else if (state == Qt::Unchecked)
        --mCheckedCount;
    UpdateSetupHelper(true);
    emit completeChanged();
}

void SelectTimerDevicesPage::OnEnterPage(int prevPageId)
{
    // Coming back from a page numbered above 1 sends the ticks again; arriving from page 0 does
    // not.
    if (prevPageId > 1)
        UpdateSetupHelper(true);
}

void SelectTimerDevicesPage::OnLeavePage(int nextPageId)
{
    // A next page id of -1 leaves the helper's choice untouched.
    if (nextPageId != -1)
        UpdateSetupHelper(true);
}

bool SelectTimerDevicesPage::IsComplete() const
{
    if (mCheckedCount <= 0)
        return false;
    // One ticked input is enough for a custom timer. A pre-configured one also needs at least one
    // valid timer for the exact pattern of ticks.
    if (GetHelper()->IsCustomTimerState())
        return true;
    QVector<bool> mask;
    const int count = CollectCheckStates(mask);
    return count > 0 && GetHelper()->CountValidTimersFor(mask) > 0;
}

bool SelectTimerDevicesPage::ValidatePage()
{
    QVector<bool> mask;
    const int count = CollectCheckStates(mask);
    bool accepted = true;
    // The call runs before accepted is read. The page is refused only when the call returns false
    // and has also set accepted to false; a false result alone still lets the user go on.
    if (GetHelper()->ChooseDevices(true, count, mask, accepted) || accepted)
        return true;
    ZAskRequest request;
    request.mId = QStringLiteral("TimerInputsOnTwoInterfaces");
    request.mKind = ZAskKind::Information;
    request.mTitle = ZResourceManager::GetString(TwoInterfacesTitle);
    request.mText = ZResourceManager::GetString(TwoInterfacesText);
    request.mButtons = ZAskButton::Ok;
    IUserAsker::Instance().Ask(request);
    return false;
}

int SelectTimerDevicesPage::NextId() const
{
    TimerSetupHelper* helper = GetHelper();
    // A timer that is not pre-configured goes straight to the design page, even if a chosen input
    // is used elsewhere.
    if (!helper->IsPreconfiguredState())
        return TimerSetupWizard::DesignPage;
    return helper->IsChosenInputUsedElsewhere() ? TimerSetupWizard::VerifyPage : TimerSetupWizard::TimerPage;
}

bool SelectTimerDevicesPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GetPrompt() && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
        // Leaves room for a vertical scroll bar beside the list. A prompt 300 wide and a bar of 16
        // cap the list at 284; a prompt of 10 gives -6, and the old cap stays.
        const int width = GetPrompt()->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (width >= 0)
            mListFrame->setMaximumWidth(width);
    }
    // The event is passed on, so the prompt still handles its own show and resize unless the base
    // class filters them.
    return TimerSetupWizardPage::eventFilter(watched, event);
}
