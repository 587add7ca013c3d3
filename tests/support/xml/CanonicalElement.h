#pragma once
#include <QDomElement>
#include <QString>
#include <QStringList>

#include <cmath>

// An element as one line for comparisons: attributes in name order, numbers to 5 significant figures
// (pixel positions to a hundredth, so that layout rounding does not count), children in order.
inline QString CanonicalElement(const QDomElement& element)
{
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int index = 0; index < map.count(); ++index) {
        const QDomAttr attribute = map.item(index).toAttr();
        bool number = false;
        const double value = attribute.value().toDouble(&number);
        attributes << attribute.name() + QLatin1Char('=')
                + (number ? QString::number(std::fabs(value) < 1e-9 ? 0.0 : value, 'g', 5)
                          : attribute.value());
    }
    attributes.sort();
    QString text
        = QLatin1Char('<') + element.tagName() + QLatin1Char(' ') + attributes.join(QLatin1Char(' '));
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        text += CanonicalElement(child);
    return text + QLatin1Char('>');
}
