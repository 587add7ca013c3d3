/*
 * Reads a truth value from an attribute, taking the fallback silently when it is missing.
 */
#include "framework/core/xml/XmlBoolAttributeOr.h"

#include "framework/constants/XmlAttributeNames.h"

#include <QDebug>
#include <QDomElement>

bool XmlBoolAttributeOr(const QDomElement& element, const QString& name, bool fallback)
{
    if (element.isNull() || name.isEmpty() || !element.hasAttribute(name))
        return fallback;
    const QString text = element.attribute(name);
    // The match is exact and untrimmed: " 1", or an attribute that is present but empty, is logged
    // and gives the fallback.
    if (text == XmlTrueText || text == QLatin1String("1"))
        return true;
    if (text == XmlFalseText || text == QLatin1String("0"))
        return false;
    qWarning().noquote() << QStringLiteral(
        "XmlBoolAttributeOr : malformed value \"%1\" of \"%2\"; %3 is kept")
                                .arg(text.left(64), name, fallback ? XmlTrueText : XmlFalseText);
    return fallback;
}
