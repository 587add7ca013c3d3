#include "CrossPlatform/pages/CloseConfigurableToolBar.h"
#include "CrossPlatform/pages/ConfigurableToolBar.h"
#include "framework/core/language/ZResourceManager.h"

CloseConfigurableToolBar::CloseConfigurableToolBar(ConfigurableToolBar* palette, bool close)
    : mPalette(palette)
    , mClose(close)
{
    setText(ZResourceManager::GetString(12967).arg(ZResourceManager::GetString(palette->GetKindTextId())));
}

void CloseConfigurableToolBar::redo()
{
    if (mPalette)
        mPalette->SetClosed(mClose, false);
}

void CloseConfigurableToolBar::undo()
{
    if (mPalette)
        mPalette->SetClosed(!mClose, false);
}
