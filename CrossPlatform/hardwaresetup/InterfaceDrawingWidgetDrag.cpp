/*
 * Moves a sensor, a probe or user-built timers between two ports of one interface by dragging. A
 * left press leaves mDragSource and mDragStart behind, mouseMoveEvent turns them into a QDrag once
 * the pointer has gone far enough, and the payload names the port by interface UUID and position.
 * The move and drop events look the ports up afresh through DropTarget and CanDrop, and dropEvent
 * lets PushMove put the change on the undo stack. Ports travel as identities, not pointers,
 * because the set-up may be rebuilt in between.
 */
#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"

#include "CrossPlatform/hardwaresetup/DragAnalogSensorFromToAdapterUndoCommand.h"
#include "CrossPlatform/hardwaresetup/DragCustomTimerUndoCommand.h"
#include "CrossPlatform/hardwaresetup/DragMultiChannelSensorUndoCommand.h"
#include "CrossPlatform/hardwaresetup/DragProbeUndoCommand.h"
#include "CrossPlatform/hardwaresetup/DragSensorUndoCommand.h"
#include "CrossPlatform/sensorsetup/SetupChannelInfo.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/ui/IUserAsker.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <utility>
#include <vector>

namespace {

const QString& SetupDragFormat()
{
    static const QString format = QStringLiteral("application/x-velmarin-setup-port");
    return format;
}

// The port a drag came from, as its payload names it; null for another payload.
ChannelIdentity DragSourceOf(const QMimeData* data)
{
    if (!data || !data->hasFormat(SetupDragFormat()))
        return ChannelIdentity();
    QByteArray bytes = data->data(SetupDragFormat());
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    QUuid euid;
    qint32 position = -1;
    // Must read the same types in the same order as mouseMoveEvent writes them: the UUID, then a
    // 32-bit position.
    stream >> euid >> position;
    // A payload cut short fails here and gives a null identity instead of a half-read one.
    if (stream.status() != QDataStream::Ok)
        return ChannelIdentity();
    return ChannelIdentity(euid, position);
}

bool PortHasUserTimers(Korvel::IInterfaceChannel* channel)
{
    // A null channel or one of another class fails the cast and counts as having no timers.
    auto* own = dynamic_cast<OrvikInterfaceChannel*>(channel);
    return own && !own->GetCustomTimers().isEmpty();
}

bool IsSetUpIdle()
{
    // With no experiment control present the set-up counts as idle; playback counts as idle too.
    ZExperimentControl* control = ZExperimentControl::Instance();
    const int state = control ? control->GetState() : ExperimentControls::Idle;
    return state == ExperimentControls::Idle || state == ExperimentControls::Playback;
}

// A port with something to move: a sensor the device does not identify on that port itself, a probe
// or user-built timers.
bool HasMovableContents(Korvel::IInterfaceChannel* channel)
{
    if (!channel)
        return false;
    // An OrvikSensor decides the question alone: when it is available, timers on the same port do
    // not make the port movable. Any other sensor falls through to the probe and timer test.
    if (auto* sensor = dynamic_cast<OrvikSensor*>(channel->GetSensor()))
        return !sensor->IsAvailable();
    return channel->GetProbeType() != 0 || PortHasUserTimers(channel);
}

} // namespace

// Both ports must belong to the same interface, and the target must hold no user-built timers.
// Null on either side is refused, so callers can pass the result of a failed lookup.
bool InterfaceDrawingWidget::CanDrop(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
{
    if (!from || !to || from == to || !from->GetInterface() || from->GetInterface() != to->GetInterface()
        || !HasMovableContents(from) || PortHasUserTimers(to))
        return false;
    // Without a sensor, what moves is a probe or timers, and these need a target with neither a
    // sensor nor a probe.
    Korvel::ISensor* sensor = from->GetSensor();
    auto* held = dynamic_cast<OrvikSensor*>(to->GetSensor());
    if (!sensor)
        return !held && to->GetProbeType() == 0;
    // An analog sensor may displace an adapter; nothing else is put over other hardware.
    return !held || held->IsAdapterSensor();
}

// Does not repeat the checks of CanDrop, so the caller must have made them.
void InterfaceDrawingWidget::PushMove(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
{
    if (!from || !to)
        return;
    const bool timers = PortHasUserTimers(from);
    Korvel::ISensor* sensor = from->GetSensor();
    std::vector<QUndoCommand*> steps;
    if (!sensor) {
        steps.push_back(timers ? static_cast<QUndoCommand*>(new DragCustomTimerUndoCommand(from, to))
                               : new DragProbeUndoCommand(from, to));
    } else {
        // Timers on the sensor's port travel as a step of their own, ahead of the sensor. Such a
        // port gives two commands, a port with just a sensor gives one.
        if (timers)
            steps.push_back(new DragCustomTimerUndoCommand(from, to));
        // The order of the tests matters: a sensor with several channels takes the multi-channel
        // command even when the target holds an adapter.
        auto* own = dynamic_cast<OrvikSensor*>(sensor);
        auto* held = dynamic_cast<OrvikSensor*>(to->GetSensor());
        if (own && own->GetOrvikChannels().size() > 1)
            steps.push_back(new DragMultiChannelSensorUndoCommand(from, to));
        else if ((held && held->IsAdapterSensor())
            || sensor->GetSensorID() == SetupChannelInfo::AnalogAdapterSensorId)
            steps.push_back(new DragAnalogSensorFromToAdapterUndoCommand(from, to));
        else
            steps.push_back(new DragSensorUndoCommand(from, to));
    }
    ZUndoStack* stack = ZUndoStack::Instance();
    if (steps.size() == 1) {
        stack->Push(steps.front());
        return;
    }
    // The macro makes both steps one entry on the undo stack. It is named after the last step,
    // which is the sensor's.
    stack->BeginMacro(steps.back()->text());
    for (QUndoCommand* step : steps)
        stack->Push(step);
    stack->EndMacro();
}

SetupChannelInfo* InterfaceDrawingWidget::PortEntryAt(const QPoint& position, bool iconOnly) const
{
    if (!mInterfaceInfo)
        return nullptr;
    // The interface's own ports come before the adapter sockets, so a port wins where both lie
    // under the pointer. The entry returned is good only while the caller's EntryWalk lasts.
    std::vector<SetupChannelInfo*> entries(
        mInterfaceInfo->mChannels.begin(), mInterfaceInfo->mChannels.end());
    entries.insert(entries.end(), mSubPorts.begin(), mSubPorts.end());
    for (SetupChannelInfo* entry : entries) {
        if (entry && entry->mChannel
            && (entry->mIconRect.contains(position) || (!iconOnly && entry->mPortRect.contains(position))))
            return entry;
    }
    return nullptr;
}

void InterfaceDrawingWidget::mouseMoveEvent(QMouseEvent* event)
{
    QFrame::mouseMoveEvent(event);
    if (mDragSource.IsNull() || !(event->buttons() & Qt::LeftButton)
        || (event->pos() - mDragStart).manhattanLength() < QApplication::startDragDistance())
        return;
    // Taking the source out lets one press start at most one drag, also when the checks below turn
    // it down.
    const ChannelIdentity source = std::exchange(mDragSource, ChannelIdentity());
    OrvikInterfaceChannel* channel = source.Find();
    if (!IsSetUpIdle() || !HasMovableContents(channel))
        return;
    QIcon icon;
    QSize size(32, 32);
    {
        // Icon and size are copied out in this block, so that no entry pointer is held while the
        // drag runs.
        const EntryWalk walk(*this);
        if (SetupChannelInfo* entry = PortEntryAt(mDragStart, true)) {
            icon = entry->mIcon;
            size = entry->mIconRect.size();
        }
    }
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The explicit qint32 fixes the width that DragSourceOf reads back.
    stream << source.GetInterfaceUuid() << qint32(source.GetPosition());
    auto* data = new QMimeData;
    data->setData(SetupDragFormat(), bytes);
    ClearSelection();
    QPointer<InterfaceDrawingWidget> self(this);
    // The drag is a child of this widget and goes with it, which is why it is released below only
    // if the widget is still there.
    auto* drag = new QDrag(this);
    drag->setObjectName(QStringLiteral("SetupSensorDrag"));
    drag->setMimeData(data);
    if (!icon.isNull())
        drag->setPixmap(icon.pixmap(size));
    IUserAsker::Instance().ExecDrag(drag, Qt::MoveAction, Qt::MoveAction);
    // The drop may have rebuilt the set-up, this drawing with it.
    if (self)
        drag->deleteLater();
}

void InterfaceDrawingWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that ended without a drag must not start one on a later move.
    mDragSource = ChannelIdentity();
    QFrame::mouseReleaseEvent(event);
}

Korvel::IInterfaceChannel* InterfaceDrawingWidget::DropTarget(QDropEvent& event)
{
    const ChannelIdentity source = DragSourceOf(event.mimeData());
    if (source.IsNull() || !IsSetUpIdle())
        return nullptr;
    // Needed for as long as the entry is read. Here the port's rectangle counts as a hit as well
    // as the icon, unlike at the start of a drag.
    const EntryWalk walk(*this);
    SetupChannelInfo* entry = PortEntryAt(event.pos(), false);
    Korvel::IInterfaceChannel* target = entry ? entry->mChannel : nullptr;
    return CanDrop(source.Find(), target) ? target : nullptr;
}

void InterfaceDrawingWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the format is judged on entering, since the pointer may not be over a port yet;
    // dragMoveEvent judges the port.
    if (DragSourceOf(event->mimeData()).IsNull())
        event->ignore();
    else
        event->acceptProposedAction();
}

void InterfaceDrawingWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (DropTarget(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void InterfaceDrawingWidget::dropEvent(QDropEvent* event)
{
    // Worked out again at the drop and not remembered from the last move, so the ports and the
    // experiment state are those of this moment.
    Korvel::IInterfaceChannel* target = DropTarget(*event);
    if (!target) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    PushMove(DragSourceOf(event->mimeData()).Find(), target);
}
