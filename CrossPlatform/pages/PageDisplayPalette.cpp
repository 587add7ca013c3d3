#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "framework/core/language/ZResourceManager.h"

PageDisplayPalette::PageDisplayPalette(QWidget* parent)
    : ConfigurableToolBar(parent)
{
    AddPlainTitleFrame();
    SetupTitleBar();
}

QString PageDisplayPalette::GetVisibilityToolTip() const
{
    return ZResourceManager::GetString(13515);
}
