#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IFloatingButtonOwner.h"

#include <QColor>
#include <QGraphicsObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QVector>

class Connector;
class ICircuitDiagram;
class QDomElement;
class QGraphicsSceneMouseEvent;
class ZFloatingButtonContainer;

// Anything that the user places on a circuit diagram, a component or a wire: terminals, selection,
// the drag-and-release rules, floating buttons and persistence. The diagram is its parent item and
// owns it; it owns its floating-button container. Main thread only.
class GraphicsComponent : public QGraphicsObject, public IFloatingButtonOwner
{
    Q_OBJECT
    Q_PROPERTY(ZCommand PropDeleteComponent READ GetCommand NOTIFY NotifyDeleteComponent)

public:
    // The grid step of positions while dragged.
    static constexpr double GridStep = 40;

    GraphicsComponent(ICircuitDiagram* owner, QGraphicsItem* parent);
    ~GraphicsComponent() override;
    GraphicsComponent(const GraphicsComponent&) = delete;
    GraphicsComponent& operator=(const GraphicsComponent&) = delete;

    ZCommand GetCommand() const { return ZCommand(); }

    // viaClick: the item's own click timer selects it.
    virtual void SetSelected(bool selected, bool viaClick) = 0;
    virtual bool IsSelected() const { return mSelected; }
    virtual void SetPositionHandlingSuppressed(bool suppressed) { mPositionHandlingSuppressed = suppressed; }
    virtual bool IsPositionHandlingSuppressed() const { return mPositionHandlingSuppressed; }
    // Back into the diagram (its parent again when it has none), shown and not highlighted.
    virtual void AddToDiagram();
    // Hidden and without parent item; the undo command that took it out keeps it.
    virtual void RemoveFromDiagram();
    virtual void Save(QDomElement& element) = 0;
    virtual void Load(const QDomElement& element) = 0;
    virtual int GetComponentType() const = 0;
    virtual bool ConnectsTerminals(Connector* a, Connector* b);
    virtual bool CarriesCurrent() const { return true; }
    virtual QRectF GetDiagramBoundingRect() const;
    // In item coordinates.
    virtual QVector<QPointF> GetTerminalPoints() const { return mTerminals; }
    virtual QRectF GetOverlapRect() const = 0;
    virtual bool HasNarrowBody() const { return false; }
    virtual QRectF GetOutlineRect() const = 0;
    virtual QVector<QPointF> GetDiagramTerminalPoints() const = 0;
    virtual Connector* GetOtherConnector(Connector* connector);
    virtual QGraphicsItem* GetLabelItem() const { return nullptr; }
    virtual void UpdateLabelRotation() { }
    // Nothing while suppress is set.
    virtual void ShowFloatingButtons(bool suppress);
    virtual void HideFloatingButtons();
    // Keeps the container's shown buttons until they are hidden: they no longer fade.
    static void HoldButtons(ZFloatingButtonContainer* container);
    // A double click of the selection group on this, its single member.
    virtual void OnGroupDoubleClick(QGraphicsSceneMouseEvent* event);
    virtual bool IsHorizontal() const = 0;
    virtual void ResetSimulationState() { }
    // 1 the US symbols, 2 the international ones.
    virtual void SetSymbolStandard(int standard);
    virtual Connector* GetConnectorAt(const QPointF& itemPoint);
    virtual void SetGroupPressPosition(const QPointF& position);
    virtual QPointF GetPressPosition() const { return mPressPosition; }
    virtual void SetPressPosition(const QPointF& position) { mPressPosition = position; }
    virtual void Refresh() { update(); }
    // Drops the label pointer without deleting the label.
    virtual void ForgetLabel() { }
    virtual bool IsCurrentLimiting() const = 0;
    virtual void SetOverlapping(bool overlapping) = 0;
    virtual Connector* GetFirstConnector() = 0;
    virtual Connector* GetSecondConnector();
    // Each coordinate rounded to the nearest multiple of the grid step, halves away from zero.
    virtual QPointF SnapToGrid(const QPointF& point) const;
    static QPointF SnapPointToGrid(const QPointF& point);

    // What the netlist reads of a component: its resistance, voltage, forward voltage or capacitance
    // in the base unit; 0 for kinds without a value.
    virtual double GetValue() const { return 0; }
    // A capacitor's charging mark, which its probe run sets; false for other kinds.
    virtual bool IsCharging() const { return false; }
    virtual void SetIsCharging(bool) { }
    // A capacitor's voltage at the start of a transient: 0 while it charges.
    virtual double GetInitialVoltage() { return 0; }
    // Whether a capacitor's first terminal was the higher one in its last voltage series.
    virtual bool IsFirstTerminalHigher() const { return false; }
    // A source's short-circuit picture.
    virtual void SetShortCircuitMark(bool) { }

    void SetInClosedCircuit(bool inClosedCircuit) { mInClosedCircuit = inClosedCircuit; }
    bool IsInClosedCircuit() const { return mInClosedCircuit; }
    ICircuitDiagram* GetDiagram() const;
    ZFloatingButtonContainer* GetFloatingButtons() const { return mFloatingButtons; }
    bool IsHovered() const { return mHovered; }
    // The highlight of an item under a wire end being drawn, or under the pointer.
    void SetHovered(bool hovered)
    {
        mHovered = hovered;
        update();
    }
    bool IsMoved() const { return mMoved; }
    QColor GetStateColor() const { return mStateColor; }

    void OnFloatingButtonsRemoved() override { }

    // The property framework asks the class that declares a property for its metadata; the kinds
    // answer for the commands of their bases too. Here: menu rows only.
    Q_INVOKABLE virtual QString GetMetaData(const QString& propertyName);

signals:
    void NotifyDeleteComponent();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    // Left button only: ends the drag and puts an item that lands on another back where it was
    // pressed; true when it went back.
    bool FinishLeftRelease(QGraphicsSceneMouseEvent* event);
    // True while only the left button moves the item: positions then snap to the grid.
    bool IsDraggedByLeftButton() const;

    QPointer<ICircuitDiagram> mDiagram;
    QVector<QPointF> mTerminals;
    bool mPositionHandlingSuppressed = false;
    bool mChangingSelection = false;
    QPointF mPressPosition;
    bool mInClosedCircuit = false;
    QColor mStateColor { Qt::lightGray };
    bool mHovered = false;
    bool mSelected = false;
    bool mMoved = false;
    ZFloatingButtonContainer* mFloatingButtons;

private:
    // The buttons of the scene move event that is moving the item, none outside it.
    Qt::MouseButtons mDragButtons = Qt::NoButton;
};
