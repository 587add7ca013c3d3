/*
 * Reads attributes from a DOM element and converts their text, with the element readers going
 * through the text converters so that malformed numbers are treated alike.
 */
#include "hardware/measurements/DatasheetAttributes.h"

#include <QDomElement>

QString DatasheetText(const QDomElement& element, const QString& name, const QString& fallback)
{
    // The fallback replaces a missing attribute only; one that is present but empty gives empty
    // text.
    return element.attribute(name, fallback);
}

int DatasheetInt(const QDomElement& element, const QString& name, const QString& fallback)
{
    return DatasheetIntOf(element.attribute(name, fallback));
}

double DatasheetDouble(const QDomElement& element, const QString& name, const QString& fallback)
{
    return DatasheetDoubleOf(element.attribute(name, fallback));
}

// The text "true" is no number and so gives false, while "-1" gives true.
bool DatasheetFlag(const QDomElement& element, const QString& name)
{
    return DatasheetInt(element, name) != 0;
}

int DatasheetIntOf(const QString& text)
{
    // QString's conversions read the C locale whatever the user's locale is.
    return text.trimmed().toInt();
}

double DatasheetDoubleOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

unsigned int DatasheetUnsignedOf(const QString& text, bool& ok)
{
    // Base 0 picks the base from the prefix: "0x1F" gives 31, "010" gives 8.
    return text.trimmed().toUInt(&ok, 0);
}
