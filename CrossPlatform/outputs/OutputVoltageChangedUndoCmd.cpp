#include "CrossPlatform/outputs/OutputVoltageChangedUndoCmd.h"

#include "CrossPlatform/outputs/DigitalOutputWidget.h"
#include "CrossPlatform/outputs/DigitalOutputWidgetContainer.h"
#include "CrossPlatform/outputs/ExpandableWidget.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"

#include <QDebug>

namespace {
constexpr int PortVoltageText = 16531;
}

OutputVoltageChangedUndoCmd::OutputVoltageChangedUndoCmd(
    DigitalOutputWidgetContainer* container, const QUuid& euid, double oldVolts, double newVolts)
    : QUndoCommand(ZResourceManager::GetString(PortVoltageText)
                       .replace(QLatin1String("%1"), QString::number(newVolts, 'g', 6)))
    , mContainer(container)
    , mEuid(euid)
    , mOldVolts(oldVolts)
    , mNewVolts(newVolts)
{
}

void OutputVoltageChangedUndoCmd::Apply(double volts)
{
    DigitalOutputWidget* panel = mContainer
        ? DigitalOutputWidgetContainer::ContentOf(mContainer->FindExactExpansionPort(mEuid))
        : nullptr;
    if (!panel) {
        qInfo() << "OutputVoltageChangedUndoCmd : the panel is gone; the voltage stays";
        return;
    }
    // The hub's own interface of that EUID, never a pointer kept from before.
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub && panel->GetInterface()) {
        for (Korvel::IInterface* iface : hub->GetInterfaces()) {
            if (iface && iface->GetEUID() == mEuid) {
                hub->SetOutputsDcVoltage(iface, volts);
                break;
            }
        }
    }
    panel->ShowVoltage(volts);
}

void OutputVoltageChangedUndoCmd::redo()
{
    Apply(mNewVolts);
}

void OutputVoltageChangedUndoCmd::undo()
{
    Apply(mOldVolts);
}
