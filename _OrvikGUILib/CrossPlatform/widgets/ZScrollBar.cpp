/*
 * Reports a minimum size hint of zero and otherwise leaves QScrollBar's behaviour alone.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZScrollBar.h"

ZScrollBar::ZScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

ZScrollBar::~ZScrollBar() = default;

QSize ZScrollBar::minimumSizeHint() const
{
    return QSize(0, 0);
}
