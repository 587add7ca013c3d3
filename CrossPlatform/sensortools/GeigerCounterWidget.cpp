/*
 * Builds the counter panel and keeps one settings entry per sensor EUID, of which the controls
 * show the selected counter's. The Apply methods first select the sensor they are given, then
 * store the value, bring the controls into line and, except for record once, send it to the
 * counter. Control changes that could signal back run under an Updating guard, so they are not
 * taken for the user's. A watched-measurement event starts a short timer, and its handler stops
 * the recording. Load stores entries for absent counters too, and sends voltages only to those the
 * hub can find.
 */
#include "CrossPlatform/sensortools/GeigerCounterWidget.h"

#include "CrossPlatform/app/PreferenceKeys.h"
#include "CrossPlatform/sensortools/GeigerCounterHub.h"
#include "CrossPlatform/sensortools/ScrollBabel.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceStateChangedEventArgs.h"
#include "hardware/measurements/IMeasurement.h"

#include <QCheckBox>
#include <QDebug>
#include <QDomElement>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int GmBeepsText = 42308;
constexpr int GmRecordOnceText = 42309;
constexpr int GmProfileToolTip = 13609;
constexpr int GmProfileLabelText = 42310;
constexpr int GmFixedCaption = 42249;
constexpr int GmInitialCaption = 42250;
constexpr int GmFinalCaption = 42251;
constexpr int GmStopText = 42252;
// Indexed by profile number. The ids are not consecutive (42247 is left out), so they cannot be
// computed from the profile.
constexpr int GmProfileTexts[] = { 42245, 42246, 42248 };
constexpr int GmStopDelayMs = 5;
constexpr double GmHighestVolts = 697.86;

// States 1, 2 and 4 count as one group: going from 1 to 2 is no change for OnControlStateChanged,
// while going from 2 to 3 ends the recording.
bool IsRecordingState(int state)
{
    return state == 1 || state == 2 || state == 4;
}

// Voltages from a file go to the tube only within the scroller's range.
double SoundVolts(double volts)
{
    // The finite test comes first because NaN has no place in a range comparison. 900 becomes
    // 697.86, while NaN and both infinities become the lowest voltage.
    return std::isfinite(volts) ? qBound(ScrollBabel::LowestVolts, volts, GmHighestVolts)
                                : ScrollBabel::LowestVolts;
}

QString ProfileDescription(int profile)
{
    switch (profile) {
    case 0:
        return ZResourceManager::GetString(42253);
    case 1:
        return ZResourceManager::GetString(42254);
    case 2:
        return ZResourceManager::GetString(42256) + QLatin1Char(' ') + ZResourceManager::GetString(42257)
            + QLatin1Char(' ') + ZResourceManager::GetString(42259);
    default:
        return QString();
    }
}
} // namespace

// Marks the widget's own changes of its controls, so that their signals make no command.
class GeigerCounterWidget::Updating
{
public:
    explicit Updating(GeigerCounterWidget* widget)
        : mWidget(widget)
        , mWas(widget->mUpdating)
    {
        widget->mUpdating = true;
    }
    // Puts back the earlier value instead of false, so that the end of an inner guard does not
    // lift an outer one: with two nested guards the flag is still true after the first ends.
    ~Updating() { mWidget->mUpdating = mWas; }
    // A copy would restore the flag a second time, perhaps while another guard still needs it.
    Updating(const Updating&) = delete;
    Updating& operator=(const Updating&) = delete;

private:
    GeigerCounterWidget* mWidget;
    bool mWas;
};

GeigerCounterWidget::GeigerCounterWidget(QWidget* parent)
    : SensorToolWidget(CounterSensorId, parent)
    , mStopTimer(std::make_unique<ZTimer>(ZTimer::SingleShot))
{
    // The one-shot delay takes the stop out of the hub's event call: OnInterfaceEvent only starts
    // the timer, and OnStopTimer ends the recording 5 ms later.
    mStopTimer->SetInterval(GmStopDelayMs);
    mStopTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &GeigerCounterWidget::OnStopTimer));
    // The controls must exist before the handlers are added, because the handlers use the boxes,
    // the button and the scrollers without a null test.
    BuildControls();
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        hub->OnWatchedMeasurementEvent.AddHandler(
            ZTwoArgDelegate(this, &GeigerCounterWidget::OnInterfaceEvent));
        hub->OnInterfaceStateChanged.AddHandler(
            ZTwoArgDelegate(this, &GeigerCounterWidget::OnInterfaceStateChanged));
    }
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->StateChanged.AddHandler(ZTwoArgDelegate(this, &GeigerCounterWidget::OnControlStateChanged));
}

GeigerCounterWidget::~GeigerCounterWidget()
{
    // The timer is stopped before its handler goes, so no stop is still due. The delegates are
    // bound to this widget, and a call after its end would reach a destroyed object.
    mStopTimer->Stop();
    mStopTimer->Elapsed.RemoveHandler(ZTwoArgDelegate(this, &GeigerCounterWidget::OnStopTimer));
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        hub->OnWatchedMeasurementEvent.RemoveHandler(
            ZTwoArgDelegate(this, &GeigerCounterWidget::OnInterfaceEvent));
        hub->OnInterfaceStateChanged.RemoveHandler(
            ZTwoArgDelegate(this, &GeigerCounterWidget::OnInterfaceStateChanged));
    }
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->StateChanged.RemoveHandler(
            ZTwoArgDelegate(this, &GeigerCounterWidget::OnControlStateChanged));
    // The null EUID clears the hub's watch, which would otherwise outlast the widget that acts on
    // it.
    GeigerCounterHub::SetRecordOnceMeasurement(QUuid());
}

void GeigerCounterWidget::BuildControls()
{
    // The controls exist before the tool bar, whose building may already choose a sensor.
    mBeepsBox = new QCheckBox(ZResourceManager::GetString(GmBeepsText));
    // Set before the signal is connected further down, so this starting state does not reach the
    // slot.
    mBeepsBox->setChecked(true);
    mRecordOnceBox = new QCheckBox(ZResourceManager::GetString(GmRecordOnceText));
    mProfileButton = new QToolButton();
    mProfileButton->setObjectName(QStringLiteral("MeltTempToolButton"));
    mProfileButton->setToolTip(ZResourceManager::GetString(GmProfileToolTip));
    mProfileMenu = new QMenu(mProfileButton);
    mFixedScroller = new ScrollBabel(ZResourceManager::GetString(GmFixedCaption), true, false, nullptr);
    mInitialScroller = new ScrollBabel(ZResourceManager::GetString(GmInitialCaption), true, false, nullptr);
    mFinalScroller = new ScrollBabel(ZResourceManager::GetString(GmFinalCaption), true, true, nullptr);
    mFinalScroller->hide();
    mStopBox = new QCheckBox(ZResourceManager::GetString(GmStopText));
    mDescriptionLabel = new QLabel();
    mDescriptionLabel->setWordWrap(true);
    mDescriptionLabel->setTextFormat(Qt::PlainText);

    auto* toolsFrame = new QFrame(this);
    toolsFrame->setObjectName(QStringLiteral("TimerSetupToolsFrame"));
    auto* toolsLayout = new QVBoxLayout(toolsFrame);
    toolsLayout->setSpacing(20);
    toolsLayout->setContentsMargins(0, 0, 0, 0);
    toolsLayout->addWidget(CreateToolBar(toolsFrame));

    // The action carries its profile number as data, so the choice depends neither on its place in
    // the menu nor on its translated text.
    for (int profile = 0; profile < 3; ++profile)
        mProfileMenu->addAction(ZResourceManager::GetString(GmProfileTexts[profile]))->setData(profile);
    connect(mProfileMenu, &QMenu::triggered, this, &GeigerCounterWidget::SlotProfileSelected);

    auto* boxFrame = new QFrame(this);
    auto* boxLayout = new QVBoxLayout(boxFrame);
    // The controls were made without a parent; adding them to a layout makes the layout's frame
    // their parent and owner.
    boxLayout->addWidget(mBeepsBox);
    boxLayout->addWidget(mRecordOnceBox);
    connect(mBeepsBox, &QCheckBox::stateChanged, this, &GeigerCounterWidget::SlotEnableBeepsStateChanged);
    connect(mRecordOnceBox, &QCheckBox::stateChanged, this, &GeigerCounterWidget::SlotRecordOnceStateChanged);

    auto* profileFrame = new QFrame(this);
    profileFrame->setObjectName(QStringLiteral("GeigerCounterProfileFrame"));
    profileFrame->setContentsMargins(0, 0, 0, 0);
    auto* profileLayout = new QVBoxLayout(profileFrame);
    profileLayout->setAlignment(Qt::AlignTop);
    profileLayout->setSpacing(1);
    profileLayout->setContentsMargins(0, 0, 0, 0);
    auto* profileLabel = new QLabel(ZResourceManager::GetString(GmProfileLabelText), profileFrame);
    profileLabel->setObjectName(QStringLiteral("GeigerCounterProfileLabel"));
    profileLabel->setWordWrap(true);
    profileLabel->setTextFormat(Qt::PlainText);
    profileLayout->addWidget(profileLabel);
    mProfileButton->setMenu(mProfileMenu);
    mProfileButton->setPopupMode(QToolButton::InstantPopup);
    mProfileButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    profileLayout->addWidget(mProfileButton);
    profileLayout->addWidget(mFixedScroller);
    profileLayout->addWidget(mInitialScroller);
    profileLayout->addWidget(mFinalScroller);
    profileLayout->addWidget(mStopBox);
    profileLayout->addWidget(mDescriptionLabel);
    connect(
        mFixedScroller, &ScrollBabel::SignalValueChanged, this, &GeigerCounterWidget::SlotManualValueChanged);
    connect(mInitialScroller, &ScrollBabel::SignalValueChanged, this,
        &GeigerCounterWidget::SlotInitialValueChanged);
    connect(
        mFinalScroller, &ScrollBabel::SignalValueChanged, this, &GeigerCounterWidget::SlotFinalValueChanged);
    connect(mStopBox, &QCheckBox::stateChanged, this, &GeigerCounterWidget::SlotStateChanged);

    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolsFrame);
    layout->addWidget(boxFrame);
    layout->addWidget(profileFrame);
    // Profile 0 hides the three scrollers and the stop box. If a sensor was already selected while
    // the tool bar was built, its interface is sent the pair 0 and 0.
    ApplyProfile(GetSelectedEUID(), 0);
}

// An unknown EUID, the null one included, gets a default entry, so even a read through here can
// add an item that Save later writes. Callers that must not add one test mSettings.contains first.
// The reference points into the map and must not be kept past ClearSettings.
GMCounterSettings& GeigerCounterWidget::GetSettings(const QUuid& euid)
{
    auto found = mSettings.find(euid);
    if (found == mSettings.end())
        found = mSettings.insert(euid, GMCounterSettings());
    return found.value();
}

ScrollBabel* GeigerCounterWidget::GetScroller(int which) const
{
    switch (which) {
    case FixedVoltage:
        return mFixedScroller;
    case InitialVoltage:
        return mInitialScroller;
    case FinalVoltage:
        return mFinalScroller;
    // An unknown voltage number gives null, which ApplyVoltage tests before it sets the scroller.
    default:
        return nullptr;
    }
}

// A command may concern a counter other than the selected one. Selecting it first makes the
// controls show the counter being changed, and the test spares a reload when it is selected
// already.
void GeigerCounterWidget::SelectIfOther(const QUuid& euid)
{
    if (euid != GetSelectedEUID())
        OnSensorSelected(euid);
}

void GeigerCounterWidget::ShowProfileTexts(int profile)
{
    // The range test guards the index into GmProfileTexts. A known text gets one line break before
    // it and two after, and an unknown profile gets the same three alone, so the label does not
    // collapse.
    const bool known = profile >= 0 && profile < 3;
    mProfileButton->setText(known ? ZResourceManager::GetString(GmProfileTexts[profile]) : QString());
    mDescriptionLabel->setText(known
            ? QLatin1Char('\n') + ProfileDescription(profile) + QStringLiteral("\n\n")
            : QStringLiteral("\n\n\n"));
}

void GeigerCounterWidget::OnSensorAdded(const QUuid& euid)
{
    // An entry that was loaded or changed earlier wins over the preference, so a counter that
    // comes back keeps its settings. Only a new counter takes its beeper state from the
    // preference, which counts as on when it is not set.
    if (mSettings.contains(euid))
        return;
    GMCounterSettings settings;
    settings.BeepsEnabled = ZSettings().ReadBool(PreferenceKeys::GeigerCounterBeepEnabled, true);
    mSettings.insert(euid, settings);
}

// Sends the stored beeper state to a counter that has just connected. The box follows only if
// EnableBeeper reports success and the counter is the selected one; a sensor without an entry is
// left alone.
void GeigerCounterWidget::OnSensorConnected(const QUuid& euid)
{
    Korvel::IInterface* iface = GetSensorInterface(euid);
    if (!mSettings.contains(euid) || !iface)
        return;
    const bool on = mSettings.value(euid).BeepsEnabled;
    if (iface->EnableBeeper(on) && euid == GetSelectedEUID()) {
        Updating updating(this);
        mBeepsBox->setChecked(on);
    }
}

void GeigerCounterWidget::OnSensorChosen(const QUuid& euid)
{
    bool on = false;
    Korvel::IInterface* iface = GetSensorInterface(euid);
    // The counter's own answer comes first, and the stored flag is used only when there is no
    // interface or the read fails.
    if (!iface || !iface->ReadBeeper(&on))
        on = GetSettings(euid).BeepsEnabled;
    ShowSensorSettings(euid, on);
}

void GeigerCounterWidget::ShowSensorSettings(const QUuid& euid, bool beepsOn)
{
    // The guard lasts to the end of the method, so loading the boxes and scrollers makes no undo
    // steps out of stored values.
    Updating updating(this);
    mBeepsBox->setChecked(beepsOn);
    GMCounterSettings& settings = GetSettings(euid);
    SetProfileControls(euid, settings.Mode);
    // The sweep has its own stop option, so record once is cleared in the entry as well as in the
    // box. Going back to another profile therefore shows it off until it is chosen again.
    if (settings.Mode == 2) {
        settings.Record1Interval = false;
        mRecordOnceBox->setChecked(false);
        mRecordOnceBox->setEnabled(false);
    } else {
        mRecordOnceBox->setChecked(settings.Record1Interval);
        mRecordOnceBox->setEnabled(true);
    }
    ShowProfileTexts(settings.Mode);
    mFixedScroller->SetValue(settings.DCValue);
    mInitialScroller->SetValue(settings.InitValue);
    mFinalScroller->SetValue(settings.FinalValue);
    mStopBox->setChecked(settings.StopRec);
}

// Makes the profile current, stores it and shows the controls that belong to it, but sends nothing
// to the counter; ApplyProfile does that afterwards.
void GeigerCounterWidget::SetProfileControls(const QUuid& euid, int profile)
{
    mCurrentProfile = profile;
    // Operator [] would add an entry for an unknown or null EUID, so the entry is tested for
    // first.
    if (mSettings.contains(euid))
        mSettings[euid].Mode = profile;
    if (profile < 0 || profile > 2)
        return;
    // Profile 0 shows none of these four controls, profile 1 only the fixed scroller, and profile
    // 2 the two sweep scrollers with the stop box.
    mFixedScroller->setVisible(profile == 1);
    mInitialScroller->setVisible(profile == 2);
    mFinalScroller->setVisible(profile == 2);
    mStopBox->setVisible(profile == 2);
}

// Goes by mCurrentProfile, so SetProfileControls must have run before. With a DCValue of 500,
// profile 1 sends false, 500, 500; with 400 and 600 as the sweep's ends, profile 2 sends true,
// 400, 600; profile 0 sends false, 0, 0. Without an interface nothing is sent and the settings
// simply stay stored.
void GeigerCounterWidget::SendProfilePair(const QUuid& euid)
{
    Korvel::IInterface* iface = GetSensorInterface(euid);
    if (!iface)
        return;
    const GMCounterSettings& settings = GetSettings(euid);
    if (mCurrentProfile == 0)
        iface->SetGeigerVoltages(false, 0.0, 0.0);
    else if (mCurrentProfile == 1)
        iface->SetGeigerVoltages(false, settings.DCValue, settings.DCValue);
    else if (mCurrentProfile == 2)
        iface->SetGeigerVoltages(true, settings.InitValue, settings.FinalValue);
}

void GeigerCounterWidget::ApplyProfile(const QUuid& euid, int profile)
{
    SelectIfOther(euid);
    // From here on the selected EUID is used, not the argument, so the controls and the counter
    // that gets the voltages belong together.
    SetProfileControls(GetSelectedEUID(), profile);
    ShowProfileTexts(profile);
    SendProfilePair(GetSelectedEUID());
}

void GeigerCounterWidget::ApplyVoltage(const QUuid& euid, int which, double volts, bool updateScroller)
{
    SelectIfOther(euid);
    GMCounterSettings& settings = GetSettings(euid);
    if (which == FixedVoltage)
        settings.DCValue = volts;
    else if (which == InitialVoltage)
        settings.InitValue = volts;
    else if (which == FinalVoltage)
        settings.FinalValue = volts;
    if (Korvel::IInterface* iface = GetSensorInterface(euid)) {
        // A fixed voltage goes out as both ends of the pair. An initial voltage is sent only while
        // the sweep is current, together with the stored final one: 450 with a final 600 sends
        // true, 450, 600. In another profile it is only stored.
        if (which == FixedVoltage)
            iface->SetGeigerVoltages(false, settings.DCValue, settings.DCValue);
        else if (which == FinalVoltage || (which == InitialVoltage && mCurrentProfile == 2))
            iface->SetGeigerVoltages(true, settings.InitValue, settings.FinalValue);
    }
    ScrollBabel* scroller = GetScroller(which);
    if (updateScroller && scroller) {
        // The guard keeps a value set by a command from coming back through the scroller's signal
        // as a new command.
        Updating updating(this);
        scroller->SetValue(volts);
    }
}

void GeigerCounterWidget::ApplyBeeps(const QUuid& euid, bool on)
{
    SelectIfOther(euid);
    {
        // The guard covers just the box and the stored flag, and has ended by the time the counter
        // is told.
        Updating updating(this);
        if (mBeepsBox->isChecked() != on)
            mBeepsBox->setChecked(on);
        if (mSettings.contains(euid))
            mSettings[euid].BeepsEnabled = on;
    }
    if (Korvel::IInterface* iface = GetSelectedSensorInterface())
        iface->EnableBeeper(on);
}

// Changes the box and the stored flag only. The measurement the hub watches is set separately
// through GeigerCounterHub, so a caller has to keep the two in step.
void GeigerCounterWidget::ApplyRecordOnce(const QUuid& euid, bool on)
{
    SelectIfOther(euid);
    Updating updating(this);
    if (mRecordOnceBox->isChecked() != on)
        mRecordOnceBox->setChecked(on);
    if (mSettings.contains(euid))
        mSettings[euid].Record1Interval = on;
}

// StopRec in the settings is not touched here; OnInterfaceEvent reads that flag and not the box,
// so the caller must store it too.
void GeigerCounterWidget::SetStopBoxChecked(bool on)
{
    Updating updating(this);
    if (mStopBox->isChecked() != on)
        mStopBox->setChecked(on);
}

// Unlike ApplyRecordOnce, this leaves the selection and the stored flag as they are.
void GeigerCounterWidget::SetRecordOnceBoxChecked(bool on)
{
    Updating updating(this);
    if (mRecordOnceBox->isChecked() != on)
        mRecordOnceBox->setChecked(on);
}

void GeigerCounterWidget::SetRecordOnceBoxEnabled(bool on)
{
    // Enabling does not change the check state, so stateChanged is not emitted and no guard is
    // needed.
    mRecordOnceBox->setEnabled(on);
}

void GeigerCounterWidget::ResetForWorkspace()
{
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->StateChanged.AddHandler(ZTwoArgDelegate(this, &GeigerCounterWidget::OnControlStateChanged));
    // The sweep disables the record-once box, so the return to profile 0 has to enable it again.
    mCurrentProfile = 0;
    mRecordOnceBox->setEnabled(true);
}

void GeigerCounterWidget::Save(QDomElement& element) const
{
    SaveSelectedEUID(element);
    QDomDocument document = element.ownerDocument();
    // Writes an item for each entry, whether or not its counter is connected, in the map's EUID
    // order.
    for (auto it = mSettings.cbegin(); it != mSettings.cend(); ++it) {
        QDomElement item = document.createElement(QStringLiteral("GMCounterItem"));
        const GMCounterSettings& settings = it.value();
        item.setAttribute(QStringLiteral("SensorEUID"), it.key().toString());
        item.setAttribute(QStringLiteral("Mode"), settings.Mode);
        item.setAttribute(QStringLiteral("DCValue"), settings.DCValue);
        item.setAttribute(QStringLiteral("InitValue"), settings.InitValue);
        item.setAttribute(QStringLiteral("FinalValue"), settings.FinalValue);
        XmlWriteBoolAttribute(item, QStringLiteral("StopRec"), settings.StopRec);
        XmlWriteBoolAttribute(item, QStringLiteral("Record1Interval"), settings.Record1Interval);
        XmlWriteBoolAttribute(item, QStringLiteral("BeepsEnabled"), settings.BeepsEnabled);
        element.appendChild(item);
    }
}

void GeigerCounterWidget::Load(const QDomElement& element)
{
    // The selected EUID must be read before the items, because ReadItem compares each item with it
    // to decide whether to refresh the controls. Entries the file does not name stay in the map.
    LoadSelectedEUID(element);
    for (QDomElement item = element.firstChildElement(QStringLiteral("GMCounterItem")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("GMCounterItem")))
        ReadItem(item);
}

void GeigerCounterWidget::ReadItem(const QDomElement& item)
{
    GMCounterSettings settings;
    bool ok = false;
    const QString modeText = item.attribute(QStringLiteral("Mode"));
    settings.Mode = modeText.toInt(&ok, 10);
    // Text such as "7" or "abc" becomes profile 0 with a warning; a missing attribute becomes 0
    // without one.
    if (!ok || settings.Mode < 0 || settings.Mode > 2) {
        if (!modeText.isEmpty() && modeText != QLatin1String("0"))
            qWarning("GeigerCounterWidget : profile %s read as 0", qPrintable(modeText));
        settings.Mode = 0;
    }
    const QUuid euid(item.attribute(QStringLiteral("SensorEUID")));
    // A missing or unreadable voltage converts to 0, which SoundVolts then brings into the
    // scroller's range.
    settings.DCValue = SoundVolts(item.attribute(QStringLiteral("DCValue")).toDouble());
    settings.InitValue = SoundVolts(item.attribute(QStringLiteral("InitValue")).toDouble());
    settings.FinalValue = SoundVolts(item.attribute(QStringLiteral("FinalValue")).toDouble());
    if (!XmlReadBoolAttribute(item, QStringLiteral("StopRec"), settings.StopRec))
        settings.StopRec = false;
    if (!XmlReadBoolAttribute(item, QStringLiteral("Record1Interval"), settings.Record1Interval))
        settings.Record1Interval = false;
    // A failed read of the beeper flag falls back to the user's preference, whereas the two flags
    // above fall back to off.
    if (!XmlReadBoolAttribute(item, QStringLiteral("BeepsEnabled"), settings.BeepsEnabled))
        settings.BeepsEnabled = ZSettings().ReadBool(PreferenceKeys::GeigerCounterBeepEnabled, true);
    // Replaces an entry already held for this EUID, so of two items with the same EUID the later
    // one counts.
    mSettings[euid] = settings;

    OrvikHardware* hub = OrvikHardware::Instance();
    Korvel::ISensor* sensor = hub && !euid.isNull() ? hub->FindSensorByEuid(euid) : nullptr;
    if (Korvel::IInterface* iface = sensor ? sensor->GetInterface() : nullptr) {
        // The choice goes by the item's own mode and not by mCurrentProfile as in SendProfilePair,
        // since the item may belong to a counter that is not selected.
        if (settings.Mode == 0)
            iface->SetGeigerVoltages(false, 0.0, 0.0);
        else if (settings.Mode == 1)
            iface->SetGeigerVoltages(false, settings.DCValue, settings.DCValue);
        else
            iface->SetGeigerVoltages(true, settings.InitValue, settings.FinalValue);
    }
    // Items of other counters wait in the map until their counter is chosen.
    if (euid == GetSelectedEUID()) {
        mCurrentProfile = settings.Mode;
        ShowSensorSettings(euid, settings.BeepsEnabled);
    }
    if (settings.Record1Interval && sensor) {
        // If the counter or its measurement 0 is not there, the hub's watch stays as it was.
        if (Korvel::IMeasurement* measurement = sensor->FindMeasurement(0))
            GeigerCounterHub::SetRecordOnceMeasurement(measurement->GetEUID());
    }
}

void GeigerCounterWidget::OnInterfaceEvent(Korvel::IKorvel&, Korvel::InterfaceEventArgs& arguments)
{
    if (!arguments.mInterface)
        return;
    const QVector<Korvel::ISensor*> sensors = arguments.mInterface->GetSensors();
    if (sensors.isEmpty() || !sensors.first())
        return;
    // The first sensor of the interface stands for the counter. In the sweep its own StopRec
    // decides; in the other profiles the record-once box does.
    const GMCounterSettings& settings = GetSettings(sensors.first()->GetEUID());
    const bool stop = settings.Mode == 2 ? settings.StopRec : mRecordOnceBox->isChecked();
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Only the first event of a burst starts the timer: a second one 2 ms later finds mStopPending
    // set and is ignored, so the control gets one Stop. Events outside a recording start nothing.
    if (stop && control && IsRecordingState(control->GetState()) && !mStopPending) {
        mStopPending = true;
        mStopTimer->Start();
    }
}

void GeigerCounterWidget::OnStopTimer(ZTimer& timer, ZTimerElapsedEventArgs&)
{
    timer.Stop();
    // Cleared even when there is no control, since a flag left set would block the stop of later
    // recordings.
    mStopPending = false;
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->Stop();
}

void GeigerCounterWidget::OnInterfaceStateChanged(
    Korvel::IKorvel&, Korvel::InterfaceStateChangedEventArgs& arguments)
{
    if (!arguments.mInterface)
        return;
    const QVector<Korvel::ISensor*> sensors = arguments.mInterface->GetSensors();
    if (sensors.isEmpty() || !sensors.first())
        return;
    const QUuid euid = sensors.first()->GetEUID();
    // The beeper state comes from the counter itself, so it is stored and shown but not sent back.
    // The box changes only for the selected counter.
    if (mSettings.contains(euid))
        mSettings[euid].BeepsEnabled = arguments.mOn;
    if (euid == GetSelectedEUID()) {
        Updating updating(this);
        mBeepsBox->setChecked(arguments.mOn);
    }
}

void GeigerCounterWidget::OnControlStateChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& arguments)
{
    const bool was = IsRecordingState(arguments.OldState);
    const bool is = IsRecordingState(arguments.NewState);
    // Changes within the recording states or outside them leave the controls alone, so they are
    // switched once at the start and once at the end.
    if (was == is)
        return;
    // After a sweep recording the record-once box must stay disabled, so the profile counts here
    // as well as the state. The beeper box and the fixed scroller are not switched and stay usable
    // during a recording.
    mRecordOnceBox->setEnabled(!is && mCurrentProfile != 2);
    mProfileButton->setEnabled(!is);
    mInitialScroller->SetControlsEnabled(!is);
    mFinalScroller->SetControlsEnabled(!is);
    mStopBox->setEnabled(!is);
}
