/*
 * Turns mouse and key input on the interface drawing into selections, popups, menus and undo
 * commands. mousePressEvent offers a press to the corner icons, the expansion panel, the port
 * entries, the analog adapters and the adapter sockets in that order, and the first handler to
 * return true ends it. Popups report their choice to SensorAdded or KobriGateTimerSelected, which
 * push the command. Menus and dialogs run loops of their own that may change the set-up, so
 * interfaces and channels are remembered by UUID, ChannelIdentity or PortTarget and looked up
 * again afterwards. The port power restart spans two methods, joined by mPowerTimer,
 * mPowerInterface and mPowerPort.
 */
#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"

#include "CrossPlatform/hardwaresetup/AddOutputUndoCommand.h"
#include "CrossPlatform/hardwaresetup/ExpansionPortManager.h"
#include "CrossPlatform/hardwaresetup/FadingLabel.h"
#include "CrossPlatform/hardwaresetup/HVXFileManagerDialog.h"
#include "CrossPlatform/hardwaresetup/RemoveExpansionPortUndoCmd.h"
#include "CrossPlatform/hardwaresetup/ToggleExpansionPortVisibleUndoCmd.h"
#include "CrossPlatform/propertyadapters/commands/AddConflictingTimerUndoCommand.h"
#include "CrossPlatform/propertyadapters/commands/ChooseAddSensorCommand.h"
#include "CrossPlatform/propertyadapters/commands/SensorUndoBase.h"
#include "CrossPlatform/sensorsetup/AddSensorPopup.h"
#include "CrossPlatform/sensorsetup/SetupChannelInfo.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "CrossPlatform/sensortools/SensorIconLabel.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/IModifierSource.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QCursor>
#include <QDebug>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPropertyAnimation>

namespace {

constexpr int SelectMs = 600;
constexpr int PowerCycleMs = 500;
// These numbers are the places LayoutSubPorts stores in mPortNumber, so they hold only while the
// assignment list keeps its order.
constexpr int TimerSocket = 0;
constexpr int PairedSocket = 1;
constexpr int SensorSocket = 2;
constexpr int ProbeSocket = 3;
constexpr qint32 SocketProbeId = 22016;
constexpr int HandheldIconSize = 32;
constexpr int TurnIconSize = 20;
constexpr int WirelessDrawingType = 1048;
constexpr int LowerSensorGroup = 16;
constexpr int CatalogGroup = 1;

constexpr int ExpansionPanelRemoveText = 16523;
constexpr int PortPowerText = 10470;
constexpr int ExpansionSensorText = 16512;
constexpr int ExpansionOutputText = 16513;
constexpr int NotAddedTitleText = 10484;
constexpr int NotAddedText = 10485;
constexpr int CannotChangeText = 11732;
constexpr int PluggedText = 11733;
constexpr int TimerWarningText = 12979;
constexpr int ChannelValueTitleText = 11948;
constexpr int ChannelValueLabelText = 11949;
constexpr int ChannelValueHintText = 11950;

// Adapters 1129 and 1128 also have sockets but are not counted here, so their sockets open the
// plain sensor popup.
bool IsTimingAdapter(qint32 sensorId)
{
    return sensorId == 266 || sensorId == 2055;
}

QString Text(int id)
{
    return ZResourceManager::GetString(id);
}

// The data must not be 0, because DataOf gives 0 for a menu closed without a choice.
QAction* AddAction(QMenu& menu, int textId, int data, bool emptyIcon)
{
    QAction* action = emptyIcon ? menu.addAction(QIcon(), Text(textId)) : menu.addAction(Text(textId));
    action->setData(data);
    return action;
}

int DataOf(const QAction* action)
{
    return action ? action->data().toInt() : 0;
}

// The sensors that fit the channel, appended to the lists.
void AppendCompatibleSensors(Korvel::IInterfaceChannel* channel, std::vector<int>& ids, QStringList& names)
{
    // Ids and names are added together or not at all, so a refused query leaves the caller's lists
    // as they were.
    QVector<int> found;
    QStringList foundNames;
    if (!channel || !channel->GetSensorChoices(found, foundNames))
        return;
    ids.insert(ids.end(), found.begin(), found.end());
    names.append(foundNames);
}

OrvikSensor* OrvikOf(Korvel::ISensor* sensor)
{
    return dynamic_cast<OrvikSensor*>(sensor);
}

bool IsAdapterEntry(const SetupChannelInfo* entry)
{
    // The id alone is not enough: an entry whose sensor pointer is null does not count as an
    // adapter.
    return entry && entry->mSensor && IsTimingAdapter(entry->mSensorId);
}

} // namespace

// The order in which timing sensors are offered on a port. Through KeepInOrder it is a filter too:
// an id absent from this list is not offered, even if the channel accepts it.
const std::vector<int>& InterfaceDrawingWidget::PortOrder()
{
    static const std::vector<int> order { 22128, 22133, 21006, 21008, 21005, 21001, 21030, 21031, 22016,
        21017, 21036, 21012, 21023, 21013, 21021, 21130, 21131, 21011, 22020 };
    return order;
}

// PortOrder without 22016, 21130 and 21131. Of these, 22016 is what a press on socket 3 adds.
const std::vector<int>& InterfaceDrawingWidget::SocketOrder()
{
    static const std::vector<int> order { 22128, 22133, 21006, 21008, 21005, 21001, 21030, 21031, 21017,
        21036, 21012, 21023, 21013, 21021, 21011, 22020 };
    return order;
}

// What the timer popup of a paired socket offers, again both order and filter.
const std::vector<int>& InterfaceDrawingWidget::TimerOrder()
{
    static const std::vector<int> order { 21034, 21035, 21005, 21008, 21006 };
    return order;
}

std::vector<int> InterfaceDrawingWidget::KeepInOrder(
    const std::vector<int>& ids, const std::vector<int>& order)
{
    std::vector<int> kept;
    // Walking the order and not the ids gives the sequence and drops repeats: ids 21005, 99, 21034
    // against TimerOrder give 21034, 21005.
    for (int id : order) {
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            kept.push_back(id);
    }
    return kept;
}

// Finds the other half of a socket pair: socket 0 looks one channel ahead, socket 1 one channel
// back. Any other socket number, and a channel its interface does not list, gives null.
Korvel::IInterfaceChannel* InterfaceDrawingWidget::FindPairedChannel(
    int portNumber, Korvel::IInterfaceChannel* channel)
{
    Korvel::IInterface* iface = channel ? channel->GetInterface() : nullptr;
    if (!iface)
        return nullptr;
    const QVector<Korvel::IInterfaceChannel*> channels = iface->GetChannels();
    const int position = channels.indexOf(channel);
    if (position < 0)
        return nullptr;
    if (portNumber == TimerSocket) {
        // Being next in the list is not enough, the channel numbers must follow on as well: 3 and
        // 4 pair up, 4 and 7 do not. value() gives null past either end of the list, so the first
        // and last channels need no test of their own.
        Korvel::IInterfaceChannel* next = channels.value(position + 1);
        return next && next->GetChannelNumber() == channel->GetChannelNumber() + 1 ? next : nullptr;
    }
    if (portNumber == PairedSocket) {
        Korvel::IInterfaceChannel* previous = channels.value(position - 1);
        return previous && channel->GetChannelNumber() == previous->GetChannelNumber() + 1 ? previous
                                                                                           : nullptr;
    }
    return nullptr;
}

QUndoCommand* InterfaceDrawingWidget::MakeAddSensorCommand(Korvel::IInterfaceChannel* channel, int sensorId)
{
    // The drawing offers timers of a gate through their own popup: a plain add never displaces the
    // partner of a timing pair.
    return ::MakeAddSensorCommand(channel, sensorId, false);
}

bool InterfaceDrawingWidget::ParseChannelValue(
    const QString& text, const QVector<int>& ids, const QStringList& names, int& value)
{
    // A listed name comes before a number, so an entry named "12" yields its own id and not 12.
    const int listed = names.indexOf(text);
    if (listed >= 0 && listed < ids.size()) {
        value = ids[listed];
        return true;
    }
    bool number = false;
    // Read as decimal after trimming: " 42 " gives 42 and 65535 is taken, while 65536, -1 and
    // "0x10" are refused. A refusal leaves value untouched.
    const int typed = text.trimmed().toInt(&number);
    if (!number || typed < 0 || typed > 0xFFFF)
        return false;
    value = typed;
    return true;
}

bool InterfaceDrawingWidget::CanSetChannelValue(Korvel::IInterfaceChannel* channel)
{
    Korvel::IInterface* iface = channel ? channel->GetInterface() : nullptr;
    return iface && iface->GetType() == 13 && channel->IsAnalogInput();
}

// Gives null when the menu is closed without a choice. The menu runs a loop of its own, so
// pointers obtained before the call have to be looked up again after it.
QAction* InterfaceDrawingWidget::RunMenu(QMenu& menu)
{
    return IUserAsker::Instance().ExecMenu(&menu, QCursor::pos());
}

void InterfaceDrawingWidget::mousePressEvent(QMouseEvent* event)
{
    // Keeps the entries alive for the whole press, including the menus and dialogs opened from it.
    const EntryWalk walk(*this);
    // Done ahead of the state test, so a press clears the selection and the note even while an
    // experiment runs.
    ClearSelection();
    if (mFadingLabel)
        mFadingLabel->hide();
    QFrame::mousePressEvent(event);
    const int state = ZExperimentControl::Instance() ? ZExperimentControl::Instance()->GetState()
                                                     : ExperimentControls::Idle;
    if (!mInterfaceInfo || (state != ExperimentControls::Idle && state != ExperimentControls::Playback))
        return;
    const QPoint position = event->pos();
    // Set before the handlers run, because a left press on an icon may both select it and begin a
    // drag. Only an icon starts a drag, not the port beside it.
    mDragSource = ChannelIdentity();
    if (event->button() == Qt::LeftButton) {
        const SetupChannelInfo* dragged = PortEntryAt(position, true);
        mDragSource = dragged ? ChannelIdentity::Of(dragged->mChannel) : ChannelIdentity();
        mDragStart = position;
    }
    if (event->button() == Qt::LeftButton && PressCornerIcons(position))
        return;
    if (event->button() == Qt::RightButton && PressExpansionPanel(*event))
        return;
    if (PressEntries(*event) || PressAdapterEntries(*event) || PressSubPorts(*event))
        return;
    // Reached when no handler used the press, so the interface menu opens only away from ports,
    // marks and sensor icons that took it.
    const QRect picture(Offset(), QSize(PictureWidth(), PictureHeight()));
    if (event->button() == Qt::RightButton && picture.contains(position))
        ShowInterfaceMenu(mInterfaceInfo);
}

bool InterfaceDrawingWidget::PressCornerIcons(const QPoint& position)
{
    Korvel::IInterface* iface = Interface();
    if (!iface)
        return false;
    const QPoint offset = Offset();
    // With an offset of (10, 10) and a picture 300 wide, the turn icon starts at x = 310 and the
    // file icon at x = 320. The two areas overlap when both are shown, and the turn icon, tested
    // first, wins there.
    const QRect turn(offset.x() + PictureWidth(), offset.y(), TurnIconSize, TurnIconSize);
    if (iface->IsExpansionPortPresent() && turn.contains(position)) {
        ShowExpansionPort(mInterfaceInfo);
        ZUndoStack::Instance()->Push(
            new ToggleExpansionPortVisibleUndoCmd(iface, !iface->IsExpansionPortActive()));
        return true;
    }
    const QRect files(PictureWidth() + 2 * offset.x(), offset.y(), HandheldIconSize, HandheldIconSize);
    if (iface->IsConnected() && iface->HasFileStorage() && files.contains(position)) {
        HVXFileManagerDialog dialog(nullptr, iface);
        IUserAsker::Instance().RunDialog(&dialog);
        return true;
    }
    return false;
}

bool InterfaceDrawingWidget::PressExpansionPanel(QMouseEvent& event)
{
    ExpansionPortManager& manager = ExpansionPortManager::Instance();
    bool found = false;
    Korvel::IInterface* iface = manager.PanelAt(event, found);
    if (!found || !iface)
        return false;
    // Taken before the menu opens, since the interface pointer may not outlast it.
    const QUuid euid = iface->GetEUID();
    QMenu menu;
    menu.setObjectName(QStringLiteral("ExpansionPanelMenu"));
    AddAction(menu, ExpansionPanelRemoveText, 1, true);
    // The press was on the panel, so it counts as used even when the menu is dismissed.
    if (DataOf(RunMenu(menu)) != 1)
        return true;
    // The menu's loop may have taken the interface away.
    OrvikInterface* still = ChannelIdentity::FindInterface(euid);
    // The panel may have gone while the interface stayed, so both are checked before the command
    // is made.
    if (still && manager.HasPanel(still))
        ZUndoStack::Instance()->Push(new RemoveExpansionPortUndoCmd(still));
    return true;
}

bool InterfaceDrawingWidget::PressEntries(QMouseEvent& event)
{
    const QPoint position = event.pos();
    const bool right = event.button() == Qt::RightButton;
    // A copy: the walk keeps the entries, but an action may append to the record.
    const SetupChannelVector entries = mInterfaceInfo->mChannels;
    for (SetupChannelInfo* entry : entries) {
        if (!entry)
            continue;
        OrvikSensor* sensor = OrvikOf(entry->mSensor);
        // The add mark belongs to an analog adapter plugged straight into a port that is not
        // itself analog; adapter sockets, which have a parent, have none.
        const bool analogMark = entry->mSensor
            && (entry->mSensorId == SetupChannelInfo::AnalogAdapterSensorId
                || entry->mKind == SetupChannelInfo::AnalogAdapterKind)
            && !entry->mParent && entry->mPortType != SetupChannelInfo::AnalogPortType;
        // Tested ahead of the port and the icon, so the mark wins where they overlap.
        if (analogMark && GetMarkRect(*entry).contains(position)) {
            ShowAddSensorPopup(*entry, false);
            return true;
        }
        // In a drawing of type 1048 the port rectangle does not react, and the press can go on to
        // the icon.
        if (entry->mPortRect.contains(position) && mInterfaceInfo->mInterfaceType != WirelessDrawingType) {
            PortClick(*entry, position);
            return true;
        }
        if (!entry->mIconRect.contains(position))
            continue;
        if (right) {
            // A connected sensor of this group gets the power menu in place of the sensor menu. If
            // that menu does not apply, the search goes on with the next entry.
            if (sensor && sensor->IsConnected() && sensor->InGroup3()) {
                if (ShowPortPowerMenu(position))
                    return true;
                continue;
            }
            ShowSensorMenu(*entry);
            return true;
        }
        // Selecting does not end the search, so the adapters and sockets still see the press. With
        // overlapping icons the last one stays selected, because Select clears the one before.
        if (event.button() == Qt::LeftButton)
            Select(*entry);
    }
    return false;
}

bool InterfaceDrawingWidget::PressAdapterEntries(QMouseEvent& event)
{
    const QPoint position = event.pos();
    // On a right press, socket icons are searched before those of the analog pseudo-interfaces.
    if (event.button() == Qt::RightButton) {
        for (SetupChannelInfo* port : mSubPorts) {
            if (port && port->mIconRect.contains(position)) {
                ShowSensorMenu(*port);
                return true;
            }
        }
        for (const auto& pair : mAdapterInterfaces) {
            if (pair.second && pair.second->mIconRect.contains(position)) {
                ShowSensorMenu(*pair.second);
                return true;
            }
        }
        return false;
    }
    if (event.button() != Qt::LeftButton)
        return false;
    // The key of each pair is the real port and carries the mark; the value is the
    // pseudo-interface's channel and carries the icon.
    for (const auto& pair : mAdapterInterfaces) {
        if (pair.second && pair.second->mIconRect.contains(position)) {
            Select(*pair.second);
            return true;
        }
        if (pair.first && GetMarkRect(*pair.first).contains(position)) {
            ShowAddSensorPopup(*pair.first, false);
            return true;
        }
    }
    return false;
}

bool InterfaceDrawingWidget::PressSubPorts(QMouseEvent& event)
{
    const QPoint position = event.pos();
    for (SetupChannelInfo* socket : mSubPorts) {
        if (!socket)
            continue;
        // Off the port, a press on the icon selects it without being used up, so later sockets are
        // still looked at.
        if (!socket->mPortRect.contains(position)) {
            if (socket->mIconRect.contains(position))
                Select(*socket);
            continue;
        }
        if (!IsAdapterEntry(socket->mParent)) {
            ShowAddSensorPopup(*socket, true);
            return true;
        }
        // The four sockets act differently: 0 offers timers, 1 does nothing, 2 offers sensors and
        // 3 switches sensor 22016 on or off without a popup.
        switch (socket->mPortNumber) {
        case TimerSocket:
            ShowTimerPopup(*socket, TimerPopupMode::Timer);
            return true;
        case SensorSocket:
            ShowTimerPopup(*socket, TimerPopupMode::Sensor);
            return true;
        case ProbeSocket:
            // The hub keeps the light gate of this socket as a sensor or as a probe.
            if (socket->mProbeId == 0 && !socket->mSensor)
                SensorAdded(SocketProbeId, socket->mChannel);
            else
                RemoveSensor(*socket);
            return true;
        default:
            // Socket 1 follows socket 0.
            return true;
        }
    }
    return false;
}

void InterfaceDrawingWidget::ShowNote(int textId, const QPoint& at)
{
    if (!mFadingLabel)
        return;
    mFadingLabel->setText(Text(textId));
    // Sized after the text is set, so the label fits the new note and not the last one.
    mFadingLabel->adjustSize();
    mFadingLabel->move(at);
    mFadingLabel->show();
    mFadingLabel->FadeIn();
}

// Runs through the reasons a port cannot be changed before offering sensors. The order decides
// which note appears, and the choice between sensor and output comes last.
void InterfaceDrawingWidget::PortClick(SetupChannelInfo& entry, const QPoint& position)
{
    Korvel::IInterfaceChannel* channel = entry.mChannel;
    IModifierSource* modifiers = IModifierSource::Current();
    // A shift press goes straight to the value dialog, ahead of the refusals below.
    if (channel && CanSetChannelValue(channel) && modifiers && modifiers->IsShiftDown()) {
        ChooseChannelValue(channel);
        return;
    }
    auto* own = dynamic_cast<OrvikInterfaceChannel*>(channel);
    if (entry.mSensor) {
        OrvikSensor* sensor = OrvikOf(entry.mSensor);
        // Hardware that is present is not replaced from here, and the press ends without a note.
        if ((sensor && sensor->IsAvailable())
            || (entry.mSensorId == SetupChannelInfo::AnalogAdapterSensorId && entry.mSensor->IsConnected()))
            return;
        const bool onExpansion = channel && channel->IsExpansionChannel();
        // Sensors of this kind stay put on ordinary ports. Expansion channels and sockets 0 and 1
        // of a timing adapter are exempt, so their contents can be exchanged.
        const bool fixedKind
            = ZDatasheetCatalog::Instance().SensorGroupContains(entry.mSensorId, LowerSensorGroup)
            || entry.mSensorId == 21018 || entry.mSensorId == 21019;
        const bool timingSocket = IsAdapterEntry(entry.mParent)
            && (entry.mPortNumber == TimerSocket || entry.mPortNumber == PairedSocket);
        if (!onExpansion && fixedKind && !timingSocket) {
            ShowNote(CannotChangeText, position + QPoint(5, 0));
            return;
        }
    }
    // Something is plugged in but no sensor is known for it, so the user gets a note instead of a
    // list.
    if (own && own->IsPlugged() && entry.mPortType == 3 && !entry.mSensor) {
        ShowNote(PluggedText, position + QPoint(-40, 20));
        return;
    }
    if (own && !own->GetCustomTimers().isEmpty()) {
        ShowNote(CannotChangeText, position + QPoint(5, 0));
        return;
    }
    Korvel::IInterface* iface = channel ? channel->GetInterface() : nullptr;
    // Both ends count, so channels 27 to 34 are eight in all; each can serve as a sensor input or
    // as an output, and the user is asked which. An entry without a channel goes on to the popup
    // below, which can fall back on the parent's channel.
    const bool lowerExpansion = iface && iface->GetType() == 13 && channel->GetKind() == 1
        && channel->GetChannelNumber() >= 27 && channel->GetChannelNumber() <= 34;
    if (lowerExpansion) {
        ExpansionOutputMenu(entry);
        return;
    }
    ShowAddSensorPopup(entry, true);
}

void InterfaceDrawingWidget::ExpansionOutputMenu(SetupChannelInfo& entry)
{
    // Notes the port in a form that lasts through the menu. Refresh must succeed before the target
    // is used again.
    PortTarget target = TargetOf(entry);
    QMenu menu;
    menu.setObjectName(QStringLiteral("ExpansionOutputMenu"));
    AddAction(menu, ExpansionSensorText, 1, true);
    AddAction(menu, ExpansionOutputText, 2, true);
    const int chosen = DataOf(RunMenu(menu));
    if (chosen == 0 || !Refresh(target))
        return;
    // Choosing what the port already is changes nothing, so neither branch runs and nothing is
    // removed.
    if (chosen == 1 && target.mKind != SetupChannelInfo::TimingSensorKind) {
        RemoveTarget(target);
        // The popup names the channel by identity: the removal may change the layout meanwhile.
        SetupChannelInfo stand;
        stand.mChannel = target.mChannel;
        stand.mInterfaceInfo = mInterfaceInfo;
        ShowAddSensorPopup(stand, false);
    } else if (chosen == 2 && target.mKind != SetupChannelInfo::OutputKind) {
        RemoveTarget(target);
        // The removal may itself change the set-up, so the target is looked up a second time
        // before its channel is used.
        if (!Refresh(target))
            return;
        if (Korvel::IOutput* output = target.mChannel->GetOutput())
            ZUndoStack::Instance()->Push(
                new AddOutputUndoCommand(target.mChannel->GetInterface(), output, this));
    }
}

// Gathers the sensors for the entry and the channels stacked on it, then adds a single choice at
// once or shows a popup for several. With nothing to offer it does nothing.
void InterfaceDrawingWidget::ShowAddSensorPopup(SetupChannelInfo& entry, bool catalogList)
{
    std::vector<int> ids;
    QStringList names;
    std::vector<Korvel::IInterfaceChannel*> channels;
    bool sort = true;
    std::vector<SetupChannelInfo*> served { &entry };
    for (SetupChannelInfo* stacked : entry.mStackedChannels)
        served.push_back(stacked);
    for (SetupChannelInfo* each : served) {
        // An entry without a channel of its own stands in for its parent's channel. If that is
        // missing too, nothing is offered for the others either.
        Korvel::IInterfaceChannel* channel
            = each->mChannel ? each->mChannel : (each->mParent ? each->mParent->mChannel : nullptr);
        if (!channel)
            return;
        if (catalogList && each->mSensorId == SetupChannelInfo::AnalogAdapterSensorId) {
            QVector<QPair<QString, int>> group;
            ZDatasheetCatalog::Instance().GetGroupSensorIds(CatalogGroup, group);
            for (const auto& pair : group) {
                ids.push_back(pair.second);
                names.append(pair.first);
            }
        } else {
            AppendCompatibleSensors(channel, ids, names);
            // A fixed order replaces sorting by the popup, so sort is switched off with it. A
            // single id is kept even if PortOrder lacks it.
            if (ids.size() > 1 && channel->GetKind() == 1) {
                ids = KeepInOrder(ids, PortOrder());
                sort = false;
            }
        }
        // resize fills only the new places, so ids collected for an earlier channel keep that
        // channel. Three ids from the first and two from the second give places 0 to 2 and 3 to 4.
        channels.resize(ids.size(), channel);
    }
    if (names.size() == 1 && !ids.empty()) {
        SensorAdded(ids.front(), channels.front());
        return;
    }
    if (names.size() < 2)
        return;
    auto* popup = new AddSensorPopup(this);
    // The choice comes back through the signal, after this method has returned.
    connect(popup, &AddSensorPopup::sensorSelected, this, &InterfaceDrawingWidget::SensorAdded);
    popup->SetSensors(ids, channels, sort, false);
    popup->adjustSize();
}

void InterfaceDrawingWidget::ShowTimerPopup(SetupChannelInfo& entry, TimerPopupMode mode)
{
    Korvel::IInterfaceChannel* channel = entry.mChannel;
    if (!channel)
        return;
    std::vector<int> fetched;
    QStringList names;
    AppendCompatibleSensors(channel, fetched, names);
    // Both modes start from the same compatible sensors and differ in the list that filters them.
    const std::vector<int> kept
        = KeepInOrder(fetched, mode == TimerPopupMode::Sensor ? SocketOrder() : TimerOrder());
    const std::vector<Korvel::IInterfaceChannel*> channels(kept.size(), channel);
    AddSensorPopup* popup = nullptr;
    if (mode == TimerPopupMode::Sensor) {
        popup = new AddSensorPopup(this);
        connect(popup, &AddSensorPopup::sensorSelected, this, &InterfaceDrawingWidget::SensorAdded);
    } else {
        // The timer may displace what both sockets of the pair hold, so the header names those
        // sensors. One sensor sitting on both channels is named once.
        QStringList held;
        Korvel::ISensor* own = channel->GetSensor();
        if (own)
            held.append(own->GetName());
        Korvel::IInterfaceChannel* paired = FindPairedChannel(entry.mPortNumber, channel);
        Korvel::ISensor* other = paired ? paired->GetSensor() : nullptr;
        if (other && other != own)
            held.append(other->GetName());
        const QString header = held.isEmpty()
            ? QString()
            : Text(TimerWarningText) + QLatin1Char('\n') + held.join(QLatin1Char('\n'));
        popup = new AddSensorPopup(this, header);
        connect(
            popup, &AddSensorPopup::sensorSelected, this, &InterfaceDrawingWidget::KobriGateTimerSelected);
    }
    // The signal carries only the sensor and the channel, so the socket number has to wait here
    // for KobriGateTimerSelected to find the pair.
    mPendingTimerPort = entry.mPortNumber;
    popup->SetSensors(kept, channels, false, mode == TimerPopupMode::Timer);
    popup->adjustSize();
}

void InterfaceDrawingWidget::KobriGateTimerSelected(int sensorID, Korvel::IInterfaceChannel* channel)
{
    // Also covers a null channel, for which no pair is found, so channel can be used freely below.
    Korvel::IInterfaceChannel* paired = FindPairedChannel(mPendingTimerPort, channel);
    if (!paired)
        return;
    Korvel::ISensor* r = channel->GetSensor();
    Korvel::ISensor* s = paired->GetSensor();
    // The chosen timer is already there, alone or across both channels, so nothing is pushed. If
    // the partner holds a different sensor the command still goes ahead.
    if (r && (s == r || !s) && r->GetSensorID() == sensorID)
        return;
    auto* command = new AddConflictingTimerUndoCommand(channel, sensorID, true);
    // Each displaced sensor is handed over with word of whether it has recorded data. A sensor on
    // both channels is added once.
    if (r)
        command->AddConflictingSensor(r, SensorUndoBase::HasRecordedData(r));
    if (s && s != r)
        command->AddConflictingSensor(s, SensorUndoBase::HasRecordedData(s));
    ZUndoStack::Instance()->Push(command);
}

// The common end of the sensor popups, single choices and the press on socket 3.
void InterfaceDrawingWidget::SensorAdded(int sensorID, Korvel::IInterfaceChannel* channel)
{
    if (!channel) {
        qWarning().noquote() << QStringLiteral(
            "InterfaceDrawingWidget : sensor %1 chosen for a channel that is gone")
                                    .arg(sensorID);
        return;
    }
    // Only an OrvikInterface is asked whether the sensor fits. If it does not, the user is told
    // and the undo stack stays as it was.
    if (auto* iface = dynamic_cast<OrvikInterface*>(channel->GetInterface())) {
        if (!iface->CanAssignSensorToChannels(sensorID, { channel })) {
            ZAskRequest request;
            request.mId = QStringLiteral("SensorNotAdded");
            request.mKind = ZAskKind::Information;
            request.mTitle = Text(NotAddedTitleText);
            request.mText = Text(NotAddedText);
            request.mButtons = ZAskButton::Ok;
            IUserAsker::Instance().Ask(request);
            return;
        }
    }
    // No command means nothing to change, and a null must not reach the stack.
    if (QUndoCommand* command = MakeAddSensorCommand(channel, sensorID))
        ZUndoStack::Instance()->Push(command);
}

void InterfaceDrawingWidget::Select(const SetupChannelInfo& entry)
{
    // The old label goes first, so that at most one icon is marked.
    ClearSelection();
    auto* label = new SensorIconLabel(entry.mIcon, this);
    // Three pixels more on each side: a 32 by 32 icon gets a label of 38 by 38.
    label->setGeometry(entry.mIconRect.adjusted(-3, -3, 3, 3));
    label->show();
    mSelectionLabel = label;
    // Stored as an identity because the delete key may come after the entries have been rebuilt.
    mSelectedChannel = ChannelIdentity::Of(entry.mChannel);
    // Being a child of the label, the animation ends with it if the selection is cleared before
    // the fade is over.
    auto* fade = new QPropertyAnimation(label, "Alpha", label);
    fade->setDuration(SelectMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void InterfaceDrawingWidget::keyPressEvent(QKeyEvent* event)
{
    // With nothing selected, every key is accepted here and goes no further; with a selection,
    // keys other than Delete go to the base class.
    auto* label = qobject_cast<SensorIconLabel*>(mSelectionLabel);
    if (!label) {
        event->accept();
        return;
    }
    if (event->key() != Qt::Key_Delete || !mInterfaceInfo) {
        QFrame::keyPressEvent(event);
        return;
    }
    SetupChannelInfo* selected = nullptr;
    {
        const EntryWalk walk(*this);
        // Found by the channel of the selected icon; an icon of no channel by its picture.
        Korvel::IInterfaceChannel* channel = mSelectedChannel.IsNull() ? nullptr : mSelectedChannel.Find();
        const auto shows = [label, channel, this](const SetupChannelInfo* entry) {
            if (!entry)
                return false;
            // A selection with an identity is matched by channel alone. If that channel is gone no
            // entry matches, even one with the same picture, so the wrong sensor is not removed.
            if (!mSelectedChannel.IsNull())
                return channel && entry->mChannel == channel;
            return !entry->mIcon.isNull() && entry->mIcon.cacheKey() == label->GetIcon().cacheKey();
        };
        for (SetupChannelInfo* entry : mInterfaceInfo->mChannels) {
            if (shows(entry)) {
                selected = entry;
                break;
            }
        }
        if (!selected) {
            for (SetupChannelInfo* entry : mSubPorts) {
                if (shows(entry)) {
                    selected = entry;
                    break;
                }
            }
        }
        if (!selected) {
            QFrame::keyPressEvent(event);
            return;
        }
        // Both ends count: 21000 and 22999 are timing sensors, 23000 is not.
        const bool timing = selected->mSensorId >= 21000 && selected->mSensorId <= 22999;
        OrvikSensor* sensor = OrvikOf(selected->mSensor);
        // Timing sensors, probes without a sensor and outputs are removed together with their
        // timers. A connected sensor of the group tested below stays in place unless its id is
        // 2003 or 2001, though the selection is cleared all the same.
        if (timing || (!selected->mSensor && selected->mProbeId != 0)
            || selected->mKind == SetupChannelInfo::OutputKind)
            RemoveSensorWithTimers(*selected);
        else if (!selected->mConnected || !sensor || !sensor->InGroup3() || selected->mSensorId == 2003
            || selected->mSensorId == 2001)
            RemoveSensor(*selected);
    }
    ClearSelection();
}

// Returns true when the press has been dealt with, also when the menu was dismissed or the port
// did not switch. False lets the caller try other entries.
bool InterfaceDrawingWidget::ShowPortPowerMenu(const QPoint& position)
{
    Korvel::IInterface* iface = Interface();
    if (!iface || !OrvikHardware::IsTolvaneInterfaceType(iface->GetType()) || !iface->IsConnected())
        return false;
    auto* bus = dynamic_cast<TolvaneInterface*>(iface);
    // An interface of this class must be of type 3 or 4. One of another class passes, and the
    // sensor's own interface is then tested in the loop.
    if (bus && iface->GetType() != 3 && iface->GetType() != 4)
        return false;
    const SetupChannelVector& entries = mInterfaceInfo->mChannels;
    // The index doubles as the port number given to SetPortPower, so the entries must stand in
    // port order.
    for (size_t i = 0; i < entries.size(); ++i) {
        const SetupChannelInfo* entry = entries[i];
        OrvikSensor* sensor = entry ? OrvikOf(entry->mSensor) : nullptr;
        if (!sensor || !entry->mIconRect.contains(position) || !sensor->IsConnected())
            continue;
        auto* owner = dynamic_cast<TolvaneInterface*>(sensor->GetOrvikInterface());
        if (!owner || (owner->GetType() != 3 && owner->GetType() != 4))
            continue;
        const QUuid euid = owner->GetEUID();
        QMenu menu;
        menu.setObjectName(QStringLiteral("PortPowerMenu"));
        AddAction(menu, PortPowerText, 1, false);
        if (DataOf(RunMenu(menu)) != 1)
            return true;
        // After the menu only the UUID and the index are still relied on; the owner is found
        // afresh.
        auto* still = dynamic_cast<TolvaneInterface*>(ChannelIdentity::FindInterface(euid));
        TolvaneDevice* device = still ? still->GetTolvaneDevice() : nullptr;
        if (!device) {
            qWarning().noquote()
                << QStringLiteral("InterfaceDrawingWidget : no device to restart port %1").arg(i);
            return true;
        }
        // There is room for one pending port, so a second restart is turned away until the first
        // has finished. Otherwise the first port would stay off.
        if (mPowerTimer && mPowerTimer->IsActive())
            return true;
        if (!device->SetPortPower(static_cast<int>(i), false)) {
            qWarning().noquote()
                << QStringLiteral("InterfaceDrawingWidget : port %1 did not switch off").arg(i);
            return true;
        }
        // The timer is made once and its handler added once; adding it on each restart would run
        // OnPowerRestart several times.
        if (!mPowerTimer) {
            mPowerTimer = std::make_unique<ZTimer>(ZTimer::SingleShot);
            mPowerTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &InterfaceDrawingWidget::OnPowerRestart));
        }
        // Set before the timer starts, because OnPowerRestart has nothing else to tell it which
        // port to switch on.
        mPowerInterface = euid;
        mPowerPort = static_cast<int>(i);
        // The polls go on meanwhile: the port comes back on from the event loop, not from a wait.
        mPowerTimer->SetInterval(PowerCycleMs);
        mPowerTimer->Start();
        return true;
    }
    return false;
}

// The second half of the restart, run once PowerCycleMs has passed. The interface may have been
// unplugged by then, so it is looked up again.
void InterfaceDrawingWidget::OnPowerRestart(ZTimer&, ZTimerElapsedEventArgs&)
{
    auto* bus = dynamic_cast<TolvaneInterface*>(ChannelIdentity::FindInterface(mPowerInterface));
    TolvaneDevice* device = bus ? bus->GetTolvaneDevice() : nullptr;
    if (!device || !device->SetPortPower(mPowerPort, true))
        qWarning().noquote()
            << QStringLiteral("InterfaceDrawingWidget : port %1 did not switch on again").arg(mPowerPort);
    // Cleared on failure as well; there is no second attempt.
    mPowerPort = -1;
}

// Asks for a number or a listed sensor and writes it to the channel. The channel must not be null,
// which PortClick has checked.
void InterfaceDrawingWidget::ChooseChannelValue(Korvel::IInterfaceChannel* channel)
{
    // The dialog runs a loop of its own, so the channel is kept by identity and found again before
    // the write.
    const ChannelIdentity identity = ChannelIdentity::Of(channel);
    QVector<int> ids;
    QStringList names;
    channel->GetSensorChoices(ids, names);
    QInputDialog dialog;
    dialog.setObjectName(QStringLiteral("ChannelValueDialog"));
    dialog.setWindowTitle(Text(ChannelValueTitleText));
    dialog.setLabelText(Text(ChannelValueLabelText) + QLatin1Char('\n') + Text(ChannelValueHintText));
    dialog.setComboBoxItems(names);
    // Editable, so that a number missing from the list can be typed in; ParseChannelValue tells
    // the two cases apart.
    dialog.setComboBoxEditable(true);
    if (!names.isEmpty())
        dialog.setTextValue(names.first());
    if (IUserAsker::Instance().RunDialog(&dialog) != QDialog::Accepted)
        return;
    const QString text = dialog.textValue();
    // An emptied field counts as a change of mind and gives no warning, unlike text that cannot be
    // read.
    if (text.isEmpty())
        return;
    int value = 0;
    if (!ParseChannelValue(text, ids, names, value)) {
        qWarning().noquote() << QStringLiteral("InterfaceDrawingWidget : channel value refused: ") + text;
        ZAskRequest request;
        request.mId = QStringLiteral("ChannelValueRefused");
        request.mKind = ZAskKind::Warning;
        request.mTitle = Text(ChannelValueTitleText);
        request.mText = Text(ChannelValueHintText);
        request.mButtons = ZAskButton::Ok;
        IUserAsker::Instance().Ask(request);
        return;
    }
    OrvikInterfaceChannel* still = identity.IsNull() ? nullptr : identity.Find();
    // A typed value is at most 65535 and so passes the cast to 16 bits unchanged. A channel that
    // has gone and a failed write end in the same warning.
    if (!still || !still->WriteAnalogInputWord(static_cast<uint16_t>(value)))
        qWarning().noquote()
            << QStringLiteral("InterfaceDrawingWidget : channel value %1 not written").arg(value);
}
