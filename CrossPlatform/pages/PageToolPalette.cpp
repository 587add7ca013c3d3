#include "CrossPlatform/pages/PageToolPalette.h"
#include "framework/core/language/ZResourceManager.h"

#include <QResizeEvent>
#include <QToolButton>

PageToolPalette::PageToolPalette(QWidget* parent)
    : ConfigurableToolBar(parent)
{
    setObjectName(QStringLiteral("PageToolPalette"));
    AddPlainTitleFrame();
    SetupTitleBar();
}

QString PageToolPalette::GetVisibilityToolTip() const
{
    return ZResourceManager::GetString(10073);
}

void PageToolPalette::SetVerticalToolPalette(bool value)
{
    if (mVertical == value)
        return;
    mVertical = value;
    emit SignalOrientationChanged();
}

void PageToolPalette::SetPinnedToolPalette(bool pinned)
{
    mPinned = pinned;
    emit SignalToolPalettePinned(pinned);
}

int PageToolPalette::GetButtonColumnWidth() const
{
    return GetCloseButton()->sizeHint().width();
}

bool PageToolPalette::ClampWidthToWindow(int& width) const
{
    const QWidget* window = this->window();
    if (!window || !isVisible() || mPinned)
        return false;
    const int limit = window->width() - 50;
    if (this->width() <= limit || 2 * GetButtonColumnWidth() >= limit)
        return false;
    width = limit;
    return true;
}

bool PageToolPalette::HitsButtonColumn(const QPoint& point) const
{
    const int column = GetButtonColumnWidth();
    const int left = layoutDirection() == Qt::RightToLeft ? width() - column : 0;
    return rect().contains(point) && point.x() >= left && point.x() < left + column;
}

void PageToolPalette::resizeEvent(QResizeEvent* event)
{
    ConfigurableToolBar::resizeEvent(event);
    emit SignalResized(event->size());
}
