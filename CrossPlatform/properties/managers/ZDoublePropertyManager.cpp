#include "CrossPlatform/properties/managers/ZDoublePropertyManager.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "framework/constants/PanelToolConstants.h"
#include "framework/core/format/ZNumberFormatter.h"

namespace {

constexpr int DefaultPrecision = 2;
constexpr int DefaultExponent = 0;

// The item's whole-number attribute, or the fallback when it has none or it is no number.
int NumberAttribute(const QtProperty* property, const QString& name, int fallback)
{
    const auto* item = dynamic_cast<const ZProperty*>(property);
    if (!item)
        return fallback;
    bool ok = false;
    const int number = item->GetAttribute(name).toInt(&ok);
    return ok ? number : fallback;
}

} // namespace

QString ZDoublePropertyManager::NumberText(
    const QtProperty* property, double number, const QString& typedText)
{
    QString text = typedText;
    if (text.isEmpty()) {
        ZNumberFormatter formatter;
        formatter.SetFixedExponent(NumberAttribute(property, QStringLiteral("exponent"), DefaultExponent));
        formatter.SetFixedDecimals(NumberAttribute(property, QStringLiteral("precision"), DefaultPrecision));
        text = formatter.FormatValue(number);
    }
    if (ValuesDiffer(property))
        text += PropertyTexts[PropertyManagerValueText].arg(QString());
    return text;
}

QString ZDoublePropertyManager::valueText(const QtProperty* property) const
{
    const QVariant value = Value(property);
    if (!value.canConvert<double>())
        return QString();
    return NumberText(property, value.toDouble(), QString());
}
