/*
 * Switches a title between two stored HTML texts. The QPointer turns null when the title is
 * destroyed, so both directions test it first.
 */
#include "CrossPlatform/workbook/RenameTitleCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/core/language/ZResourceManager.h"

RenameTitleCommand::RenameTitleCommand(ZTextItemWidget* title, const QString& newText, const QString& oldText)
    : mTitle(title)
    , mNewText(newText)
    , mOldText(oldText)
{
    setText(ZResourceManager::GetString(10885));
}

void RenameTitleCommand::redo()
{
    if (mTitle)
        mTitle->SetHtml(mNewText);
}

void RenameTitleCommand::undo()
{
    if (mTitle)
        mTitle->SetHtml(mOldText);
}
