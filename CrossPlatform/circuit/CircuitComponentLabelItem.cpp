/*
 * Measures, places and paints the value text of a component. SetLabelText has to run before
 * PlaceLabel, which positions the label by the size measured there; until the first text that size
 * is not valid. Label and component point at each other, and the one that goes first tells the
 * other, through ForgetLabel or DetachFromComponent.
 */
#include "CrossPlatform/circuit/CircuitComponentLabelItem.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

CircuitComponentLabelItem::CircuitComponentLabelItem(
    QGraphicsItem* diagramItem, EditableComponentGraphicsItem* component)
    : QGraphicsSimpleTextItem(diagramItem)
    , mComponent(component)
{
    setZValue(95);
    setBrush(QBrush(Qt::blue, Qt::SolidPattern));
}

CircuitComponentLabelItem::~CircuitComponentLabelItem()
{
    // Null after DetachFromComponent, so a component that is deleting its label is not called back
    // in the middle of it.
    if (mComponent)
        mComponent->ForgetLabel();
}

QFont CircuitComponentLabelItem::LabelFont()
{
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        return appearance->GetLabelFont();
    return QFont();
}

void CircuitComponentLabelItem::SetLabelText(const QString& text)
{
    const QFont font = LabelFont();
    // A component sets its label on creation and again in each layer of its load: shaping the same
    // text twice more would be most of that.
    if (mMeasured && text == mText && text == this->text() && font == mMeasuredFont)
        return;
    mText = text;
    mMeasuredFont = font;
    mMeasured = true;
    const QFontMetricsF metrics(font);
    mTextSize = QSizeF(metrics.horizontalAdvance(text), metrics.height());
    setText(text);
}

void CircuitComponentLabelItem::PlaceLabel(double rotation)
{
    if (!mComponent)
        return;
    // The program only turns by quarter turns; negative ones count as the same turn forwards.
    int quarter = static_cast<int>(rotation) % 360;
    if (quarter < 0)
        quarter += 360;
    const QRectF outline = mComponent->GetOutlineRect();
    const QRectF box = mComponent->GetDiagramBoundingRect();
    const QPointF top = outline.topLeft();
    const QSizeF size = mTextSize;
    double x = 0;
    double y = 0;
    if (quarter == 90 || quarter == 270) {
        // Centres the label along the upright component: a box 80 wide and a text 16 high put it
        // 32 below the outline's top.
        y = top.y() + (box.width() - size.height()) / 2;
        // An upright source has its label on the left; taking off the text width as well leaves
        // the gap between the label's right edge and the outline.
        if (mComponent->GetComponentType() == VNCircuitLibrary::CircuitItemSourceType) {
            x = top.x() - size.width() - Gap;
        } else {
            // A narrow body fills half the box across. For a box of 80 by 80 the upright outline
            // is 40 wide and 80 high, so half its height is the distance to its right edge.
            const double reach = mComponent->HasNarrowBody() ? outline.height() / 2 : box.height();
            x = top.x() + reach + Gap;
        }
    } else {
        x = top.x() + (outline.width() - size.width()) / 2;
        y = quarter == 180 ? top.y() + outline.height() + Gap : top.y() - (size.height() + Gap);
    }
    // The casts cut toward zero, so -3.7 becomes -3.
    setPos(static_cast<int>(x), static_cast<int>(y));
}

void CircuitComponentLabelItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setPen(mPen);
    painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter->setOpacity(mOpacity);
    painter->drawRect(boundingRect());
    // Only the box is see-through; the text is drawn at full strength.
    painter->setOpacity(1);
    // Bold only when drawn: the box keeps the size measured with the plain font.
    QFont bold = LabelFont();
    bold.setWeight(75);
    painter->setFont(bold);
    // This is the item's own brush, blue since the constructor, and not the white one just set on
    // the painter.
    painter->setPen(QPen(brush(), 1));
    // Bold text can be wider than the box, so it must not be clipped to it.
    painter->drawText(boundingRect(), Qt::AlignCenter | Qt::TextDontClip, text());
    painter->restore();
}

void CircuitComponentLabelItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // An accepted press ends here and does not go on to the items beneath the label.
    event->accept();
}

void CircuitComponentLabelItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (mComponent)
        mComponent->OnGroupDoubleClick(event);
}
