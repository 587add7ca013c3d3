/*
 * Keeps a small icon with its size and lays it over the button after the base class has painted.
 * SetStateIcon and ClearStateIcon only change what paintEvent reads; a null icon leaves the plain
 * button.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"

#include <QPainter>

ZToolButtonControllerWithIcon::ZToolButtonControllerWithIcon(QWidget* controlledWidget, QWidget* parent)
    : ZToolButtonController(controlledWidget, parent)
{
}

ZToolButtonControllerWithIcon::ZToolButtonControllerWithIcon(
    QWidget* controlledWidget, bool expanded, QWidget* parent)
    : ZToolButtonController(controlledWidget, expanded, parent)
{
}

void ZToolButtonControllerWithIcon::SetStateIcon(const QIcon& icon, const QSize& size)
{
    mStateIcon = icon;
    mStateIconSize = size;
}

void ZToolButtonControllerWithIcon::ClearStateIcon()
{
    // The size stays as it was, since paintEvent returns on the null icon before it reads the
    // size.
    mStateIcon = QIcon();
}

void ZToolButtonControllerWithIcon::paintEvent(QPaintEvent* event)
{
    ZToolButtonController::paintEvent(event);
    if (mStateIcon.isNull())
        return;
    // A painter of its own, so the button's Alpha does not fade the flag.
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), mStateIcon.pixmap(mStateIconSize));
}
