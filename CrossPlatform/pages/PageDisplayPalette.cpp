#include "CrossPlatform/pages/PageDisplayPalette.h"

PageDisplayPalette::PageDisplayPalette(QWidget* parent)
    : ConfigurableToolBar(10015, parent)
{
}
