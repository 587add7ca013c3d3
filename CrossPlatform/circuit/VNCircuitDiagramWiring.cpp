/*
 * Looks after the diagram's connectors, overlap marks, selection and simulation results, and
 * paints its grid of dots. Overlap checks refresh the items first, then compare overlap rectangles
 * and leave the outcome as a flag on the items. Selection lives in two places, a flag on the item
 * and membership of mGroup, and ClearSelection empties both. Results of a run go into maps keyed
 * by item or net, and a value whose key has no entry is dropped, so an item needs its entries, as
 * made by EnsureAnimationEntries, before currents and samples can be stored.
 */
#include "CrossPlatform/circuit/VNCircuitDiagram.h"

#include "CrossPlatform/circuit/CircuitComponentLabelItem.h"
#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/CircuitGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"
#include "CrossPlatform/circuit/ICircuitDisplay.h"
#include "CrossPlatform/circuit/VNCircuitComponentGroup.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNoticeItem.h"
#include "framework/core/geometry/GeometryHelpers.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QPainter>

#include <climits>
#include <cmath>

// Finding connectors and places

Connector* VNCircuitDiagram::FindNearestConnector(const QPointF& point, double limit) const
{
    // Written as a negated comparison so that a limit that is not a number is refused along with a
    // negative one.
    if (!IsUsablePoint(point) || !(limit >= 0))
        return nullptr;
    Connector* nearest = nullptr;
    double best = 0;
    for (Connector* connector : GetAllConnectors()) {
        const QPointF centre = CentreInDiagram(connector);
        // Distance is the sum of both offsets, not the straight line. With a limit of 10, a
        // connector 6 across and 5 down is at 11 and is skipped, although it is under 8 away in a
        // straight line. A distance equal to the limit still counts, and the first of equals wins.
        const double distance = std::abs(centre.x() - point.x()) + std::abs(centre.y() - point.y());
        if (distance > limit)
            continue;
        if (!nearest || distance < best) {
            nearest = connector;
            best = distance;
        }
    }
    return nearest;
}

Connector* VNCircuitDiagram::FindConnectorAt(const QPointF& point)
{
    return FindNearestConnector(point, ConnectorReach);
}

// Appends to the list without clearing it, so a caller that wants just this rectangle's items must
// pass an empty one. The result tells whether this call added something.
bool VNCircuitDiagram::GetItemsInRect(const QRectF& rect, QList<GraphicsComponent*>& items)
{
    bool found = false;
    for (GraphicsComponent* item : GetAllItems()) {
        const QRectF common = item->GetOverlapRect().intersected(rect);
        // Touching is not enough.
        if (common.width() > 0 && common.height() > 0) {
            items.append(item);
            found = true;
        }
    }
    return found;
}

// Searches outwards from the wanted place in steps of Grid, breadth first, and returns the top
// left corner of the first free rectangle. No value comes back when the start is unusable or too
// many places were blocked.
std::optional<QPointF> VNCircuitDiagram::FindFreePlace(const QRectF& rect)
{
    if (!IsUsablePoint(rect.topLeft()))
        return std::nullopt;
    QList<GraphicsComponent*> hits;
    // A free rectangle is its own place; only a search that finds nothing answers none.
    if (!GetItemsInRect(rect, hits))
        return rect.topLeft();
    const QRectF hit = hits.first()->GetDiagramBoundingRect();
    const double c = rect.x() - hit.x();
    const double d = rect.y() - static_cast<int>(hit.height() + hit.y());
    enum Direction { Right, Down, Left, Up };
    // The first step leads away from the first item hit, along the axis with the larger offset.
    // With c = 40 and d = -50 the vertical offset is larger and negative, so the search begins
    // with Up.
    Direction direction = std::abs(c) > std::abs(d) ? (c > 0 ? Right : Left) : (d > 0 ? Down : Up);
    const auto step = [](Direction towards) {
        switch (towards) {
        case Right:
            return QPointF(Grid, 0);
        case Down:
            return QPointF(0, Grid);
        case Left:
            return QPointF(-Grid, 0);
        case Up:
            break;
        }
        return QPointF(0, -Grid);
    };
    QList<QPointF> queue { rect.topLeft() };
    QList<QPointF> visited;
    int blocked = 0;
    while (!queue.isEmpty() && blocked <= FreePlaceTries) {
        const QPointF point = queue.takeFirst();
        // A point can be queued by several neighbours before its turn comes. Repeats are dropped
        // here and do not count as blocked.
        if (visited.contains(point))
            continue;
        visited.append(point);
        for (int attempt = 0; attempt < 4; ++attempt) {
            const QRectF candidate(point + step(direction), rect.size());
            // Relies on the enum running Right, Down, Left, Up. Four turns lead back to the
            // starting direction, so every point tries its neighbours in the same order.
            direction = static_cast<Direction>((direction + 1) % 4);
            QList<GraphicsComponent*> inside;
            if (!GetItemsInRect(candidate, inside))
                return candidate.topLeft();
            if (!visited.contains(candidate.topLeft()))
                queue.append(candidate.topLeft());
        }
        ++blocked;
    }
    return std::nullopt;
}

void VNCircuitDiagram::EnsureConnectors(GraphicsComponent* item)
{
    if (!item)
        return;
    const QVector<QPointF> terminals = item->GetTerminalPoints();
    const QList<Connector*> connectors = GetConnectorsOf(item);
    // Equal counts are taken as complete without comparing positions; the terminals are matched
    // one by one only when the numbers differ.
    if (terminals.isEmpty() || connectors.size() == terminals.size())
        return;
    for (const QPointF& terminal : terminals) {
        // Terminals are in the item's coordinates and must be mapped into the diagram before they
        // can be compared with connector centres.
        const QPointF point = item->mapToItem(this, terminal);
        const bool covered = std::any_of(connectors.begin(), connectors.end(),
            [&](Connector* connector) { return FuzzyEqualPoints(CentreInDiagram(connector), point); });
        if (covered)
            continue;
        qDebug() << "Component or line is missing a connector: create a new one: " << point;
        Connector* connector = NewConnector();
        InsertConnectorForComponent(connector, item);
        connector->SetCenter(point);
    }
}

void VNCircuitDiagram::RefreshConnectorMarks()
{
    if (mLoadingItems)
        return;
    // A connector with fewer than two pairs gets the mark, and one with two or more loses it.
    // Nothing is touched while items are being loaded.
    for (Connector* connector : GetAllConnectors())
        connector->SetMarked(PairCount(connector) < 2);
}

void VNCircuitDiagram::MarkConnectorsOf(GraphicsComponent* item)
{
    for (Connector* connector : GetConnectorsOf(item))
        connector->SetMarked(true);
}

void VNCircuitDiagram::RefreshConnectorMarksOf(GraphicsComponent* item)
{
    for (Connector* connector : GetConnectorsOf(item))
        connector->SetMarked(PairCount(connector) == 1);
}

// Overlaps

bool VNCircuitDiagram::IsOverlapping(GraphicsComponent* item)
{
    if (!item)
        return false;
    // Items are refreshed first so that the rectangles compared below are current.
    RefreshItems();
    bool overlapping = false;
    const bool itemIsWire = item->GetComponentType() == VNCircuitLibrary::CircuitItemLineType;
    for (GraphicsComponent* other : GetAllItems()) {
        if (other == item)
            continue;
        const bool otherIsWire = other->GetComponentType() == VNCircuitLibrary::CircuitItemLineType;
        // Wires at right angles may cross, which JoinLine later turns into a connection. Skipping
        // such a pair also leaves the other wire's overlap flag as it was.
        if (itemIsWire && otherIsWire && item->IsHorizontal() != other->IsHorizontal())
            continue;
        const QRectF common = other->GetOverlapRect().intersected(item->GetOverlapRect());
        const bool meets = common.width() > 0 && common.height() > 0;
        // The loop does not stop at the first hit, because each compared item needs its flag set
        // or cleared. The item passed in keeps its own flag.
        other->SetOverlapping(meets);
        overlapping = overlapping || meets;
    }
    return overlapping;
}

void VNCircuitDiagram::ReportRefusedWire(const QPointF& point)
{
    qInfo().noquote() << "VNCircuitDiagram: a wire that would run through a component was not kept, at"
                      << point.x() << point.y();
    // One notice item is made on first use and shown again for later refusals.
    if (!mNotice)
        mNotice = new ZNoticeItem(this);
    // The parent's rectangle in diagram coordinates, which is the part on view; it stays empty
    // when the diagram has no parent.
    QRectF visible;
    if (const QGraphicsItem* parent = parentItem())
        visible = mapRectFromItem(parent, parent->boundingRect());
    mNotice->setFont(CircuitComponentLabelItem::LabelFont());
    mNotice->Show(ZResourceManager::GetString(13452), point, visible);
}

// Checks a set of items against the rest of the diagram; members of the set may overlap one
// another. Unlike IsOverlapping, it flags both partners of a clash.
bool VNCircuitDiagram::AreOverlapping(const QList<GraphicsComponent*>& items)
{
    RefreshItems();
    QList<GraphicsComponent*> noted;
    bool overlapping = false;
    for (GraphicsComponent* moving : items) {
        const bool movingIsWire = moving->GetComponentType() == VNCircuitLibrary::CircuitItemLineType;
        const QRectF movingRect = moving->GetOverlapRect();
        for (GraphicsComponent* other : GetAllItems()) {
            if (!other || items.contains(other))
                continue;
            const bool otherIsWire = other->GetComponentType() == VNCircuitLibrary::CircuitItemLineType;
            if (movingIsWire && otherIsWire && moving->IsHorizontal() != other->IsHorizontal())
                continue;
            if (!other->GetOverlapRect().intersects(movingRect))
                continue;
            noted << other << moving;
            overlapping = true;
        }
    }
    // Flags are set after all pairs are known. Setting them inside the loops would let a later
    // moving item clear the mark that an earlier one had caused.
    for (GraphicsComponent* item : GetAllItems())
        item->SetOverlapping(noted.contains(item));
    return overlapping;
}

void VNCircuitDiagram::RefreshItems()
{
    for (GraphicsComponent* item : GetAllItems())
        item->Refresh();
}

void VNCircuitDiagram::HighlightDropArea(const QPointF& point)
{
    for (GraphicsComponent* item : GetAllItems())
        item->SetOverlapping(false);
    QList<GraphicsComponent*> hits;
    // The point is the top left corner: a drop at (100,100) is tested up to (230,230).
    GetItemsInRect(QRectF(point, point + QPointF(130, 130)), hits);
    for (GraphicsComponent* item : qAsConst(hits))
        item->SetOverlapping(true);
    RefreshItems();
}

void VNCircuitDiagram::SetComponentStyle(int style)
{
    for (GraphicsComponent* item : GetAllItems()) {
        if (CircuitComponentLibrary::Instance().HasInternationalImage(item->GetComponentType()))
            item->SetSymbolStandard(style);
    }
}

// Selection

void VNCircuitDiagram::SelectItem(GraphicsComponent* item, bool clearFirst)
{
    // A null item is allowed and, with clearFirst set, simply clears the selection.
    if (clearFirst)
        ClearSelection();
    if (item)
        item->SetSelected(true, false);
    update();
}

void VNCircuitDiagram::SelectItems(const QList<GraphicsComponent*>& items, bool clearFirst)
{
    if (clearFirst)
        ClearSelection();
    for (GraphicsComponent* item : items) {
        if (item)
            item->SetSelected(true, false);
    }
    update();
}

bool VNCircuitDiagram::SelectItemAt(const QPointF& point)
{
    for (GraphicsComponent* item : GetAllItems()) {
        // Items already selected are passed over, so a second call at the same point picks the
        // next item lying there.
        if (!item->IsSelected() && item->GetDiagramBoundingRect().contains(point)) {
            item->SetSelected(true, true);
            return true;
        }
    }
    return false;
}

void VNCircuitDiagram::AddToSelection(GraphicsComponent* item)
{
    // Adding to the group makes mGroup the item's parent, which is how FindLineUnderTerminal
    // recognises wires to leave out. The item's own selected flag is not set here.
    if (item)
        mGroup->addToGroup(item);
    update();
}

void VNCircuitDiagram::RemoveFromSelection(GraphicsComponent* item)
{
    if (item && !mGroup->childItems().isEmpty() && item->parentItem() == mGroup)
        mGroup->removeFromGroup(item);
}

void VNCircuitDiagram::ClearSelection()
{
    for (GraphicsComponent* item : GetAllItems()) {
        if (item->IsSelected())
            item->SetSelected(false, false);
    }
    // childItems returns a list of its own, so taking children out of the group does not disturb
    // the loop.
    for (QGraphicsItem* child : mGroup->childItems())
        mGroup->removeFromGroup(child);
}

// Counts the members of the group, whereas GetSelectedItems goes by each item's flag; the two
// answers can differ.
int VNCircuitDiagram::GetSelectionCount()
{
    return mGroup->childItems().size();
}

QList<GraphicsComponent*> VNCircuitDiagram::GetSelectedItems()
{
    QList<GraphicsComponent*> selected;
    for (GraphicsComponent* item : GetAllItems()) {
        if (item->IsSelected())
            selected.append(item);
    }
    return selected;
}

// Results of a run

void VNCircuitDiagram::ClearNetVoltages()
{
    for (Connector* connector : GetAllConnectors())
        connector->SetVoltage(0);
}

void VNCircuitDiagram::SetNetVoltage(int net, double voltage)
{
    // Every node of an operating point comes here: the map is walked without a list of its keys.
    for (const ConnectionMap::value_type& pair : mConnectionMap) {
        // A connector with several pairs is met several times and is given the same voltage each
        // time.
        if (pair.first->GetNetNumber() == net)
            pair.first->SetVoltage(voltage);
    }
}

void VNCircuitDiagram::SetComponentCurrent(GraphicsComponent* item, double current)
{
    const auto entry = mComponentCurrents.find(item);
    if (entry == mComponentCurrents.end())
        return;
    entry.value() = current;
    // A delivering battery's current is negative.
    if (!mAnimationsBuilt && std::abs(current) > 20)
        mAnimationsBuilt = true;
}

// Times and values are two parallel lists, so both must grow together. Samples for an item without
// an entry are dropped.
void VNCircuitDiagram::AppendTransientSample(GraphicsComponent* item, double time, double value)
{
    const auto entry = mCapacitorTransientAnimationMap.find(item);
    if (entry == mCapacitorTransientAnimationMap.end())
        return;
    entry.value().first.append(time);
    entry.value().second.append(value);
    if (!mAnimationsBuilt && std::abs(value) > 20)
        mAnimationsBuilt = true;
}

// Zero samples are left out, so a change of sign is seen across them: after 5, 0, -5 the last
// stored value is still 5 when -5 arrives, and mSignChanged is set. Once set, it stays set for the
// series.
void VNCircuitDiagram::AppendNetVoltage(int net, double voltage)
{
    const auto entry = mNetVoltageSeries.find(net);
    if (entry == mNetVoltageSeries.end() || voltage == 0)
        return;
    NetVoltageRecord& series = entry.value();
    if (!series.mValues.isEmpty() && !series.mSignChanged) {
        const double last = series.mValues.last();
        if ((voltage > 0 && last < 0) || (voltage < 0 && last > 0))
            series.mSignChanged = true;
    }
    series.mValues.append(voltage);
}

// Adds what is missing and leaves recorded values alone. The reference leads into
// mComponentCurrents, so writing to it changes the stored current; for a null item it leads to
// mNoCurrent instead.
double& VNCircuitDiagram::EnsureAnimationEntries(GraphicsComponent* item)
{
    if (!item)
        return mNoCurrent;
    if (!mCapacitorTransientAnimationMap.contains(item))
        mCapacitorTransientAnimationMap.insert(item, {});
    if (!mComponentCurrents.contains(item))
        mComponentCurrents.insert(item, 0);
    return mComponentCurrents[item];
}

// The largest capacitor alone decides the time. Values 0.001 and 0.002 with 1000 ohms give 0.002 *
// 1000 * 6.93147, about 13.86; a diagram without capacitors gives 0.
double VNCircuitDiagram::GetCapacitorChargeTime(double ohms)
{
    double largest = 0;
    for (GraphicsComponent* item : GetAllItems()) {
        if (item->GetComponentType() != VNCircuitLibrary::CircuitItemCapacitorType)
            continue;
        if (auto* capacitor = dynamic_cast<EditableComponentGraphicsItem*>(item))
            largest = std::max(largest, capacitor->GetValue());
    }
    return largest * ohms * 6.93147;
}

// Returns the net numbers at the lowest and highest voltage, not the smallest and largest numbers.
// With 5 on net 3 and 0 on net 7 the result is { 7, 3 }. Without connectors it is { INT_MAX,
// INT_MIN }.
QPair<int, int> VNCircuitDiagram::GetTerminalNetRange(GraphicsComponent* item)
{
    // Over the chain of same-kind components in series with the item, the item itself at least.
    QVector<GraphicsComponent*> chain = GetSeriesChain(item);
    if (item && !chain.contains(item))
        chain.prepend(item);
    QList<Connector*> connectors;
    for (GraphicsComponent* member : qAsConst(chain))
        connectors += GetConnectorsOf(member);
    int low = INT_MAX;
    int high = INT_MIN;
    double lowest = 0;
    double highest = 0;
    bool first = true;
    for (Connector* connector : qAsConst(connectors)) {
        // The first connector is taken regardless of its voltage; otherwise the starting 0 would
        // beat a set of purely positive voltages.
        if (first || connector->GetVoltage() < lowest) {
            lowest = connector->GetVoltage();
            low = connector->GetNetNumber();
        }
        if (first || connector->GetVoltage() > highest) {
            highest = connector->GetVoltage();
            high = connector->GetNetNumber();
        }
        first = false;
    }
    return { low, high };
}

void VNCircuitDiagram::OnCircuitErrorReceived(int flag)
{
    qDebug() << "VNCircuitDiagram::OnCircuitErrorReceived" << flag;
    // A flag of 0 sets mAnimationsBuilt, as a current or sample beyond 20 in size does.
    if (!flag)
        mAnimationsBuilt = true;
}

int VNCircuitDiagram::GetAnimationStyle()
{
    return mDisplay ? mDisplay->GetAnimationStyle() : 0;
}

// Drawing

QRectF VNCircuitDiagram::boundingRect() const
{
    return childrenBoundingRect();
}

void VNCircuitDiagram::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QGraphicsItem* parent = parentItem();
    if (!parent)
        return;
    const QRectF area = mapRectFromItem(parent, parent->boundingRect());
    painter->save();
    painter->setPen(QPen());
    const int left = static_cast<int>(area.left());
    const int top = static_cast<int>(area.top());
    // Starts at a multiple of 40, so the dots keep their places in the diagram when the visible
    // part moves: a left edge at 95 starts the dots at 95 - 15 = 80.
    for (double x = left - left % 40; x < area.right(); x += Grid) {
        for (double y = top - top % 40; y < area.bottom(); y += Grid)
            painter->drawPoint(QPointF(x, y));
    }
    painter->restore();
}
