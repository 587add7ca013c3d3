/*
 * Keeps the palette's hardware-bound buttons in step with what is connected. Subscribe attaches
 * the handlers to the hardware's events; most of them let UpdateButton compare CheckButton's
 * answer with the button's present state and call SlideToolButton on a difference, while accessory
 * events and some sensor events slide a button directly. A wireless device that connects can also
 * lead to an offer to open its calibration. Two pieces of state, the list of announced devices and
 * the flag of the attention blink, are shared by all palettes of the process, so what one palette
 * does there holds for the others.
 */
#include "CrossPlatform/pages/PageToolPalette.h"

#include "CrossPlatform/graphtools/ZCurveFitChangedEventArgs.h"
#include "CrossPlatform/outputs/SignalGeneratorTool.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/AccessoryChangedEventArgs.h"
#include "hardware/manager/events/ExpansionPortActivatedEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/ProbeEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IOutput.h"

#include <QAbstractButton>
#include <QDebug>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStringList>

namespace {
// Sensor ids and interface types are separate number ranges: the ids are compared with
// GetSensorID, the types with GetType. Positions 13 and 14 use both, the id when a sensor event
// arrives and the type in CheckButton.
constexpr int WirelessSensorId = 2042;
constexpr int MeltTempSensorId = 2080;
constexpr int GeigerCounterSensorId = 2079;
constexpr int MeltTempInterfaceType = 1065;
constexpr int GeigerCounterInterfaceType = 1064;
// A tool index, as OpenTool takes it, not a button position.
constexpr int CalibrationOfferToolIndex = 2;
// The calibration offer's two buttons: open the calibration, or close the question.
constexpr int CalibrateButtonText = 13274;
constexpr int CloseButtonText = 5013;
constexpr int AttentionBlinkDuration = 5000;

// The wireless devices whose calibration was offered, by interface name; a detach forgets one.
QStringList& AnnouncedDevices()
{
    // Created at the first call and kept until the program ends, so an offer made by one palette
    // counts for all of them.
    static QStringList devices;
    return devices;
}

// Set once a palette made the set-up button blink; PrepareForClose clears it.
bool AttentionShown = false;

// Without a workspace the answer is false, as if nothing were loading.
bool LoadingExperimentFile()
{
    const IWorkspace* workspace = GetCurrentWorkspace();
    return workspace && workspace->IsLoadingExperiment();
}

// Empty when there is no hardware instance, which makes the checks built on it answer false
// without a test of their own.
QVector<Korvel::IInterface*> ConnectedInterfaces()
{
    OrvikHardware* hardware = OrvikHardware::AvailableInstance();
    return hardware ? hardware->GetInterfaces() : QVector<Korvel::IInterface*>();
}

// Uses the signal generator tool's own test of the output id, so that button and tool agree on
// which outputs count.
bool HasSignalOutput()
{
    for (Korvel::IInterface* iface : ConnectedInterfaces()) {
        for (Korvel::IOutput* output : iface->GetOutputs()) {
            if (output && SignalGeneratorTool::IsSignalGeneratorOutputType(output->GetOutputID()))
                return true;
        }
    }
    return false;
}

// The kind is the hardware's accessory kind, not a button position; CheckButton holds the mapping,
// for example kind 4 for position 9.
bool HasAccessory(int kind)
{
    for (Korvel::IInterface* iface : ConnectedInterfaces()) {
        if (!iface->GetAccessories(kind).isEmpty())
            return true;
    }
    return false;
}

bool HasInterfaceType(int type)
{
    for (Korvel::IInterface* iface : ConnectedInterfaces()) {
        if (iface->GetType() == type)
            return true;
    }
    return false;
}

// The catalog's group of the devices counted as photogates.
constexpr int PhotogateSensorGroup = 16;

// Asks the digital interface first and walks the channels of the interfaces only when it reports
// nothing. A channel without a sensor is passed over.
bool HasTimingInput()
{
    OrvikHardware* hardware = OrvikHardware::AvailableInstance();
    OrvikDigitalInterface* digital = hardware ? hardware->GetDigitalInterface() : nullptr;
    // A timing probe, or a timing sensor (a photogate) on a digital input, times digital events.
    if (digital && (digital->CountTimingProbes() > 0 || digital->HasSpecialTimingInput()))
        return true;
    // A photogate on a sensor-bus port is a timing input of the timer set-up too.
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    for (Korvel::IInterface* iface : ConnectedInterfaces()) {
        for (Korvel::IInterfaceChannel* channel : iface->GetChannels()) {
            Korvel::ISensor* sensor = channel->GetSensor();
            if (sensor && catalog.SensorGroupContains(sensor->GetSensorID(), PhotogateSensorGroup))
                return true;
        }
    }
    return false;
}

bool HasActiveExpansionPort()
{
    for (Korvel::IInterface* iface : ConnectedInterfaces()) {
        if (iface->IsExpansionPortActive())
            return true;
    }
    return false;
}

// Compares the address only and never dereferences it, so it can be asked about an interface that
// may be gone by now. The cast is there because the list holds non-const pointers.
bool IsInterfaceConnected(const Korvel::IInterface* wanted)
{
    return wanted && ConnectedInterfaces().contains(const_cast<Korvel::IInterface*>(wanted));
}
} // namespace

// Reads the hardware afresh at each call; nothing is cached. A position without a case gives
// false, which UpdateButton takes as a wish to hide: UpdateButton(0) would slide a visible first
// button away. Add a case here before passing a new position to UpdateButton.
bool PageToolPalette::CheckButton(int position) const
{
    switch (position) {
    case 4:
        return HasSignalOutput();
    case 5:
        return HasTimingInput();
    case 7:
        return HasActiveExpansionPort();
    case 8:
        return HasAccessory(1);
    case 9:
        return HasAccessory(4);
    case 10:
        return HasAccessory(3);
    case 11:
        return HasAccessory(2);
    case 12:
        return HasAccessory(5);
    case 13:
        return HasInterfaceType(MeltTempInterfaceType);
    case 14:
        return HasInterfaceType(GeigerCounterInterfaceType);
    default:
        // The digital timer, digital output and curve-fit editor wait for their hardware or fit.
        return false;
    }
}

void PageToolPalette::UpdateButton(int position)
{
    QAbstractButton* button = GetButton(position);
    if (!button)
        return;
    const bool wanted = CheckButton(position);
    // Equal means that state and wish disagree: wanted and hidden slides in, not wanted and not
    // hidden slides out. isHidden reports the button's own hide flag; isVisible would also be
    // false for a shown button whose page is in the background.
    if (wanted == button->isHidden())
        SlideToolButton(position, wanted);
}

// Repeating a call with the same value does nothing, so handlers are not attached twice. Without
// hardware it returns before mSubscribed changes, and a later call can still do the work.
void PageToolPalette::Subscribe(bool subscribe)
{
    OrvikHardware* hardware = OrvikHardware::AvailableInstance();
    if (!hardware || subscribe == mSubscribed)
        return;
    mSubscribed = subscribe;
// Attaching and detaching come from one list, so an event added below is wired both ways.
// RemoveHandler gets a newly built delegate, which has to name the same object and member as the
// one added.
#define VN_PALETTE_WIRE(event, member)                                                                       \
    if (subscribe)                                                                                           \
        hardware->event.AddHandler(ZTwoArgDelegate(this, &PageToolPalette::member));                         \
    else                                                                                                     \
        hardware->event.RemoveHandler(ZTwoArgDelegate(this, &PageToolPalette::member));
    // The first name is the hardware's event, the second the palette's handler. Added and removed
    // outputs share one handler, and the connected and disconnected events of sensors go to
    // OnSensorAttached and OnSensorDetached.
    VN_PALETTE_WIRE(OnInterfaceAdded, OnInterfaceAdded)
    VN_PALETTE_WIRE(OnInterfaceRemoved, OnInterfaceRemoved)
    VN_PALETTE_WIRE(OnOutputAdded, OnOutputChanged)
    VN_PALETTE_WIRE(OnOutputRemoved, OnOutputChanged)
    VN_PALETTE_WIRE(OnAccessoryAdded, OnAccessoryAdded)
    VN_PALETTE_WIRE(OnAccessoryRemoved, OnAccessoryRemoved)
    VN_PALETTE_WIRE(OnProbeChanged, OnProbeChanged)
    VN_PALETTE_WIRE(OnExpansionPortActivated, OnExpansionPortActivated)
    VN_PALETTE_WIRE(OnSensorAdded, OnSensorAdded)
    VN_PALETTE_WIRE(OnSensorRemoved, OnSensorRemoved)
    VN_PALETTE_WIRE(OnSensorRestored, OnSensorRestored)
    VN_PALETTE_WIRE(OnSensorConnected, OnSensorAttached)
    VN_PALETTE_WIRE(OnSensorDisconnected, OnSensorDetached)
#undef VN_PALETTE_WIRE
}

// Positions 10 to 12 are left to the accessory events, 13 and 14 to the sensor events. The queued
// check has the palette as its context object, so Qt drops it if the palette is destroyed first.
void PageToolPalette::OnInterfaceAdded(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    if (args.mInterface && args.mInterface->GetType() == 1)
        return;
    for (int position : { 4, 8, 9 })
        UpdateButton(position);
    // Its timing sensors come and go with it, once it has taken or left them.
    QMetaObject::invokeMethod(
        this, [this] { UpdateButton(5); }, Qt::QueuedConnection);
}

void PageToolPalette::OnInterfaceRemoved(Korvel::IKorvel&, Korvel::InterfaceRemovedEventArgs& args)
{
    if (args.mInterface && args.mInterface->GetType() == 1)
        return;
    // Checked again, not simply hidden: while another connected interface still has a signal
    // output, position 4 stays.
    for (int position : { 4, 8, 9 })
        UpdateButton(position);
    // Its timing sensors come and go with it, once it has taken or left them.
    QMetaObject::invokeMethod(
        this, [this] { UpdateButton(5); }, Qt::QueuedConnection);
}

void PageToolPalette::OnOutputChanged(Korvel::IOutput&, Korvel::OutputChangedEventArgs&)
{
    for (int position : { 8, 9 })
        UpdateButton(position);
}

namespace {
// The reverse of CheckButton's mapping for positions 10 to 12; the two must change together. Kinds
// 1 and 4 give -1, since positions 8 and 9 are refreshed through UpdateButton by the interface and
// output events.
int PositionOfAccessoryKind(int kind)
{
    switch (kind) {
    case 3:
        return 10;
    case 2:
        return 11;
    case 5:
        return 12;
    default:
        return -1;
    }
}
} // namespace

// Slides the button in on the word of the event, without asking CheckButton. Kind 2, for example,
// brings in position 11; a kind of 0 is ignored.
void PageToolPalette::OnAccessoryAdded(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args)
{
    if (args.mAccessory != 0)
        SlideToolButton(PositionOfAccessoryKind(args.mAccessory), true);
}

void PageToolPalette::OnAccessoryRemoved(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args)
{
    if (args.mAccessory != 0)
        SlideToolButton(PositionOfAccessoryKind(args.mAccessory), false);
}

// Timing probes are one of the sources that HasTimingInput counts.
void PageToolPalette::OnProbeChanged(Korvel::IKorvel&, Korvel::ProbeEventArgs&)
{
    UpdateButton(5);
}

void PageToolPalette::OnExpansionPortActivated(Korvel::IKorvel&, Korvel::ExpansionPortActivatedEventArgs&)
{
    UpdateButton(7);
}

void PageToolPalette::OnSensorAdded(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (!args.mSensor)
        return;
    const int id = args.mSensor->GetSensorID();
    // Other sensors give -1 and rely on GetButton answering null for it. They still reach the
    // check of position 5, since a photogate counts as a timing input.
    const int position = id == MeltTempSensorId ? 13 : id == GeigerCounterSensorId ? 14 : -1;
    QAbstractButton* button = GetButton(position);
    if (button && button->isHidden())
        SlideToolButton(position, true);
    UpdateButton(5);
}

void PageToolPalette::OnSensorRemoved(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args)
{
    if (!args.mSensor)
        return;
    const int id = args.mSensor->GetSensorID();
    // Forgetting the name lets the same device be offered again when it next connects. A wireless
    // sensor without an interface has no name to forget and goes on to the checks below.
    if (id == WirelessSensorId) {
        if (Korvel::IInterface* iface = args.mSensor->GetInterface()) {
            AnnouncedDevices().removeAll(iface->GetName());
            return;
        }
    }
    const int position = id == MeltTempSensorId ? 13 : id == GeigerCounterSensorId ? 14 : -1;
    // The button stays while the hub still finds a sensor of this id, for example the second of
    // two.
    if (position >= 0 && !hub.FindSensorById(id))
        SlideToolButton(position, false);
    // Once the sensor has left its channel.
    QMetaObject::invokeMethod(
        this, [this] { UpdateButton(5); }, Qt::QueuedConnection);
}

void PageToolPalette::OnSensorRestored(Korvel::IKorvel&, Korvel::SensorEventArgs&)
{
    // A sensor put back by a redo may be a timing sensor.
    UpdateButton(5);
}

void PageToolPalette::OnSensorDetached(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (!args.mSensor || args.mSensor->GetSensorID() != WirelessSensorId)
        return;
    if (Korvel::IInterface* iface = args.mSensor->GetInterface())
        AnnouncedDevices().removeAll(iface->GetName());
}

void PageToolPalette::OnSensorAttached(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args)
{
    OfferCalibration(hub, args);
}

// Asks at most once per device name until the device is forgotten, and opens the calibration tool
// on a Yes. The question is modal with an event loop of its own, so whatever was read from the
// hardware before it has to be checked again afterwards.
void PageToolPalette::OfferCalibration(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args)
{
    Korvel::ISensor* sensor = args.mSensor;
    Korvel::IInterface* iface = sensor ? sensor->GetInterface() : nullptr;
    if (!iface || sensor->GetSensorID() != WirelessSensorId)
        return;
    const QString device = iface->GetName();
    if (AnnouncedDevices().contains(device))
        return;
    PageToolManager* manager = PageToolManager::Instance();
    const int type = iface->GetType();
    // Every page's palette hears the device; only the shown one may use up its one offer.
    if (!sensor->IsConnected() || (type != 1038 && type != 1076) || !manager
        || !manager->IsActiveToolPalette(this))
        return;
    // Noted before the question is asked: a second connect event arriving while it is open then
    // finds the name and does not ask again. Answering No uses up the offer too.
    AnnouncedDevices().append(device);
    // The wireless sensor itself is the fallback. The first connected sensor with id 2041 or 2097
    // takes its place: with 2042 and then 2097 on the interface, 2097 is chosen.
    Korvel::ISensor* chosen = sensor;
    for (Korvel::ISensor* candidate : iface->GetSensors()) {
        const int id = candidate ? candidate->GetSensorID() : 0;
        if (candidate && candidate->IsConnected() && (id == 2041 || id == 2097)) {
            chosen = candidate;
            break;
        }
    }
    // Copied now because the sensor object may no longer exist once the question is answered.
    const int chosenId = chosen->GetSensorID();
    const QUuid chosenSensor = chosen->GetEUID();

    ZAskRequest request;
    request.mId = QStringLiteral("OfferWirelessCalibration");
    request.mKind = ZAskKind::Warning;
    request.mText = ZResourceManager::GetString(36188);
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    request.mButtonTexts = { { ZAskButton::Yes, ZResourceManager::GetString(CalibrateButtonText) },
        { ZAskButton::No, ZResourceManager::GetString(CloseButtonText) } };
    request.mDefaultButton = ZAskButton::Yes;
    // Turns null if the palette is destroyed while the question is open.
    QPointer<PageToolPalette> self(this);
    const ZAskAnswer answer = IUserAsker::Instance().Ask(request);
    if (answer.mButton != ZAskButton::Yes)
        return;
    // The question ran its own event loop: the device may have gone, or another page come forward.
    manager = PageToolManager::Instance();
    // The test of self has to come first, since the tests after it run only when the palette still
    // exists. The interface pointer is compared, not used.
    if (!self || !manager || !manager->IsActiveToolPalette(this) || !IsInterfaceConnected(iface)) {
        qDebug().noquote() << QStringLiteral(
            "The calibration of \"%1\" is not opened: the device or its page "
            "went while the question was open")
                                  .arg(device);
        return;
    }
    // The interface can still be connected although its sensor has gone, so the sensor is looked
    // up as well.
    if (hub.FindSensorById(chosenId))
        manager->OpenTool(CalibrationOfferToolIndex, chosenSensor, true, true);
}

// CheckButton has no case for this position, so the button is brought in here. An event without a
// fit changes nothing, and a button whose visibility the user has set is left alone.
void PageToolPalette::OnCurveFitChanged(QObject&, ZCurveFitChangedEventArgs& args)
{
    constexpr int CurveFitPosition = 6;
    QAbstractButton* button = GetButton(CurveFitPosition);
    if (button && !IsVisibilityChangedByUser(CurveFitPosition) && button->isHidden() && args.mCurveFit)
        SlideToolButton(CurveFitPosition, true);
}

// Needs mButtons to be filled already. A call during the loading of a file leaves the flag clear,
// so a later call can still blink.
void PageToolPalette::RunAttentionBlink()
{
    if (!LoadingExperimentFile() && !AttentionShown) {
        auto* blink = new QPropertyAnimation(mButtons.first(), "Alpha", this);
        blink->setDuration(AttentionBlinkDuration);
        // A step of 0.05 over 5000 ms changes the value every 250 ms, which makes 20 steps.
        SetBlinkKeys(*blink, 0.05);
        blink->start(QAbstractAnimation::DeleteWhenStopped);
        mFirstShow = false;
        AttentionShown = true;
    }
}

void PageToolPalette::PrepareForClose()
{
    // Clears the flag for all palettes at once. The announced devices stay listed, so a device
    // that remains connected is not offered again for the next workbook.
    AttentionShown = false;
}
