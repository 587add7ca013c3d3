/*
 * Sets the colour in a data set's symbol and puts the former one back. redo records the old colour
 * on its first run, and Apply writes either colour.
 */
#include "CrossPlatform/datapanel/ChangeRunColorUndoCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

constexpr int ColourRunDataGroup = 1;
constexpr int RunColourChangeTextId = 12740;
constexpr int DataSetColourChangeTextId = 12739;

} // namespace

ChangeRunColorUndoCommand::ChangeRunColorUndoCommand(ZData::IDataInfo* info, const QColor& color)
    : mInfo(info)
    , mNewColor(color)
{
    const bool run = info && info->GetDataGroup() == ColourRunDataGroup;
    setText(ZResourceManager::GetString(run ? RunColourChangeTextId : DataSetColourChangeTextId));
}

void ChangeRunColorUndoCommand::redo()
{
    if (!mInfo)
        return;
    if (mFirstRedo) {
        mOldColor = QColor::fromRgb(mInfo->GetSymbol().GetColor());
        mFirstRedo = false;
    }
    Apply(mNewColor);
}

void ChangeRunColorUndoCommand::undo()
{
    // The old colour is invalid until a redo has recorded it, so an earlier undo changes nothing.
    if (mInfo && mOldColor.isValid())
        Apply(mOldColor);
}

void ChangeRunColorUndoCommand::Apply(const QColor& color)
{
    // Works on a copy of the symbol, so its other attributes go back unchanged.
    ZDataSymbol symbol = mInfo->GetSymbol();
    symbol.SetColor(color.rgb());
    mInfo->SetSymbol(symbol);
}
