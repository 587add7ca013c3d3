/*
 * Gives circuit components a complete diagram interface to call, with most answers fixed to
 * "nothing there" so that a component's own behaviour can be tested alone. Calls worth checking
 * raise a public counter, a few settings are remembered and read back, and the methods with real
 * work are in the source file. Since the fixed answers do not depend on earlier calls, a test
 * cannot expect one call to change what another reports, except for selection, pause, drag mode
 * and the component children.
 */
#pragma once
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"

#include <QList>
#include <QPointF>

// A circuit diagram for component tests: it creates components through the component library,
// keeps the selection as a list, colours overlapping components like the real diagram and counts the
// calls the components make; it has no connectors and no wires unless a test makes it answer a wire
// under a terminal. Main thread.
class TestCircuitDiagram : public ICircuitDiagram, public ZGraphVisualLayerer
{
    Q_OBJECT

public:
    explicit TestCircuitDiagram(QGraphicsItem* parent = nullptr);
    ~TestCircuitDiagram() override;

    // The components that are children of the diagram, in child order.
    QList<GraphicsComponent*> Components() const;

    // The counters start at zero and are never reset here; a test that checks a single step
    // compares with the value before it or sets it back itself.
    int mSimulateCount = 0;
    int mStopCount = 0;
    int mReattachCount = 0;
    int mUpdateGeometryCount = 0;
    int mMarkCount = 0;
    // Raised by RefreshConnectorMarksOf for one component; RefreshConnectorMarks for the whole
    // diagram is not counted.
    int mUnmarkCount = 0;
    // When set, every terminal search answers a wire under terminal 0.
    bool mWireUnderTerminal = false;
    int mWireSearchCount = 0;
    // CreateComponent reads this when it picks an image, so it must be set before the component is
    // created; existing components do not change.
    int mComponentStyle = 1;

    // The connector edits report false, so callers take the path on which no connector was added
    // or removed.
    bool InsertConnectorForComponent(Connector*, GraphicsComponent*) override { return false; }
    bool AddConnectorForComponentAt(const QPointF&, GraphicsComponent*) override { return false; }
    bool RemoveConnectorForComponent(Connector*, GraphicsComponent*) override { return false; }
    bool RemoveConnectorAt(const QPointF&, GraphicsComponent*) override { return false; }
    // Has no effect: the item stays a child and is still listed by Components().
    void DetachItem(GraphicsComponent*) override { }
    QList<Connector*> GetConnectorsOf(GraphicsComponent*) override { return {}; }
    QList<Connector*> GetTerminalConnectors(GraphicsComponent*) override { return {}; }
    QList<GraphicsComponent*> GetItemsAt(Connector*) override { return {}; }
    QGraphicsItem* CreateComponent(int kind, const QPointF& point) override;
    void UpdateItemGeometry(GraphicsComponent* item) override;
    void RefreshDiagram() override { update(); }
    void SelectItem(GraphicsComponent* item, bool clearFirst) override;
    void SelectItems(const QList<GraphicsComponent*>& items, bool clearFirst) override;
    void FinishLineDrag(LinePathItem*, bool, Connector*) override { }
    void SetTargetConnector(Connector*) override { }
    Connector* GetTargetConnector() override { return nullptr; }
    // Only counts. IsSimulating goes on answering false afterwards, so a component under test
    // never sees a running simulation.
    void Simulate() override { ++mSimulateCount; }
    // Leaves the paused flag as it is: a diagram paused before the stop still reports paused.
    void StopAnimation() override { ++mStopCount; }
    void SetAnimationPaused(bool paused) override { mPaused = paused; }
    bool IsAnimationPaused() override { return mPaused; }
    Connector* FindConnectorAt(const QPointF&) override { return nullptr; }
    LinePathItem* FindLineAtConnector(Connector*, const QPointF&, int) override { return nullptr; }
    void MarkConnectorsOf(GraphicsComponent*) override { ++mMarkCount; }
    void RefreshConnectorMarksOf(GraphicsComponent*) override { ++mUnmarkCount; }
    void WithdrawItem(GraphicsComponent*) override { }
    void RestoreItem(GraphicsComponent*) override { }
    // Does not delete or detach the item, which stays a child until a test deletes it or the
    // diagram's destructor does.
    void RemoveItem(GraphicsComponent*, bool) override { }
    void RestoreItemNoRefresh(GraphicsComponent*) override { }
    Connector* FindConnectorOfLineNear(GraphicsComponent*, const QPointF&) override { return nullptr; }
    // The one connector edit that reports success, though nothing is merged.
    bool MergeConnectors(Connector*, Connector*) override { return true; }
    bool SelectItemAt(const QPointF&) override { return false; }
    void AddToSelection(GraphicsComponent* item) override;
    void RemoveFromSelection(GraphicsComponent* item) override;
    void ClearSelection() override;
    int GetSelectionCount() override { return mSelection.size(); }
    // Returns a list by value, so a caller may change the selection while going through it.
    QList<GraphicsComponent*> GetSelectedItems() override { return mSelection; }
    void AddMeterPath(const ZDataToken&, GraphicsComponent*) override { }
    void RemoveMeterPath(GraphicsComponent*) override { }
    CircuitComponentLabelItem* CreateLabelItem(GraphicsComponent* item) override;
    void SetComponentCurrent(GraphicsComponent*, double) override { }
    void SetNetVoltage(int, double) override { }
    void AppendNetVoltage(int, double) override { }
    void AppendTransientSample(GraphicsComponent*, double, double) override { }
    // All components share this one value: what is written through the reference for one is read
    // back for any other. The reference stays valid as long as the diagram does.
    double& EnsureAnimationEntries(GraphicsComponent*) override { return mCurrent; }
    int SetCapacitorResistance(GraphicsComponent* item, double) override;
    void UpdateCapacitorChargeMarks() override { }
    void ResetCapacitors() override { }
    void CreateNetlist(GraphicsComponent*) override { }
    double GetCapacitorChargeTime(double) override { return 0; }
    ICircuitDisplay* GetCircuitDisplay() override { return nullptr; }
    int GetAnimationStyle() override { return 0; }
    // An empty range, with the lowest net above the highest: a minimum of 2147483647 and a maximum
    // of -2147483648. Folding any net number into it by minimum and maximum, say 3, gives 3 and 3.
    QPair<int, int> GetTerminalNetRange(GraphicsComponent*) override
    {
        // The lower bound is written as a subtraction because 2147483648 does not fit an int, and
        // the minus sign applies only after the literal is read.
        return { 2147483647, -2147483647 - 1 };
    }
    QVector<double> GetVoltageSeriesBetween(GraphicsComponent*, Connector*, Connector*) override
    {
        return {};
    }
    bool GetAnimationData(GraphicsComponent*, double& current, QVector<double>&, QVector<double>&) override;
    LinePathItem* FindLineUnderTerminal(GraphicsComponent* item, QPointF& point, int& terminalIndex) override;
    QPointF SplitLine(const QPointF&, LinePathItem*, LinePathItem*) override { return QPointF(); }
    bool AreOverlapping(const QList<GraphicsComponent*>&) override { return false; }
    bool IsOverlapping(GraphicsComponent* item) override;
    void ReportRefusedWire(const QPointF&) override { }
    // False, and the caller's list is not cleared: entries it already held remain.
    bool GetItemsInRect(const QRectF&, QList<GraphicsComponent*>&) override { return false; }
    void RefreshItems() override;
    // No value means that no free place was found, which callers must handle separately from a
    // point at the origin.
    std::optional<QPointF> FindFreePlace(const QRectF&) override { return std::nullopt; }
    void OnCircuitErrorReceived(int) override { }
    void RefreshConnectorMarks() override { }
    void ClearNetVoltages() override { }
    QVector<QPointF> GetConnectorPointsOnLine(LinePathItem*) override { return {}; }
    // The list version is not counted and does not call ReattachItem, so mReattachCount reflects
    // single calls alone.
    void ReattachItems(const QList<GraphicsComponent*>&) override { }
    void ReattachItem(GraphicsComponent*) override { ++mReattachCount; }
    void EnsureItemConnectors(GraphicsComponent*) override { }
    QVector<LinePathItem*> GetCrossingLines(LinePathItem*) override { return {}; }
    void SplitCrossingLines(LinePathItem*) override { }
    void JoinLine(LinePathItem*) override { }
    int GetAnimationInterval() override { return 100; }
    // Repeats what SetDragMode last stored, false at first; the diagram itself does not act on it.
    bool IsDragMode() override { return mDragMode; }
    void SetDragMode(bool dragging) override { mDragMode = dragging; }
    bool IsRealTimeMode() override { return false; }
    bool IsSimulating() override { return false; }
    QList<GraphicsComponent*> GetMeasuredComponents(GraphicsComponent*) override { return {}; }

    QRectF boundingRect() const override;

public slots:
    void DeleteLineTriggered() override { }
    void SlotLineSegmentTransformChanged() override { }
    void SlotComponentTransformChanged() override { }

private:
    // Borrowed pointers in the order of selection. The components belong to the diagram as child
    // items, so the destructor empties this list before deleting them.
    QList<GraphicsComponent*> mSelection;
    bool mPaused = false;
    bool mDragMode = false;
    double mCurrent = 0;
    // Created by the first terminal search that succeeds and returned again by later ones, so
    // repeated searches give the same wire.
    LinePathItem* mWireStandIn = nullptr;
};
