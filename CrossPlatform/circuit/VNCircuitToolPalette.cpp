/*
 * Lays the picture column out inside a clipping widget, scrolls it with an embedded bar and turns
 * a press and move on a picture into a drag. A geometry change compares the palette's height with
 * the column's, adds or removes the bar and sets its range; the bar's value then shifts the
 * column. The container relays its pictures' drag signal to SlotStartDrag, which builds the
 * payload and the image and runs the drag. Until SetDisplay gives a display, drags use zoom 1 and
 * the US symbols.
 */
#include "CrossPlatform/circuit/VNCircuitToolPalette.h"

#include "CrossPlatform/circuit/CircuitComponentInfo.h"
#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/ICircuitDisplay.h"
#include "CrossPlatform/circuit/VNCircuitToolPaletteContainer.h"
#include "framework/constants/CircuitSimulationConstants.h"
#include "framework/core/ui/IUserAsker.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QGraphicsLinearLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QWheelEvent>

VNCircuitToolPalette::VNCircuitToolPalette(int style, QGraphicsItem* parent)
    : QGraphicsWidget(parent)
    , mClipArea(new QGraphicsWidget(this))
    , mContainer(nullptr)
    , mVerticalScrollBar(new QScrollBar(Qt::Vertical))
    , mScrollProxy(new QGraphicsProxyWidget(this))
    , mLayout(new QGraphicsLinearLayout(Qt::Horizontal))
{
    mClipArea->setFlag(ItemClipsChildrenToShape);
    // Lets the area become shorter than the column it clips; otherwise the minimum of its own
    // layout would apply and nothing could scroll.
    mClipArea->setMinimumHeight(0);
    auto* clipLayout = new QGraphicsLinearLayout(Qt::Vertical);
    clipLayout->setSpacing(0);
    clipLayout->setContentsMargins(0, 0, 0, 0);
    mContainer = new VNCircuitToolPaletteContainer(style, mClipArea);
    clipLayout->addItem(mContainer);
    // The stretch takes the spare height, so the column stays at the top of a taller palette.
    clipLayout->addStretch();
    mClipArea->setLayout(clipLayout);
    mVerticalScrollBar->setObjectName(QStringLiteral("EmbeddedVerticalScrollBar"));
    mScrollProxy->setWidget(mVerticalScrollBar);
    mScrollProxy->setMinimumHeight(0);
    // The bar keeps its own width; the palette's extra width is the column's.
    mScrollProxy->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    mScrollProxy->setFocusProxy(this);
    // The bar starts hidden and outside mLayout; PaletteGeometryChanged puts it in once the column
    // does not fit.
    mScrollProxy->hide();
    mLayout->setSpacing(0);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->addItem(mClipArea);
    setLayout(mLayout);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setContentsMargins(0, 0, 0, 0);
    connect(mContainer, &VNCircuitToolPaletteContainer::SignalStartDrag, this,
        &VNCircuitToolPalette::SlotStartDrag);
    connect(mVerticalScrollBar, &QScrollBar::valueChanged, this, &VNCircuitToolPalette::SliderValueChanged);
    connect(this, &QGraphicsWidget::geometryChanged, this, &VNCircuitToolPalette::PaletteGeometryChanged);
}

void VNCircuitToolPalette::SetComponentStyle(int style)
{
    mContainer->SetComponentStyle(style);
}

bool VNCircuitToolPalette::IsScrollBarShown() const
{
    return mScrollProxy->isVisible();
}

void VNCircuitToolPalette::SliderValueChanged(int value)
{
    // Scrolling uses the transform and not the position, because the clip area's layout sets the
    // position and would undo the shift.
    mContainer->setTransform(QTransform::fromTranslate(0, -value));
    update();
}

// Adds or removes the bar and fits its range to the overflow. With a column of 900 and a palette
// of 600 the bar appears with the range 0 to 300 and a page step of 600; at 900 or more it goes
// and the range is 0 to 0.
void VNCircuitToolPalette::PaletteGeometryChanged()
{
    const double own = size().height();
    const double column = mContainer->effectiveSizeHint(Qt::PreferredSize).height();
    if (own < column) {
        if (!mScrollProxy->isVisible()) {
            mLayout->addItem(mScrollProxy);
            // Shown before updateGeometry, since sizeHint adds the bar's width only while the bar
            // is visible.
            mScrollProxy->show();
            // The palette is wider by the bar: the display lays it out again.
            updateGeometry();
        }
    } else if (mScrollProxy->isVisible()) {
        // The layout gives the proxy up without deleting it; it stays a child of the palette and
        // can be added again.
        mLayout->removeItem(mScrollProxy);
        mScrollProxy->hide();
        // Going back to 0 runs SliderValueChanged, which takes the shift off the column.
        mVerticalScrollBar->setValue(0);
        updateGeometry();
    }
    mVerticalScrollBar->setRange(0, std::max(0, static_cast<int>(column - own)));
    mVerticalScrollBar->setPageStep(static_cast<int>(own));
}

// The minimum height is 0, so a display may make the palette shorter than its column; the minimum
// width still holds the whole column, and the bar while it shows.
QSizeF VNCircuitToolPalette::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    const QSizeF column = mContainer->effectiveSizeHint(Qt::PreferredSize);
    double width = column.width();
    if (mScrollProxy->isVisible())
        width += mScrollProxy->effectiveSizeHint(Qt::PreferredSize).width();
    if (which == Qt::MinimumSize)
        return QSizeF(width, 0);
    if (which == Qt::PreferredSize)
        return QSizeF(width, column.height());
    return QGraphicsWidget::sizeHint(which, constraint).expandedTo(QSizeF(width, 16777215));
}

void VNCircuitToolPalette::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    // The bar is a plain widget and cannot take a scene event, so the turn is rebuilt as a widget
    // event with a vertical delta.
    QWheelEvent wheel(event->pos(), event->screenPos(), QPoint(), QPoint(0, event->delta()), event->buttons(),
        event->modifiers(), Qt::NoScrollPhase, false);
    QApplication::sendEvent(mVerticalScrollBar, &wheel);
    event->accept();
}

void VNCircuitToolPalette::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(226, 232, 254));
    painter->drawRoundedRect(boundingRect(), 10, 10);
    painter->restore();
}

QMimeData* VNCircuitToolPalette::MakeDragData(int kind)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(kind);
    auto* data = new QMimeData;
    data->setData(CircuitElementDragFormat, bytes);
    return data;
}

QPixmap VNCircuitToolPalette::MakeDragImage(int kind, double zoom, int style)
{
    const int side = static_cast<int>(zoom * DragImageSide);
    // At least one pixel, since a painter cannot work on an empty pixmap; a zoom of 0.5 gives a
    // side of 75.
    QPixmap pixmap(std::max(1, side), std::max(1, side));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, side - 1, side - 1);
    QColor shade(Qt::lightGray);
    shade.setAlpha(100);
    painter.fillRect(0, 0, side, side, shade);
    if (const CircuitComponentInfo* info = CircuitComponentLibrary::Instance().Find(kind)) {
        // A kind without an international picture keeps its main one in style 2 as well.
        const bool international = !info->mInternationalImage.isEmpty() && style == 2;
        QSvgRenderer renderer(international ? info->mInternationalImage : info->mImage);
        if (renderer.isValid())
            renderer.render(&painter, QRectF(0, 0, side, side));
    }
    painter.end();
    return pixmap;
}

void VNCircuitToolPalette::SlotStartDrag(QGraphicsSceneMouseEvent* event, int itemType)
{
    if (!event)
        return;
    // Both points are in screen pixels, so the zoom does not change how far the mouse must move.
    // With a start distance of 10, a move of 4 by 5 counts as 9 and starts nothing.
    const QPoint moved = event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton);
    if (moved.manhattanLength() < QApplication::startDragDistance())
        return;
    const double zoom = mDisplay ? mDisplay->GetZoomFactor() : 1.0;
    const int style = mDisplay ? mDisplay->GetComponentStyle() : 1;
    auto* drag = new QDrag(this);
    drag->setObjectName(QStringLiteral("CircuitComponentDrag"));
    // The drag takes ownership of the payload and frees it when it is deleted.
    drag->setMimeData(MakeDragData(itemType));
    drag->setPixmap(MakeDragImage(itemType, zoom, style));
    drag->setHotSpot(QPoint(0, 0));
    IUserAsker::Instance().ExecDrag(drag, Qt::CopyAction, Qt::CopyAction);
    delete drag;
}
