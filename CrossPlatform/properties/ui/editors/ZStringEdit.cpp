/*
 * Separates the text being typed from the committed one: mValue changes only when editing ends or
 * a value is pushed in, so GetValue never returns a half-typed text.
 */
#include "CrossPlatform/properties/ui/editors/ZStringEdit.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleValidator.h"

#include <QRegularExpressionValidator>
#include <QSignalBlocker>

ZStringEdit::ZStringEdit(QWidget* parent)
    : ZLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, &ZStringEdit::SlotEditingFinished);
}

void ZStringEdit::Initialize(QtProperty* property, const QVariant& value)
{
    // An item with both a pattern and the number attribute ends up with the number validator,
    // since the later setValidator replaces the earlier. Any other kind of property still gets its
    // text shown, without a validator.
    if (auto* item = dynamic_cast<ZProperty*>(property)) {
        const QRegularExpression pattern = item->GetRegExp();
        if (pattern.isValid() && !pattern.pattern().isEmpty())
            setValidator(new QRegularExpressionValidator(pattern, this));
        // Only the attribute's presence counts, whatever its value says.
        if (item->mAttributeValues.contains(QStringLiteral("stringAsDouble")))
            setValidator(new ZDoubleValidator(this));
    }
    SetValue(value);
}

void ZStringEdit::SetValue(const QVariant& value)
{
    if (!value.canConvert<QString>())
        return;
    mValue = value.toString();
    const QSignalBlocker blocker(this);
    setText(mValue);
}

void ZStringEdit::SlotEditingFinished()
{
    // Stored before the signal, because the factory's slot calls GetValue while the signal is
    // being delivered.
    mValue = text();
    emit ValueChanged();
}
