/*
 * Derives a wire's ends, hit area, terminals and picture from an origin, an axis and a length.
 * Code that changes these announces the new bounds first, moves the origin quietly and finishes
 * with UpdatePoints, so that the terminals follow. A drag takes another path: itemChange snaps the
 * position and notifies the diagram, then mouseReleaseEvent tells a click, which selects, from a
 * move, which becomes one undo step. The button anchor is in diagram coordinates and has to be set
 * before the buttons or the insert command, since both read it.
 */
#include "CrossPlatform/circuit/LinePathItem.h"

#include "CrossPlatform/circuit/CircuitComponentKeys.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/UndoComponentItemMove.h"
#include "CrossPlatform/circuit/UndoDropComponentOnLine.h"
#include "CrossPlatform/circuit/UndoInsertConnectorItemCreate.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>
#include <memory>

namespace {

const QColor WireColour(QStringLiteral("#404040"));

bool IsUsableCoordinate(double value)
{
    // The limit itself is accepted, on either side of zero; NaN and the infinities are refused by
    // the first test.
    return std::isfinite(value) && std::abs(value) <= LinePathItem::MaxCoordinate;
}

} // namespace

LinePathItem::LinePathItem(ICircuitDiagram* diagram, QGraphicsItem* parent)
    : GraphicsComponent(diagram, parent)
    , ZGraphVisualLayeringManagedElement(dynamic_cast<ZGraphVisualLayerer*>(diagram))
{
    // The diagram may be null or may not be a layerer, so the cast in the initialiser can leave no
    // layerer to register with.
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->AddItem(this);
    setObjectName(QStringLiteral("LinePathItem"));
    // Without ItemSendsGeometryChanges Qt would not report position changes to itemChange, and
    // neither the snapping nor the notification of the diagram would happen.
    setFlags(ItemIsMovable | ItemIsFocusable | ItemSendsGeometryChanges);
    setZValue(ZValue);
    setAcceptHoverEvents(true);
    mStateColor = WireColour;
    UpdatePoints();
    if (diagram) {
        connect(
            this, &GraphicsComponent::NotifyDeleteComponent, diagram, &ICircuitDiagram::DeleteLineTriggered);
        connect(this, &LinePathItem::NotifyTransformChanged, diagram,
            &ICircuitDiagram::SlotLineSegmentTransformChanged);
    }
    // The insert button only emits the signal; the wire answers it itself, with or without a
    // diagram.
    connect(this, &LinePathItem::NotifyInsertNewConnector, this, &LinePathItem::SlotInsertNewConnector);
}

LinePathItem::~LinePathItem()
{
    // Undoes the registration made in the constructor, so that the layerer keeps no pointer to a
    // destroyed wire.
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RemoveItem(this);
}

void LinePathItem::SetOrientation(int orientation)
{
    // Has to come before the change: boundingRect depends on the orientation, and the scene needs
    // to know the old area to repaint and reindex it.
    prepareGeometryChange();
    mOrientation = orientation;
    UpdatePoints();
}

QPointF LinePathItem::FarEndLocal() const
{
    // An orientation that is still unset is treated as vertical here, as in boundingRect.
    return mOrientation == Horizontal ? QPointF(mLength, 0) : QPointF(0, mLength);
}

QPointF LinePathItem::ToDiagram(const QPointF& local) const
{
    // The wire's parent can be another item than the diagram, such as a selection group, so the
    // parent's coordinates stand in only when there is no diagram.
    return mDiagram ? mapToItem(mDiagram.data(), local) : mapToParent(local);
}

void LinePathItem::SetOriginQuiet(const QPointF& point)
{
    // While the flag is set, itemChange neither snaps the position nor notifies the diagram, which
    // could otherwise read the new origin together with the old length.
    mReshaping = true;
    QGraphicsItem* parent = parentItem();
    // setPos expects the parent's coordinates, so a diagram point is converted when another item
    // holds the wire.
    if (parent && mDiagram && parent != mDiagram.data())
        setPos(parent->mapFromItem(mDiagram.data(), point));
    else
        setPos(point);
    mReshaping = false;
}

void LinePathItem::ResizeTo(const QPointF& point)
{
    prepareGeometryChange();
    if (!mPositioned) {
        mPositioned = true;
        SetOriginQuiet(point);
    }
    const bool horizontal = mOrientation == Horizontal;
    const auto axis = [horizontal](const QPointF& p) { return horizontal ? p.x() : p.y(); };
    const QPointF start = GetStartPoint();
    const QPointF end = GetEndPoint();
    // The distance is measured from the fixed end: the far end of a flipped wire, the origin of
    // any other. Cutting it to a whole number makes a pointer less than 1 away count as being on
    // the fixed end.
    const double d = mFlipped ? axis(point) - axis(end) : axis(start) - axis(point);
    const int n = static_cast<int>(std::abs(d));
    if (n == 0) {
        mLength = 0;
        SetOriginQuiet(point);
    } else {
        bool crossed = false;
        // The pointer has passed the fixed end, so the wire now runs to the other side of it and
        // the flip state changes. Both ends were read before anything moved, so the lengths below
        // still use the old places.
        if (mFlipped && axis(point) > axis(end)) {
            mFlipped = false;
            crossed = true;
        } else if (!mFlipped && axis(start) > axis(point)) {
            mFlipped = true;
            crossed = true;
        }
        if (crossed || mLength == 0) {
            if (mFlipped) {
                // For a horizontal wire from 100 to 160 and a pointer at 70, the origin moves to
                // 70 and the length becomes 30, which leaves the fixed end at 100.
                mLength = std::abs(axis(point) - axis(start));
                SetOriginQuiet(point);
            } else {
                // The way back: a flipped wire from 70 to 100 with the pointer at 130 gets its
                // origin at 100 and a length of 30.
                mLength = std::abs(axis(point) - axis(end));
                SetOriginQuiet(end);
            }
        } else {
            // A flipped wire moves its origin as its length changes, so that the far end stays:
            // from 70 to 100 with the pointer at 40, the origin is 40 and the length 60. An
            // unflipped one changes its length alone.
            if (mFlipped)
                SetOriginQuiet(point);
            mLength = n;
        }
    }
    UpdatePoints();
}

void LinePathItem::SetEndsQuiet(const QPointF& a, const QPointF& b)
{
    prepareGeometryChange();
    SetOriginQuiet(a);
    // For two points on the wire's axis this sum is their distance: (10, 20) and (10, 80) give 60.
    // The point a has to be the lower end, because the wire runs from it towards larger
    // coordinates, and the orientation is left as it was.
    mLength = std::abs(b.x() - a.x()) + std::abs(b.y() - a.y());
    mPositioned = true;
    UpdatePoints();
}

void LinePathItem::SetEnds(const QPointF& a, const QPointF& b)
{
    SetEndsQuiet(a, b);
    if (mDiagram) {
        // The diagram is told only after the new ends are in place, so the re-attachment works
        // with the final geometry.
        mDiagram->DetachItem(this);
        mDiagram->ReattachItem(this);
    }
}

void LinePathItem::UpdatePoints()
{
    // The axis decides, not the rectangle: a wire shorter than its hit width keeps its direction.
    mTerminals = { QPointF(0, 0), FarEndLocal() };
    update();
}

QPointF LinePathItem::GetStartPoint() const
{
    return ToDiagram(QPointF(0, 0));
}

QPointF LinePathItem::GetEndPoint() const
{
    return ToDiagram(FarEndLocal());
}

QLineF LinePathItem::GetSegment() const
{
    return QLineF(GetStartPoint(), GetEndPoint());
}

int LinePathItem::GetDirection() const
{
    const QPointF start = GetStartPoint();
    const QPointF end = GetEndPoint();
    // As the origin is the lower end, an unrotated wire with some length gives Rightwards or
    // Downwards. One of zero length fails the comparison and gives Leftwards or Upwards.
    if (mOrientation == Horizontal)
        return start.x() < end.x() ? Rightwards : Leftwards;
    if (mOrientation == Vertical)
        return start.y() < end.y() ? Downwards : Upwards;
    return NoDirection;
}

bool LinePathItem::CanInsertConnector() const
{
    if (mLength <= 40)
        return false;
    for (const QPointF& end : GetDiagramTerminalPoints()) {
        const int dx = static_cast<int>(std::abs(end.x() - mButtonAnchor.x()));
        const int dy = static_cast<int>(std::abs(end.y() - mButtonAnchor.y()));
        // Both distances have to be small for the anchor to count as too near an end, and they are
        // cut to whole numbers, so 21.9 still counts as 21. An anchor on the wire thus needs at
        // least 22 to each end, which a wire shorter than 44 cannot offer.
        if (dx <= 21 && dy <= 21)
            return false;
    }
    return true;
}

void LinePathItem::SetSelected(bool selected, bool notify)
{
    mSelected = selected;
    if (mDiagram) {
        // Position changes that occur while the diagram takes the wire into or out of its
        // selection are not moves by the user; itemChange ignores them as long as this is set.
        mChangingSelection = true;
        if (selected) {
            mDiagram->AddToSelection(this);
            // The count is read after the wire was added, so 1 means that it is selected alone.
            // Deselecting hides the buttons whatever notify says.
            if (mDiagram->GetSelectionCount() == 1 && notify)
                ShowFloatingButtons(false);
        } else {
            mDiagram->RemoveFromSelection(this);
            HideFloatingButtons();
        }
        mChangingSelection = false;
        mDiagram->RefreshConnectorMarks();
    }
    update();
}

void LinePathItem::Save(QDomElement& element)
{
    // The ends are written in diagram coordinates, so the result does not depend on which item is
    // the wire's parent at the time.
    XmlWriteLineElement(element, CircuitComponentKeys::Position, GetSegment());
}

void LinePathItem::Load(const QDomElement& element)
{
    QLineF line;
    if (!XmlReadLineElement(element, CircuitComponentKeys::Position, line)) {
        qWarning().noquote() << "LinePathItem::Load: no readable ends; the wire is not placed";
        return;
    }
    const bool usable = IsUsableCoordinate(line.x1()) && IsUsableCoordinate(line.y1())
        && IsUsableCoordinate(line.x2()) && IsUsableCoordinate(line.y2());
    if (!usable) {
        qWarning().noquote() << "LinePathItem::Load: ends" << line << "out of range; the wire is not placed";
        return;
    }
    // The document keeps whole numbers.
    const QPointF start(std::trunc(line.x1()), std::trunc(line.y1()));
    const QPointF end(std::trunc(line.x2()), std::trunc(line.y2()));
    // Compared after the cut to whole numbers, so ends at y 40 and 40.7 lie on one axis. Two equal
    // ends give a vertical wire of zero length.
    const bool vertical = start.x() == end.x();
    if (!vertical && start.y() != end.y()) {
        qWarning().noquote() << "LinePathItem::Load: ends" << line
                             << "not on one axis; the wire is not placed";
        return;
    }
    // All checks are done by now, so a refused element leaves the wire as it was. Ends (100, 40)
    // and (20, 40) give a horizontal wire with its origin at (20, 40) and a length of 80.
    prepareGeometryChange();
    mOrientation = vertical ? Vertical : Horizontal;
    mFlipped = false;
    // The origin is the lower end, whichever end the document names first.
    const QPointF origin(std::min(start.x(), end.x()), std::min(start.y(), end.y()));
    SetOriginQuiet(origin);
    mLength = std::abs(end.x() - start.x()) + std::abs(end.y() - start.y());
    mPositioned = true;
    UpdatePoints();
    if (mDiagram)
        mDiagram->ReattachItem(this);
}

int LinePathItem::GetComponentType() const
{
    return VNCircuitLibrary::CircuitItemLineType;
}

QRectF LinePathItem::GetOverlapRect() const
{
    // With the diagram as parent, the parent's coordinates are the diagram's. The rectangle is the
    // hit area, wider than the drawn line.
    if (!mDiagram || parentItem() == mDiagram.data())
        return mapRectToParent(boundingRect());
    return mapToItem(mDiagram.data(), boundingRect()).boundingRect();
}

QRectF LinePathItem::GetOutlineRect() const
{
    return GetOverlapRect();
}

QVector<QPointF> LinePathItem::GetDiagramTerminalPoints() const
{
    return { GetStartPoint(), GetEndPoint() };
}

bool LinePathItem::IsHorizontal() const
{
    if (mOrientation != Unset)
        return mOrientation == Horizontal;
    const QRectF bounds = boundingRect();
    return bounds.width() > bounds.height();
}

void LinePathItem::SetOverlapping(bool overlapping)
{
    // The colour shows only while the diagram is in drag mode; paint uses the plain wire colour
    // otherwise.
    mStateColor = overlapping ? QColor(Qt::red) : WireColour;
    update();
}

Connector* LinePathItem::GetFirstConnector()
{
    if (!mDiagram || mTerminals.isEmpty())
        return nullptr;
    return mDiagram->FindConnectorAt(GetStartPoint());
}

Connector* LinePathItem::GetSecondConnector()
{
    if (!mDiagram || mTerminals.size() < 2)
        return nullptr;
    return mDiagram->FindConnectorAt(GetEndPoint());
}

void LinePathItem::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    if (!container || !mDiagram)
        return;
    QPointF origin;
    // The buttons of a horizontal wire sit one button size above the anchor and run to the right:
    // for an anchor at (100, 50), insert is at (100, 6) and delete at (144, 6). Those of a
    // vertical wire start at the anchor and run down. Without an insert button, delete takes the
    // first place.
    if (mOrientation == Horizontal)
        origin = QPointF(mButtonAnchor.x(), mButtonAnchor.y() - ButtonSize);
    else if (mOrientation == Vertical)
        origin = mButtonAnchor;
    // The buttons live under the diagram: in the selection group they would have no object parent.
    QGraphicsObject* parent = mDiagram.data();
    QPointF deletePlace = origin;
    if (CanInsertConnector()) {
        ZToolFloatingButtonItem* insert = container->AddButton(
            ZResourceManager::GetImagePath(QStringLiteral("InsertNewConnector.svg")), parent, origin, true);
        insert->setToolTip(ZResourceManager::GetString(13440));
        insert->setZValue(100);
        connect(insert, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
            &LinePathItem::NotifyInsertNewConnector);
        deletePlace
            = mOrientation == Horizontal ? origin + QPointF(ButtonSize, 0) : origin + QPointF(0, ButtonSize);
    }
    ZToolFloatingButtonItem* remove = container->AddButton(
        ZResourceManager::GetImagePath(QStringLiteral("delete.svg")), parent, deletePlace, true);
    remove->setToolTip(ZResourceManager::GetString(13436));
    remove->setZValue(100);
    connect(remove, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &GraphicsComponent::NotifyDeleteComponent);
}

ZGraphVisualLayeredItem LinePathItem::GetLayeredItem()
{
    return ZGraphVisualLayeredItem(LayerKey, this);
}

QString LinePathItem::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetFacing(4);
    if (propertyName == QLatin1String("PropInsertNewConnector")) {
        data.SetDisplayName(ZResourceManager::GetString(13439));
        // The answer depends on the button anchor, so it can change from one call to the next. An
        // unknown property name gets a description with nothing but the facing set.
        data.SetVisible(CanInsertConnector());
        data.SetEnabled(true);
    } else if (propertyName == QLatin1String("PropDeleteComponent")) {
        data.SetDisplayName(ZResourceManager::GetString(13435));
        data.SetVisible(true);
        data.SetEnabled(true);
    }
    return data.ToXml();
}

QRectF LinePathItem::boundingRect() const
{
    if (mOrientation == Horizontal)
        return QRectF(0, -HitReach, mLength, 2 * HitReach);
    return QRectF(-HitReach, 0, 2 * HitReach, mLength);
}

void LinePathItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QPointF far = FarEndLocal();
    const QRectF frame = mOrientation == Horizontal ? QRectF(QPointF(-1, -2), QPointF(far.x() + 1, 2))
                                                    : QRectF(QPointF(-2, -1), QPointF(2, far.y() + 1));
    const QRectF grown = frame.adjusted(-4, -4, 4, 4);
    const bool dragging = mDiagram && mDiagram->IsDragMode();
    if (dragging) {
        painter->setPen(QPen(Qt::gray, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(grown);
    }
    // A wire that overlaps is shown in its state colour during a drag only, although the state
    // itself remains set.
    painter->setPen(QPen(dragging ? mStateColor : WireColour, 4));
    painter->drawLine(QPointF(0, 0), far);
    if (mSelected) {
        painter->setPen(QPen(QColor(QStringLiteral("#A5CDFF")), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(grown);
    }
    painter->restore();
}

void LinePathItem::SlotInsertNewConnector()
{
    // The buttons and the selection are cleared before the command is pushed, while the wire still
    // has its present ends.
    HideFloatingButtons();
    SetSelected(false, false);
    ZUndoStack::Instance()->Push(
        new UndoInsertConnectorItemCreate(this, SnapToGrid(mButtonAnchor), mDiagram.data()));
}

void LinePathItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    GraphicsComponent::mousePressEvent(event);
    if (!mDiagram)
        return;
    for (Connector* connector : mDiagram->GetConnectorsOf(this))
        connector->SetMarked(false);
    // Shift keeps the present selection, so that wires and components can be added to it.
    if (!(event->modifiers() & Qt::ShiftModifier))
        mDiagram->ClearSelection();
}

void LinePathItem::DropEndsOnLines()
{
    // Each split leaves the end on the split wire's end, so every end is dropped at most once.
    for (int round = 0; round < mTerminals.size(); ++round) {
        QPointF point;
        int index = -1;
        LinePathItem* wire = mDiagram->FindLineUnderTerminal(this, point, index);
        if (!wire || index < 0 || index >= mTerminals.size())
            break;
        Connector* end = mDiagram->FindConnectorAt(GetDiagramTerminalPoints().at(index));
        // A connector at the dropped end decides the place of the split by its centre; the point
        // found by the diagram serves only when there is none.
        ZUndoStack::Instance()->Push(
            new UndoDropComponentOnLine(wire, end ? end->GetCenter() : point, this, false, mDiagram.data()));
    }
    mDiagram->JoinLine(this);
}

void LinePathItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    FinishLeftRelease(event);
    // Set for each button and before the selection changes, because the buttons shown below are
    // placed at the anchor.
    if (mDiagram)
        SetButtonAnchor(mapToItem(mDiagram.data(), event->pos()));
    if (event->button() != Qt::LeftButton || !mDiagram)
        return;
    const QPointF moved = pos() - mPressPosition;
    // A shift of (2, 0) gives 4 and is a click; (1, 2) gives 5 and is a move. A wire dragged away
    // and brought back ends here too, with no undo step.
    if (moved.x() * moved.x() + moved.y() * moved.y() < MoveThresholdSquared) {
        if (mMoved) {
            mDiagram->Simulate();
            ShowFloatingButtons(false);
        } else {
            // The selection shows the buttons of a wire selected alone; a second show would add a
            // second set.
            SetSelected(true, true);
        }
        return;
    }
    ZUndoStack* stack = ZUndoStack::Instance();
    // The macro joins the move and the splits it causes, so that one undo takes back all of them.
    stack->BeginMacro(QStringLiteral("Move"));
    stack->Push(new UndoComponentItemMove(this, mPressPosition, pos(), mDiagram.data()));
    DropEndsOnLines();
    stack->EndMacro();
}

void LinePathItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // The anchor comes before the menu, since GetMetaData uses it to decide whether inserting a
    // connector is offered.
    if (mDiagram)
        SetButtonAnchor(
            mSelected ? ToDiagram(mapFromParent(mPressPosition)) : mapToItem(mDiagram.data(), event->pos()));
    auto menu = std::make_unique<ZPropertyContextMenu>(nullptr);
    menu->SetObjects({ ObjectEntry { this, true } });
    menu->Exec();
    menu.reset();
    event->accept();
    update();
}

QVariant LinePathItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (mPositionHandlingSuppressed)
        return GraphicsComponent::itemChange(change, value);
    switch (change) {
    case ItemPositionChange:
        // Only a drag with the left button snaps to the grid; positions set by code are taken as
        // given. Returning here replaces the proposed position and skips the base class.
        if (scene() && !mReshaping && IsDraggedByLeftButton())
            return SnapToGrid(value.toPointF());
        break;
    case ItemPositionHasChanged:
        // A quiet reshape or a selection change moves the item too, but must neither mark it as
        // moved nor make the diagram handle it.
        if (!mChangingSelection && !mReshaping) {
            mMoved = true;
            emit NotifyTransformChanged();
        }
        break;
    default:
        break;
    }
    return GraphicsComponent::itemChange(change, value);
}
