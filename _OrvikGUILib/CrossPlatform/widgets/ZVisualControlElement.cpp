/*
 * Draws a round icon button in a graphics scene and turns mouse and touch input into one click
 * signal. sceneEvent rebuilds the start and end of a touch as mouse events and runs them through
 * the ordinary press and release handlers, so mPressed and the test for a release inside serve
 * both. The constructor settles the sizes of the element and its icon; later changes of state only
 * ask for a repaint. The timer stands apart and merely passes its ticks on as a signal.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZVisualControlElement.h"

#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/TouchAsMouse.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTouchEvent>
#include <QtDebug>

#include <algorithm>

namespace {

// Not multiplied by the control scale: a side of 44 leaves a disc of 28, a side of 88 one of 72.
constexpr int BadgeInset = 8;
const QColor BadgeBlue(0x00, 0x66, 0xB0);
const QColor BadgeFill(255, 255, 255, 140);

} // namespace

ZVisualControlElement::ZVisualControlElement(const QString& iconFile, QGraphicsItem* parent)
    : QGraphicsWidget(parent)
    , mRenderer(new QSvgRenderer(iconFile, this))
    , mIconFile(iconFile)
    , mTimer(std::make_unique<ZTimer>())
{
    if (!mRenderer->isValid())
        qWarning() << "ZVisualControlElement: cannot read the icon" << iconFile;
    // Click focus is what later brings the focus-out signal; without the next two switches no
    // hover or touch event would arrive.
    setFocusPolicy(Qt::ClickFocus);
    setAcceptHoverEvents(true);
    setAcceptTouchEvents(true);
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    const int scale = appearance ? appearance->GetControlSizeFactor() : 1;
    const QSize icon = mRenderer->defaultSize() * scale;
    // Each side is raised to the minimum on its own: a 24 by 60 icon at factor 2 is drawn 48 by
    // 120 in an element of 88 by 120, with its left edge at 44 - 24 = 20.
    mElementSize
        = QSizeF(std::max(icon.width(), MinimumSide * scale), std::max(icon.height(), MinimumSide * scale));
    // Centred in whole pixels, as the icon's own half is taken in integer division.
    const double width = mElementSize.width();
    const double height = mElementSize.height();
    mIconRect = QRectF(
        int(width / 2 - icon.width() / 2), int(height / 2 - icon.height() / 2), icon.width(), icon.height());
    resize(mElementSize);
}

ZVisualControlElement::~ZVisualControlElement()
{
    mTimer->Stop();
}

bool ZVisualControlElement::SetIconFile(const QString& path)
{
    if (!mRenderer || path == mIconFile)
        return false;
    // Stored before loading, so asking again for a path that failed returns false without another
    // try. The icon rectangle is not recomputed: the new icon is drawn into the first one's.
    mIconFile = path;
    const bool loaded = mRenderer->load(path);
    if (!loaded)
        qWarning() << "ZVisualControlElement: cannot read the icon" << path;
    update();
    return loaded;
}

void ZVisualControlElement::SetAlpha(double alpha)
{
    mAlpha = alpha;
    // Hidden, not just painted clear, so that it takes no clicks at 0. A value above 0 also shows
    // an element that was hidden by other means.
    setVisible(alpha > 0);
    update();
}

void ZVisualControlElement::StartTimer()
{
    // One handler however often it is started, so that each tick is told once.
    if (!mTimerConnected) {
        mTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ZVisualControlElement::OnTimer));
        mTimerConnected = true;
    }
    // The interval is read here only, so a change of mTimerInterval waits for the next StartTimer.
    mTimer->SetInterval(mTimerInterval);
    mTimer->Start();
}

void ZVisualControlElement::StopTimer()
{
    mTimer->Stop();
}

void ZVisualControlElement::OnTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    emit SignalTimerTimout();
}

QSizeF ZVisualControlElement::sizeHint(Qt::SizeHint, const QSizeF&) const
{
    return mElementSize;
}

void ZVisualControlElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    const QRectF badge = rect().adjusted(BadgeInset, BadgeInset, -BadgeInset, -BadgeInset);
    // Scales about the top-left corner: at 1.1 the disc of a 44 element runs from 8.8 to 39.6
    // instead of 8 to 36. The area that counts for clicks stays rect().
    painter->scale(mScale, mScale);
    painter->setPen(BadgeBlue);
    painter->setBrush(mPressed ? QBrush(BadgeBlue) : QBrush(BadgeFill));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setOpacity(mAlpha);
    painter->drawEllipse(badge);
    if (mRenderer->isValid())
        mRenderer->render(painter, mIconRect);
    painter->restore();
}

bool ZVisualControlElement::sceneEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool begin = type == QEvent::TouchBegin;
    // An end without a press of ours, or a touch without points to take a position from, goes to
    // the base class.
    if ((begin || (type == QEvent::TouchEnd && mPressed))
        && !static_cast<QTouchEvent*>(event)->touchPoints().isEmpty()) {
        QGraphicsSceneMouseEvent mouse(
            begin ? QEvent::GraphicsSceneMousePress : QEvent::GraphicsSceneMouseRelease);
        FillMouseEventFromTouch(mouse, *static_cast<QTouchEvent*>(event));
        if (begin)
            mousePressEvent(&mouse);
        else
            mouseReleaseEvent(&mouse);
        // Qt sends the rest of a touch only to an item that accepted its beginning; otherwise the
        // release would never come.
        event->accept();
        return true;
    }
    return QGraphicsWidget::sceneEvent(event);
}

void ZVisualControlElement::focusOutEvent(QFocusEvent*)
{
    emit SignalVisualControlElementFocusOut();
}

void ZVisualControlElement::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    setCursor(Qt::PointingHandCursor);
    mHovered = true;
    if (mGrowOnHover)
        mScale = HoverScale;
    update();
}

void ZVisualControlElement::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    mHovered = false;
    if (mGrowOnHover)
        mScale = 1.0;
    update();
}

void ZVisualControlElement::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    mPressed = true;
    update();
    // Accepting makes this item the mouse grabber, so the moves and the release arrive even from
    // outside it.
    event->accept();
}

void ZVisualControlElement::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!mPressed)
        return;
    // Keeps mHovered right during a drag; mScale is left alone, so a grown button stays grown.
    const bool inside = rect().contains(event->pos());
    if (inside != mHovered) {
        mHovered = inside;
        update();
    }
}

void ZVisualControlElement::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Cleared before the signal, so a receiver that asks IsPressed gets false. Letting go outside
    // cancels the click.
    mPressed = false;
    update();
    if (rect().contains(event->pos()))
        emit SignalVisualControlElementClicked();
}
