/*
 * Writes colours and rectangles into an item's XML and reads them back with their values checked.
 * Rectangles are stored relative to the page, so an item keeps its proportions when the page has
 * another size on loading. Reader and writer share element and attribute names, which must change
 * together.
 */
#include "CrossPlatform/workbook/WorkbookItemXml.h"

#include <QDomElement>
#include <QString>

#include <cmath>

void WorkbookItemXml::WriteColor(QDomElement& element, const QString& name, const QColor& color)
{
    QDomElement child = element.ownerDocument().createElement(name);
    child.setAttribute(QStringLiteral("R"), color.red());
    child.setAttribute(QStringLiteral("G"), color.green());
    child.setAttribute(QStringLiteral("B"), color.blue());
    child.setAttribute(QStringLiteral("A"), color.alpha());
    element.appendChild(child);
}

void WorkbookItemXml::ReadColor(const QDomElement& element, const QString& name, QColor& color)
{
    const QDomElement child = element.firstChildElement(name);
    if (child.isNull())
        return;
    // The channels are collected first and the colour is set only at the end, so a bad fourth
    // channel cannot leave it half changed. A missing attribute is an empty string, which fails
    // toInt.
    int channels[4];
    const char* names[] = { "R", "G", "B", "A" };
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        channels[i] = child.attribute(QLatin1String(names[i])).toInt(&ok);
        if (!ok || channels[i] < 0 || channels[i] > 255)
            return;
    }
    color = QColor(channels[0], channels[1], channels[2], channels[3]);
}

void WorkbookItemXml::WriteRelativeGeometry(QDomElement& element, const QRectF& geometry, const QSizeF& page)
{
    // An empty page divides by 1, which avoids infinite values. Otherwise x = 200 on a page 800
    // wide is stored as 0.25, and reads as 250 on a page 1000 wide.
    const double w = page.width() > 0 ? page.width() : 1.0;
    const double h = page.height() > 0 ? page.height() : 1.0;
    QDomElement position = element.ownerDocument().createElement(QStringLiteral("Position"));
    position.setAttribute(QStringLiteral("X"), geometry.x() / w);
    position.setAttribute(QStringLiteral("Y"), geometry.y() / h);
    element.appendChild(position);
    QDomElement size = element.ownerDocument().createElement(QStringLiteral("Size"));
    size.setAttribute(QStringLiteral("Width"), geometry.width() / w);
    size.setAttribute(QStringLiteral("Height"), geometry.height() / h);
    element.appendChild(size);
}

QRectF WorkbookItemXml::ReadRelativeGeometry(const QDomElement& element, const QSizeF& page)
{
    const QDomElement position = element.firstChildElement(QStringLiteral("Position"));
    const QDomElement size = element.firstChildElement(QStringLiteral("Size"));
    // A missing child element has no attributes, so its values take the fallbacks as well.
    return QRectF(ReadFraction(position, QStringLiteral("X"), 0.0) * page.width(),
        ReadFraction(position, QStringLiteral("Y"), 0.0) * page.height(),
        ReadFraction(size, QStringLiteral("Width"), 1.0) * page.width(),
        ReadFraction(size, QStringLiteral("Height"), 1.0) * page.height());
}

double WorkbookItemXml::ReadFraction(const QDomElement& element, const QString& name, double fallback)
{
    bool ok = false;
    const double value = element.attribute(name).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return fallback;
    return qBound(0.0, value, 1.0);
}
