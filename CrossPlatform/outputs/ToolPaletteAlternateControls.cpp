/*
 * Shows or hides a number edit together with its label and turns typed text into ValueChanged, but
 * only for a number within the edit's range. Both widgets are held by QPointer, so either may be
 * destroyed first.
 */
#include "CrossPlatform/outputs/ToolPaletteAlternateControls.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"

#include "framework/core/format/ZNumberFormatter.h"

#include <QDebug>
#include <QLabel>

ToolPaletteAlternateControls::ToolPaletteAlternateControls(
    ZNumberEdit* numberEdit, QLabel* label, QObject* parent)
    : QObject(parent)
    , mNumberEdit(numberEdit)
    , mLabel(label)
{
}

void ToolPaletteAlternateControls::SetVisible(bool visible)
{
    if (mNumberEdit)
        mNumberEdit->setVisible(visible);
    if (mLabel)
        mLabel->setVisible(visible);
}

void ToolPaletteAlternateControls::SlotNumberEditTextEdited(const QString& text)
{
    if (!mNumberEdit)
        return;
    // Read in the shown decimal convention; a text that is no number yet, or lies outside the edit's
    // range, sets nothing.
    double value = 0.0;
    if (text.trimmed().isEmpty() || !ZNumberFormatter::ParseTypedNumberText(text, value)) {
        qDebug().noquote() << "The typed value is no number:" << text;
        return;
    }
    double bottom = 0.0;
    double top = 0.0;
    // The bounds themselves are allowed: with a range of 0 to 10, 10 is emitted and 10.5 is
    // dropped. An edit that reports no range accepts each parsed number.
    if (mNumberEdit->GetDoubleRange(bottom, top) && (value < bottom || value > top)) {
        qDebug().noquote() << "The typed value" << value << "lies outside" << bottom << "to" << top;
        return;
    }
    emit ValueChanged(value, 0);
}
