/*
 * Turns a click into a font choice: the dialog starts from mFont, a different answer is stored
 * there, and only then is FinishedEditingFont emitted, so receivers can read it with GetFont.
 */
#include "CrossPlatform/properties/ui/editors/ZFontButton.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"

#include <QApplication>
#include <QPointer>

ZFontButton::ZFontButton(QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("ZFontButton"));
    setCheckable(false);
    connect(this, &QToolButton::clicked, this, &ZFontButton::SlotClicked);
}

void ZFontButton::SlotClicked()
{
    // The button may be deleted while the dialog is open; the guard is tested before mFont.
    QPointer<ZFontButton> self(this);
    const QFont chosen = EditorSupport::ChooseFont(QApplication::activeWindow(), text(), mFont);
    // A cancelled dialog gives the font it started from.
    if (!self || chosen == mFont)
        return;
    mFont = chosen;
    emit FinishedEditingFont();
}
