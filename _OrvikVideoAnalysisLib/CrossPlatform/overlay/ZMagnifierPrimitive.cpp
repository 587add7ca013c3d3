/*
 * Paints an enlarged, round cut-out of the current frame. The setters store the image, target,
 * radius and view scale and mark the copy stale through mStale; Refresh then updates text and
 * scale, and cuts a new piece from the frame only when the glass is visible and the copy is stale.
 * Magnification is applied as the scale of the child pixmap, so changing it needs no new copy.
 * Becoming visible runs Refresh through itemChange, which catches up on whatever changed while
 * hidden.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZMagnifierPrimitive.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAppearanceProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZLinePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZPixmapPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZSimpleTextPrimitive.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>
#include <QFont>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {
const QString MagnifierElement = QStringLiteral("Magnifier");
const QString MagnificationAttribute = QStringLiteral("Magnification");
} // namespace

ZMagnifierPrimitive::ZMagnifierPrimitive(QGraphicsItem* parent, IAppearanceProvider* provider)
    : ZOverlayPrimitive<QGraphicsEllipseItem>(parent, provider)
{
    setPen(QPen(Qt::green));
    setBrush(Qt::NoBrush);
    // Cuts the square picture and the cross-hair to the circle.
    setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setAcceptHoverEvents(false);
    mPicture = new ZPixmapPrimitive(this, mAppearance);
    mPicture->setTransformationMode(Qt::SmoothTransformation);
    mPicture->setAcceptHoverEvents(false);
    // Under the green outline.
    mPicture->setFlag(QGraphicsItem::ItemStacksBehindParent);
    for (ZLinePrimitive*& line : mLines) {
        line = new ZLinePrimitive(this, mAppearance);
        line->setPen(QPen(Qt::yellow));
        line->setAcceptHoverEvents(false);
    }
    // The glass sits under the pointer: a part of it taking hover would end the overlay's hover.
    mText = new ZSimpleTextPrimitive(this, mAppearance);
    mText->setAcceptHoverEvents(false);
    mText->setPos(20, 20);
    mText->setBrush(Qt::yellow);
    QFont font;
    if (mAppearance)
        mAppearance->GetLabelFont(font);
    font.setWeight(75);
    mText->setFont(font);
    // Must come last: it lays out the lines and runs Refresh, which uses the picture and the text
    // made above.
    SetRadius(mRadius);
}

void ZMagnifierPrimitive::SetRadius(double radius)
{
    mRadius = radius;
    mStale = true;
    setRect(-radius, -radius, 2 * radius, 2 * radius);
    // Reads the rectangle just set, so it cannot come before setRect.
    PlaceCrossHair();
    Refresh();
}

void ZMagnifierPrimitive::SetTarget(const QPointF& target)
{
    mTarget = target;
    mStale = true;
    if (isVisible())
        Refresh();
}

void ZMagnifierPrimitive::SetImage(const QPixmap& image)
{
    // Every frame comes here: a hidden glass only keeps it.
    mImage = image;
    mStale = true;
    if (isVisible())
        Refresh();
}

void ZMagnifierPrimitive::SetViewScale(double scale)
{
    mViewScale = scale;
    mStale = true;
    // Called even while hidden, since the picture's scale is kept current then too; only the
    // copying waits.
    Refresh();
}

void ZMagnifierPrimitive::SetMinMagnification(double minimum)
{
    mMinMagnification = minimum;
    // mStale is left alone: the copied piece depends on radius, view scale and target, not on the
    // magnification.
    mMagnification = std::max(mMagnification, minimum);
    Refresh();
}

void ZMagnifierPrimitive::SetMaxMagnification(double maximum)
{
    mMaxMagnification = maximum;
    mMagnification = std::min(mMagnification, maximum);
    Refresh();
}

void ZMagnifierPrimitive::Show(bool show)
{
    if (show) {
        mStale = true;
        setVisible(true);
        // setVisible reports no change when the glass is already visible, so the stale copy is
        // renewed here. After a real change itemChange has done it, and this call copies nothing.
        Refresh();
    } else {
        setVisible(false);
    }
}

// Four arms leave the centre free and two short lines mark it. With a radius of 100 the width is
// 200 and the gap 200 * 0.125 = 25, so the arms run from 25 to 100 on each side.
void ZMagnifierPrimitive::PlaceCrossHair()
{
    const QRectF circle = rect();
    const double gap = circle.width() * mGapRatio;
    mLines[0]->setLine(circle.left(), 0, -gap, 0);
    mLines[1]->setLine(gap, 0, circle.right(), 0);
    mLines[2]->setLine(0, circle.top(), 0, -gap);
    mLines[3]->setLine(0, gap, 0, circle.bottom());
    mLines[4]->setLine(-1, 0, 1, 0);
    mLines[5]->setLine(0, -1, 0, 1);
}

QPixmap ZMagnifierPrimitive::GetSourceImage() const
{
    return mPicture->pixmap();
}

QString ZMagnifierPrimitive::GetText() const
{
    return mText->text();
}

void ZMagnifierPrimitive::Refresh()
{
    const QString format = mAppearance ? mAppearance->GetMagnificationText() : QString();
    // A text without a place for the number would lose it, so the bare number is shown then.
    mText->setText(format.contains(QLatin1String("%1")) ? format.arg(mMagnification, 0, 'g')
                                                        : QString::number(mMagnification, 'g'));
    const double scale = mMagnification * mViewScale;
    // A zero, negative or non-finite scale is not applied; the picture keeps its last one.
    if (std::isfinite(scale) && scale > 0.0)
        mPicture->setScale(scale);
    // The copy is the per-frame cost: a hidden glass takes it when it is shown next.
    if (!isVisible() || !mStale)
        return;
    mStale = false;
    const double diameter = rect().width();
    // Side of the piece in frame pixels. With a diameter of 200 and a view scale of 0.5 it is 400;
    // a magnification of 2 then draws it at scale 1, 400 wide, and the circle shows its middle
    // 200. From a magnification of 1 upwards the piece fills the circle.
    const double side = mViewScale > 0.0 ? diameter / mViewScale : 0.0;
    // The limit keeps a tiny view scale from asking for a huge pixmap, and bounds the value before
    // it becomes an int.
    const int size = std::isfinite(side) ? int(std::lround(std::min(side, 16384.0))) : 0;
    if (size <= 0) {
        mPicture->setPixmap(QPixmap());
        return;
    }
    const QRect source(
        int(std::lround(mTarget.x() - size / 2.0)), int(std::lround(mTarget.y() - size / 2.0)), size, size);
    QPixmap canvas(size, size);
    canvas.fill(Qt::gray);
    // Near the frame's border the piece reaches outside the image. With size 400 and target (100,
    // 300) it starts at (-100, 100), so the image is drawn 100 to the right and the strip beside
    // it stays grey.
    const QRect covered = source.intersected(mImage.rect());
    if (!covered.isEmpty()) {
        QPainter painter(&canvas);
        painter.drawPixmap(covered.topLeft() - source.topLeft(), mImage, covered);
    }
    mPicture->setPixmap(canvas);
    // Puts the canvas's middle on the item's origin, so the target stays under the cross-hair at
    // any scale.
    mPicture->setOffset(-size / 2.0, -size / 2.0);
}

QVariant ZMagnifierPrimitive::itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value)
{
    const QVariant result = ZOverlayPrimitive<QGraphicsEllipseItem>::itemChange(change, value);
    // A drag handle shows the glass with a plain show: it must not show an old picture.
    if (change == QGraphicsItem::ItemVisibleHasChanged && value.toBool())
        Refresh();
    return result;
}

void ZMagnifierPrimitive::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    if (event->delta() == 0)
        return;
    mMagnification += event->delta() > 0 ? mWheelStep : -mWheelStep;
    // With the default limits a step up from 3.8 gives 4.3 and is held at 4.0.
    mMagnification = std::min(std::max(mMagnification, mMinMagnification), mMaxMagnification);
    event->accept();
    Refresh();
}

void ZMagnifierPrimitive::Save(QDomElement& element)
{
    if (element.isNull())
        return;
    QDomElement magnifier = element.ownerDocument().createElement(MagnifierElement);
    XmlWriteDoubleAttribute(magnifier, MagnificationAttribute, mMagnification);
    element.appendChild(magnifier);
}

void ZMagnifierPrimitive::Load(QDomElement& element)
{
    const QDomElement magnifier = element.firstChildElement(MagnifierElement);
    if (magnifier.isNull())
        return;
    double magnification = mMagnification;
    // Without a readable attribute the present magnification stays.
    if (!XmlReadDoubleAttribute(magnifier, MagnificationAttribute, magnification))
        return;
    // Checked before the limits are applied, because std::max and std::min as called below would
    // let a not-a-number through.
    if (!std::isfinite(magnification) || magnification <= 0.0) {
        qWarning() << "ZMagnifierPrimitive::Load : \"Magnification\"" << magnification
                   << "is no magnification; kept" << mMagnification;
        return;
    }
    const double limited = std::min(std::max(magnification, mMinMagnification), mMaxMagnification);
    if (limited != magnification)
        qWarning() << "ZMagnifierPrimitive::Load : \"Magnification\"" << magnification << "made" << limited;
    mMagnification = limited;
    Refresh();
}
