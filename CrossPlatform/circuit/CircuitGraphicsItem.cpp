/*
 * Gives circuit components their common behaviour on the diagram: a square box with two terminals,
 * turn and position in the document, selection, outline geometry and the frame. The constructor
 * asks the parent at run time whether it is a diagram and whether it is a layerer, and the methods
 * allow for either being absent. Geometry for the diagram is mapped through the present turn and
 * position, so a result is out of date after the next move or turn. Load applies the turn first
 * and the placement after it.
 */
#include "CrossPlatform/circuit/CircuitGraphicsItem.h"

#include "CrossPlatform/circuit/CircuitComponentInfo.h"
#include "CrossPlatform/circuit/CircuitComponentKeys.h"
#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QPainter>

#include <cmath>

namespace {

// Centres beyond this are no diagram a person drew; a loaded one is refused.
constexpr double MaxCentreCoordinate = 1e6;

// Null for a null parent as well as for one that is no layerer.
ZGraphVisualLayerer* LayererOf(QGraphicsItem* parent)
{
    return dynamic_cast<ZGraphVisualLayerer*>(parent);
}

} // namespace

CircuitGraphicsItem::CircuitGraphicsItem(const QString&, QGraphicsItem* parent)
    : GraphicsComponent(dynamic_cast<ICircuitDiagram*>(parent), parent)
    , ZGraphVisualLayeringManagedElement(LayererOf(parent))
    , mClickTimer(ZTimer::SingleShot)
    , mRotateTimer(ZTimer::SingleShot)
{
    // Paired with RemoveItem in the destructor, so that the layerer is not left with a deleted
    // item.
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->AddItem(this);
    setFlags(ItemIsMovable | ItemIsFocusable | ItemSendsGeometryChanges);
    setZValue(ZValue);
    // About the centre, a quarter turn maps the square box onto itself and each terminal onto the
    // middle of another side.
    setTransformOriginPoint(BoxSize / 2, BoxSize / 2);
    setObjectName(QStringLiteral("CircuitGraphicsItem"));
    mStateColor = Qt::lightGray;
    // The order counts: GetFirstConnector takes entry 0, the left end at 0 degrees.
    mTerminals = { QPointF(0, BoxSize / 2), QPointF(BoxSize, BoxSize / 2) };
    mClickTimer.SetInterval(ClickDelayMs);
    mClickTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &CircuitGraphicsItem::OnClickTimer));
    mRotateTimer.SetInterval(RotateSettleMs);
    mRotateTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &CircuitGraphicsItem::OnRotateSettled));
}

CircuitGraphicsItem::~CircuitGraphicsItem()
{
    // Both timers call methods of this object, so they stop before it is taken apart.
    mClickTimer.Stop();
    mRotateTimer.Stop();
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RemoveItem(this);
    delete mSymbol;
    mSymbol = nullptr;
}

void CircuitGraphicsItem::SetSelected(bool selected, bool)
{
    // Stored before the diagram is told, so that whatever asks the item during that call sees the
    // new state.
    mSelected = selected;
    if (mDiagram) {
        // True only while the diagram is being told, so that code reached from there can see that
        // the change began here.
        mChangingSelection = true;
        if (selected) {
            mDiagram->AddToSelection(this);
        } else {
            mDiagram->RemoveFromSelection(this);
            HideFloatingButtons();
            RefreshLabel();
        }
        mChangingSelection = false;
    }
    update();
}

void CircuitGraphicsItem::Save(QDomElement& element)
{
    XmlWriteDoubleAttribute(element, CircuitComponentKeys::Rotation, mRotation);
    // The centre stays put when the item turns about it, so it gives the position without regard
    // to the turn.
    const QPointF centre = mDiagram ? mapToItem(mDiagram.data(), boundingRect().center())
                                    : mapToParent(boundingRect().center());
    XmlWritePointElement(element, CircuitComponentKeys::Position, centre);
}

void CircuitGraphicsItem::Load(const QDomElement& element)
{
    double rotation = 0;
    if (XmlReadDoubleAttribute(element, CircuitComponentKeys::Rotation, rotation)) {
        // Only quarter turns keep the terminals on the grid; anything else would leave the item
        // joined to nothing.
        if (!std::isfinite(rotation) || std::fmod(rotation, 90.0) != 0) {
            qWarning().noquote() << "CircuitGraphicsItem::Load: rotation" << rotation
                                 << "is no quarter turn; 0 taken";
            rotation = 0;
        }
        // Brings the turn to 0, 90, 180 or 270: 450 becomes 90, while -90 passes through fmod
        // unchanged and then becomes 270.
        rotation = std::fmod(rotation, 360.0);
        if (rotation < 0)
            rotation += 360;
        if (rotation != 0) {
            // Taken from boundingRect again, because a derived class can have a box other than the
            // one the constructor assumed.
            setTransformOriginPoint(boundingRect().center());
            setRotation(rotation);
        }
    }
    LoadPlacement(element);
}

void CircuitGraphicsItem::LoadPlacement(const QDomElement& element)
{
    // A position that is not read whole (a coordinate missing or not a number) is taken as missing,
    // whatever the reader left in the point.
    QPointF read;
    const bool found = !element.firstChildElement(CircuitComponentKeys::Position).isNull();
    const bool whole = XmlReadPointElement(element, CircuitComponentKeys::Position, read);
    const bool usable = whole && std::isfinite(read.x()) && std::isfinite(read.y())
        && std::abs(read.x()) <= MaxCentreCoordinate && std::abs(read.y()) <= MaxCentreCoordinate;
    // A missing position is taken as (0, 0) without a word; only one that is present but unusable
    // is logged.
    if (found && !usable)
        qWarning().noquote() << "CircuitGraphicsItem::Load: centre" << read
                             << "not read whole or out of range; (0, 0) taken";
    const QPointF centre = usable ? read : QPointF();
    const QRectF box = boundingRect();
    // The position is the corner of the unturned box, and the centre lies half a box from it at
    // any turn. For a box of 80 by 80 and the centre (200, 100) it is (160, 60).
    setPos(centre - QPointF(box.width() / 2, box.height() / 2));
}

QRectF CircuitGraphicsItem::GetOverlapRect() const
{
    // With 15 off each side, two boxes in line can run up to 30 into each other before these
    // rectangles meet.
    const QRectF inner = boundingRect().adjusted(15, 15, -15, -15);
    // A direct child needs only its own transform: no search through the ancestors.
    if (!mDiagram || parentItem() == mDiagram.data())
        return mapRectToParent(inner);
    return mapToItem(mDiagram.data(), inner).boundingRect();
}

QRectF CircuitGraphicsItem::GetOutlineRect() const
{
    if (!HasNarrowBody())
        return GetDiagramBoundingRect();
    if (!mDiagram)
        return mapRectToParent(GetBodyRect());
    // Mapping gives a polygon; its bounding rectangle is the body itself at quarter turns and
    // would be larger at other angles.
    return mapToItem(mDiagram.data(), GetBodyRect()).boundingRect();
}

QVector<QPointF> CircuitGraphicsItem::GetDiagramTerminalPoints() const
{
    if (!mDiagram)
        return GetTerminalPoints();
    QVector<QPointF> points;
    points.reserve(mTerminals.size());
    // Keeps the order of mTerminals, so an index means the same terminal in both lists.
    for (const QPointF& terminal : mTerminals)
        points.append(mapToItem(mDiagram.data(), terminal));
    return points;
}

bool CircuitGraphicsItem::IsHorizontal() const
{
    // True at 0 and 180, false at 90 and 270. The remainder also serves angles outside one turn:
    // 450 leaves 90 and -90 stays -90, both upright.
    return static_cast<int>(rotation()) % 180 == 0;
}

bool CircuitGraphicsItem::IsHorizontalLayout() const
{
    return static_cast<int>(rotation()) % 180 == 0;
}

void CircuitGraphicsItem::SetSymbolStandard(int standard)
{
    const CircuitComponentInfo* info = CircuitComponentLibrary::Instance().Find(GetComponentType());
    if (!info || info->mInternationalImage.isEmpty() || !mSymbol)
        return;
    // Standard 1 is the US picture; any other value takes the international one.
    mSymbol->ReloadSymbol(standard == 1 ? info->mImage : info->mInternationalImage);
}

void CircuitGraphicsItem::SetOverlapping(bool overlapping)
{
    // Only stores the colour: it shows in drag mode, at the next paint, which the caller has to
    // bring about.
    mStateColor = overlapping ? QColor(Qt::red) : QColor(Qt::lightGray);
}

Connector* CircuitGraphicsItem::GetFirstConnector()
{
    if (!mDiagram || mTerminals.isEmpty())
        return nullptr;
    // Looked up by position at each call, so the answer follows the item through moves and turns.
    return mDiagram->FindConnectorAt(mapToItem(mDiagram.data(), mTerminals.at(0)));
}

void CircuitGraphicsItem::Setup()
{
    // A unique connection lets Setup run again without a second one, which would run the slot
    // twice for one signal.
    connect(this, &CircuitGraphicsItem::NotifyRotateComponent, this,
        &CircuitGraphicsItem::SlotRotateComponentTriggered, Qt::UniqueConnection);
    // While an experiment is read, its components appear without buttons.
    const IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace || !workspace->IsLoadingExperiment())
        ShowFloatingButtons(false);
}

QPointF CircuitGraphicsItem::GetFloatingButtonPosition(int) const
{
    const QRectF outline = GetOutlineRect();
    const double size = ZToolFloatingButtonItem::ButtonSize;
    // The buttons already counted push the next one along, to the right above a lying item and
    // downwards beside an upright one. With two counted, it starts two button sizes from the
    // outline's corner.
    if (IsHorizontal())
        return QPointF(outline.left() + mButtonCount * size, outline.top() - size);
    return QPointF(outline.right(), outline.top() + mButtonCount * size);
}

QRectF CircuitGraphicsItem::RotateBy(double degrees)
{
    setTransformOriginPoint(boundingRect().center());
    // The angle adds up without being brought back into one turn, so four quarter turns from 0
    // give 360. The box returned is the turned one in the parent's coordinates.
    setRotation(rotation() + degrees);
    return mapRectToParent(boundingRect());
}

void CircuitGraphicsItem::MoveLabelBy(double, double)
{
}

void CircuitGraphicsItem::SetSimulatedValues(const QVector<double>& values)
{
    if (values != mSimulatedValues)
        mSimulatedValues = values;
}

QRectF CircuitGraphicsItem::GetBodyRect() const
{
    const QRectF box = boundingRect();
    // The middle half of the box over its full width: a box of 80 by 80 gives a body from y = 20
    // with height 40.
    return QRectF(static_cast<int>(box.left()), static_cast<int>(box.top() + box.height() / 4),
        static_cast<int>(box.width()), static_cast<int>(box.height() / 2));
}

int CircuitGraphicsItem::FindNearestSimulatedIndex(double value) const
{
    // Every comparison with a NaN distance is false, so without this test the first sample would
    // be returned as the nearest.
    if (std::isnan(value))
        return -1;
    int nearest = -1;
    double best = 0;
    for (int i = 0; i < mSimulatedValues.size(); ++i) {
        const double distance = std::abs(mSimulatedValues.at(i) - value);
        // The first sample is taken as it is, later ones only when strictly nearer, so a tie goes
        // to the earlier: for 3 among 0, 2 and 4 the result is index 1. An empty series leaves -1.
        if (nearest < 0 || distance < best) {
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}

ZGraphVisualLayeredItem CircuitGraphicsItem::GetLayeredItem()
{
    return ZGraphVisualLayeredItem(LayerKey, this);
}

QRectF CircuitGraphicsItem::boundingRect() const
{
    return QRectF(0, 0, BoxSize, BoxSize);
}

bool CircuitGraphicsItem::collidesWithItem(const QGraphicsItem* other, Qt::ItemSelectionMode) const
{
    // Only components can collide; labels and flow marks are of other classes and drop out here.
    if (!other || !dynamic_cast<const GraphicsComponent*>(other))
        return false;
    const QPainterPath shape = other->shape();
    // In this item's own coordinates its box is upright at any turn, so a plain rectangle will do
    // for the test.
    const QPainterPath converted = mapFromItem(other, shape);
    qDebug() << "CircuitGraphicsItem::collidesWithItem"
             << "other shape: " << shape << ", converted shape: " << converted;
    return converted.intersects(boundingRect());
}

void CircuitGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The inset keeps the lines, 2 wide, inside boundingRect; Qt expects an item to paint within
    // it, or traces can stay behind when it moves.
    const QRectF frame = boundingRect().adjusted(3, 3, -3, -3);
    if (mDiagram && mDiagram->IsDragMode()) {
        painter->setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(frame);
        QColor fill = mStateColor;
        fill.setAlpha(100);
        painter->fillRect(frame, fill);
    }
    // Drawn last and on the same rectangle, so on a selected item this colour covers the black
    // drag frame.
    if (mSelected) {
        painter->setPen(QPen(QColor(0xA5, 0xCD, 0xFF), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(frame);
    }
    painter->restore();
}

QString CircuitGraphicsItem::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    // Menu rows only.
    data.SetFacing(4);
    int text = 0;
    if (propertyName == QLatin1String("PropDeleteComponent"))
        text = 13425;
    else if (propertyName == QLatin1String("PropRotateComponent"))
        text = 13430;
    // Other property names keep 0 and go out with the facing alone, the remaining fields as
    // ZPropertyMetaData set them.
    if (text != 0) {
        data.SetDisplayName(ZResourceManager::GetString(text));
        data.SetVisible(true);
        data.SetEnabled(true);
    }
    return data.ToXml();
}
