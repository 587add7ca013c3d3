/*
 * Converts single values of saved conditions to and from text, with readers that fall back to 0
 * instead of reporting an error.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionXml.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>

#include <cmath>

namespace ConditionXml {
QString BoolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString RealText(double value)
{
    return XmlDoubleText(value);
}

double ReadReal(const QString& text)
{
    double value = 0.0;
    return XmlParseDouble(text, value) ? value : 0.0;
}

// Malformed text becomes a set 0, not an unset value; only text that parses as NaN gives the
// imaginary state.
ZDataValue ReadValue(const QString& text)
{
    const double value = ReadReal(text);
    return std::isnan(value) ? ZDataValue(ZDataValue::StateImaginary, value) : ZDataValue::MakeSet(value);
}

int ReadInt(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Surrounding blanks are allowed: " 12 " gives 12, but "12.5" gives 0.
    return ok ? value : 0;
}

unsigned int ReadUInt(const QString& text)
{
    bool ok = false;
    const unsigned int value = text.trimmed().toUInt(&ok);
    return ok ? value : 0u;
}

bool ReadAttribute(const QDomElement& element, const QString& name, QString& text)
{
    if (element.isNull())
        return false;
    // A missing attribute and an empty one look the same here; in both cases text keeps the
    // caller's value.
    const QString value = element.attribute(name);
    if (value.isEmpty())
        return false;
    text = value;
    return true;
}
} // namespace ConditionXml
