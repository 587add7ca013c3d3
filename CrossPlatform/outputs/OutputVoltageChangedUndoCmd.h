#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class DigitalOutputWidgetContainer;

// A new voltage for an expansion port's high digital outputs. It finds the panel and the interface again
// by the interface's EUID, so after the panels were cleared it does nothing.
class OutputVoltageChangedUndoCmd : public QUndoCommand
{
public:
    OutputVoltageChangedUndoCmd(
        DigitalOutputWidgetContainer* container, const QUuid& euid, double oldVolts, double newVolts);

    void redo() override;
    void undo() override;

private:
    void Apply(double volts);

    QPointer<DigitalOutputWidgetContainer> mContainer;
    QUuid mEuid;
    double mOldVolts;
    double mNewVolts;
};
