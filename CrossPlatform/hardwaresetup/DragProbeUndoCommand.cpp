#include "CrossPlatform/hardwaresetup/DragProbeUndoCommand.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/measurements/IInterfaceChannel.h"

namespace {

constexpr int MoveNamedProbeText = 11940;
constexpr int MoveProbeText = 11939;

} // namespace

DragProbeUndoCommand::DragProbeUndoCommand(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
    : DragDropSensorUndoCommandBase(from, to)
{
    if (from) {
        const QString name = ZDatasheetCatalog::Instance().GetSensorListName(from->GetProbeType());
        setText(ZResourceManager::GetString(MoveNamedProbeText).arg(name, 0, QLatin1Char(' ')));
    } else {
        setText(ZResourceManager::GetString(MoveProbeText));
    }
}

void DragProbeUndoCommand::MoveProbe(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
{
    if (!from)
        return;
    // Without a target the probe would only be cleared, and lost.
    if (!to || to == from)
        return;
    if (const int probe = from->GetProbeType())
        to->SetProbeType(probe);
    from->SetProbeType(0);
}

void DragProbeUndoCommand::redo()
{
    if (isObsolete())
        return;
    if ((!mFromChannel || !mToChannel || mFromChannel == mToChannel) && Refuse("no other port"))
        return;
    MoveProbe(mFromChannel, mToChannel);
}

void DragProbeUndoCommand::undo()
{
    if (isObsolete())
        return;
    MoveProbe(mToChannel, mFromChannel);
}
