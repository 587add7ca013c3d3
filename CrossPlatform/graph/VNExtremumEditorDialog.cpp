/*
 * Runs a text input dialog that checks every change of its field and puts the last accepted text
 * back when the new one is refused. The check lets through finite numbers and unfinished ones, so
 * the text of a closed dialog may still be incomplete.
 */
#include "CrossPlatform/graph/VNExtremumEditorDialog.h"

#include "CrossPlatform/graph/VNLinearAxis.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"

#include <QLineEdit>

#include <cfloat>

#include <cmath>

VNExtremumEditorDialog::VNExtremumEditorDialog(double value, int textId)
    : QInputDialog(nullptr)
    , mLastAcceptedText(VNLinearAxis::NumberText(value))
{
    setObjectName(QStringLiteral("VNExtremumEditorDialog"));
    const QString title = ZResourceManager::GetString(textId);
    setWindowTitle(title);
    setLabelText(title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowTitleHint, false);
    setInputMode(QInputDialog::TextInput);
    setDoubleRange(-DBL_MAX, DBL_MAX);
    // Set before textValueChanged is connected, so the starting text does not go through the slot.
    setTextValue(mLastAcceptedText);
    setMinimumHeight(130);
    if (QLineEdit* edit = findChild<QLineEdit*>())
        connect(edit, &QLineEdit::returnPressed, this, &QDialog::accept);
    connect(this, &QInputDialog::textValueChanged, this, &VNExtremumEditorDialog::SlotInputTextValueChanged);
}

bool VNExtremumEditorDialog::IsAcceptableText(const QString& text)
{
    // An incomplete text passes whatever the error flag and the value say: "1e" is let through,
    // while "1e999", past the range of a double, is refused.
    bool error = false;
    bool incomplete = false;
    const double value = ZNumberFormatter::ParseNumberText(
        text, &error, nullptr, nullptr, nullptr, nullptr, &incomplete, nullptr);
    // A number past the range of numbers reads as infinity: no axis can end there.
    return (!error && std::isfinite(value)) || incomplete;
}

void VNExtremumEditorDialog::SlotInputTextValueChanged(const QString& text)
{
    if (IsAcceptableText(text)) {
        mLastAcceptedText = text;
        return;
    }
    // Setting the kept text raises this slot again, with a text that is accepted.
    setTextValue(mLastAcceptedText);
}
