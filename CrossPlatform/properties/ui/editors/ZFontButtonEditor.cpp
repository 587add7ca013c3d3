/*
 * Ties the font button to a property item: Initialize and SetValue write the inherited mFont
 * without a signal, and a font the user confirms comes back through FinishedEditingFont and is
 * passed on as ValueChanged.
 */
#include "CrossPlatform/properties/ui/editors/ZFontButtonEditor.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"

ZFontButtonEditor::ZFontButtonEditor(QWidget* parent)
    : ZFontButton(parent)
{
    setAutoRaise(true);
    connect(this, &ZFontButton::FinishedEditingFont, this, &ZFontButtonEditor::SlotFinishedEditingFont);
}

void ZFontButtonEditor::Initialize(QtProperty* property, const QVariant& value)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item)
        return;
    EditorSupport::ApplyDisplayName(this, *item, true);
    setIcon(item->mIcon);
    // A value that is no font still leaves the item's name and icon applied; mFont stays as it
    // was.
    if (value.canConvert<QFont>())
        mFont = value.value<QFont>();
}

void ZFontButtonEditor::SetValue(const QVariant& value)
{
    if (value.canConvert<QFont>() && value.value<QFont>() != mFont)
        mFont = value.value<QFont>();
}

void ZFontButtonEditor::SlotFinishedEditingFont()
{
    emit ValueChanged();
}
