#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class GeigerCounterWidget;

// The base of the Geiger counter's undo steps: the widget, guarded, and the sensor selected when the
// step was made. Each step does nothing once the widget is gone.
class GeigerCounterCommand : public QUndoCommand
{
public:
    GeigerCounterCommand(GeigerCounterWidget* widget, int textId);
    ~GeigerCounterCommand() override;

    const QUuid& GetSensor() const { return mSensor; }

protected:
    // The widget with the step's sensor selected; null once the widget is gone.
    GeigerCounterWidget* SelectSensor() const;

    QPointer<GeigerCounterWidget> mWidget;
    QUuid mSensor;
};
