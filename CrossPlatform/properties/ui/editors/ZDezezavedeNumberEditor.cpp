/*
 * Edits a number as text and keeps both, so the user's own spelling is shown again later.
 * Initialize sets up validator and format from the item's attributes, and SetValue replaces number
 * and text without a signal. SlotEditingFinished parses what was typed and either stores and
 * reports it or restores the former text.
 */
#include "CrossPlatform/properties/ui/editors/ZDezezavedeNumberEditor.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleValidator.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <cmath>
#include <limits>

ZDezezavedeNumberEditor::ZDezezavedeNumberEditor(QWidget* parent)
    : QLineEdit(parent)
    , mValidator(new ZDoubleValidator(this))
{
    // The whole range of finite doubles, until Initialize finds limits on the item.
    mValidator->setBottom(-std::numeric_limits<double>::max());
    mValidator->setTop(std::numeric_limits<double>::max());
    mValidator->setNotation(QDoubleValidator::ScientificNotation);
    setValidator(mValidator);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QLineEdit::editingFinished, this, &ZDezezavedeNumberEditor::SlotEditingFinished);
}

void ZDezezavedeNumberEditor::Initialize(QtProperty* property, const QVariant& value)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item || !value.canConvert<ZDoubleType>())
        return;
    mValue = value.value<ZDoubleType>();
    const QVariant minimum = item->GetAttribute(QStringLiteral("minimum"));
    const QVariant maximum = item->GetAttribute(QStringLiteral("maximum"));
    const QVariant precision = item->GetAttribute(QStringLiteral("precision"));
    const QVariant exponent = item->GetAttribute(QStringLiteral("exponent"));
    if (precision.canConvert<int>())
        mPrecision = precision.toInt();
    if (exponent.canConvert<int>())
        mExponent = exponent.toInt();
    // Without a precision the validator keeps its own decimals: with none no fraction could be typed.
    const int decimals = precision.canConvert<int>() ? mPrecision : mValidator->decimals();
    bool minimumRead = false;
    bool maximumRead = false;
    const double bottom = minimum.toDouble(&minimumRead);
    const double top = maximum.toDouble(&maximumRead);
    // Limits count only as a pair. With a minimum of 0 and no maximum the range stays as it was,
    // and only the decimals are set.
    if (minimumRead && maximumRead)
        mValidator->setRange(bottom, top, decimals);
    else
        mValidator->setDecimals(decimals);
    // A value without text gets its formatted number as text, kept in the value, so GetValue
    // returns it and a refused entry can put it back.
    if (mValue.mText.isEmpty())
        mValue.mText = DisplayText(mValue.mNumber);
    setText(mValue.mText);
}

void ZDezezavedeNumberEditor::SetValue(const QVariant& value)
{
    if (!value.canConvert<ZDoubleType>())
        return;
    mValue = value.value<ZDoubleType>();
    // Unlike in Initialize, the formatted text is only shown here; the held value's text stays
    // empty.
    setText(mValue.mText.isEmpty() ? DisplayText(mValue.mNumber) : mValue.mText);
}

void ZDezezavedeNumberEditor::SlotEditingFinished()
{
    double number = 0.0;
    // A text may parse and still give an infinite number; that is refused like an unreadable one.
    if (!ZNumberFormatter::ParseTypedNumberText(text(), number) || !std::isfinite(number)) {
        if (!mValue.mText.isEmpty()) {
            setText(mValue.mText);
        } else {
            ZNumberFormatter formatter;
            formatter.SetSuperscriptExponent(false);
            setText(formatter.FormatValue(mValue.mNumber));
        }
        return;
    }
    // Stores the text exactly as typed: 1.50 stays 1.50 and is not shortened to 1.5. Each readable
    // entry is reported, even one equal to the value before it.
    mValue = ZDoubleType(number, text());
    emit ValueChanged();
}

QString ZDezezavedeNumberEditor::DisplayText(double number) const
{
    ZNumberFormatter formatter;
    formatter.SetFixedExponent(mExponent);
    formatter.SetFixedDecimals(mPrecision);
    // The result goes into the edit field and is parsed again when editing ends, so the exponent
    // is kept in plain characters.
    formatter.SetSuperscriptExponent(false);
    return formatter.FormatValue(number);
}
