/*
 * Lets the user pick a sensor, wireless interface, instrument or camera and turns the choice into
 * undo commands. The type combo decides what the list shows, and filling the list also sets mMode
 * for the sensor and camera types; SlotAccept later relies on the combo text, mMode and the item
 * texts to find out what was chosen. For a sensor it looks for a free channel first and then falls
 * back to an adapter, a sensor-bus port or a disconnected sensor, depending on the mode. While
 * cameras are shown, device events from the video services refill the list.
 */
#include "CrossPlatform/sensorsetup/AddSensorDialog.h"

#include "CrossPlatform/hardwaresetup/HardwareUndoAddCommands.h"
#include "CrossPlatform/movie/AddVideoSensorCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddDisconnectedSensorUndoCmd.h"
#include "CrossPlatform/propertyadapters/commands/AddSensorFromDisplacementListCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddSensorUndoCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddWirelessSensorUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikHardwareSetupQueries.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "video/services/ZAVDeviceAddRemoveEventArgs.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"

#include <QComboBox>
#include <QDebug>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

// A camera's unique id as a list item carries it.
struct ExperimentUID
{
    QUuid mId;
};
// Lets a QVariant carry the type, which the camera items need. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace and before the first QVariant use of
// the type.
Q_DECLARE_METATYPE(ExperimentUID)

namespace {

constexpr int AddTitleText = 10720;
constexpr int AddTypeText = 10721;
constexpr int AddListText = 10722;
constexpr int SensorBusText = 10723;
constexpr int AnalogText = 10724;
constexpr int DigitalText = 10725;
constexpr int InstrumentsText = 10726;
constexpr int CamerasText = 10727;
constexpr int WirelessText = 12982;
constexpr int ThroughAdapterText = 10728;
constexpr int AdapterAddedTitle = 10729;
constexpr int AdapterAddedText = 10730;
constexpr int NewSensorTitle = 10484;
constexpr int NotOnPortText = 10485;
constexpr int NotDisconnectedText = 10486;
constexpr int AddUnconnectedText = 11730;
constexpr int UnconnectedCameraName = 10393;

constexpr int DigitalAdapterId = 1129;
constexpr int AnalogAdapterId = 221;
constexpr int WirelessInterfaceGroup = 1;
// Interface type ids, not sensor ids: their names come from GetInterfaceName, and SlotAccept
// recognizes an instrument by comparing against those names.
constexpr int Instruments[] = { 11, 18, 1073 };

// Maps a mode to the catalog group its sensors are listed under. 0 means that the mode has no
// sensor group, as for CameraMode, and SlotAccept then skips the catalog query.
int GroupOfMode(int mode)
{
    switch (mode) {
    case AddSensorDialog::SensorBusMode:
        return 1;
    case AddSensorDialog::AnalogMode:
        return 6;
    case AddSensorDialog::DigitalMode:
        return 8;
    default:
        return 0;
    }
}

QString Text(int id)
{
    return ZResourceManager::GetString(id);
}

int RegisterExperimentUID()
{
    static const int id = qRegisterMetaType<ExperimentUID>("ExperimentUID");
    return id;
}

void PushStep(QUndoCommand* command)
{
    ZUndoStack::Instance()->Push(command);
}

} // namespace

// The order of construction matters. FillSensorTypeCombo needs the combo and the caller's mMode,
// and FillSensorsCombo reads the combo, fills the list and may add a button to mButtonBox, so it
// can run only once all three exist.
AddSensorDialog::AddSensorDialog(int mode, QWidget* parent)
    : QDialog(parent)
    , mMode(mode)
{
    RegisterExperimentUID();
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("addSensorDialog"));
    resize(400, 300);

    auto* typeBox = new QGroupBox(Text(AddTypeText), this);
    typeBox->setObjectName(QStringLiteral("AddSensorDialogSensorType"));
    auto* typeLayout = new QHBoxLayout(typeBox);
    mSensorTypeCombo = new QComboBox(typeBox);
    typeLayout->addWidget(mSensorTypeCombo);
    FillSensorTypeCombo();

    auto* listBox = new QGroupBox(Text(AddListText), this);
    listBox->setObjectName(QStringLiteral("AddSensorDialogSensorListGroupBox"));
    listBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* listLayout = new QVBoxLayout(listBox);
    mSensorList = new QListWidget(listBox);
    mSensorList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    mSensorList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listLayout->addWidget(mSensorList);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    mButtonBox = new QDialogButtonBox(this);
    mButtonBox->setObjectName(QStringLiteral("buttonBox"));
    mButtonBox->setOrientation(Qt::Horizontal);
    mButtonBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    mButtonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    FillSensorsCombo();
    connect(mSensorList, &QListWidget::itemDoubleClicked, this, &AddSensorDialog::SlotItemDoubleClicked);
    connect(mButtonBox, &QDialogButtonBox::accepted, this, &AddSensorDialog::SlotAccept);
    connect(mButtonBox, &QDialogButtonBox::rejected, this, &AddSensorDialog::SlotReject);
    // textActivated is emitted for a choice made by the user, not for setCurrentIndex, which is
    // why the constructor fills the list once by itself.
    connect(mSensorTypeCombo, &QComboBox::textActivated, this, &AddSensorDialog::FillSensorsCombo);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(typeBox);
    layout->addWidget(listBox);
    layout->addSpacing(12);
    layout->addWidget(mButtonBox);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setWindowTitle(Text(AddTitleText));

    mDevices = Devices();
    if (mDevices) {
        mDevices->DeviceAdded.AddHandler(ZTwoArgDelegate(this, &AddSensorDialog::OnDeviceChanged));
        mDevices->DeviceRemoved.AddHandler(ZTwoArgDelegate(this, &AddSensorDialog::OnDeviceChanged));
    }
}

AddSensorDialog::~AddSensorDialog()
{
    // Handlers are removed only if the enumerator stored at construction is still the current one.
    // If the video services have gone or been replaced, the stored pointer is compared but not
    // dereferenced.
    if (mDevices && mDevices == Devices()) {
        mDevices->DeviceAdded.RemoveHandler(ZTwoArgDelegate(this, &AddSensorDialog::OnDeviceChanged));
        mDevices->DeviceRemoved.RemoveHandler(ZTwoArgDelegate(this, &AddSensorDialog::OnDeviceChanged));
    }
}

// Returns null when the hardware hub, its video services or the enumerator is not there, so
// callers have to check the result.
OrvikVideo::ZAVDeviceEnumerator* AddSensorDialog::Devices()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    OrvikVideo::ZVideoServices* services = hub ? hub->GetVideoServices() : nullptr;
    return services ? services->GetDeviceEnumerator() : nullptr;
}

// A refill clears the list and with it the selection, so device events are ignored while mMode is
// anything but CameraMode.
void AddSensorDialog::OnDeviceChanged(
    OrvikVideo::IAVDeviceEnumerator&, OrvikVideo::ZAVDeviceAddRemoveEventArgs&)
{
    if (mMode == CameraMode)
        FillSensorsCombo();
}

void AddSensorDialog::FillSensorTypeCombo()
{
    // Sensor-bus and wireless entries are offered only when the dialog was opened for a sensor-bus
    // port: six types then, four otherwise. This must run before FillSensorsCombo, which
    // overwrites mMode.
    if (mMode == SensorBusMode) {
        mSensorTypeCombo->addItem(Text(SensorBusText), QVariant());
        mSensorTypeCombo->addItem(Text(WirelessText), QVariant());
    }
    for (int id : { AnalogText, DigitalText, InstrumentsText, CamerasText })
        mSensorTypeCombo->addItem(Text(id), QVariant());
    mSensorTypeCombo->setCurrentIndex(0);
}

// Adds names only; the sensor ids are not kept on the items. SlotAccept therefore queries the same
// group again and finds the id by name.
void AddSensorDialog::FillSensorGroup(int group)
{
    QVector<QPair<QString, int>> ids;
    ZDatasheetCatalog::Instance().GetGroupSensorIds(group, ids);
    const ZHWResourceInfo& names = ZHWResourceInfo::Instance();
    for (const auto& entry : qAsConst(ids)) {
        // A group may name ids the catalog does not hold: they have no name to be chosen by.
        const QString name = names.GetSensorListName(entry.second);
        if (!name.isEmpty())
            mSensorList->addItem(name);
    }
}

void AddSensorDialog::FillSensorsCombo()
{
    mSensorList->clear();
    // The extra button belongs to the camera type alone, so each refill takes it away before the
    // type is looked at. QDialogButtonBox::removeButton does not delete the button, hence the
    // explicit delete.
    if (mAddUnconnectedButton) {
        mButtonBox->removeButton(mAddUnconnectedButton);
        delete mAddUnconnectedButton;
        mAddUnconnectedButton = nullptr;
    }
    // The type is recognized by its translated text, as the combo items carry no other data. The
    // texts must differ from one another in each language, or the earlier branch would win.
    const QString category = mSensorTypeCombo->currentText();
    const ZHWResourceInfo& names = ZHWResourceInfo::Instance();
    if (category == Text(SensorBusText)) {
        mMode = SensorBusMode;
        FillSensorGroup(GroupOfMode(mMode));
    } else if (category == Text(WirelessText)) {
        // mMode stays as it was for wireless interfaces, so SlotAccept tests for this type by the
        // combo text before it looks at the mode. The interface id travels on the item, unlike the
        // ids of sensors.
        QVector<QPair<QString, int>> interfaces;
        ZDatasheetCatalog::Instance().GetGroupInterfaces(WirelessInterfaceGroup, interfaces);
        for (const auto& entry : qAsConst(interfaces)) {
            auto* item = new QListWidgetItem(names.GetInterfaceListName(entry.second), mSensorList);
            item->setData(Qt::UserRole, entry.second);
        }
    } else if (category == Text(AnalogText)) {
        mMode = AnalogMode;
        FillSensorGroup(GroupOfMode(mMode));
    } else if (category == Text(DigitalText)) {
        mMode = DigitalMode;
        FillSensorGroup(GroupOfMode(mMode));
    } else if (category == Text(InstrumentsText)) {
        for (int type : Instruments)
            mSensorList->addItem(names.GetInterfaceName(type));
    } else if (category == Text(CamerasText)) {
        mMode = CameraMode;
        mAddUnconnectedButton = mButtonBox->addButton(Text(AddUnconnectedText), QDialogButtonBox::ResetRole);
        connect(
            mAddUnconnectedButton, &QPushButton::clicked, this, &AddSensorDialog::SlotAddUnconnectedSensor);
        FillVideoDeviceList();
    }
    mSensorList->sortItems();
}

void AddSensorDialog::FillVideoDeviceList()
{
    OrvikVideo::ZAVDeviceEnumerator* devices = Devices();
    if (!devices)
        return;
    constexpr int kind = OrvikVideo::DeviceType::Video;
    for (const AVDeviceInfo& device : devices->GetDeviceList(kind, false)) {
        const QUuid id = device.GetUID();
        const int state = devices->GetDeviceStatus(id, kind);
        // A movie's stand-in is no camera to add.
        if (device.mStatus == OrvikVideo::DeviceStatus::NullDevice || devices->IsStandIn(id))
            continue;
        auto* item = new QListWidgetItem(device.GetDisplayName(), mSensorList);
        item->setData(Qt::UserRole, QVariant::fromValue(ExperimentUID { id }));
        // A camera that is in use or in another state stays visible but cannot be selected. A
        // connected camera with a use count of 1, for example, is listed without any item flags.
        const bool free
            = (state == OrvikVideo::DeviceStatus::Connected || state == OrvikVideo::DeviceStatus::Unconnected)
            && devices->GetUseCount(id, kind) == 0;
        if (!free)
            item->setFlags(Qt::NoItemFlags);
    }
}

void AddSensorDialog::SlotAddUnconnectedSensor()
{
    // The list is not refilled here; that happens through OnDeviceChanged when the enumerator
    // reports the new device. The dialog stays open so that the camera can then be chosen.
    if (OrvikVideo::ZAVDeviceEnumerator* devices = Devices())
        devices->AddUnconnectedDevice(OrvikVideo::DeviceType::Video, Text(UnconnectedCameraName), true);
}

void AddSensorDialog::SlotAddUnconnectedAudioSensor()
{
}

void AddSensorDialog::SlotReject()
{
    reject();
}

void AddSensorDialog::SlotItemDoubleClicked(QListWidgetItem*)
{
    SlotAccept();
}

void AddSensorDialog::Inform(int title, int text)
{
    ZAskRequest request;
    request.mId = QStringLiteral("AddSensorNotice");
    request.mTitle = Text(title);
    request.mText = Text(text);
    request.mButtons = ZAskButton::Ok;
    IUserAsker::Instance().Ask(request);
}

// Picks the command by whether the sensor id is already connected somewhere. Without a hub this
// cannot be asked, and the plain add command is used.
QUndoCommand* AddSensorDialog::MakeAddSensorCommand(Korvel::IInterfaceChannel* channel, int sensorId)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub && OrvikHardwareSetupQueries::IsSensorIdConnected(*hub, sensorId))
        return new AddSensorFromDisplacementListCommand(channel, sensorId, true);
    return new AddSensorUndoCommand(channel, sensorId, true);
}

// Puts the sensor on a free digital adapter port, or first adds an adapter to a free sensor-bus
// port and then uses that. False means that nothing was pushed and the caller still has to place
// the sensor; true means that one complete undo step was made.
bool AddSensorDialog::AddThroughDigitalAdapter(int sensorId)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return false;
    // The macro opens only once there is a port to fill: an empty one would be an undo step that
    // undoes nothing.
    Korvel::IInterfaceChannel* port = OrvikHardwareSetupQueries::FindDigitalAdapterChannel(*hub);
    Korvel::IInterfaceChannel* busPort = port ? nullptr : hub->FindFreeChannel(SensorBusMode);
    if (!port && !busPort) {
        qDebug("AddSensorDialog : no free digital adapter port and no free sensor-bus port for sensor %d",
            sensorId);
        return false;
    }
    ZUndoStack* stack = ZUndoStack::Instance();
    // Groups the adapter and the sensor so that one undo takes back both. Each path from here on
    // must reach EndMacro, or later commands would land in the same step.
    stack->BeginMacro(Text(ThroughAdapterText));
    if (port) {
        PushStep(new AddSensorUndoCommand(port, sensorId, true));
        stack->EndMacro();
        return true;
    }
    Inform(AdapterAddedTitle, AdapterAddedText);
    PushStep(new AddSensorUndoCommand(busPort, DigitalAdapterId, true));
    // Searched again because the adapter just pushed may have brought a new port. This relies on
    // Push carrying out the command at once.
    port = OrvikHardwareSetupQueries::FindDigitalAdapterChannel(*hub);
    // An adapter that brought no free port leaves the sensor disconnected, in the same step.
    PushStep(port ? static_cast<QUndoCommand*>(new AddSensorUndoCommand(port, sensorId, true))
                  : new AddDisconnectedSensorUndoCmd(sensorId));
    stack->EndMacro();
    return true;
}

void AddSensorDialog::AddDisconnectedSensor(int sensorId)
{
    // The two adapters cannot be added as disconnected sensors; the user gets a notice and no undo
    // step is made.
    if (sensorId == AnalogAdapterId || sensorId == DigitalAdapterId) {
        Inform(NewSensorTitle, NotDisconnectedText);
        return;
    }
    PushStep(new AddDisconnectedSensorUndoCmd(sensorId));
}

// Sensors are handled one by one, each with its own undo step, whereas a wireless interface, an
// instrument or a camera ends the method after the first one. The dialog closes on each path, also
// when nothing is selected, there is no hub or a notice was shown.
void AddSensorDialog::SlotAccept()
{
    const QList<QListWidgetItem*> selected = mSensorList->selectedItems();
    if (mSensorTypeCombo->currentText() == Text(WirelessText) && !selected.isEmpty()) {
        QListWidgetItem* first = selected.first();
        PushStep(new AddWirelessSensorUndoCommand(first->text(), first->data(Qt::UserRole).toInt(), 0));
        accept();
        return;
    }
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (selected.isEmpty() || !hub) {
        accept();
        return;
    }
    const ZHWResourceInfo& names = ZHWResourceInfo::Instance();
    for (QListWidgetItem* item : selected) {
        const QString text = item->text();
        // Instruments are tested before the camera mode because their type leaves mMode untouched:
        // after switching from cameras to instruments it is still CameraMode, and the other order
        // would treat the instrument as a camera.
        for (int type : Instruments) {
            if (text == names.GetInterfaceName(type)) {
                PushStep(new HardwareUndoAddCommands(type));
                accept();
                return;
            }
        }
        if (mMode == CameraMode) {
            const QVariant value = item->data(Qt::UserRole);
            const QUuid device
                = value.canConvert<ExperimentUID>() ? value.value<ExperimentUID>().mId : QUuid();
            PushStep(new AddVideoSensorCommand(device));
            accept();
            return;
        }
        // Turns the item text back into a sensor id through the catalog group of the mode. The
        // first entry with that name wins, and an id of 0 means not found, which skips the item.
        QVector<QPair<QString, int>> ids;
        if (GroupOfMode(mMode) != 0)
            ZDatasheetCatalog::Instance().GetGroupSensorIds(GroupOfMode(mMode), ids);
        int sensorId = 0;
        for (const auto& entry : qAsConst(ids)) {
            if (names.GetSensorListName(entry.second) == text) {
                sensorId = entry.second;
                break;
            }
        }
        if (sensorId == 0)
            continue;
        // Asked anew for each sensor, since the commands pushed for earlier ones may have taken
        // channels.
        Korvel::IInterfaceChannel* channel = hub->FindFreeChannel(mMode);
        if (channel) {
            // A free channel is not enough: the interface must also accept this sensor there. If
            // it refuses, or is not an OrvikInterface, the user is told and the loop goes on to
            // the next sensor without trying the fallbacks below.
            auto* iface = dynamic_cast<OrvikInterface*>(channel->GetInterface());
            if (iface && iface->CanAssignSensorToChannels(sensorId, { channel }))
                PushStep(MakeAddSensorCommand(channel, sensorId));
            else
                Inform(NewSensorTitle, NotOnPortText);
        } else if (mMode == DigitalMode && OrvikHardwareSetupQueries::CurrentInterfaceHasSensorPorts(*hub)) {
            if (!AddThroughDigitalAdapter(sensorId))
                PushStep(new AddDisconnectedSensorUndoCmd(sensorId));
        } else if (mMode == AnalogMode && OrvikHardwareSetupQueries::CurrentInterfaceHasSensorPorts(*hub)) {
            // With no free analog channel, a free sensor-bus port is tried for the sensor; only
            // when there is none either is it added as disconnected.
            if (Korvel::IInterfaceChannel* busPort = hub->FindFreeChannel(SensorBusMode))
                PushStep(new AddSensorUndoCommand(busPort, sensorId, true));
            else
                AddDisconnectedSensor(sensorId);
        } else {
            AddDisconnectedSensor(sensorId);
        }
    }
    accept();
}
