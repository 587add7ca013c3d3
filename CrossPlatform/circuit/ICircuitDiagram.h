#pragma once
#include <QGraphicsWidget>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QVector>

#include <optional>

class CircuitComponentLabelItem;
class Connector;
class GraphicsComponent;
class ICircuitDisplay;
class LinePathItem;
class ZDataToken;

// The circuit diagram as its components, wires, connectors, undo commands and simulator see it: the
// drawing surface that is the parent item of every component and keeps which items meet where. Items
// reach it through their parent item. Main thread only.
class ICircuitDiagram : public QGraphicsWidget
{
    Q_OBJECT

public:
    explicit ICircuitDiagram(QGraphicsItem* parent = nullptr)
        : QGraphicsWidget(parent)
    {
    }
    ~ICircuitDiagram() override = default;

    // Connection map
    virtual bool InsertConnectorForComponent(Connector* connector, GraphicsComponent* item) = 0;
    virtual bool AddConnectorForComponentAt(const QPointF& point, GraphicsComponent* item) = 0;
    virtual bool RemoveConnectorForComponent(Connector* connector, GraphicsComponent* item) = 0;
    virtual bool RemoveConnectorAt(const QPointF& point, GraphicsComponent* item) = 0;
    virtual void DetachItem(GraphicsComponent* item) = 0;
    virtual QList<Connector*> GetConnectorsOf(GraphicsComponent* item) = 0;
    // The two connectors between which the item conducts.
    virtual QList<Connector*> GetTerminalConnectors(GraphicsComponent* item) = 0;
    virtual QList<GraphicsComponent*> GetItemsAt(Connector* connector) = 0;
    // A component of the kind with its connectors, snapped to the grid; null for an unknown kind.
    virtual QGraphicsItem* CreateComponent(int kind, const QPointF& point) = 0;
    virtual void UpdateItemGeometry(GraphicsComponent* item) = 0;
    virtual void RefreshDiagram() = 0;
    virtual void SelectItem(GraphicsComponent* item, bool clearFirst) = 0;
    virtual void SelectItems(const QList<GraphicsComponent*>& items, bool clearFirst) = 0;

    // Wires
    virtual void FinishLineDrag(LinePathItem* wire, bool resizing, Connector* connector) = 0;
    virtual void SetTargetConnector(Connector* connector) = 0;
    virtual Connector* GetTargetConnector() = 0;

    // Simulation and animation
    virtual void Simulate() = 0;
    virtual void StopAnimation() = 0;
    virtual void SetAnimationPaused(bool paused) = 0;
    virtual bool IsAnimationPaused() = 0;
    // While set, the flows do not play and the meters hide their readings.
    virtual bool IsAnimationStopped() const { return false; }

    virtual Connector* FindConnectorAt(const QPointF& point) = 0;
    virtual LinePathItem* FindLineAtConnector(Connector* connector, const QPointF& point, int direction) = 0;
    // Highlights the item's connectors while the mouse is over it.
    virtual void MarkConnectorsOf(GraphicsComponent* item) = 0;
    virtual void RefreshConnectorMarksOf(GraphicsComponent* item) = 0;

    // Taking items out and putting them back
    virtual void WithdrawItem(GraphicsComponent* item) = 0;
    virtual void RestoreItem(GraphicsComponent* item) = 0;
    virtual void RemoveItem(GraphicsComponent* item, bool deleteLabel) = 0;
    virtual void RestoreItemNoRefresh(GraphicsComponent* item) = 0;
    virtual Connector* FindConnectorOfLineNear(GraphicsComponent* item, const QPointF& point) = 0;
    virtual bool MergeConnectors(Connector* a, Connector* b) = 0;

    // Selection
    virtual bool SelectItemAt(const QPointF& point) = 0;
    virtual void AddToSelection(GraphicsComponent* item) = 0;
    virtual void RemoveFromSelection(GraphicsComponent* item) = 0;
    virtual void ClearSelection() = 0;
    virtual int GetSelectionCount() = 0;
    virtual QList<GraphicsComponent*> GetSelectedItems() = 0;

    // Meters bound to measurements
    virtual void AddMeterPath(const ZDataToken& token, GraphicsComponent* meter) = 0;
    virtual void RemoveMeterPath(GraphicsComponent* meter) = 0;

    virtual CircuitComponentLabelItem* CreateLabelItem(GraphicsComponent* item) = 0;

    // Results of a run
    virtual void SetComponentCurrent(GraphicsComponent* item, double current) = 0;
    virtual void SetNetVoltage(int net, double voltage) = 0;
    virtual void AppendNetVoltage(int net, double voltage) = 0;
    virtual void AppendTransientSample(GraphicsComponent* item, double time, double value) = 0;
    // The item's current slot, made with its empty series when missing.
    virtual double& EnsureAnimationEntries(GraphicsComponent* item) = 0;
    // The item's kind; a capacitor keeps the resistance through which it charges.
    virtual int SetCapacitorResistance(GraphicsComponent* item, double ohms) = 0;
    virtual void UpdateCapacitorChargeMarks() = 0;
    virtual void ResetCapacitors() = 0;
    virtual void CreateNetlist(GraphicsComponent* startItem) = 0;
    virtual double GetCapacitorChargeTime(double ohms) = 0;
    virtual ICircuitDisplay* GetCircuitDisplay() = 0;
    virtual int GetAnimationStyle() = 0;
    // Nets of the lowest and the highest voltage around the item.
    virtual QPair<int, int> GetTerminalNetRange(GraphicsComponent* item) = 0;
    virtual QVector<double> GetVoltageSeriesBetween(GraphicsComponent* item, Connector* a, Connector* b) = 0;
    // True after a time run: values and times are the series that animate the item; else current.
    virtual bool GetAnimationData(
        GraphicsComponent* item, double& current, QVector<double>& values, QVector<double>& times)
        = 0;

    // Placing items
    // The wire onto whose interior one of the item's terminals was dropped, with the terminal's
    // point and index; null (outputs untouched) when none.
    virtual LinePathItem* FindLineUnderTerminal(GraphicsComponent* item, QPointF& point, int& terminalIndex)
        = 0;
    virtual QPointF SplitLine(const QPointF& point, LinePathItem* wire, LinePathItem* newWire) = 0;
    virtual bool AreOverlapping(const QList<GraphicsComponent*>& items) = 0;
    // Colours the items that the item overlaps; true when there is one.
    virtual bool IsOverlapping(GraphicsComponent* item) = 0;
    // Tells the user, near the diagram point, that a wire drawn or stretched there was not kept
    // because it would run through a component.
    virtual void ReportRefusedWire(const QPointF& point) = 0;
    virtual bool GetItemsInRect(const QRectF& rect, QList<GraphicsComponent*>& items) = 0;
    virtual void RefreshItems() = 0;
    // A free top-left place for the rectangle: its own when it is free, else a grid step or more
    // away; none when no place was found.
    virtual std::optional<QPointF> FindFreePlace(const QRectF& rect) = 0;
    virtual void OnCircuitErrorReceived(int flag) = 0;
    virtual void RefreshConnectorMarks() = 0;
    virtual void ClearNetVoltages() = 0;
    virtual QVector<QPointF> GetConnectorPointsOnLine(LinePathItem* wire) = 0;
    virtual void ReattachItems(const QList<GraphicsComponent*>& items) = 0;
    // Re-attaches one moved, rotated or added item to what lies under its terminals.
    virtual void ReattachItem(GraphicsComponent* item) = 0;
    virtual void EnsureItemConnectors(GraphicsComponent* item) = 0;
    // A connector of the diagram moved or was given another parent item.
    virtual void OnConnectorMoved(Connector* connector) { Q_UNUSED(connector) }
    virtual QVector<LinePathItem*> GetCrossingLines(LinePathItem* wire) = 0;
    virtual void SplitCrossingLines(LinePathItem* wire) = 0;
    virtual void JoinLine(LinePathItem* wire) = 0;
    // The simulator's time step in whole milliseconds: the interval of every item's playback.
    virtual int GetAnimationInterval() = 0;
    // Set while a component, wire or the selection is dragged; every component then paints its outline.
    virtual bool IsDragMode() = 0;
    virtual void SetDragMode(bool dragging) = 0;
    virtual bool IsRealTimeMode() = 0;
    virtual bool IsSimulating() = 0;
    // The components across which the voltmeter measures.
    virtual QList<GraphicsComponent*> GetMeasuredComponents(GraphicsComponent* voltmeter) = 0;

public slots:
    virtual void DeleteLineTriggered() = 0;
    virtual void SlotLineSegmentTransformChanged() = 0;
    virtual void SlotComponentTransformChanged() = 0;
};
