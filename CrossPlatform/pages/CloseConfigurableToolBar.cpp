/*
 * Runs one closing or reopening of a palette as an undo step, with redo and undo both going
 * through Apply with opposite flags.
 */
#include "CrossPlatform/pages/CloseConfigurableToolBar.h"
#include "CrossPlatform/pages/ConfigurableToolBar.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

// A null palette or an unlisted kind gives an empty name.
QString PaletteName(const ConfigurableToolBar* palette)
{
    switch (palette ? palette->GetPaletteKind() : 0) {
    case 1:
        return ZResourceManager::GetString(10143);
    case 2:
        return ZResourceManager::GetString(10015);
    case 3:
        return ZResourceManager::GetString(10144);
    default:
        return QString();
    }
}

} // namespace

CloseConfigurableToolBar::CloseConfigurableToolBar(ConfigurableToolBar* palette, bool closed)
    : mPalette(palette)
    , mClosed(closed)
{
    setText(ZResourceManager::GetString(12967).arg(PaletteName(palette)));
}

void CloseConfigurableToolBar::Apply(bool closed)
{
    if (!mPalette)
        return;
    // The flag is stored before the signal, so a listener that asks IsClosed already gets the new
    // state.
    mPalette->mClosed = closed;
    emit mPalette->SignalClosedStatusChanged(closed);
    mPalette->setVisible(!closed);
}

void CloseConfigurableToolBar::redo()
{
    Apply(mClosed);
}

void CloseConfigurableToolBar::undo()
{
    Apply(!mClosed);
}
