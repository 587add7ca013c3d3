#include "CrossPlatform/pages/PageControlBar.h"

PageControlBar::PageControlBar(QWidget* parent)
    : ConfigurableToolBar(10144, parent)
{
}
