/*
 * Turns pointer events into hover, scale and fade-delay state for a small picture button and
 * reports to its owner by signals. Entering the button takes the mouse grab, so the move, press
 * and release handlers also see a pointer that is outside the bounds; they then give up the grab,
 * start the delay and return to normal scale. The end of the delay only emits SignalTimerTimout,
 * and the fade itself is left to the listener. paint() draws from the alpha, the scale and the
 * checked state.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZClockedPropertyAnimation.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QtDebug>

namespace {

// A picture that cannot be read draws nothing; the log says which.
QSvgRenderer* MakeFloatingButtonRenderer(const QString& path, QObject* owner)
{
    auto* renderer = new QSvgRenderer(path, owner);
    if (!renderer->isValid())
        qWarning() << "ZToolFloatingButtonItem: cannot read the picture" << path;
    return renderer;
}

} // namespace

ZToolFloatingButtonItem::ZToolFloatingButtonItem(
    const QString& svgPath, const QPointF& position, QGraphicsItem* parent)
    : QGraphicsSvgItem(parent)
    , mRenderer(MakeFloatingButtonRenderer(svgPath, this))
    , mAlphaAnimation(new ZClockedPropertyAnimation(this, "Alpha"))
    , mFadeTimer(std::make_unique<ZTimer>(ZTimer::SingleShot))
    , mName(svgPath)
{
    setAcceptHoverEvents(true);
    setTransformOriginPoint(ButtonSize / 2.0, ButtonSize / 2.0);
    // Focusable, so that a click on a button does not look like focus leaving to the scene.
    setFlags(QGraphicsItem::ItemIsFocusable);
    setSharedRenderer(mRenderer);
    mFadeTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ZToolFloatingButtonItem::OnFadeTimer));
    setPos(position);
    // The animation may be destroyed before the button. The slot then nulls the pointer, so
    // GetAlphaAnimation() returns null and the destructor does not delete it a second time.
    connect(mAlphaAnimation, &QObject::destroyed, this, &ZToolFloatingButtonItem::onObjectDestroyed);
}

// The first constructor gets the checked path, so GetName() returns that path for a checkable
// button.
ZToolFloatingButtonItem::ZToolFloatingButtonItem(
    const QString& checkedPath, const QString& uncheckedPath, const QPointF& position, QGraphicsItem* parent)
    : ZToolFloatingButtonItem(checkedPath, position, parent)
{
    mCheckable = true;
    SetCheckImages(checkedPath, uncheckedPath);
}

// The renderers are child objects and go with the item.
ZToolFloatingButtonItem::~ZToolFloatingButtonItem()
{
    mFadeTimer->Stop();
    if (mAlphaAnimation) {
        // Cut first, so that the delete does not call back into onObjectDestroyed from this
        // destructor.
        disconnect(mAlphaAnimation, nullptr, this, nullptr);
        delete mAlphaAnimation;
    }
}

void ZToolFloatingButtonItem::SetAlpha(double alpha)
{
    mAlpha = alpha;
    update();
}

void ZToolFloatingButtonItem::SetChecked(bool checked)
{
    mChecked = checked;
    setElementId(checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    update();
}

void ZToolFloatingButtonItem::SetCheckImages(const QString& checkedPath, const QString& uncheckedPath)
{
    // Both pointers are null on the first call, which delete accepts; a later call replaces the
    // earlier pair.
    delete mCheckedRenderer;
    delete mUncheckedRenderer;
    mCheckedRenderer = MakeFloatingButtonRenderer(checkedPath, this);
    mUncheckedRenderer = MakeFloatingButtonRenderer(uncheckedPath, this);
}

void ZToolFloatingButtonItem::onObjectDestroyed(QObject*)
{
    mAlphaAnimation = nullptr;
}

void ZToolFloatingButtonItem::StartFadeTimer()
{
    // mFadeDelay is read at each start, so a change to it counts from the next start on.
    mFadeTimer->SetInterval(mFadeDelay);
    mFadeTimer->Start();
}

void ZToolFloatingButtonItem::StopFadeTimer()
{
    mFadeTimer->Stop();
}

bool ZToolFloatingButtonItem::IsFadeTimerIdle() const
{
    return !mFadeTimer->IsActive();
}

void ZToolFloatingButtonItem::OnFadeTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    emit SignalTimerTimout();
}

void ZToolFloatingButtonItem::PlaceAroundRect(const QRectF& rect)
{
    if (mKeepVisible)
        return;
    // For a rectangle from x 100 to 300 with its top at 200, the positions are (51, 197), (305,
    // 197), (105, 156) and (261, 156) for placements 1 to 4.
    switch (mPlacement) {
    case 1:
        setPos(rect.left() - 5 - ButtonSize, rect.top() - 3);
        break;
    case 2:
        setPos(rect.right() + 5, rect.top() - 3);
        break;
    case 3:
        setPos(rect.left() + 5, rect.top() - ButtonSize);
        break;
    case 4:
        setPos(rect.right() + 5 - ButtonSize, rect.top() - ButtonSize);
        break;
    default:
        break;
    }
}

QRectF ZToolFloatingButtonItem::boundingRect() const
{
    // Grows right and down from the item's origin: 44 a side at normal scale, 48.4 at HoverScale.
    // The pointer handlers test against it too, so a hovered button has a slightly larger area to
    // leave than it had to enter.
    return QRectF(0, 0, ButtonSize * mScale, ButtonSize * mScale);
}

void ZToolFloatingButtonItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // A disabled button is drawn at half its alpha, so it still follows a running fade.
    painter->setOpacity(isEnabled() ? mAlpha : mAlpha / 2);
    // At normal scale the bounds of 44 leave a picture of 38; with the circle a second inset
    // leaves 32 inside the rim.
    QRectF pictureRect = boundingRect().adjusted(Inset, Inset, -Inset, -Inset);
    if (mCircleBackground) {
        painter->setBrush(QBrush(mCircleFill));
        painter->setPen(QPen(mCircleRim, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawEllipse(pictureRect.toRect());
        pictureRect.adjust(Inset, Inset, -Inset, -Inset);
    }
    QSvgRenderer* picture = mCheckable ? (mChecked ? mCheckedRenderer : mUncheckedRenderer) : renderer();
    if (picture && picture->isValid())
        picture->render(painter, pictureRect);
    painter->restore();
}

void ZToolFloatingButtonItem::SetHoverScale(double scale)
{
    if (scale == mScale)
        return;
    // Must come before mScale changes, because boundingRect() is computed from it and the scene
    // has to drop the old area first.
    prepareGeometryChange();
    mScale = scale;
    update();
}

void ZToolFloatingButtonItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // Accepting keeps the scene from offering the event to the items beneath the button.
    event->accept();
}

void ZToolFloatingButtonItem::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    setCursor(Qt::PointingHandCursor);
    grabMouse();
    mHovered = true;
    mFadeTimer->Stop();
    SetHoverScale(HoverScale);
    emit SignalHovered();
}

void ZToolFloatingButtonItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    // A leave outside the bounds starts no delay here; the move and release handlers do that when
    // they let go of the grab.
    mHovered = boundingRect().contains(event->pos());
    if (mHovered)
        StartFadeTimer();
    SetHoverScale(1.0);
}

void ZToolFloatingButtonItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The grab taken on hover outlives the pointer when no move came in between (a tap elsewhere): the
    // press belongs to what lies under it, so the grab goes and the scene delivers the press again.
    if (!boundingRect().contains(event->pos()) && scene() && scene()->mouseGrabberItem() == this) {
        mHovered = false;
        ungrabMouse();
        StartFadeTimer();
        SetHoverScale(1.0);
        // Sent only after the grab is gone: the scene hands a press to the current grabber, so it
        // would otherwise come straight back here.
        QCoreApplication::sendEvent(scene(), event);
        return;
    }
    event->accept();
}

void ZToolFloatingButtonItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (boundingRect().contains(event->pos())) {
        setCursor(Qt::PointingHandCursor);
        mHovered = true;
        mFadeTimer->Stop();
        return;
    }
    ungrabMouse();
    StartFadeTimer();
    mHovered = false;
    SetHoverScale(1.0);
}

void ZToolFloatingButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Other buttons count as no click and leave the grab, the delay and the scale as they are.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (boundingRect().contains(event->pos())) {
        mFadeTimer->Stop();
        setCursor(Qt::PointingHandCursor);
    } else {
        StartFadeTimer();
        ungrabMouse();
        SetHoverScale(1.0);
    }
    emit SignalVisualControlElementClicked();
}
