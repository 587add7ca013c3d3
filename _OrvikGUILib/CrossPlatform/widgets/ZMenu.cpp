/*
 * Keeps a menu open across clicks and places a small triangle at its edge. In keep-open mode the
 * event filter sees a click first and swallows one that hits no entry; the others reach the press
 * and release handlers, which trigger the entry themselves. Showing the menu forgets any earlier
 * press, then places the triangle from the menu's geometry on the screen.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"

#include "_OrvikGUILib/CrossPlatform/widgets/Triangle.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>

#include <cstdlib>
#include <utility>

namespace {
constexpr int PointerWidth = 15;
constexpr int PointerHeight = 10;
// How far the pointer reaches over the menu's edge above it.
constexpr int PointerOverlapBelow = 8;
} // namespace

ZMenu::ZMenu(QWidget* parent)
    : QMenu(parent)
    , mPointer(new Triangle(this))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    mPointer->setFrameStyle(QFrame::NoFrame);
    mPointer->hide();
}

void ZMenu::SetKeepOpen(bool keepOpen)
{
    mKeepOpen = keepOpen;
    if (keepOpen)
        installEventFilter(this);
    else
        removeEventFilter(this);
}

bool ZMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (mKeepOpen) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // A swallowed press does not reach mousePressEvent, so it leaves mPressed unset and
            // cannot arm the next release.
            if (auto* menu = qobject_cast<QMenu*>(watched)) {
                if (!menu->actionAt(static_cast<QMouseEvent*>(event)->pos()))
                    return true;
            }
            break;
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ZMenu::mousePressEvent(QMouseEvent* event)
{
    mPressed = true;
    QMenu::mousePressEvent(event);
}

void ZMenu::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mKeepOpen) {
        QMenu::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // The release of the click that opened the menu, over the entry that now stands under the pointer,
    // is no choice of it.
    if (!std::exchange(mPressed, false))
        return;
    // QMenu's own release handler would close the menu, so the entry is triggered here instead.
    QAction* action = actionAt(event->pos());
    if (action && action->isEnabled() && !action->isSeparator() && !action->menu())
        action->trigger();
}

void ZMenu::showEvent(QShowEvent* event)
{
    mPressed = false;
    QMenu::showEvent(event);
    if (mShowPointer && QGuiApplication::primaryScreen())
        PlacePointer();
}

void ZMenu::hideEvent(QHideEvent* event)
{
    QMenu::hideEvent(event);
    if (mShowPointer)
        mPointer->hide();
}

// Works in global coordinates. For an anchor from x 100 to 299 that ends at y 50, with the menu at
// x 100 and y 51, the inset is 19.9 and the triangle goes to x 119, y 43, pointing up. A menu
// starting left of the anchor takes the other end: 299 - 19.9 - 15 gives x 264.
void ZMenu::PlacePointer()
{
    const QRect menu = geometry();
    QWidget* anchor = parentWidget() ? parentWidget() : QApplication::widgetAt(QCursor::pos());
    if (!anchor)
        return;
    const QPoint topLeft = anchor->mapToGlobal(anchor->rect().topLeft());
    const QPoint bottomRight = anchor->mapToGlobal(anchor->rect().bottomRight());
    const double inset = std::abs(bottomRight.x() - topLeft.x()) * 0.1;
    int top = 0;
    if (menu.top() > bottomRight.y()) {
        top = menu.top() - PointerOverlapBelow;
        mPointer->SetDirection(Triangle::PointsUp);
    } else if (menu.top() < topLeft.y()) {
        top = menu.bottom() - 1;
        mPointer->SetDirection(Triangle::PointsDown);
    } else {
        // The menu's top lies within the anchor's height, so neither edge faces the anchor.
        mPointer->hide();
        return;
    }
    const int left
        = menu.left() >= topLeft.x() ? int(topLeft.x() + inset) : int(bottomRight.x() - inset - PointerWidth);
    mPointer->setGeometry(left, top, PointerWidth, PointerHeight);
    mPointer->show();
}
