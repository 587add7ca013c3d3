#include "CrossPlatform/pages/PageControlBar.h"
#include "framework/core/language/ZResourceManager.h"

PageControlBar::PageControlBar(QWidget* parent)
    : ConfigurableToolBar(parent)
{
    AddPlainTitleFrame();
    SetupTitleBar();
}

QString PageControlBar::GetVisibilityToolTip() const
{
    return ZResourceManager::GetString(13516);
}
