/*
 * Undo and redo both flip the mode, so each relies on the box being as the other left it.
 */
#include "CrossPlatform/pages/UndoScaleToFit.h"
#include "CrossPlatform/pages/VNTextEdit.h"
#include "framework/core/language/ZResourceManager.h"

UndoScaleToFit::UndoScaleToFit(VNTextEdit* textBox, const QFont& fontBefore)
    : QUndoCommand(ZResourceManager::GetString(10758))
    , mTextBox(textBox)
    , mFontBefore(fontBefore)
{
}

void UndoScaleToFit::Toggle()
{
    mTextBox->SetScaleToFit(!mTextBox->IsScaleToFit());
    mTextBox->RefreshProperties();
}

void UndoScaleToFit::redo()
{
    if (mSkipNextRedo) {
        mSkipNextRedo = false;
        return;
    }
    if (mTextBox)
        Toggle();
}

void UndoScaleToFit::undo()
{
    if (!mTextBox)
        return;
    // The font goes back first, so the switch runs with the earlier font in place.
    mTextBox->setFont(mFontBefore);
    Toggle();
}
