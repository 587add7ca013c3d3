#pragma once
#include "CrossPlatform/circuit/CircuitViewModelOwner.h"
#include "CrossPlatform/circuit/ConnectorPlaceIndex.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/NetVoltageRecord.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QMap>
#include <QPainterPath>
#include <QPointer>
#include <QSet>
#include <QVector>

#include <map>
#include <optional>

class AnimatedCircuitFlow;
class CapacitorAnimationPathInfo;
class CapacitorGraphicsItem;
class CircuitSimulator;
class CircuitViewModel;
class QDomNode;
class VNCircuitComponentGroup;
class ZNoticeItem;

namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
}

// The drawing surface of one circuit: the parent item of its components, wires, connectors and labels,
// and the keeper of the connection map, which records which items meet at which connector. It creates
// components with their connectors, re-attaches them as they move, merges connectors that come to lie
// on one spot, takes items out and puts them back for the undo commands, keeps the selection and the
// results of the last run. Owns its child items; items taken out stay with the commands that took
// them. Main thread only.
class VNCircuitDiagram : public ICircuitDiagram,
                         public ZGraphVisualLayerer,
                         public ZEventHandlerHost,
                         public CircuitViewModelOwner
{
    Q_OBJECT

public:
    static constexpr double Grid = 40;
    // Manhattan reach of FindConnectorAt.
    static constexpr double ConnectorReach = 1000;
    // Candidate points FindFreePlace tries before it gives up.
    static constexpr int FreePlaceTries = 300;
    // Coordinates a component may be created or placed at.
    static constexpr double MaxCoordinate = 1e6;
    static constexpr int Type = UserType + 20;

    VNCircuitDiagram(QGraphicsItem* parent, ICircuitDisplay* display);
    ~VNCircuitDiagram() override;

    bool InsertConnectorForComponent(Connector* connector, GraphicsComponent* item) override;
    bool AddConnectorForComponentAt(const QPointF& point, GraphicsComponent* item) override;
    bool RemoveConnectorForComponent(Connector* connector, GraphicsComponent* item) override;
    bool RemoveConnectorAt(const QPointF& point, GraphicsComponent* item) override;
    void DetachItem(GraphicsComponent* item) override;
    QList<Connector*> GetConnectorsOf(GraphicsComponent* item) override;
    QList<Connector*> GetTerminalConnectors(GraphicsComponent* item) override;
    QList<GraphicsComponent*> GetItemsAt(Connector* connector) override;
    QGraphicsItem* CreateComponent(int kind, const QPointF& point) override;
    void UpdateItemGeometry(GraphicsComponent* item) override;
    void RefreshDiagram() override;
    void SelectItem(GraphicsComponent* item, bool clearFirst) override;
    void SelectItems(const QList<GraphicsComponent*>& items, bool clearFirst) override;
    void FinishLineDrag(LinePathItem* wire, bool resizing, Connector* connector) override;
    void SetTargetConnector(Connector* connector) override;
    Connector* GetTargetConnector() override;
    void Simulate() override;
    void StopAnimation() override;
    void SetAnimationPaused(bool paused) override;
    bool IsAnimationPaused() override { return mAnimationPaused; }
    Connector* FindConnectorAt(const QPointF& point) override;
    LinePathItem* FindLineAtConnector(Connector* connector, const QPointF& point, int direction) override;
    void MarkConnectorsOf(GraphicsComponent* item) override;
    void RefreshConnectorMarksOf(GraphicsComponent* item) override;
    void WithdrawItem(GraphicsComponent* item) override;
    void RestoreItem(GraphicsComponent* item) override;
    void RemoveItem(GraphicsComponent* item, bool deleteLabel) override;
    void RestoreItemNoRefresh(GraphicsComponent* item) override;
    Connector* FindConnectorOfLineNear(GraphicsComponent* item, const QPointF& point) override;
    bool MergeConnectors(Connector* a, Connector* b) override;
    bool SelectItemAt(const QPointF& point) override;
    void AddToSelection(GraphicsComponent* item) override;
    void RemoveFromSelection(GraphicsComponent* item) override;
    void ClearSelection() override;
    int GetSelectionCount() override;
    QList<GraphicsComponent*> GetSelectedItems() override;
    void AddMeterPath(const ZDataToken& token, GraphicsComponent* meter) override;
    void RemoveMeterPath(GraphicsComponent* meter) override;
    CircuitComponentLabelItem* CreateLabelItem(GraphicsComponent* item) override;
    void SetComponentCurrent(GraphicsComponent* item, double current) override;
    void SetNetVoltage(int net, double voltage) override;
    void AppendNetVoltage(int net, double voltage) override;
    void AppendTransientSample(GraphicsComponent* item, double time, double value) override;
    double& EnsureAnimationEntries(GraphicsComponent* item) override;
    int SetCapacitorResistance(GraphicsComponent* item, double ohms) override;
    void UpdateCapacitorChargeMarks() override;
    void ResetCapacitors() override;
    void CreateNetlist(GraphicsComponent* startItem) override;
    double GetCapacitorChargeTime(double ohms) override;
    ICircuitDisplay* GetCircuitDisplay() override { return mDisplay; }
    int GetAnimationStyle() override;
    QPair<int, int> GetTerminalNetRange(GraphicsComponent* item) override;
    QVector<double> GetVoltageSeriesBetween(GraphicsComponent* item, Connector* a, Connector* b) override;
    bool GetAnimationData(
        GraphicsComponent* item, double& current, QVector<double>& values, QVector<double>& times) override;
    LinePathItem* FindLineUnderTerminal(GraphicsComponent* item, QPointF& point, int& terminalIndex) override;
    QPointF SplitLine(const QPointF& point, LinePathItem* wire, LinePathItem* newWire) override;
    bool AreOverlapping(const QList<GraphicsComponent*>& items) override;
    bool IsOverlapping(GraphicsComponent* item) override;
    void ReportRefusedWire(const QPointF& point) override;
    // The word shown over the diagram, or null before the first.
    ZNoticeItem* GetNotice() const { return mNotice; }
    bool GetItemsInRect(const QRectF& rect, QList<GraphicsComponent*>& items) override;
    void RefreshItems() override;
    std::optional<QPointF> FindFreePlace(const QRectF& rect) override;
    void OnCircuitErrorReceived(int flag) override;
    void RefreshConnectorMarks() override;
    void ClearNetVoltages() override;
    QVector<QPointF> GetConnectorPointsOnLine(LinePathItem* wire) override;
    void ReattachItems(const QList<GraphicsComponent*>& items) override;
    void ReattachItem(GraphicsComponent* item) override;
    void EnsureItemConnectors(GraphicsComponent* item) override;
    void OnConnectorMoved(Connector* connector) override;
    QVector<LinePathItem*> GetCrossingLines(LinePathItem* wire) override;
    void SplitCrossingLines(LinePathItem* wire) override;
    void JoinLine(LinePathItem* wire) override;
    int GetAnimationInterval() override;
    bool IsDragMode() override { return mDragMode; }
    void SetDragMode(bool dragging) override { mDragMode = dragging; }
    bool IsRealTimeMode() override { return mRealTimeMode; }
    bool IsSimulating() override { return mSimulating; }
    QList<GraphicsComponent*> GetMeasuredComponents(GraphicsComponent* voltmeter) override;

    // The items of the circuit, each once, in the order they joined it.
    QList<GraphicsComponent*> GetAllItems() const;

    // Writes the lists of components and wires into the display's element.
    void Save(QDomNode element);
    // Rebuilds the circuit from the display's element: components first, then wires. Skips, with a log
    // line, components of unknown kind and wires that are no wire or lie on a wire already loaded.
    void Load(const QDomNode& element);

    // Netlist. The component whose loop the netlist starts from, with the active flag of every item
    // recomputed; null when no source or capacitor lies on a loop.
    GraphicsComponent* FindStartComponent();
    // Numbers the nets of every closed circuit, the start's first; each circuit's ground (0) is the
    // second terminal of its first source or capacitor.
    void NumberNodes(GraphicsComponent* start);
    // The start, then one source or capacitor of every other closed circuit.
    QVector<GraphicsComponent*> GetCircuitStarts(GraphicsComponent* start) const;
    void NumberNet(Connector* connector, QList<Connector*>& visited, Connector* from, int count);
    // Rebuilds the wires that become small resistors; after numbering.
    void FindLoopWires();
    // The wire, then another path of wires and switches between its ends; empty when there is none.
    QVector<GraphicsComponent*> FindWireLoop(GraphicsComponent* wire);
    void RegisterNetPair(Connector* a, Connector* b);
    void CreateNetlistHelper(GraphicsComponent* item);
    // The item's connectors in the order of its terminal points.
    QList<Connector*> GetOrderedConnectorsOf(GraphicsComponent* item);
    QList<Connector*> GetOrderedTerminalConnectors(GraphicsComponent* item);
    const QList<GraphicsComponent*>& GetLoopWires() const { return mLoopWires; }
    const QMap<int, NetVoltageRecord>& GetNetVoltageSeries() const { return mNetVoltageSeries; }
    CircuitSimulator* GetSimulator() const { return mSimulator; }
    // The current of each item announced for the last run.
    const QMap<GraphicsComponent*, double>& GetComponentCurrents() const { return mComponentCurrents; }
    // The times and values of the item's last transient.
    QPair<QVector<double>, QVector<double>> GetTransientSeries(GraphicsComponent* item) const
    {
        return mCapacitorTransientAnimationMap.value(item);
    }
    // Set by an engine error and by the run before its flows are built.
    bool AreAnimationsBuilt() const { return mAnimationsBuilt; }

    // Simulation run. Every active two-terminal component gets the voltage across it over the
    // transient.
    void PushVoltageSeries();
    // The index of the transient series at which the animation starts.
    int FindSimulationStartIndex();
    // Whether the capacitor places the start, and where, given the series of its flow's component.
    bool FindStartIndexFor(CapacitorGraphicsItem* capacitor,
        const QPair<QVector<double>, QVector<double>>& entry, int& index) const;
    // Lamps and LEDs take their results after a run.
    void RefreshReadings();
    // The current flows of the run: a shorted source that carries current gets the one fast flow
    // round its loop and its mark (a shorted capacitor shows discharged); else one flow per
    // conducting chain, owned by its meter or LED when it has one.
    void BuildFlows();
    // The item and every item joined to it by wires and components: its whole circuit.
    QSet<GraphicsComponent*> GetJoinedItems(GraphicsComponent* item);
    // The largest current magnitude the last run gave the source, in either kind of run.
    double ShortCircuitCurrent(GraphicsComponent* source) const;
    // The flow of one component's chain with the current from its element's first net to its second.
    void BuildFlowFor(GraphicsComponent* item, double current);
    // The chain of the component from junction to junction, with gaps at capacitors and meters;
    // empty set when there is nothing to animate.
    QPainterPath BuildFlowPath(const QPair<Connector*, Connector*>& ends, double current, bool& empty);
    // Walks from the connector to the junction or dead end of its chain, appending what it passes.
    Connector* FollowChain(Connector* connector, QList<Connector*>& chain);
    void TracePath(QPainterPath& path, Connector* connector, GraphicsComponent* only);
    // From the fraction of the path at which a stretch of one direction begins to its code.
    QMap<double, int> BuildDirectionMap(const QPainterPath& path);
    QPointF GetSwitchCorner(GraphicsComponent* item, Connector* from, Connector* to);
    GraphicsComponent* ComponentBetween(Connector* a, Connector* b);
    const QList<AnimatedCircuitFlow*>& GetFlows() const { return mFlows; }
    // Where a flow passes a connector.
    static QPointF FlowPoint(const Connector* connector);
    // The magnitude of the voltage across a two-terminal component over the last transient.
    double GetVoltageAcross(GraphicsComponent* item) const;
    int GetTimeIndex() const { return mTimeIndex; }
    bool IsAnimationStopped() const override { return mAnimationStopped; }

    // Path queries. Switches conduct as they are set; a voltmeter closes a loop only across a source.
    // Sets the closed-circuit flag of every item on a loop through a source or capacitor and clears
    // it on all others, in time linear in the circuit; the number of items marked.
    int MarkClosedCircuits();
    // Whether the item lies on a closed loop; marks the items of its loops. With loop given, one
    // such loop: the item, then the others in the order they follow from its second connector.
    bool FindLoops(GraphicsComponent* item, QList<GraphicsComponent*>* loop = nullptr);
    // In item order.
    QVector<GraphicsComponent*> GetSources() const;
    // The sources in reverse item order, then the capacitors in item order.
    QVector<GraphicsComponent*> GetSourcesAndCapacitors() const;
    // The components of the item's kind in series with it, out to the nearest junctions; needs the
    // closed-circuit flags.
    QVector<GraphicsComponent*> GetSeriesChain(GraphicsComponent* item);
    // A path of connectors from the item's first connector round to it again that avoids the item
    // and, for a source or capacitor, every current-limiting item: a short circuit.
    bool FindLoopThrough(GraphicsComponent* item, QList<Connector*>& path);
    // The junction or dead end that the connector leads to through its one or two items.
    Connector* GetTerminalNet(Connector* connector);
    Connector* FollowConductors(Connector* connector, QList<Connector*>& visited);
    // The connector whose centre is nearest to the point by Manhattan distance, when at most limit
    // away; the first of equals in key order.
    Connector* FindNearestConnector(const QPointF& point, double limit) const;
    // The connectors that the item's terminal points lack.
    void EnsureConnectors(GraphicsComponent* item);
    // One merge of a connector of the item with another on the same spot; false when there is none.
    bool MergeCoincidentConnectors(GraphicsComponent* item);
    // The first connector in key order that holds an item and lies on the connector's spot; null
    // when there is none.
    Connector* FirstCoincidentConnector(Connector* connector) const;
    // The same for a connector that would be centred on the point; also null while some connector
    // lies under another parent item.
    Connector* ConnectorOnSpot(const QPointF& point) const;
    void OrderConnectorsToTerminals(
        bool horizontal, const QVector<QPointF>& terminals, QList<Connector*>& connectors);
    // Re-pictures every component whose kind has an international picture.
    void SetComponentStyle(int style);
    void HighlightDropArea(const QPointF& point);
    const QList<GraphicsComponent*>& GetWithdrawnItems() const { return mWithdrawnItems; }
    // The setting the diagram draws its components by.
    int GetDrawingStyle() const { return mDrawingStyle; }
    // Runs asked for, also those dropped while one ran or the animation was paused.
    int GetSimulationRequestCount() const { return mSimulationRequests; }
    QList<Connector*> GetAllConnectors() const;
    // The wires of the circuit in item order.
    QList<LinePathItem*> GetAllWires() const;
    QLineF GetResizeStartLine() const { return mResizeStartLine; }
    void OnExperimentStateChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);
    // Whether a recording drives the animation: only meters bound to measurements make it so.
    void UpdateRealTimeMode();

    // Meters bound to measurements. The bundle that shows the meter's measurement; null when unbound.
    QUuid GetMeterBundle(GraphicsComponent* meter) const { return mMeterBundles.value(meter); }
    CircuitViewModel* GetViewModel() const { return mViewModel; }
    // The newest time and value of the meter's measurement; (NaN, NaN) before the first.
    QPair<double, double> GetMeterMeasurement(GraphicsComponent* meter) const;
    void OnMeasurementValue(const QUuid& bundleId, double x, double y) override;
    // The path records of the meters bound to measurements, by meter.
    const QMap<GraphicsComponent*, CapacitorAnimationPathInfo*>& GetMeterPaths() const { return mMeterPaths; }
    // Refreshes the voltmeters' paths and which capacitors follow which meter.
    void FindComponentToMeasureVoltage();
    // Each capacitor follows the first record whose path holds it, else one holding a capacitor,
    // else one wholly active.
    void AssignCapacitorsToMeterPaths();
    // The index of the ammeter's transient sample nearest to the value; -1 when none is needed or found.
    int FindIndexForAmmeterValue(GraphicsComponent* item, double value);
    bool IsAnimationRunning() const { return mAnimationTimer.IsActive(); }
    void OnMeasurementDeleted(const QUuid& bundleId) override;

    // The selection as one movable item.
    VNCircuitComponentGroup* GetGroup() const { return mGroup; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

signals:
    void AdjustGeometry();
    void quitEventLoop();

public slots:
    void SlotLineSegmentTransformChanged() override;
    void SlotComponentTransformChanged() override;
    void SlotDeleteComponentTriggered();
    void DeleteLineTriggered() override;
    // One animation step: the flows take the currents at the time index, which then moves on.
    void SlotTimeOut();
    void SlotSelectedComponentsMoving();
    void SlotSelectedComponentsMoved(bool moveToSamePos);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // Ends the connector order kept while a netlist is built.
    void EndConnectorOrder();
    using ConnectionMap = std::multimap<Connector*, GraphicsComponent*>;

    Connector* NewConnector();
    // Erases the pair from the map and from the item's index.
    ConnectionMap::iterator ErasePair(ConnectionMap::iterator pair);
    bool HasPair(Connector* connector, GraphicsComponent* item) const;
    int PairCount(Connector* connector) const;
    // Drops every pair of an object that is being destroyed.
    void ForgetObject(QObject* object);
    void Watch(QObject* object);
    // Files the connector under its spot, or among those under another parent item.
    void IndexConnector(Connector* connector);
    // Moves the items other than keep from the connector to a new one on the same spot.
    void SplitOff(Connector* connector, const QList<GraphicsComponent*>& keep);
    QPointF CentreInDiagram(const Connector* connector) const;
    // Scene position of a less that of b.
    static QPointF Offset(const Connector* a, const Connector* b);
    // Splits every wire on whose middle one of the wire's ends lies, within the open macro.
    void DropEndsOnLines(LinePathItem* wire);
    static bool IsUsablePoint(const QPointF& point);
    // The connector of a sampled net that the connector reaches through wires; null when none.
    Connector* FindSampledConnector(Connector* start);
    // The item's element through the simulator, as its kind and nets allow.
    void AddNetlistElement(GraphicsComponent* item);
    void DeleteFlows();
    void OnAnimationTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void StartAnimationTimer();
    // The index of the time nearest to the seconds in the first transient series; -1 without one.
    int IndexAtTime(double seconds) const;

    // Before the group: making it already adds a child.
    bool mGeometryUpdateQueued = false;
    // A load marks the connectors once, after every item is in.
    bool mLoadingItems = false;
    // Children came or went during the load and the viewport has not heard.
    bool mGeometryAdjustPending = false;
    ConnectionMap mConnectionMap;
    // The connectors of each item of the map, so that no query scans the map for them.
    QHash<GraphicsComponent*, QVector<Connector*>> mConnectorsOfItem;
    // The connectors that are children of the diagram by their position, so that finding the ones on
    // a spot does not walk every connector; those under another parent item are only counted here.
    ConnectorPlaceIndex mConnectorPlaces;
    QSet<const QObject*> mConnectorsElsewhere;
    // The items of the map in the order they joined it.
    QList<GraphicsComponent*> mItemOrder;
    QList<GraphicsComponent*> mWithdrawnItems;
    QPointer<Connector> mTargetConnector;
    // The resized wire's segment when its resize started.
    QLineF mResizeStartLine;
    ICircuitDisplay* mDisplay;
    VNCircuitComponentGroup* mGroup;
    QMap<GraphicsComponent*, double> mComponentCurrents;
    QMap<GraphicsComponent*, QPair<QVector<double>, QVector<double>>> mCapacitorTransientAnimationMap;
    QMap<int, NetVoltageRecord> mNetVoltageSeries;
    // The flows of the last run, children of the diagram; and the scratch state of building them.
    QList<AnimatedCircuitFlow*> mFlows;
    QList<GraphicsComponent*> mTracedItems;
    QList<GraphicsComponent*> mFlowComponents;
    QList<Connector*> mVisitedConnectors;
    QVector<Connector*> mTracedConnectors;
    // Netlist building: the items handled, the components still to number, the wires that close a
    // loop of wires and switches and become small resistors.
    QList<GraphicsComponent*> mProcessedItems;
    QVector<GraphicsComponent*> mNetlistComponents;
    QList<GraphicsComponent*> mLoopWires;
    // A child item: deleted with the diagram.
    ZNoticeItem* mNotice = nullptr;
    // While one netlist is built nothing moves or reconnects: each item's ordered connectors are
    // worked out once (mapping terminals into the diagram is dear) and kept until the build ends.
    QHash<GraphicsComponent*, QList<Connector*>> mOrderedConnectors;
    bool mKeepsConnectorOrder = false;
    CircuitSimulator* mSimulator = nullptr;
    CircuitViewModel* mViewModel = nullptr;
    QMap<GraphicsComponent*, QUuid> mMeterBundles;
    QMap<GraphicsComponent*, CapacitorAnimationPathInfo*> mMeterPaths;
    ZTimer mAnimationTimer;
    bool mHasAmmeterPath = false;
    QMap<QUuid, QPair<double, double>> mMeasurementValues;
    bool mRealTimeMode = false;
    bool mSimulating = false;
    bool mAnimationStopped = false;
    bool mAnimationPaused = false;
    int mTimeIndex = 0;
    bool mAnimationsBuilt = false;
    bool mDragMode = false;
    bool mIndexFromMeter = false;
    int mDrawingStyle = 0;
    int mSimulationRequests = 0;
    double mNoCurrent = 0;
    // Restarted when the engine is done with a run.
    QElapsedTimer mElapsedTimer;
};
