/*
 * Moves a probe type between two ports as an undoable step. Both directions use MoveProbe with the
 * ports swapped, find the ports anew, and do nothing when the step is obsolete or a port is not
 * found.
 */
#include "CrossPlatform/hardwaresetup/DragProbeUndoCommand.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

namespace {

constexpr int MoveNamedProbeText = 11940;
constexpr int MoveProbeText = 11939;

} // namespace

DragProbeUndoCommand::DragProbeUndoCommand(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
    : DragDropSensorUndoCommandBase(from, to)
{
    // Without a source port there is no probe to name, so the general text is used.
    if (from) {
        const QString name = ZDatasheetCatalog::Instance().GetSensorListName(from->GetProbeType());
        setText(ZResourceManager::GetString(MoveNamedProbeText).arg(name, 0, QLatin1Char(' ')));
    } else {
        setText(ZResourceManager::GetString(MoveProbeText));
    }
}

void DragProbeUndoCommand::MoveProbe(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
{
    // Type 7 on from and 0 on to become 0 and 7; with 0 on from, to keeps its own type.
    if (const int probe = from->GetProbeType())
        to->SetProbeType(probe);
    from->SetProbeType(0);
}

void DragProbeUndoCommand::redo()
{
    Ports ports;
    if (isObsolete() || !FindPorts(ports))
        return;
    MoveProbe(ports.mFrom, ports.mTo);
}

void DragProbeUndoCommand::undo()
{
    Ports ports;
    if (isObsolete() || !FindPorts(ports))
        return;
    MoveProbe(ports.mTo, ports.mFrom);
}
