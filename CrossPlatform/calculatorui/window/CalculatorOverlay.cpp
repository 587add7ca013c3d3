/*
 * Lays a see-through child over the calculator window that still takes mouse clicks; a left press
 * that reaches it makes the owner hide the editor overlay.
 */
#include "CrossPlatform/calculatorui/window/CalculatorOverlay.h"

#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"

#include <QMouseEvent>

CalculatorOverlay::CalculatorOverlay(CalculatorWidget* owner)
    : QWidget(owner)
    , mOwner(owner)
{
    setObjectName(QStringLiteral("CalculatorOverlay"));
    QPalette transparent = palette();
    // Every colour role is cleared, so whatever the palette would fill leaves the window beneath
    // visible.
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        transparent.setColor(QPalette::ColorRole(role), Qt::transparent);
    setPalette(transparent);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
}

CalculatorWidget* CalculatorOverlay::GetOwner() const
{
    return mOwner;
}

void CalculatorOverlay::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // mOwner turns null by itself once the window is destroyed.
    if (event->button() == Qt::LeftButton && mOwner)
        mOwner->HideEditorOverlay();
}

void CalculatorOverlay::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
}
