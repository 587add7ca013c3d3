/*
 * Keeps a circuit as pairs of connector and item: items are joined when they are paired with the
 * same connector. mConnectionMap holds the pairs, mConnectorsOfItem the way back from an item and
 * mConnectorPlaces the positions, and they must stay in step. When items move, their connectors
 * are split from what stays behind, placed on the terminals and merged with those they land on. A
 * connector that loses its last pair is deleted only later from the event loop, so the position
 * searches skip connectors without pairs. Destroyed objects are dropped through ForgetObject.
 */
#include "CrossPlatform/circuit/VNCircuitDiagram.h"

#include "CrossPlatform/circuit/CapacitorAnimationPathInfo.h"
#include "CrossPlatform/circuit/CircuitComponentInfo.h"
#include "CrossPlatform/circuit/CircuitComponentLabelItem.h"
#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/CircuitGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/CircuitSimulator.h"
#include "CrossPlatform/circuit/CircuitViewModel.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"
#include "CrossPlatform/circuit/ICircuitDisplay.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "CrossPlatform/circuit/UndoComponentItemDelete.h"
#include "CrossPlatform/circuit/UndoLineItemDelete.h"
#include "CrossPlatform/circuit/VNCircuitComponentGroup.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/geometry/GeometryHelpers.h"
#include "framework/core/settings/ZSettings.h"

#include <QDebug>

#include <cmath>

VNCircuitDiagram::VNCircuitDiagram(QGraphicsItem* parent, ICircuitDisplay* display)
    : ICircuitDiagram(parent)
    , mDisplay(display)
    , mGroup(new VNCircuitComponentGroup(this))
{
    setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::ClickFocus);
    setObjectName(QStringLiteral("VNCircuitDiagram"));
    // The base mouse handler drags only an item with this flag; the drag then reaches the diagram
    // through the two signals below.
    mGroup->setFlag(QGraphicsItem::ItemIsMovable);
    connect(mGroup, &VNCircuitComponentGroup::NotifyComponentsMoving, this,
        &VNCircuitDiagram::SlotSelectedComponentsMoving);
    connect(mGroup, &VNCircuitComponentGroup::NotifyComponentsMoved, this,
        &VNCircuitDiagram::SlotSelectedComponentsMoved);
    mDrawingStyle = ZSettings().ReadInt(QStringLiteral("CircuitComponentStyle"), 0);
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->StateChanged.AddHandler(ZTwoArgDelegate(this, &VNCircuitDiagram::OnExperimentStateChanged));
    mSimulator = new CircuitSimulator(this);
    SimulatorRegistry::Register(mSimulator);
    mViewModel = new CircuitViewModel(this);
    mAnimationTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &VNCircuitDiagram::OnAnimationTimer));
}

VNCircuitDiagram::~VNCircuitDiagram()
{
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->StateChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNCircuitDiagram::OnExperimentStateChanged));
    // Unregistered before it is deleted, so the registry never holds a dead simulator.
    SimulatorRegistry::Unregister(mSimulator);
    delete mSimulator;
    mSimulator = nullptr;
    // The children go while the diagram is still whole: they call it, and its map hears them go.
    // Left to the item base, they would reach a diagram whose parts are already gone.
    mAnimationTimer.Stop();
    mAnimationTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &VNCircuitDiagram::OnAnimationTimer));
    DeleteFlows();
    // The list is asked for again on each turn, because deleting one child can take others with it
    // and a stored copy would then hold dead pointers.
    while (!childItems().isEmpty())
        delete childItems().constFirst();
    mMeterBundles.clear();
    qDeleteAll(mMeterPaths);
    mMeterPaths.clear();
    delete mViewModel;
    mViewModel = nullptr;
    mConnectionMap.clear();
    mConnectorsOfItem.clear();
    mConnectorPlaces.Clear();
    mConnectorsElsewhere.clear();
    mItemOrder.clear();
    mWithdrawnItems.clear();
}

// Turns down NaN, infinities and anything beyond MaxCoordinate on either axis; a point exactly on
// the limit passes.
bool VNCircuitDiagram::IsUsablePoint(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y()) && std::abs(point.x()) <= MaxCoordinate
        && std::abs(point.y()) <= MaxCoordinate;
}

Connector* VNCircuitDiagram::NewConnector()
{
    // Watched from the start, though it is in neither the map nor the position index until it is
    // paired.
    auto* connector = new Connector(this, this);
    Watch(connector);
    return connector;
}

void VNCircuitDiagram::Watch(QObject* object)
{
    // The same object is watched again whenever it re-enters a list. The unique connection keeps
    // that to one call of ForgetObject for each destroyed object.
    connect(object, &QObject::destroyed, this, &VNCircuitDiagram::ForgetObject, Qt::UniqueConnection);
}

void VNCircuitDiagram::ForgetObject(QObject* object)
{
    // Only addresses are compared: the object's own parts are gone by now. A connector's pairs are
    // all under its key, and merging discards many connectors.
    if (Connector* connector = mConnectorPlaces.Find(object)) {
        // The index hands back the typed pointer, so the dying QObject need not be cast to find
        // its key.
        const auto range = mConnectionMap.equal_range(connector);
        for (auto pair = range.first; pair != range.second;)
            pair = ErasePair(pair);
    } else {
        // An item is the value of its pairs, not the key, so finding them means looking at the
        // whole map. The iterator moves on through ErasePair, since the erased one is no longer
        // valid.
        for (auto pair = mConnectionMap.begin(); pair != mConnectionMap.end();) {
            if (static_cast<QObject*>(pair->first) == object || static_cast<QObject*>(pair->second) == object)
                pair = ErasePair(pair);
            else
                ++pair;
        }
    }
    mItemOrder.erase(std::remove_if(mItemOrder.begin(), mItemOrder.end(),
                         [object](GraphicsComponent* item) { return static_cast<QObject*>(item) == object; }),
        mItemOrder.end());
    mConnectorPlaces.Remove(object);
    mConnectorsElsewhere.remove(object);
    mWithdrawnItems.erase(
        std::remove_if(mWithdrawnItems.begin(), mWithdrawnItems.end(),
            [object](GraphicsComponent* item) { return static_cast<QObject*>(item) == object; }),
        mWithdrawnItems.end());
    // A meter that goes takes its measurement bundle out of the view model and its path with it.
    for (auto meter = mMeterBundles.begin(); meter != mMeterBundles.end();) {
        if (static_cast<QObject*>(meter.key()) != object) {
            ++meter;
            continue;
        }
        if (mViewModel)
            mViewModel->RemoveMeasurementBundle(meter.value());
        delete mMeterPaths.take(meter.key());
        meter = mMeterBundles.erase(meter);
    }
}

bool VNCircuitDiagram::HasPair(Connector* connector, GraphicsComponent* item) const
{
    const auto range = mConnectionMap.equal_range(connector);
    for (auto pair = range.first; pair != range.second; ++pair) {
        if (pair->second == item)
            return true;
    }
    return false;
}

int VNCircuitDiagram::PairCount(Connector* connector) const
{
    return static_cast<int>(mConnectionMap.count(connector));
}

QPointF VNCircuitDiagram::Offset(const Connector* a, const Connector* b)
{
    // Siblings compare by position, without their scene transforms.
    if (a->parentItem() == b->parentItem())
        return a->pos() - b->pos();
    return a->scenePos() - b->scenePos();
}

QPointF VNCircuitDiagram::CentreInDiagram(const Connector* connector) const
{
    return connector->mapToItem(this, QPointF(Connector::Size / 2, Connector::Size / 2));
}

// Adds the pair to the map and to the item's own list together; ErasePair is the reverse. The
// result is true only for a new pair, so false also means that the item was already there. The
// connector is shown in either case.
bool VNCircuitDiagram::InsertConnectorForComponent(Connector* connector, GraphicsComponent* item)
{
    if (!connector || !item)
        return false;
    connector->show();
    if (HasPair(connector, item)) {
        qDebug() << "VNCircuitDiagram::InsertConnectorForComponent"
                 << "DID NOT ADD CONNECTOR TO MAP";
        return false;
    }
    mConnectionMap.emplace(connector, item);
    mConnectorsOfItem[item].append(connector);
    Watch(connector);
    // Filed under its present position. Callers that centre the connector afterwards rely on
    // OnConnectorMoved to file it again.
    IndexConnector(connector);
    // An item keeps the place of its first pairing, however many connectors follow.
    // MergeConnectors sorts by this order.
    if (!mItemOrder.contains(item)) {
        mItemOrder.append(item);
        Watch(item);
    }
    return true;
}

bool VNCircuitDiagram::AddConnectorForComponentAt(const QPointF& point, GraphicsComponent* item)
{
    if (!IsUsablePoint(point)) {
        qWarning().noquote() << "VNCircuitDiagram: no connector at" << point;
        return false;
    }
    // A connector already on the point is shared, which is what joins the item to whatever is
    // paired there.
    if (Connector* found = FindNearestConnector(point, 0))
        return InsertConnectorForComponent(found, item);
    Connector* connector = NewConnector();
    const bool paired = InsertConnectorForComponent(connector, item);
    connector->SetCenter(point);
    return paired;
}

// Takes one pair apart and tidies up both ends: a connector without pairs is discarded, and an
// item without connectors leaves mItemOrder. An item paired again after that joins at the end of
// the order.
bool VNCircuitDiagram::RemoveConnectorForComponent(Connector* connector, GraphicsComponent* item)
{
    bool removed = false;
    const auto range = mConnectionMap.equal_range(connector);
    for (auto pair = range.first; pair != range.second; ++pair) {
        if (pair->second == item) {
            ErasePair(pair);
            removed = true;
            // A pair exists at most once, and the iterator is invalid after the erase, so the loop
            // must not go on.
            break;
        }
    }
    // Deferred deletion lets callers such as MergeConnectors go on using the pointer in the same
    // call. Until the event loop runs, the connector is still in the position index, with a pair
    // count of 0.
    if (connector && PairCount(connector) == 0)
        connector->deleteLater();
    if (removed && !mConnectorsOfItem.contains(item))
        mItemOrder.removeAll(item);
    return removed;
}

bool VNCircuitDiagram::RemoveConnectorAt(const QPointF& point, GraphicsComponent* item)
{
    Connector* found = FindConnectorAt(point);
    return found && RemoveConnectorForComponent(found, item);
}

void VNCircuitDiagram::DetachItem(GraphicsComponent* item)
{
    // The loop runs over a copy, so removing pairs cannot disturb it.
    for (Connector* connector : GetConnectorsOf(item))
        RemoveConnectorForComponent(connector, item);
}

QList<Connector*> VNCircuitDiagram::GetConnectorsOf(GraphicsComponent* item)
{
    // From the index, in the map's key order.
    const auto found = mConnectorsOfItem.constFind(item);
    if (found == mConnectorsOfItem.constEnd())
        return {};
    QList<Connector*> connectors(found.value().begin(), found.value().end());
    // Key order is the order of addresses and says nothing about terminals. Code that must match a
    // connector to a terminal has to order the list itself, as ReattachItems does.
    std::sort(connectors.begin(), connectors.end(), std::less<Connector*>());
    return connectors;
}

// Removes the pair from the map and from the item's list, and drops a list that becomes empty, so
// that a missing entry in mConnectorsOfItem means an item without connectors. Returns the next
// pair, for loops that erase as they go. It leaves mItemOrder and the connector itself alone.
VNCircuitDiagram::ConnectionMap::iterator VNCircuitDiagram::ErasePair(ConnectionMap::iterator pair)
{
    const auto found = mConnectorsOfItem.find(pair->second);
    if (found != mConnectorsOfItem.end()) {
        found.value().removeOne(pair->first);
        if (found.value().isEmpty())
            mConnectorsOfItem.erase(found);
    }
    return mConnectionMap.erase(pair);
}

QList<Connector*> VNCircuitDiagram::GetTerminalConnectors(GraphicsComponent* item)
{
    const QList<Connector*> connectors = GetConnectorsOf(item);
    // A switch of this type with three terminals is narrowed to two connectors: the one at its
    // first terminal and the one the switch names as the other end. If either cannot be found, the
    // full list is returned as for other items.
    if (connectors.size() != 2 && item
        && item->GetComponentType() == VNCircuitLibrary::CircuitItemSwitchSPDTType
        && item->GetTerminalPoints().size() == 3) {
        Connector* common = FindConnectorAt(item->mapToItem(this, item->GetTerminalPoints().first()));
        Connector* thrown = common ? item->GetOtherConnector(common) : nullptr;
        if (common && thrown)
            return { common, thrown };
    }
    return connectors;
}

QList<GraphicsComponent*> VNCircuitDiagram::GetItemsAt(Connector* connector)
{
    QList<GraphicsComponent*> items;
    const auto range = mConnectionMap.equal_range(connector);
    for (auto pair = range.first; pair != range.second; ++pair)
        items.append(pair->second);
    return items;
}

QList<GraphicsComponent*> VNCircuitDiagram::GetAllItems() const
{
    return mItemOrder;
}

QList<Connector*> VNCircuitDiagram::GetAllConnectors() const
{
    QList<Connector*> connectors;
    for (const ConnectionMap::value_type& pair : mConnectionMap) {
        // Equal keys lie next to each other in the map, so comparing with the last one added is
        // enough to list each connector once.
        if (connectors.isEmpty() || connectors.last() != pair.first)
            connectors.append(pair.first);
    }
    return connectors;
}

QGraphicsItem* VNCircuitDiagram::CreateComponent(int kind, const QPointF& point)
{
    // A kind must be in the library with a creator and also lie within the range of component
    // types; otherwise the result is null and nothing has been made.
    const CircuitComponentInfo* info = CircuitComponentLibrary::Instance().Find(kind);
    if (!info || !info->mCreator || kind < VNCircuitLibrary::CircuitItemResistorType
        || kind > VNCircuitLibrary::CircuitItemAmmeterType) {
        qWarning().noquote() << "VNCircuitDiagram::CreateComponent: no component of kind" << kind;
        return nullptr;
    }
    // The point comes with the diagram's own transform applied, so it is mapped back: at a scale
    // of 2, the point (200, 100) becomes (100, 50). The check follows the mapping, since that
    // result is what gets used.
    const QPointF place = transform().inverted().map(point);
    if (!IsUsablePoint(place)) {
        qWarning().noquote() << "VNCircuitDiagram::CreateComponent: no place at" << point;
        return nullptr;
    }
    const bool international
        = !info->mInternationalImage.isEmpty() && mDisplay && mDisplay->GetComponentStyle() == 2;
    GraphicsComponent* item
        = info->mCreator(this, kind, international ? info->mInternationalImage : info->mImage);
    if (!item)
        return nullptr;
    item->setPos(item->SnapToGrid(place));
    item->setAcceptHoverEvents(true);
    if (auto* component = dynamic_cast<CircuitGraphicsItem*>(item))
        component->Setup();
    // Each terminal first gets a connector of its own; ReattachItem then merges those that land on
    // connectors already in the circuit.
    for (const QPointF& terminal : item->GetTerminalPoints()) {
        Connector* connector = NewConnector();
        InsertConnectorForComponent(connector, item);
        connector->SetCenter(item->mapToItem(this, terminal));
        connector->SetMarked(true);
    }
    // A load re-attaches the item once it stands where the file puts it; joining it here, at the
    // origin, to whatever was loaded there would only be undone.
    if (!mLoadingItems)
        ReattachItem(item);
    connect(item, &GraphicsComponent::NotifyDeleteComponent, this,
        &VNCircuitDiagram::SlotDeleteComponentTriggered);
    // Connected last, so the transform changes of the setup above do not trigger a reattachment
    // for each step.
    if (auto* component = dynamic_cast<CircuitGraphicsItem*>(item))
        connect(component, &CircuitGraphicsItem::NotifyTransformChanged, this,
            &VNCircuitDiagram::SlotComponentTransformChanged);
    return item;
}

// Leaves the connector to the items in keep and moves the others to one new connector at the same
// position, so that those others stay joined to each other. With R, A and B on a connector and
// keep holding R, A and B share the new one. If all items are kept, none is made. Both connectors
// stand on the same spot at first, so an item that has not moved is joined again by the next
// merge.
void VNCircuitDiagram::SplitOff(Connector* connector, const QList<GraphicsComponent*>& keep)
{
    const QList<GraphicsComponent*> items = GetItemsAt(connector);
    Connector* fresh = nullptr;
    for (GraphicsComponent* other : items) {
        if (keep.contains(other))
            continue;
        if (!fresh) {
            fresh = NewConnector();
            fresh->setPos(connector->pos());
        }
        // Removed first, so the connector is not deleted while it keeps an item.
        const auto range = mConnectionMap.equal_range(connector);
        // ErasePair is used rather than RemoveConnectorForComponent, so an item with no other
        // connector still keeps its place in mItemOrder.
        for (auto pair = range.first; pair != range.second; ++pair) {
            if (pair->second == other) {
                ErasePair(pair);
                break;
            }
        }
        InsertConnectorForComponent(fresh, other);
    }
}

// Fits the connectors of one item to its terminals after a move: split off the other items, place
// the connectors, then merge with whatever is at the new spots. Neighbours that stay behind keep a
// connector at the old place.
void VNCircuitDiagram::ReattachItem(GraphicsComponent* item)
{
    if (!item)
        return;
    QList<Connector*> connectors = GetConnectorsOf(item);
    for (Connector* connector : connectors)
        SplitOff(connector, { item });
    const QVector<QPointF> terminals = item->GetTerminalPoints();
    // After the split each connector holds this item alone, so any of them may serve any terminal
    // and address order does no harm.
    if (connectors.size() == terminals.size()) {
        for (int i = 0; i < connectors.size(); ++i)
            connectors.at(i)->SetCenter(item->mapToItem(this, terminals.at(i)));
    } else if (connectors.size() < terminals.size()) {
        for (const QPointF& terminal : terminals) {
            const QPointF point = item->mapToItem(this, terminal);
            // Connectors that already stand on a terminal are kept, and only the uncovered
            // terminals get one.
            const bool covered = std::any_of(connectors.begin(), connectors.end(),
                [&](Connector* connector) { return FuzzyEqualPoints(CentreInDiagram(connector), point); });
            if (covered)
                continue;
            // Joining the connector already there spares making one only to merge it away.
            if (Connector* there = ConnectorOnSpot(point)) {
                InsertConnectorForComponent(there, item);
                continue;
            }
            Connector* connector = NewConnector();
            InsertConnectorForComponent(connector, item);
            connector->SetCenter(point);
        }
    }
    // Each call merges one pair, so the loop runs until no connector of the item shares a spot
    // with another.
    while (MergeCoincidentConnectors(item)) { }
    RefreshConnectorMarks();
}

// Reattaches several items that move together. Connectors between two moving items stay shared,
// where ReattachItem, called for each in turn, would split and merge them again.
void VNCircuitDiagram::ReattachItems(const QList<GraphicsComponent*>& items)
{
    // Moving connectors hold only moving items; shared ones are split first.
    QList<Connector*> moving;
    QList<Connector*> seen;
    for (GraphicsComponent* item : items) {
        for (Connector* connector : GetConnectorsOf(item)) {
            if (seen.contains(connector))
                continue;
            seen.append(connector);
            const QList<GraphicsComponent*> at = GetItemsAt(connector);
            const bool allMoving = std::all_of(
                at.begin(), at.end(), [&](GraphicsComponent* other) { return items.contains(other); });
            if (!allMoving)
                SplitOff(connector, items);
            // After the split this connector holds moving items only, so placing it cannot drag
            // along an item that stays.
            moving.append(connector);
        }
    }
    QList<QPair<Connector*, QPointF>> placements;
    for (GraphicsComponent* item : items) {
        if (moving.isEmpty())
            break;
        QList<Connector*> connectors = GetConnectorsOf(item);
        const QVector<QPointF> terminals = item->GetTerminalPoints();
        QVector<QPointF> diagramTerminals;
        for (const QPointF& terminal : terminals)
            diagramTerminals.append(item->mapToItem(this, terminal));
        // Matched while the connectors still stand at their old positions, so only their relative
        // order can be compared with the new terminals.
        OrderConnectorsToTerminals(item->IsHorizontal(), diagramTerminals, connectors);
        if (connectors.size() != terminals.size())
            return;
        for (int j = 0; j < connectors.size(); ++j) {
            if (!moving.contains(connectors.at(j)))
                continue;
            placements.append({ connectors.at(j), diagramTerminals.at(j) });
            // A connector shared by two moving items is placed once, by the first of them.
            moving.removeAll(connectors.at(j));
        }
    }
    // All connectors are placed before any is merged. Take a wire with ends at 0 and 40 that moves
    // by 40: its first end lands on 40 while the second still stands there, and merging at that
    // moment would join the wire to itself.
    for (const auto& placement : placements)
        placement.first->SetCenter(placement.second);
    for (const auto& placement : placements) {
        // A key merged away by an earlier placement holds nothing any more and is passed over.
        if (Connector* key = FirstCoincidentConnector(placement.first))
            MergeConnectors(key, placement.first);
    }
    prepareGeometryChange();
    if (QGraphicsItem* parent = parentItem())
        parent->update();
    update();
}

void VNCircuitDiagram::OrderConnectorsToTerminals(
    bool horizontal, const QVector<QPointF>& terminals, QList<Connector*>& connectors)
{
    // Without one connector for each terminal there is no matching, and the list stays as it is.
    if (connectors.size() != terminals.size())
        return;
    const auto along = [horizontal](const QPointF& point) { return horizontal ? point.x() : point.y(); };
    const auto across = [horizontal](const QPointF& point) { return horizontal ? point.y() : point.x(); };
    if (connectors.size() == 2) {
        // Only the direction counts, not the distance: with terminals at 0 and 80 and connectors
        // at 120 and 40, the terminals rise and the connectors fall, so the two are swapped.
        const bool increasing = along(terminals.at(0)) < along(terminals.at(1));
        const double first = along(connectors.at(0)->pos());
        const double second = along(connectors.at(1)->pos());
        if ((increasing && first > second) || (!increasing && first < second))
            connectors.swapItemsAt(0, 1);
    } else if (connectors.size() == 3) {
        if (across(connectors.at(0)->pos()) == across(connectors.at(1)->pos()))
            connectors.swapItemsAt(2, 0);
        else if (across(connectors.at(0)->pos()) == across(connectors.at(2)->pos()))
            connectors.swapItemsAt(1, 0);
        const bool terminalsIncrease = across(terminals.at(1)) < across(terminals.at(2));
        const bool connectorsIncrease = across(connectors.at(1)->pos()) < across(connectors.at(2)->pos());
        if (terminalsIncrease != connectorsIncrease
            && across(connectors.at(1)->pos()) != across(connectors.at(2)->pos()))
            connectors.swapItemsAt(1, 2);
    }
}

// Joins two connectors by moving the items of one to the other. A connector with a single item is
// the one emptied, a before b: with three items on a and one on b, only b's item moves. If both
// hold several, a is emptied. The emptied connector is discarded by RemoveConnectorForComponent.
// If neither rule applies because one of them is empty, nothing is moved.
bool VNCircuitDiagram::MergeConnectors(Connector* a, Connector* b)
{
    const QList<GraphicsComponent*> onA = GetItemsAt(a);
    const QList<GraphicsComponent*> onB = GetItemsAt(b);
    const auto move = [this](Connector* from, Connector* to, const QList<GraphicsComponent*>& items) {
        for (GraphicsComponent* item : items) {
            // Removed before it is inserted. An item with another connector keeps its place in
            // mItemOrder through this, and one already paired with the target simply ends up there
            // once.
            RemoveConnectorForComponent(from, item);
            InsertConnectorForComponent(to, item);
        }
    };
    Connector* kept = nullptr;
    if (onA.size() == 1) {
        move(a, b, onA);
        kept = b;
    } else if (onB.size() == 1) {
        move(b, a, onB);
        kept = a;
    } else if (!onA.isEmpty() && !onB.isEmpty()) {
        move(a, b, onA);
        kept = b;
    }
    if (kept) {
        // The items meet there in the order they joined the circuit, whichever connector stayed.
        QList<GraphicsComponent*> items = GetItemsAt(kept);
        std::stable_sort(items.begin(), items.end(), [this](GraphicsComponent* x, GraphicsComponent* y) {
            return mItemOrder.indexOf(x) < mItemOrder.indexOf(y);
        });
        // The pairs go past ErasePair here because the same ones are put back at once: the items'
        // own lists stay correct, and pairs under one key keep the order in which they are
        // inserted.
        mConnectionMap.erase(kept);
        for (GraphicsComponent* item : qAsConst(items))
            mConnectionMap.emplace(kept, item);
    }
    return true;
}

namespace {

// Positions that pass through transforms can differ by rounding, so connectors this close count as
// one spot. The test is strict and made on each axis: 0.0005 apart coincides, 0.001 apart does
// not.
constexpr double CoincidenceReach = 0.001;

bool Coincide(const QPointF& difference)
{
    return std::abs(difference.x()) < CoincidenceReach && std::abs(difference.y()) < CoincidenceReach;
}

} // namespace

// Merges at most one pair and says whether it did, so callers repeat it until it returns false.
// The connectors are looked up afresh each time, because a merge changes the item's list.
bool VNCircuitDiagram::MergeCoincidentConnectors(GraphicsComponent* item)
{
    // The pair a walk of every key in order would meet first: the lowest key, then the item's
    // lowest connector on its spot.
    Connector* key = nullptr;
    Connector* own = nullptr;
    for (Connector* connector : GetConnectorsOf(item)) {
        Connector* found = FirstCoincidentConnector(connector);
        if (found && (!key || std::less<Connector*>()(found, key))) {
            key = found;
            own = connector;
        }
    }
    if (!key)
        return false;
    MergeConnectors(key, own);
    return true;
}

Connector* VNCircuitDiagram::FirstCoincidentConnector(Connector* connector) const
{
    if (!connector)
        return nullptr;
    Connector* first = nullptr;
    const auto consider = [&](Connector* key) {
        // Passed over are the connector itself, keys not lower than the best so far, and
        // connectors without pairs that only wait for their deletion. Keeping the lowest key makes
        // the result independent of the order in which candidates arrive.
        if (key == connector || (first && !std::less<Connector*>()(key, first)) || PairCount(key) == 0)
            return;
        if (Coincide(Offset(key, connector)))
            first = key;
    };
    // Positions of siblings compare directly; a connector under another parent is compared the long way.
    if (connector->parentItem() == this && mConnectorsElsewhere.isEmpty()) {
        for (Connector* key : mConnectorPlaces.Near(connector->pos(), CoincidenceReach))
            consider(key);
    } else {
        for (Connector* key : GetAllConnectors())
            consider(key);
    }
    return first;
}

Connector* VNCircuitDiagram::ConnectorOnSpot(const QPointF& point) const
{
    // The index knows only direct children of the diagram. With connectors under other parents the
    // answer would be incomplete, so the caller makes a new connector and the merge afterwards
    // compares them all.
    if (!mConnectorsElsewhere.isEmpty())
        return nullptr;
    // Where a connector centred on the point would be placed.
    const QPointF place = point - QPointF(Connector::Size / 2, Connector::Size / 2);
    Connector* first = nullptr;
    for (Connector* key : mConnectorPlaces.Near(place, CoincidenceReach)) {
        if ((first && !std::less<Connector*>()(key, first)) || PairCount(key) == 0
            || key->parentItem() != this)
            continue;
        // Near only proposes candidates; the exact test on both axes decides.
        if (Coincide(key->pos() - place))
            first = key;
    }
    return first;
}

void VNCircuitDiagram::OnConnectorMoved(Connector* connector)
{
    IndexConnector(connector);
}

// Files a connector in exactly one of two places: by position if the diagram is its parent,
// otherwise in mConnectorsElsewhere. It is taken out of the other one, so a change of parent is
// covered too.
void VNCircuitDiagram::IndexConnector(Connector* connector)
{
    if (!connector)
        return;
    // Asked before the lines below add it, or each connector would look known and a new one would
    // go unwatched.
    const bool known = mConnectorPlaces.Contains(connector) || mConnectorsElsewhere.contains(connector);
    if (connector->parentItem() == this) {
        mConnectorsElsewhere.remove(connector);
        mConnectorPlaces.Place(connector, connector->pos());
    } else {
        mConnectorPlaces.Remove(connector);
        mConnectorsElsewhere.insert(connector);
    }
    // The index hears the connector go.
    if (!known)
        Watch(connector);
}

void VNCircuitDiagram::EnsureItemConnectors(GraphicsComponent* item)
{
    EnsureConnectors(item);
    while (MergeCoincidentConnectors(item)) { }
    RefreshConnectorMarks();
}

void VNCircuitDiagram::WithdrawItem(GraphicsComponent* item)
{
    if (!item)
        return;
    // The pairs go first, so the circuit no longer refers to the item when it leaves the diagram.
    // The item itself is not deleted here: it is remembered as withdrawn, for RestoreItem to bring
    // back.
    DetachItem(item);
    if (!mWithdrawnItems.contains(item)) {
        mWithdrawnItems.append(item);
        Watch(item);
    }
    item->RemoveFromDiagram();
    update();
}

void VNCircuitDiagram::RestoreItem(GraphicsComponent* item)
{
    RestoreItemNoRefresh(item);
    if (item)
        RefreshConnectorMarks();
}

void VNCircuitDiagram::RestoreItemNoRefresh(GraphicsComponent* item)
{
    if (!item)
        return;
    mWithdrawnItems.removeAll(item);
    item->AddToDiagram();
}

// Takes an item out of the circuit without deleting it; only its label goes, and only on request.
void VNCircuitDiagram::RemoveItem(GraphicsComponent* item, bool deleteLabel)
{
    if (!item)
        return;
    if (deleteLabel) {
        if (auto* component = dynamic_cast<CircuitGraphicsItem*>(item))
            component->DeleteLabel();
    }
    DetachItem(item);
    RefreshConnectorMarks();
}

void VNCircuitDiagram::UpdateItemGeometry(GraphicsComponent* item)
{
    prepareGeometryChange();
    if (item)
        item->UpdateLabelRotation();
    update();
}

void VNCircuitDiagram::RefreshDiagram()
{
    prepareGeometryChange();
    update();
}

CircuitComponentLabelItem* VNCircuitDiagram::CreateLabelItem(GraphicsComponent* item)
{
    auto* editable = dynamic_cast<EditableComponentGraphicsItem*>(item);
    // The label is a child of the diagram and not of its component, so it does not move along by
    // itself. Items that cannot be edited get none.
    return editable ? new CircuitComponentLabelItem(this, editable) : nullptr;
}

void VNCircuitDiagram::SetAnimationPaused(bool paused)
{
    if (paused == mAnimationPaused)
        return;
    mAnimationPaused = paused;
    // Resuming runs a new simulation, since the circuit may have changed during the pause.
    if (paused)
        StopAnimation();
    else
        Simulate();
}

void VNCircuitDiagram::SlotComponentTransformChanged()
{
    // A loaded component takes its rotation and place first and is re-attached after that.
    if (mLoadingItems)
        return;
    // The moved component is known only from the signal's sender; a direct call has none and does
    // nothing.
    if (auto* component = dynamic_cast<CircuitGraphicsItem*>(sender()))
        ReattachItem(component);
}

void VNCircuitDiagram::SlotLineSegmentTransformChanged()
{
    auto* item = dynamic_cast<GraphicsComponent*>(sender());
    if (item && item->GetComponentType() == VNCircuitLibrary::CircuitItemLineType)
        ReattachItem(item);
}

void VNCircuitDiagram::SlotDeleteComponentTriggered()
{
    if (auto* component = dynamic_cast<CircuitGraphicsItem*>(sender()))
        ZUndoStack::PushOrRun(new UndoComponentItemDelete(component, this));
}

void VNCircuitDiagram::DeleteLineTriggered()
{
    if (auto* wire = dynamic_cast<LinePathItem*>(sender()))
        ZUndoStack::Instance()->Push(new UndoLineItemDelete(this, wire));
}

// Runs for each position change of the group, so the connectors follow during the drag and not
// just at the release. A single item takes the simpler path, which has no shared connectors to
// preserve.
void VNCircuitDiagram::SlotSelectedComponentsMoving()
{
    const QList<GraphicsComponent*> selected = GetSelectedItems();
    if (selected.size() == 1)
        ReattachItem(selected.first());
    else
        ReattachItems(selected);
}

void VNCircuitDiagram::SlotSelectedComponentsMoved(bool moveToSamePos)
{
    // After a real move the group has already simulated before it sends this signal, so only the
    // drag that ended where it began needs a run here.
    if (moveToSamePos)
        Simulate();
}

QVariant VNCircuitDiagram::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) {
        // The child is still being made or already being destroyed, and the bounds ask every child
        // for its own: they are taken once control is back, once for every child added or removed
        // until then.
        if (!mGeometryUpdateQueued) {
            // However many children come and go before the event loop runs, one call is queued:
            // three connectors added in a row cause one geometry change.
            mGeometryUpdateQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this]() {
                    // Cleared first, so that a child added from now on queues a new update. The
                    // call is tied to the diagram and is dropped if the diagram is destroyed
                    // before it runs.
                    mGeometryUpdateQueued = false;
                    prepareGeometryChange();
                },
                Qt::QueuedConnection);
        }
        // A load adds every item and connector as a child: the viewport measures once, at its end.
        if (mLoadingItems)
            mGeometryAdjustPending = true;
        else
            emit AdjustGeometry();
    }
    return ICircuitDiagram::itemChange(change, value);
}
