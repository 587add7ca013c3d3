#pragma once
#include "CrossPlatform/circuit/CircuitGraphicsItem.h"

#include <QString>

class ZFloatingButtonContainer;

// The common part of the circuit's switches: no editable value, a picture per state and toggle
// buttons that appear as soon as the pointer is over the switch. Every change of state is an undo
// command and asks the diagram for a new run. Main thread only.
class SwitchBaseGraphicsItem : public CircuitGraphicsItem
{
    Q_OBJECT

public:
    SwitchBaseGraphicsItem(const QString& symbolPath, QGraphicsItem* parent);

    virtual void Toggle() { }
    // The text of the action the toggle button takes in the present state.
    virtual QString GetToggleToolTip() const { return QString(); }

signals:
    void NotifySwitchChange();

public slots:
    virtual void SlotSwitchStateTriggered() { }

protected:
    Q_INVOKABLE QString GetMetaData(const QString& propertyName) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    // The buttons stay while the pointer is over the switch, moving or at rest; buttons that faded
    // before it came back show again.
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    // The buttons' fade delay runs from the moment the pointer leaves the switch.
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    // The container of the toggle buttons; none in the base.
    virtual ZFloatingButtonContainer* InstantButtons() const { return nullptr; }
    // Shows the picture file of the present state in both orientations.
    void ShowPicture(const QString& fileName);
    // Stops the fade timers of the switch's buttons while the pointer is over it.
    void PauseButtonFades();
    // A change of state needs a new run; the diagram drops it while paused or running.
    void RequestSimulation();
};
