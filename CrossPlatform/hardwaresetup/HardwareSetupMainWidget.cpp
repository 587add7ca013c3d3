/*
 * Turns the hub's hardware events into a column of blocks, one for each shown interface, with the
 * sensors that lost their interface listed below. mBlocks finds a block by its interface, and
 * mInterfaceInfos owns the records the blocks point to; digital adapters have a record but no
 * block. A handler typically finds the block from the interface or channel of the event, changes
 * its rows and drawing, and calls Refresh for the instruction text and the list below. A block
 * leaves mBlocks and goes through DropBlock before its record is deleted. Removal by the user goes
 * through the undo stack.
 */
#include "CrossPlatform/hardwaresetup/HardwareSetupMainWidget.h"

#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/hardwaresetup/ExpansionPortManager.h"
#include "CrossPlatform/hardwaresetup/HardwareUndoRemoveCommands.h"
#include "CrossPlatform/hardwaresetup/InstructionTextLabel.h"
#include "CrossPlatform/hardwaresetup/InterfaceTitleWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceWidgetContainer.h"
#include "CrossPlatform/hardwaresetup/SensorWidgetContainer.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/propertyadapters/commands/RemoveDisconnectedSensorUndoCmd.h"
#include "CrossPlatform/propertyadapters/commands/RemoveSensorUndoCommand.h"
#include "CrossPlatform/sensorsetup/ExperimentSetupConfirmDialog.h"
#include "CrossPlatform/sensorsetup/SetupChannelInfo.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "CrossPlatform/timers/DigitalTimerTool.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/catalog/ZInterfaceChannelImage.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareUpgradeStatusEventArgs.h"
#include "hardware/interfaces/computer/ComputerInterface.h"
#include "hardware/interfaces/heartrate/StandardBLEInterface.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/AccessoryChangedEventArgs.h"
#include "hardware/manager/events/ChannelEventArgs.h"
#include "hardware/manager/events/ComputerInterfaceRemovedEventArgs.h"
#include "hardware/manager/events/CustomerTimerEventArgs.h"
#include "hardware/manager/events/ExpansionPortActivatedEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/ProbeEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/manager/events/VideoSensorEventArgs.h"
#include "hardware/manager/events/VideoSensorRemovedEventArgs.h"
#include "hardware/measurements/IHardwareAccessory.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/IVideoSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QMessageLogger>
#include <QVBoxLayout>

namespace {

// Keys for ZResourceManager::GetString. The two removal texts start the name of the undo step,
// which SlotRemoveInterface completes with the interface's name.
constexpr int MainDisplacedText = 10469;
constexpr int MainNoInterfaceText = 13029;
constexpr int MainNoHL450Text = 11734;
constexpr int MainNoHL300Text = 11735;
constexpr int MainEmptyHalvexText = 10483;
constexpr int MainRemoveInterfaceText = 10465;
constexpr int MainRemoveItemText = 10467;
constexpr int MainRemoveInUseQuestionText = 10468;

constexpr int MainDigitalAdapterType = 1;
constexpr int MainHL450Type = 9;
constexpr int MainHL300Type = 10;
constexpr int MainComputerType = 14;
constexpr int MainDigitalInterfaceType = 15;
constexpr int MainBalanceType = 18;
constexpr int MainNoBlockType = 30;

constexpr int MainPhotogateId = 266;
constexpr int MainSecondPhotogateId = 2055;
constexpr int MainPairedPhotogateId = 21034;
constexpr int MainPairedPhotogateProbe = 22128;
constexpr int MainCartFanOutput = 7;
constexpr int MainCartMotorOutput = 12;
constexpr int MainDirectlyRemovableConnection = 2;
constexpr int MainFirstWirelessModel = 1024;
constexpr int MainLastWirelessModel = 1279;

// Two single types and the closed range 1024 to 1279 count as wireless, so 1279 does and 1280 does
// not. The wired-name logic counts every other type as wired.
bool MainIsWireless(int type)
{
    return type == 24 || type == 29 || (type >= MainFirstWirelessModel && type <= MainLastWirelessModel);
}

// A null sensor gives id 0, which matches neither photogate id, so callers need no test of their
// own.
bool MainIsPhotogate(Korvel::ISensor* sensor)
{
    const int id = sensor ? sensor->GetSensorID() : 0;
    return id == MainPhotogateId || id == MainSecondPhotogateId;
}

// Callers take GetChannels().first() after this test; on an empty list that call would not be
// valid.
bool MainHasChannels(Korvel::ISensor* sensor)
{
    return sensor && !sensor->GetChannels().isEmpty();
}

bool MainIsCartOutput(Korvel::IOutput& output)
{
    const int kind = output.GetOutputID();
    return kind == MainCartFanOutput || kind == MainCartMotorOutput;
}

// Kinds 1 and 4 are the cart's outputs, which get output rows.
bool MainIsAccessoryRowKind(int kind)
{
    return kind != 0 && kind != 1 && kind != 4;
}

bool MainSupportsRemoteLogging(Korvel::IInterface* iface)
{
    auto* wireless = dynamic_cast<BLEInterface*>(iface);
    return wireless && wireless->SupportsLogging();
}

// The picture of an interface type, read from the catalog once per type and loaded catalog: several
// blocks of one type, and every block that comes back, share it.
QImage MainInterfaceImage(int type)
{
    // The cache is static and has no lock, so it relies on being called from one thread. The
    // generation starts at -1, which makes the first call take over the catalog's current one, and
    // a changed generation empties the cache so that no picture of the earlier catalog stays.
    static QHash<int, QImage> images;
    static int generation = -1;
    const int current = ZDatasheetCatalog::Instance().GetGeneration();
    if (current != generation) {
        images.clear();
        generation = current;
    }
    auto found = images.constFind(type);
    if (found != images.constEnd())
        return found.value();
    ZInterfaceChannelImage entry;
    QImage image;
    if (ZHWResourceInfo::Instance().GetInterfaceChannelImage(type, entry) && !entry.mImagePath.isEmpty())
        image = QImage(entry.mImagePath);
    // A null image is stored as well: a type without a picture is looked up once per catalog, not
    // at every new block.
    images.insert(type, image);
    return image;
}

// The interface's name as the macro of its removal gives it: the name its driver read last.
QString MainRemovalName(Korvel::IInterface* iface)
{
    if (OrvikBLEDriver* driver = iface->GetBleDriver())
        return driver->GetCachedName();
    return iface->GetName();
}

bool MainIsAssetInUse(Korvel::IHardwareAsset* asset)
{
    return asset && asset->GetUseCount() != 0;
}

// The disconnect button comes with the first connection of a device the user may let go.
bool MainMayDisconnect(Korvel::IInterface* iface, int type)
{
    if (UsbDriver* usb = iface->GetUsbDriver())
        return usb->GetConnectionKind() == MainDirectlyRemovableConnection;
    if (iface->GetBleDriver())
        return true;
    auto* own = dynamic_cast<OrvikInterface*>(iface);
    if (type == MainBalanceType)
        return own && !own->GetSerialDriver();
    return (type == 24 || type == 29) && dynamic_cast<StandardBLEInterface*>(iface);
}

} // namespace

// Lays out three parts from top to bottom: the blocks in a layout of their own, the label for
// displaced sensors, and the list of those sensors. New blocks are added to the inner layout, so
// they stay above the label however late they come.
HardwareSetupMainWidget::HardwareSetupMainWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("HardwareSetupMainWidget"));
    Subscribe(true);

    mLayout = new QVBoxLayout;
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
    mBlockLayout = new QVBoxLayout;
    mBlockLayout->setContentsMargins(0, 0, 0, 0);
    mBlockLayout->setSpacing(0);
    mLayout->addLayout(mBlockLayout);
    mDisplacedLabel = new InstructionTextLabel(this);
    mDisplacedLabel->setObjectName(QStringLiteral("ExperimentSetupDisplacedDisplayInstructionalText"));
    mDisplacedLabel->setText(ZResourceManager::GetString(MainDisplacedText));
    mDisplacedLabel->setContentsMargins(0, 15, 0, 4);
    mDisplacedLabel->setWordWrap(true);
    mDisplacedLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    mDisplacedLabel->hide();
    mLayout->addWidget(mDisplacedLabel);
    mDisconnectedSensors = new SensorWidgetContainer(this);
    mDisconnectedSensors->setObjectName(QStringLiteral("DisconnectedSensors"));
    mLayout->addWidget(mDisconnectedSensors);
    setLayout(mLayout);

    UpdateInstructionalText();
}

// The blocks are deleted at once here, not through deleteLater as in DropBlock. They go before
// ClearSetupInfo because they hold pointers to the records it clears.
HardwareSetupMainWidget::~HardwareSetupMainWidget()
{
    ExpansionPortManager::Instance().DeleteAllPanels();
    for (InterfaceWidgetContainer* block : qAsConst(mBlocks)) {
        block->PrepareForRemoval();
        delete block;
    }
    mBlocks.clear();
    ClearSetupInfo(mInterfaceInfos);
    Subscribe(false);
}

// One list serves both directions: the switch adds each handler or takes the same one back,
// depending on the argument. A new hub event therefore needs one line here and is also released by
// the destructor. Without a hub there is nothing to add or remove.
void HardwareSetupMainWidget::Subscribe(bool subscribe)
{
    const ZSubscriptionSwitch toggle(subscribe);
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        using W = HardwareSetupMainWidget;
        toggle(hub->OnInterfaceAdded, ZTwoArgDelegate(this, &W::OnInterfaceAdded));
        toggle(hub->OnInterfaceRemoved, ZTwoArgDelegate(this, &W::OnInterfaceRemoved));
        toggle(hub->OnInterfaceConnected, ZTwoArgDelegate(this, &W::OnInterfaceConnected));
        toggle(hub->OnInterfaceDisconnected, ZTwoArgDelegate(this, &W::OnInterfaceDisconnected));
        toggle(hub->OnSensorAdded, ZTwoArgDelegate(this, &W::OnSensorAdded));
        toggle(hub->OnSensorRemoved, ZTwoArgDelegate(this, &W::OnSensorRemoved));
        toggle(hub->OnSensorRestored, ZTwoArgDelegate(this, &W::OnSensorRestored));
        toggle(hub->OnSensorConnected, ZTwoArgDelegate(this, &W::OnSensorConnected));
        toggle(hub->OnSensorDisconnected, ZTwoArgDelegate(this, &W::OnSensorDisconnected));
        toggle(hub->OnOutputAdded, ZTwoArgDelegate(this, &W::OnOutputAdded));
        toggle(hub->OnOutputRemoved, ZTwoArgDelegate(this, &W::OnOutputRemoved));
        // Three output events share one handler, as do the connection and disconnection of a
        // channel. Those handlers draw from the present state and do not need to know which event
        // came.
        toggle(hub->OnOutputActivated, ZTwoArgDelegate(this, &W::OnOutputChanged));
        toggle(hub->OnOutputDeactivated, ZTwoArgDelegate(this, &W::OnOutputChanged));
        toggle(hub->OnOutputEnabledChanged, ZTwoArgDelegate(this, &W::OnOutputChanged));
        toggle(hub->OnAccessoryAdded, ZTwoArgDelegate(this, &W::OnAccessoryAdded));
        toggle(hub->OnAccessoryRemoved, ZTwoArgDelegate(this, &W::OnAccessoryRemoved));
        toggle(hub->OnProbeChanged, ZTwoArgDelegate(this, &W::OnProbeChanged));
        toggle(hub->OnChannelConnected, ZTwoArgDelegate(this, &W::OnChannelChanged));
        toggle(hub->OnChannelDisconnected, ZTwoArgDelegate(this, &W::OnChannelChanged));
        toggle(hub->OnVideoSensorAdded, ZTwoArgDelegate(this, &W::OnVideoSensorAdded));
        toggle(hub->OnVideoSensorRemoved, ZTwoArgDelegate(this, &W::OnVideoSensorRemoved));
        toggle(hub->OnVideoSensorRestored, ZTwoArgDelegate(this, &W::OnVideoSensorAttached));
        toggle(hub->OnComputerInterfaceRemoved, ZTwoArgDelegate(this, &W::OnComputerInterfaceRemoved));
        toggle(hub->OnCustomTimerAdded, ZTwoArgDelegate(this, &W::OnCustomTimerAdded));
        toggle(hub->OnCustomTimerRemoved, ZTwoArgDelegate(this, &W::OnCustomTimerRemoved));
        toggle(hub->OnExpansionPortActivated, ZTwoArgDelegate(this, &W::OnExpansionPortActivated));
        toggle(hub->OnExpansionPortLoaded, ZTwoArgDelegate(this, &W::OnExpansionPortRestored));
    }
    // The manager is made on first use: asking for it on the way out would make it again. The handler
    // host takes this subscription back.
    if (subscribe) {
        if (FirmwareUpgradeManager* upgrades = FirmwareUpgradeManager::Instance())
            toggle(upgrades->UpgradeStatus,
                ZTwoArgDelegate(this, &HardwareSetupMainWidget::OnFirmwareUpgradeStatus));
    }
}

// Swallows the focus-in events of the objects this widget watches, so they do not react to gaining
// focus. Everything else takes the normal way.
bool HardwareSetupMainWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        return true;
    return QFrame::eventFilter(watched, event);
}

// Gives the blocks in their order on screen, from top to bottom, which comes from the layout and
// not from mBlocks. Dropped blocks are missing at once, because DropBlock takes them out of the
// layout before their later deletion.
QList<InterfaceWidgetContainer*> HardwareSetupMainWidget::GetBlocks() const
{
    QList<InterfaceWidgetContainer*> blocks;
    for (int i = 0; i < mBlockLayout->count(); ++i) {
        if (auto* block = qobject_cast<InterfaceWidgetContainer*>(mBlockLayout->itemAt(i)->widget()))
            blocks.append(block);
    }
    return blocks;
}

// Cheap enough to call after any event: the text is worked out from the records, and the sensor
// list is rebuilt only when it changed.
void HardwareSetupMainWidget::Refresh()
{
    UpdateInstructionalText();
    RebuildDisconnectedSensors();
}

// Sends an empty text first, so each early return below leaves the instruction cleared, and a
// second signal follows only when there is something to say.
void HardwareSetupMainWidget::UpdateInstructionalText()
{
    emit SignalUpdateInstructionalText(QString());
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    const int current = hub ? hub->GetCurrentInterfaceType() : 0;
    const size_t count = mInterfaceInfos.size();
    // A lone digital adapter counts as no interface, since it has no block to show. The text then
    // follows the hub's current type: 0 or a Tolvane type gives the general text, 9 and 10 their
    // own, and any other type none.
    if (count == 0 || (count == 1 && mInterfaceInfos.front()->mInterfaceType == MainDigitalAdapterType)) {
        int text = 0;
        if (OrvikHardware::IsTolvaneInterfaceType(current) || current == 0)
            text = MainNoInterfaceText;
        else if (current == MainHL450Type)
            text = MainNoHL450Text;
        else if (current == MainHL300Type)
            text = MainNoHL300Text;
        if (text != 0)
            emit SignalUpdateInstructionalText(ZResourceManager::GetString(text));
        return;
    }
    // Only the first record is looked at. For the HL450 and HL300 types the text about an empty
    // interface appears when no channel has a sensor or a kind other than NothingKind; one
    // occupied channel is enough to leave it out.
    const SetupInterfaceInfo* first = mInterfaceInfos.front();
    if (first->mInterfaceType != MainHL450Type && first->mInterfaceType != MainHL300Type)
        return;
    const SetupChannelVector channels = first->mChannels;
    for (const SetupChannelInfo* channel : channels) {
        if (channel->mSensor || channel->mKind != SetupChannelInfo::NothingKind)
            return;
    }
    emit SignalUpdateInstructionalText(ZResourceManager::GetString(MainEmptyHalvexText));
}

void HardwareSetupMainWidget::RebuildDisconnectedSensors()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    const QVector<Korvel::ISensor*> sensors
        = hub ? hub->GetUnconnectedSensors() : QVector<Korvel::ISensor*>();
    // Every handler ends here, most without touching the list: the rows are built again only when the
    // list itself changed, told apart by the sensors' identities.
    QVector<QPair<Korvel::ISensor*, QUuid>> shown;
    for (Korvel::ISensor* sensor : sensors) {
        if (sensor)
            shown.append({ sensor, sensor->GetEUID() });
    }
    // Both the address and the EUID must match, as a new sensor can get the address of a deleted
    // one. The flag makes the first call build even for an empty list, which would otherwise equal
    // the empty initial value.
    if (mDisconnectedBuilt && shown == mShownDisconnected)
        return;
    mShownDisconnected = shown;
    mDisconnectedBuilt = true;
    ++mDisconnectedRebuilds;
    mDisconnectedSensors->Clear();
    mDisplacedLabel->hide();
    for (Korvel::ISensor* sensor : sensors) {
        if (!sensor)
            continue;
        // The label appears with the first sensor whose id is neither of these two. Sensors with
        // those ids still get their row, but a list made up only of them stays without the label.
        const int id = sensor->GetSensorID();
        if (mDisplacedLabel->isHidden() && id != 1129 && id != SetupChannelInfo::AnalogAdapterSensorId)
            mDisplacedLabel->show();
        mDisconnectedSensors->AddSensorWidget(sensor);
    }
}

// Resets the drawings in a pass of its own, while every block and record still exists, and then
// drops them all. The list of disconnected sensors is not touched here; clearing the flag makes
// the next Refresh build it again even if its content is the same.
void HardwareSetupMainWidget::Clear()
{
    for (InterfaceWidgetContainer* block : qAsConst(mBlocks)) {
        if (block->GetInfo() && (block->GetInfo()->mFlags & SetupInterfaceInfo::DrawingFlag))
            block->ResetDrawing();
    }
    for (InterfaceWidgetContainer* block : qAsConst(mBlocks))
        DropBlock(block);
    mBlocks.clear();
    ClearSetupInfo(mInterfaceInfos);
    mDisconnectedBuilt = false;
}

InterfaceWidgetContainer* HardwareSetupMainWidget::FindBlockForChannel(
    Korvel::IInterfaceChannel* channel) const
{
    Korvel::IInterface* iface = channel ? channel->GetInterface() : nullptr;
    if (!iface)
        return nullptr;
    // A channel of the digital interface has no block of its own. The adapter sensor assigned to
    // that port tells which interface it is plugged into, and that interface's block is the one
    // wanted. With no adapter the lookup uses a null key and gives null.
    if (auto* adapters = dynamic_cast<TolvaneDigitalInterface*>(iface)) {
        OrvikSensor* adapter = adapters->FindPortAssignment(dynamic_cast<OrvikInterfaceChannel*>(channel));
        iface = adapter ? adapter->GetInterface() : nullptr;
    }
    return mBlocks.value(iface);
}

// Goes by the first channel only, so a sensor on several channels belongs to the block of its
// first. Null for a sensor without channels, which is why the removal handlers also search by row.
InterfaceWidgetContainer* HardwareSetupMainWidget::SensorBlock(Korvel::ISensor* sensor) const
{
    if (!MainHasChannels(sensor))
        return nullptr;
    return FindBlockForChannel(sensor->GetChannels().first());
}

// Makes and draws the block but does not register it: the caller has to put it into mBlocks and
// the layout. The block keeps the pointer to the record, which must outlive its use.
InterfaceWidgetContainer* HardwareSetupMainWidget::MakeBlock(SetupInterfaceInfo* info)
{
    auto* title = new InterfaceTitleWidget(info);
    connect(
        title, &InterfaceTitleWidget::RemoveInterface, this, &HardwareSetupMainWidget::SlotRemoveInterface);
    auto* block = new InterfaceWidgetContainer(info, title, this);
    block->UpdateDrawing();
    return block;
}

// Does not touch mBlocks, so the caller must take the block out of it, or a later event would find
// a block about to be deleted. The deletion waits for the event loop, because a removal can start
// from a signal of the block's own title, whose code is then still running.
void HardwareSetupMainWidget::DropBlock(InterfaceWidgetContainer* block)
{
    mBlockLayout->removeWidget(block);
    block->PrepareForRemoval();
    block->hide();
    block->deleteLater();
}

// Takes the block out of mBlocks without deleting it, and gives null when there is none. The
// caller passes it on to DropBlock.
InterfaceWidgetContainer* HardwareSetupMainWidget::TakeBlock(Korvel::IInterface* iface)
{
    return mBlocks.take(iface);
}

SetupInterfaceInfo* HardwareSetupMainWidget::FindInfo(Korvel::IInterface* iface) const
{
    for (SetupInterfaceInfo* info : mInterfaceInfos) {
        if (info->mInterface == iface)
            return info;
    }
    return nullptr;
}

// Accepts null, so the result of FindInfo can be passed straight in. The pointer leaves the vector
// before the record is deleted, so no dangling entry is left for the next search.
void HardwareSetupMainWidget::DeleteInfo(SetupInterfaceInfo* info)
{
    if (!info)
        return;
    mInterfaceInfos.erase(
        std::remove(mInterfaceInfos.begin(), mInterfaceInfos.end(), info), mInterfaceInfos.end());
    delete info;
}

// Tells whether at least two wired interfaces are present. With countIt the given interface counts
// although it has no block yet: with one wired block the count starts at 1, the loop raises it to
// 2 and the answer is true. It must not be in mBlocks already, or it would count twice.
bool HardwareSetupMainWidget::HasSeveralWiredInterfaces(Korvel::IInterface* iface, bool countIt) const
{
    int count = countIt && iface && !MainIsWireless(iface->GetType()) ? 1 : 0;
    for (auto block = mBlocks.cbegin(); block != mBlocks.cend(); ++block) {
        if (block.key() && !MainIsWireless(block.key()->GetType()) && ++count > 1)
            return true;
    }
    return count > 1;
}

void HardwareSetupMainWidget::RefreshWiredInterfaceNames()
{
    for (auto block = mBlocks.cbegin(); block != mBlocks.cend(); ++block) {
        if (block.key() && !MainIsWireless(block.key()->GetType()) && block.value()->GetTitle())
            block.value()->GetTitle()->RefreshName();
    }
}

// Makes the record and, except for digital adapters, the block of a new interface. A repeated
// announcement is caught twice: by mBlocks for interfaces with a block, and by FindInfo for those
// without.
void HardwareSetupMainWidget::OnInterfaceAdded(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    Korvel::IInterface* iface = args.mInterface;
    if (!iface)
        return;
    const int type = iface->GetType();
    if (mBlocks.contains(iface) || type == MainNoBlockType)
        return;
    if (FindInfo(iface)) {
        // A second announcement of an interface without a block of its own (the digital adapters).
        return;
    }
    auto* info = new SetupInterfaceInfo;
    info->mInterface = iface;
    info->mInterfaceType = type;
    info->mFlags = SetupInterfaceInfo::CreationFlags(
        type, iface->GetChannels().size(), MainSupportsRemoteLogging(iface));
    info->mImage = MainInterfaceImage(type);
    info->mDeviceId = iface->GetIdentifier();
    if (type != MainDigitalAdapterType) {
        // The switch to wired names comes before MakeBlock, so the new title is made under the new
        // setting. The new block is not in mBlocks yet, so the refresh that follows reaches just
        // the titles that were there before.
        const bool renames = HasSeveralWiredInterfaces(iface, true);
        if (renames)
            InterfaceTitleWidget::SetWiredNames(true);
        InterfaceWidgetContainer* block = MakeBlock(info);
        if (renames)
            RefreshWiredInterfaceNames();
        mBlocks.insert(iface, block);
        mBlockLayout->addWidget(block);
    }
    mInterfaceInfos.push_back(info);
    Refresh();
}

void HardwareSetupMainWidget::OnInterfaceRemoved(Korvel::IKorvel&, Korvel::InterfaceRemovedEventArgs& args)
{
    Korvel::IInterface* iface = args.mInterface;
    SetupInterfaceInfo* info = FindInfo(iface);
    // The type comes from the record when there is one, and the interface is asked only without a
    // record. The digital interface itself is left alone.
    if (!iface || (info ? info->mInterfaceType : iface->GetType()) == MainDigitalInterfaceType)
        return;
    InterfaceWidgetContainer* block = TakeBlock(iface);
    if (block)
        DropBlock(block);
    // The block has already left mBlocks, so only the remaining ones are counted. When at most one
    // wired interface is left the names go back, and the second test avoids a refresh when they
    // were never switched.
    if (!HasSeveralWiredInterfaces(nullptr, false) && InterfaceTitleWidget::IsWiredNames()) {
        InterfaceTitleWidget::SetWiredNames(false);
        RefreshWiredInterfaceNames();
    }
    if (info) {
        // The block is still a valid object after DropBlock, as its deletion waits for the event
        // loop. The camera rows must go before DeleteInfo, because the loop reads them from the
        // record.
        if (info->mInterfaceType == MainComputerType && block) {
            for (SetupChannelInfo* channel : info->mChannels)
                block->RemoveVideoSensorWidget(channel->mVideoSensor);
        }
        DeleteInfo(info);
    }
    Refresh();
}

void HardwareSetupMainWidget::OnInterfaceConnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    OnInterfaceConnection(args.mInterface, true);
}

void HardwareSetupMainWidget::OnInterfaceDisconnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    OnInterfaceConnection(args.mInterface, false);
}

// The flag has to be set before UpdateDrawing, so that the drawing already sees it. It is only
// ever added here: a disconnect leaves it in place, and the next connection finds it set.
void HardwareSetupMainWidget::OnInterfaceConnection(Korvel::IInterface* iface, bool connected)
{
    InterfaceWidgetContainer* block = mBlocks.value(iface);
    if (!block)
        return;
    SetupInterfaceInfo* info = block->GetInfo();
    if (connected && info && MainMayDisconnect(iface, info->mInterfaceType))
        info->mFlags |= SetupInterfaceInfo::DisconnectFlag;
    block->UpdateDrawing();
    block->SetConnected(connected);
    Refresh();
}

bool HardwareSetupMainWidget::IsDisconnectedSensor(Korvel::ISensor* sensor) const
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub && hub->GetUnconnectedSensors().contains(sensor);
}

// An interface with the single-sensor flag gets no row; its sensor appears in the block's title,
// whose name is updated instead.
void HardwareSetupMainWidget::AddSensorRow(InterfaceWidgetContainer* block, Korvel::ISensor* sensor)
{
    SetupInterfaceInfo* info = block->GetInfo();
    if (info && (info->mFlags & SetupInterfaceInfo::SingleSensorFlag)) {
        if (block->GetTitle())
            block->GetTitle()->UpdateSingleSensorName();
        return;
    }
    block->GetSensorContainer()->AddSensorWidget(sensor);
    block->RefreshBuiltInLook();
}

// Makes one paired sensor from the first two ports of a photogate. Nothing happens while a
// document is loading, while the gate is not connected, without a digital interface, or with fewer
// than two ports; further ports are ignored.
void HardwareSetupMainWidget::PairPhotogates(Korvel::ISensor* sensor)
{
    VelmarinApp* app = qobject_cast<VelmarinApp*>(QCoreApplication::instance());
    VelmarinDocument* document = app ? app->GetDocument() : nullptr;
    if ((document && document->IsLoading()) || !sensor->IsConnected())
        return;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    TolvaneDigitalInterface* adapters = hub ? hub->GetTolvaneDigitalInterface(false) : nullptr;
    if (!adapters)
        return;
    // The gate is itself the adapter: its ports are the digital interface's channels of its record.
    auto* adapter = dynamic_cast<OrvikSensor*>(sensor);
    const QVector<OrvikInterfaceChannel*> ports
        = adapter ? adapters->GetPortAssignments(adapter) : QVector<OrvikInterfaceChannel*>();
    if (ports.size() < 2)
        return;
    const QVector<Korvel::IInterfaceChannel*> pair { ports[0], ports[1] };
    // Both channels get their probe type before AddSensor is called with them, so the paired
    // sensor is made on channels that are already set up.
    for (Korvel::IInterfaceChannel* channel : pair)
        channel->SetProbeType(MainPairedPhotogateProbe);
    OrvikSensor* paired = adapters->AddSensor(pair, MainPairedPhotogateId, 0, false);
    if (!paired)
        return;
    // The sensor is attached before the timer tool hears of it, so the tool meets a sensor that
    // already has its interface.
    paired->AttachToInterface(adapters);
    PageToolManager* tools = PageToolManager::Instance();
    if (DigitalTimerTool* timer = tools ? tools->GetDigitalTimerTool() : nullptr)
        timer->OnSensorAdded(paired);
}

// Shared by the added and restored events. A photogate gets no row of its own and goes to pairing
// instead. A sensor the hub lists as unconnected is left to RebuildDisconnectedSensors, which
// would otherwise show it a second time.
void HardwareSetupMainWidget::AddSensor(Korvel::ISensor* sensor)
{
    if (!MainHasChannels(sensor))
        return;
    if (MainIsPhotogate(sensor)) {
        PairPhotogates(sensor);
        return;
    }
    if (IsDisconnectedSensor(sensor))
        return;
    InterfaceWidgetContainer* block = SensorBlock(sensor);
    Korvel::IInterface* owner = sensor->GetChannels().first()->GetInterface();
    // The hub lists the computer's interface without announcing it: its first sensor (the microphone)
    // brings its block, as its first camera does.
    if (!block && owner && owner->GetType() == MainComputerType)
        block = ComputerBlock(owner);
    if (block) {
        block->UpdateDrawing();
        AddSensorRow(block, sensor);
    }
}

void HardwareSetupMainWidget::OnSensorAdded(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    AddSensor(args.mSensor);
    Refresh();
}

// With a block found through the channels, the drawing is updated and the row removed. Otherwise
// all blocks are searched by the sensor itself, as its channels no longer lead anywhere.
void HardwareSetupMainWidget::OnSensorRemoved(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (InterfaceWidgetContainer* block = SensorBlock(args.mSensor)) {
        block->UpdateDrawing();
        block->RemoveSensorWidget(args.mSensor);
    } else if (args.mSensor) {
        // A sensor whose channels went first still leaves no row behind.
        for (InterfaceWidgetContainer* any : qAsConst(mBlocks)) {
            if (any->HasSensorWidget(args.mSensor))
                any->RemoveSensorWidget(args.mSensor);
        }
    }
    Refresh();
}

void HardwareSetupMainWidget::OnSensorRestored(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    AddSensor(args.mSensor);
    if (Korvel::ISensor* sensor = args.mSensor) {
        // Looks the block up by the sensor's interface, not its first channel, so the drawing is
        // also updated in the cases where AddSensor returned early.
        if (InterfaceWidgetContainer* block = mBlocks.value(sensor->GetInterface()))
            block->UpdateDrawing();
    }
    Refresh();
}

void HardwareSetupMainWidget::OnSensorConnected(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    Korvel::ISensor* sensor = args.mSensor;
    // AddSensor gives photogates no row, so their connection must not add one here either.
    if (MainIsPhotogate(sensor))
        return;
    if (InterfaceWidgetContainer* block = SensorBlock(sensor)) {
        // The sensor may have its row already, from its own announcement or an earlier connection;
        // the test keeps it from getting a second one.
        if (!block->HasSensorWidget(sensor))
            AddSensorRow(block, sensor);
        block->UpdateDrawing();
    }
    Refresh();
}

void HardwareSetupMainWidget::OnSensorDisconnected(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    Korvel::ISensor* sensor = args.mSensor;
    InterfaceWidgetContainer* block = SensorBlock(sensor);
    if (!block && sensor && !sensor->GetInterface()) {
        // The interface let the channels go before it told of the sensor: its row is found by the sensor.
        for (InterfaceWidgetContainer* any : qAsConst(mBlocks)) {
            if (any->HasSensorWidget(sensor))
                block = any;
        }
    }
    // A block is found only for a sensor that is not null, so the sensor can be used here. The row
    // goes only when the sensor has lost its interface and the hub lists it as unconnected; it
    // then reappears in the list below. Otherwise the row stays.
    if (block) {
        if (!sensor->GetInterface() && IsDisconnectedSensor(sensor))
            block->RemoveSensorWidget(sensor);
        block->UpdateDrawing();
    }
    Refresh();
}

// Only the cart's fan and motor outputs have rows; events of other outputs are ignored here.
void HardwareSetupMainWidget::OnOutputAdded(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args)
{
    if (!MainIsCartOutput(output))
        return;
    InterfaceWidgetContainer* block = mBlocks.value(args.mInterface);
    if (block)
        block->AddOutputWidget(&output);
    Refresh();
}

void HardwareSetupMainWidget::OnOutputRemoved(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args)
{
    if (!MainIsCartOutput(output))
        return;
    if (InterfaceWidgetContainer* block = mBlocks.value(args.mInterface))
        block->RemoveOutputWidget(&output);
    Refresh();
}

void HardwareSetupMainWidget::OnOutputChanged(Korvel::IOutput&, Korvel::OutputChangedEventArgs& args)
{
    // Drops events that arrive while one is being handled, because updating the drawing could set
    // off another output event and so call this method again without end.
    if (mInOutputChanged)
        return;
    mInOutputChanged = true;
    if (InterfaceWidgetContainer* block = mBlocks.value(args.mInterface)) {
        block->UpdateDrawing();
        Refresh();
    }
    mInOutputChanged = false;
}

void HardwareSetupMainWidget::OnAccessoryAdded(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args)
{
    if (!MainIsAccessoryRowKind(args.mAccessory))
        return;
    if (InterfaceWidgetContainer* block = mBlocks.value(args.mInterface))
        block->AddAccessoryWidget(args.mInterface, args.mAccessory);
    Refresh();
}

void HardwareSetupMainWidget::OnAccessoryRemoved(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args)
{
    if (!MainIsAccessoryRowKind(args.mAccessory))
        return;
    // Removal passes only the interface, not the kind, so which accessory row goes is decided by
    // the interface alone.
    if (InterfaceWidgetContainer* block = mBlocks.value(args.mInterface))
        block->RemoveAccessoryWidget(args.mInterface);
    Refresh();
}

void HardwareSetupMainWidget::OnProbeChanged(Korvel::IKorvel&, Korvel::ProbeEventArgs& args)
{
    OnChannel(args.mChannel);
}

void HardwareSetupMainWidget::OnChannelChanged(Korvel::IKorvel&, Korvel::ChannelEventArgs& args)
{
    OnChannel(args.mChannel);
}

void HardwareSetupMainWidget::OnChannel(Korvel::IInterfaceChannel* channel)
{
    if (InterfaceWidgetContainer* block = FindBlockForChannel(channel)) {
        block->UpdateDrawing();
        Refresh();
    }
}

// Gives the computer's block and makes it on first need. A record left without a block is deleted
// first, so that FindInfo does not meet two records for one interface.
InterfaceWidgetContainer* HardwareSetupMainWidget::ComputerBlock(Korvel::IInterface* computer)
{
    if (InterfaceWidgetContainer* block = mBlocks.value(computer))
        return block;
    if (SetupInterfaceInfo* stale = FindInfo(computer))
        DeleteInfo(stale);
    SetupInterfaceInfo* info = SetupInterfaceInfo::MakeComputerBlock(computer);
    InterfaceWidgetContainer* block = MakeBlock(info);
    mBlocks.insert(computer, block);
    mBlockLayout->addWidget(block);
    mInterfaceInfos.push_back(info);
    return block;
}

// Adds a camera's row to the computer's block. A new camera also gets a channel entry in the
// record; a restored one comes with withRecord false, because OnVideoSensorRemoved takes away the
// row but leaves the entry.
void HardwareSetupMainWidget::AddCamera(Korvel::IVideoSensor* camera, bool withRecord)
{
    auto* computer = camera ? dynamic_cast<ComputerInterface*>(camera->GetInterface()) : nullptr;
    if (!computer)
        return;
    InterfaceWidgetContainer* block = ComputerBlock(computer);
    const int index = computer->GetVideoSensors().indexOf(camera);
    if (index < 0)
        return;
    if (withRecord) {
        const QVector<Korvel::IInterfaceChannel*> channels = computer->GetChannels();
        // The camera's place in the computer's list also picks its channel: the second camera has
        // index 1 and gets channels.value(1), which is null if there are fewer channels.
        SetupChannelInfo* entry = SetupChannelInfo::MakeVideoSensorEntry(*camera, channels.value(index));
        entry->mInterfaceInfo = block->GetInfo();
        block->GetInfo()->mChannels.push_back(entry);
    }
    if (!block->GetSensorContainer()->HasVideoSensorWidget(camera))
        block->AddVideoSensorWidget(camera);
}

void HardwareSetupMainWidget::OnVideoSensorAdded(Korvel::IKorvel&, Korvel::VideoSensorEventArgs& args)
{
    AddCamera(args.mSensor, true);
    Refresh();
}

void HardwareSetupMainWidget::OnVideoSensorRemoved(
    Korvel::IKorvel&, Korvel::VideoSensorRemovedEventArgs& args)
{
    Korvel::IVideoSensor* camera = args.mSensor;
    // Only the first computer block is looked at: the loop ends after it whether or not the camera
    // was found. Blocks of other types are passed over.
    for (InterfaceWidgetContainer* block : qAsConst(mBlocks)) {
        SetupInterfaceInfo* info = block->GetInfo();
        if (!camera || !info || info->mInterfaceType != MainComputerType)
            continue;
        for (SetupChannelInfo* entry : info->mChannels) {
            if (entry->mVideoSensor == camera) {
                block->RemoveVideoSensorWidget(camera);
                break;
            }
        }
        break;
    }
    Refresh();
}

void HardwareSetupMainWidget::OnVideoSensorAttached(Korvel::IKorvel&, Korvel::VideoSensorEventArgs& args)
{
    AddCamera(args.mSensor, false);
    Refresh();
}

// The block is dropped before its record is deleted. Both steps accept that nothing is found, so
// an interface that never got a block does no harm.
void HardwareSetupMainWidget::OnComputerInterfaceRemoved(
    Korvel::IKorvel&, Korvel::ComputerInterfaceRemovedEventArgs& args)
{
    if (InterfaceWidgetContainer* block = TakeBlock(args.mInterface))
        DropBlock(block);
    DeleteInfo(FindInfo(args.mInterface));
    Refresh();
}

// A timer belongs to the block of its first channel. For a channel of the digital interface that
// is the interface its adapter is plugged into, as in FindBlockForChannel. Without channels or an
// adapter the result is null, for which mBlocks has no block, so the event is ignored.
Korvel::IInterface* HardwareSetupMainWidget::TimerBlockInterface(
    const Korvel::CustomerTimerEventArgs& args) const
{
    Korvel::IInterfaceChannel* first = args.mChannels.value(0);
    Korvel::IInterface* iface = first ? first->GetInterface() : nullptr;
    if (auto* adapters = dynamic_cast<TolvaneDigitalInterface*>(iface)) {
        OrvikSensor* adapter = adapters->FindPortAssignment(dynamic_cast<OrvikInterfaceChannel*>(first));
        return adapter ? adapter->GetInterface() : nullptr;
    }
    return iface;
}

void HardwareSetupMainWidget::OnCustomTimerAdded(Korvel::IKorvel&, Korvel::CustomerTimerEventArgs& args)
{
    if (InterfaceWidgetContainer* block = mBlocks.value(TimerBlockInterface(args))) {
        block->AddCustomTimerWidget(args);
        block->UpdateDrawing();
        Refresh();
    }
}

void HardwareSetupMainWidget::OnCustomTimerRemoved(Korvel::IKorvel&, Korvel::CustomerTimerEventArgs& args)
{
    if (InterfaceWidgetContainer* block = mBlocks.value(TimerBlockInterface(args))) {
        block->RemoveCustomTimerWidget(args);
        block->UpdateDrawing();
        Refresh();
    }
}

void HardwareSetupMainWidget::OnExpansionPortActivated(
    Korvel::IKorvel&, Korvel::ExpansionPortActivatedEventArgs& args)
{
    // An activation counts only with an accessory, while the restored event is taken even when
    // mAccessory is 0.
    if (args.mInterface && args.mAccessory != 0)
        OnExpansionPort(args.mInterface);
}

void HardwareSetupMainWidget::OnExpansionPortRestored(
    Korvel::IKorvel&, Korvel::ExpansionPortActivatedEventArgs& args)
{
    if (args.mInterface)
        OnExpansionPort(args.mInterface);
}

void HardwareSetupMainWidget::OnExpansionPort(Korvel::IInterface* iface)
{
    InterfaceWidgetContainer* block = mBlocks.value(iface);
    if (!block)
        return;
    block->UpdateExpansionPort();
    block->UpdateDrawing();
    Refresh();
}

// Takes a wireless sensor's block away when its upgrade starts, which is the status with progress
// 0 that is not finished. Later statuses are ignored, so the work is done once.
void HardwareSetupMainWidget::OnFirmwareUpgradeStatus(
    FirmwareUpgradeManager&, OrvikFirmwareUpgradeStatusEventArgs& args)
{
    // A wireless sensor's device id is its interface type.
    const int64_t type = args.mDeviceId;
    if (args.mProgress != 0 || args.mFinished || type < MainFirstWirelessModel
        || type > MainLastWirelessModel)
        return;
    for (auto entry = mBlocks.begin(); entry != mBlocks.end(); ++entry) {
        auto* iface = dynamic_cast<OrvikInterface*>(entry.key());
        // The status brings no interface, only a name, so the block is found by the advertised
        // name. An interface in use is passed over, even if its name matches.
        if (!iface || iface->GetAdvertisedName() != args.mDeviceName || iface->IsInUse())
            continue;
        InterfaceWidgetContainer* block = entry.value();
        // The erase makes the iterator invalid, so the block is read from it before, and the
        // method returns instead of going on with the loop.
        mBlocks.erase(entry);
        DropBlock(block);
        DeleteInfo(FindInfo(iface));
        Refresh();
        return;
    }
}

// Removes an interface at the user's request as one undoable action: sort its sensors, ask if
// anything is in use, then push the commands. The computer's own interface cannot be removed this
// way.
void HardwareSetupMainWidget::SlotRemoveInterface(SetupInterfaceInfo* record)
{
    Korvel::IInterface* iface = record ? record->mInterface : nullptr;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!iface || !hub || record->mInterfaceType == MainComputerType)
        return;
    const QString macroText = ZResourceManager::GetString((record->mFlags & SetupInterfaceInfo::DrawingFlag)
                                      ? MainRemoveInterfaceText
                                      : MainRemoveItemText)
        + QLatin1Char(' ') + MainRemovalName(iface);

    // Decided before anything changes, so that a refused question leaves the set-up as it was.
    struct Held
    {
        Korvel::ISensor* mSensor;
        Korvel::IInterfaceChannel* mChannel;
    };
    QVector<Held> removable;
    QVector<Held> inUse;
    QVector<Korvel::ISensor*> seen;
    for (Korvel::IInterfaceChannel* channel : iface->GetChannels()) {
        Korvel::ISensor* sensor = channel ? channel->GetSensor() : nullptr;
        // A sensor that covers several channels is met once per channel but must be removed once.
        // It is kept with the first of its channels: one sensor on channels 1 and 2 gives a single
        // entry with channel 1.
        if (!sensor || seen.contains(sensor))
            continue;
        seen.append(sensor);
        (sensor->CanRemove() ? removable : inUse).append({ sensor, channel });
    }
    // One sensor that cannot simply be removed is enough to ask. Outputs and accessories are
    // looked at only when no reason has been found yet, and the question comes once however many
    // there are.
    bool confirm = !inUse.isEmpty();
    if (!confirm) {
        for (Korvel::IOutput* output : iface->GetOutputs()) {
            if (output && MainIsAssetInUse(output->GetAsset())) {
                confirm = true;
                break;
            }
        }
    }
    if (!confirm) {
        for (Korvel::IHardwareAccessory* accessory : iface->GetAccessories(0)) {
            if (accessory && MainIsAssetInUse(accessory->GetAsset())) {
                confirm = true;
                break;
            }
        }
    }
    if (confirm) {
        ExperimentSetupConfirmDialog dialog(ZResourceManager::GetString(MainRemoveInUseQuestionText), this);
        if (IUserAsker::Instance().RunDialog(&dialog) != QDialog::Accepted)
            return;
    }

    ZUndoStack* stack = ZUndoStack::Instance();
    // Without sensors there is a single command, which is one undo step by itself. With sensors
    // the macro makes all the commands one step, so a single undo brings the whole interface back.
    const bool macro = !removable.isEmpty() || !inUse.isEmpty();
    if (macro)
        stack->BeginMacro(macroText);
    // Each sensor goes by its own step, which keeps it for the undo that brings it back on its channel.
    for (const Held& held : qAsConst(removable))
        stack->Push(
            new RemoveSensorUndoCommand(held.mSensor, held.mChannel, held.mSensor->GetSensorID(), false));
    // These go from last to first: sensors A and B are pushed as B, A. Undo takes steps back in
    // reverse order, so A returns before B. The interface is pushed after all sensors, so undo
    // restores it first and the sensors find it there again.
    for (int i = inUse.size() - 1; i >= 0; --i)
        stack->Push(new RemoveDisconnectedSensorUndoCmd(inUse[i].mSensor, inUse[i].mChannel));
    stack->Push(new HardwareUndoRemoveCommands(iface, HardwareUndoRemoveCommands::SensorChannelMap()));
    if (macro)
        stack->EndMacro();
}
