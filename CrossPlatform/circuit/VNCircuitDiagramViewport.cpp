/*
 * Shows the diagram in a content area that can be zoomed, scrolled, band-selected and dropped on.
 * Zoom and offset are kept apart, and ApplyTransform joins them into the diagram's transform.
 * UpdateAll recomputes the scroll region before the bars, because their ranges derive from it. The
 * link between bars and offset runs both ways: a bar's value is worked out from the offset, and
 * when that value changes, its slot works the offset out again. Drops become undo commands on the
 * diagram.
 */
#include "CrossPlatform/circuit/VNCircuitDiagramViewport.h"

#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/GraphicsComponent.h"
#include "CrossPlatform/circuit/UndoComponentItemCreate.h"
#include "CrossPlatform/circuit/UndoDropComponentOnLine.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/CircuitSimulationConstants.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDataStream>
#include <QDebug>
#include <QGraphicsGridLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

// Nearest grid line, halves going away from zero: with a grid of 40, 95 gives 80, 100 gives 120
// and -20 gives -40.
double SnapViewportToGrid(double value, double grid)
{
    return static_cast<float>(std::round(value / grid)) * grid;
}

} // namespace

VNCircuitDiagramViewport::VNCircuitDiagramViewport(ICircuitDisplay* display, QGraphicsItem* parent)
    : QGraphicsWidget(parent)
    , mContent(new QGraphicsWidget(this))
    , mDiagram(new VNCircuitDiagram(mContent, display))
    , mVerticalScrollBar(new QScrollBar(Qt::Vertical))
    , mHorizontalScrollBar(new QScrollBar(Qt::Horizontal))
    , mVerticalProxy(new QGraphicsProxyWidget(this))
    , mHorizontalProxy(new QGraphicsProxyWidget(this))
{
    // Cuts the diagram off at the edges of the content area, however far it is scrolled or zoomed.
    mContent->setFlag(ItemClipsChildrenToShape);
    mContent->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mVerticalScrollBar->setObjectName(QStringLiteral("EmbeddedVerticalScrollBar"));
    mHorizontalScrollBar->setObjectName(QStringLiteral("EmbeddedHorizontalScrollBar"));
    mVerticalProxy->setWidget(mVerticalScrollBar);
    mHorizontalProxy->setWidget(mHorizontalScrollBar);
    mVerticalProxy->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    mHorizontalProxy->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mVerticalProxy->setFocusProxy(this);
    mHorizontalProxy->setFocusProxy(this);
    auto* layout = new QGraphicsGridLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(mContent, 0, 0);
    layout->addItem(mVerticalProxy, 0, 1);
    layout->addItem(mHorizontalProxy, 1, 0);
    setLayout(layout);
    setContentsMargins(0, 0, 0, 0);
    setFlag(ItemSendsGeometryChanges);
    mDiagram->setFlag(ItemSendsGeometryChanges);
    setAcceptDrops(true);
    connect(mVerticalScrollBar, &QScrollBar::valueChanged, this,
        &VNCircuitDiagramViewport::VerticalSliderValueChanged);
    connect(mHorizontalScrollBar, &QScrollBar::valueChanged, this,
        &VNCircuitDiagramViewport::HorizontalSliderValueChanged);
    connect(this, &QGraphicsWidget::geometryChanged, this, &VNCircuitDiagramViewport::GeometryChanged);
    // Queued, so the update runs from the event loop, after the code that emitted the signal has
    // returned.
    connect(mDiagram, &VNCircuitDiagram::AdjustGeometry, this,
        &VNCircuitDiagramViewport::AdjustContentGeomtry, Qt::QueuedConnection);
}

// Zooms first and shifts second, so the offset is in content units and is not scaled: with zoom
// 1.1 and offset 5, diagram x 10 lands at 16.
void VNCircuitDiagramViewport::ApplyTransform()
{
    mDiagram->setTransform(mZoomTransform * QTransform::fromTranslate(mOffsetX, mOffsetY));
    update();
}

// The inverse of UpdateVerticalBar. With a region from -300 to 900 and a bar 300 long, value 75 is
// a quarter of the way: -1200 * 0.25 + 300 gives offset 0.
void VNCircuitDiagramViewport::VerticalSliderValueChanged(int value)
{
    // The bar's own length, the one its value was worked out with: a bar not yet laid out as long as
    // the content would otherwise move the diagram away from where the value came from.
    const double height = mVerticalScrollBar->height();
    if (height <= 0)
        return;
    mOffsetY = -mScrollRegion.height() * (value / height) - mScrollRegion.top();
    ApplyTransform();
}

void VNCircuitDiagramViewport::HorizontalSliderValueChanged(int value)
{
    const double width = mHorizontalScrollBar->width();
    if (width <= 0)
        return;
    mOffsetX = -mScrollRegion.width() * (value / width) - mScrollRegion.left();
    ApplyTransform();
}

void VNCircuitDiagramViewport::MoveDiagramBy(const QPointF& offset)
{
    mOffsetX += offset.x();
    mOffsetY += offset.y();
    ApplyTransform();
    // The bars follow the new offset; one whose value changes sends back an offset that matches
    // its whole-number value.
    UpdateAll();
}

void VNCircuitDiagramViewport::UpdateAll()
{
    UpdateScrollRegion();
    UpdateVerticalBar();
    UpdateHorizontalBar();
    update();
}

void VNCircuitDiagramViewport::GeometryChanged()
{
    UpdateAll();
}

void VNCircuitDiagramViewport::AdjustContentGeomtry()
{
    UpdateAll();
}

void VNCircuitDiagramViewport::SlotZoomIn()
{
    ZoomAt(mContent->rect().center(), ZoomInStep);
}

void VNCircuitDiagramViewport::SlotZoomOut()
{
    ZoomAt(mContent->rect().center(), ZoomOutStep);
}

// Keeps the diagram point at the centre in place. With centre x 200, offset 0 and step 1.1 the new
// offset is 200 - 1.1 * 200 = -20, and diagram x 200 still lands at 220 - 20 = 200. The two steps
// are not inverses: one in and one out leave 0.99 of the zoom.
void VNCircuitDiagramViewport::ZoomAt(const QPointF& centre, double step)
{
    const QTransform about = QTransform::fromTranslate(centre.x(), centre.y())
                                 .scale(step, step)
                                 .translate(-centre.x(), -centre.y());
    const QTransform zoom = mZoomTransform * QTransform::fromScale(step, step);
    const QTransform placed = mDiagram->transform() * about;
    // Tested before any member changes, so a refused step leaves zoom and offset alone. From 1,
    // three steps in reach 1.331; a fourth would pass 1.4 and does nothing.
    if (zoom.m11() > mMaxZoom || zoom.m11() < mMinZoom)
        return;
    mZoomTransform = zoom;
    mOffsetX = placed.dx();
    mOffsetY = placed.dy();
    mZoomFactor = zoom.m11();
    UpdateAll();
    // The bars move the diagram only when their values change; the zoom must show in any case.
    ApplyTransform();
}

// The region that can be scrolled to, in zoomed diagram units without the offset. A wide diagram
// gets half a view of room on either side, and a narrow one can be pushed to either edge: with a
// view of 400 and a box from 0 to 100, it runs from min(-200, -300) = -300 to max(400, 300) = 400.
void VNCircuitDiagramViewport::UpdateScrollRegion()
{
    const QRectF box = mDiagram->boundingRect();
    const double l = box.left() * mZoomFactor;
    const double t = box.top() * mZoomFactor;
    const double r = box.right() * mZoomFactor;
    const double b = box.bottom() * mZoomFactor;
    const double w = mContent->size().width();
    const double h = mContent->size().height();
    const double left = std::min(l - w / 2, r - w);
    const double right = std::max(l + w, r + w / 2);
    const double top = std::min(t - h / 2, b - h);
    const double bottom = std::max(t + h, b + h / 2);
    mScrollRegion = QRectF(QPointF(left, top), QPointF(right, bottom));
}

void VNCircuitDiagramViewport::UpdateHorizontalBar()
{
    const double barWidth = mHorizontalScrollBar->width();
    if (mScrollRegion.width() <= 0)
        return;
    const double ratio = barWidth / mScrollRegion.width();
    const double width = mContent->size().width();
    const double page = width * ratio;
    // The value first, from the present offset: a new range that clamps the old value must not move
    // the diagram on its own.
    const double position = (-mOffsetX - mScrollRegion.left()) * ratio;
    const double value = position <= 0 || page > barWidth ? 0 : std::min(position, barWidth - page);
    {
        const QSignalBlocker quiet(mHorizontalScrollBar);
        mHorizontalScrollBar->setRange(0, static_cast<int>(width - page));
        mHorizontalScrollBar->setPageStep(static_cast<int>(std::max(0.0, page)));
    }
    // Set with signals on again, so a changed value reaches the slot and the diagram moves to
    // match the bar.
    mHorizontalScrollBar->setValue(static_cast<int>(std::floor(value + 0.5)));
}

// Works as UpdateHorizontalBar does; each must stay the inverse of its own slot, so a change to
// the formula belongs in both places.
void VNCircuitDiagramViewport::UpdateVerticalBar()
{
    const double barHeight = mVerticalScrollBar->height();
    if (mScrollRegion.height() <= 0)
        return;
    const double ratio = barHeight / mScrollRegion.height();
    const double height = mContent->size().height();
    const double page = height * ratio;
    // The value first, from the present offset: a new range that clamps the old value must not move
    // the diagram on its own.
    const double position = (-mOffsetY - mScrollRegion.top()) * ratio;
    const double value = position <= 0 || page > barHeight ? 0 : std::min(position, barHeight - page);
    {
        const QSignalBlocker quiet(mVerticalScrollBar);
        mVerticalScrollBar->setRange(0, static_cast<int>(height - page));
        mVerticalScrollBar->setPageStep(static_cast<int>(std::max(0.0, page)));
    }
    mVerticalScrollBar->setValue(static_cast<int>(std::floor(value + 0.5)));
}

void VNCircuitDiagramViewport::showEvent(QShowEvent* event)
{
    QGraphicsWidget::showEvent(event);
    // Only the first show puts the diagram at offset 0; later ones keep the place it was scrolled
    // to.
    if (!mFirstShow)
        return;
    mDiagram->setTransform(QTransform());
    mOffsetX = 0;
    mOffsetY = 0;
    UpdateAll();
    mFirstShow = false;
}

void VNCircuitDiagramViewport::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    const QPointF centre = mapToItem(mContent, event->pos());
    ZoomAt(centre, event->delta() > 0 ? ZoomInStep : ZoomOutStep);
    event->accept();
}

void VNCircuitDiagramViewport::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // With Shift or Ctrl held the selection stays, so the band adds to it.
    if (!(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        mDiagram->ClearSelection();
    if (QGraphicsLayout* own = layout())
        own->updateGeometry();
    mBandStart = event->pos();
    mBandEnd = event->pos();
    // Accepting the press is what makes Qt send the following move and release events to this
    // item.
    event->accept();
}

void VNCircuitDiagramViewport::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    mBandEnd = event->pos();
    event->accept();
    update();
}

// Equal band points mean there is no band, so a plain click selects nothing here. The band is
// tested in diagram coordinates, so it picks the same items at any zoom or offset.
void VNCircuitDiagramViewport::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    mBandEnd = event->pos();
    if (mBandStart != mBandEnd) {
        // A drag up or to the left gives a negative size, which normalized() turns round before
        // the test.
        const QRectF band = mapToItem(mDiagram, QRectF(mBandStart, mBandEnd).normalized()).boundingRect();
        for (GraphicsComponent* item : mDiagram->GetAllItems()) {
            if (!item->IsSelected() && item->GetDiagramBoundingRect().intersects(band))
                item->SetSelected(true, false);
        }
        mBandEnd = mBandStart;
        update();
    }
    event->accept();
}

void VNCircuitDiagramViewport::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(Qt::white);
    painter->setBrush(Qt::white);
    painter->drawRect(rect());
    if (mBandStart == mBandEnd)
        return;
    painter->setPen(QPen(Qt::blue, 1, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(mBandStart, mBandEnd).normalized());
}

// Writes the kind only on success. Data too short for a 32-bit integer sets the stream's status
// and gives false.
bool VNCircuitDiagramViewport::ReadKind(const QGraphicsSceneDragDropEvent* event, int& kind)
{
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasFormat(CircuitElementDragFormat))
        return false;
    QByteArray bytes = data->data(CircuitElementDragFormat);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    qint32 value = 0;
    stream >> value;
    if (stream.status() != QDataStream::Ok) {
        qWarning().noquote()
            << "VNCircuitDiagramViewport: a component drag without a readable kind is ignored";
        return false;
    }
    kind = value;
    return true;
}

// Maps to diagram coordinates before snapping, so the grid moves and zooms with the diagram.
// Diagram point (95, 100) gives (80 + 15, 120 + 15) = (95, 135).
QPointF VNCircuitDiagramViewport::SnapDropPoint(const QPointF& contentPoint) const
{
    const QPointF point = mContent->mapToItem(mDiagram, contentPoint);
    return QPointF(
        SnapViewportToGrid(point.x(), Grid) + DropInset, SnapViewportToGrid(point.y(), Grid) + DropInset);
}

void VNCircuitDiagramViewport::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasFormat(CircuitElementDragFormat)) {
        event->ignore();
        return;
    }
    mDiagram->SetDragMode(true);
    mDiagram->RefreshItems();
    event->acceptProposedAction();
    update();
}

void VNCircuitDiagramViewport::dragLeaveEvent(QGraphicsSceneDragDropEvent*)
{
    mDiagram->SetDragMode(false);
    mDiagram->RefreshItems();
}

void VNCircuitDiagramViewport::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    // Snapped as in dropEvent, so the highlight and the test for a free place start from the same
    // point.
    mDiagram->HighlightDropArea(SnapDropPoint(mapToItem(mContent, event->pos())));
}

void VNCircuitDiagramViewport::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    int kind = 0;
    if (!ReadKind(event, kind)) {
        update();
        return;
    }
    mDiagram->SetDragMode(false);
    mDiagram->RefreshItems();
    QPointF at = mapToItem(mContent, event->pos());
    const QRectF area(SnapDropPoint(at), QSizeF(DropSize, DropSize));
    QList<GraphicsComponent*> occupants;
    if (mDiagram->GetItemsInRect(area, occupants)) {
        // Without a free place no component is created. This is settled before BeginMacro, so the
        // return leaves no macro open.
        const std::optional<QPointF> free = mDiagram->FindFreePlace(area);
        if (!free)
            return;
        const QPointF snapped(SnapViewportToGrid(free->x(), Grid), SnapViewportToGrid(free->y(), Grid));
        // Back to content coordinates, which this variable also holds when the drop area was free.
        at = mDiagram->mapToItem(mContent, snapped);
    }
    ZUndoStack* stack = ZUndoStack::Instance();
    // The macro makes the creation and the wire drops that follow a single undo step.
    if (stack)
        stack->BeginMacro(ZResourceManager::GetString(13445));
    ZUndoStack::PushOrRun(new UndoComponentItemCreate(mDiagram, kind, at));
    for (GraphicsComponent* item : mDiagram->GetAllItems()) {
        // A drop on a wire may change the wires, so the search is repeated until it finds none.
        // The bound, one round more than the item has terminals, ends the loop in any case: two
        // terminals allow three rounds.
        for (int round = 0; round <= item->GetTerminalPoints().size(); ++round) {
            QPointF point;
            int index = -1;
            LinePathItem* wire = mDiagram->FindLineUnderTerminal(item, point, index);
            if (!wire || index < 0)
                break;
            Connector* connector = mDiagram->FindConnectorAt(point);
            const QPointF centre = connector ? connector->GetCenter() : point;
            ZUndoStack::PushOrRun(new UndoDropComponentOnLine(wire, centre, item, false, mDiagram));
        }
    }
    if (stack)
        stack->EndMacro();
    event->acceptProposedAction();
    update();
}
