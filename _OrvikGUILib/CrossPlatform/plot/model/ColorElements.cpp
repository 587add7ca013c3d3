/*
 * Stores a colour as integer attributes of an XML element and reads it back through one range
 * check per component. Reading gathers the components in locals first and touches the caller's
 * colour last.
 */
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"

#include "framework/constants/ColourAttributes.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QColor>
#include <QDebug>
#include <QDomElement>

namespace {

// One component as a decimal whole number from 0 to 255.
bool ReadColourComponent(const QDomElement& source, const QString& attribute, int& component)
{
    // A missing attribute reads as an empty text, which toInt refuses, so it fails just as "256"
    // or "-1" does.
    const QString text = source.attribute(attribute);
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < 0 || value > 255) {
        qWarning().noquote() << QStringLiteral(
            "ReadColorElement : component %1 of \"%2\" is \"%3\", not 0 to 255")
                                    .arg(attribute, source.tagName(), text.left(64));
        return false;
    }
    component = value;
    return true;
}

} // namespace

bool WriteColorElement(QDomElement& parent, const QString& name, const QColor& colour)
{
    QDomElement target = XmlTargetElement(parent, name);
    if (target.isNull())
        return false;
    // The getters give 8-bit components, 0 to 255, which is the range the reader accepts.
    target.setAttribute(RedAttribute, colour.red());
    target.setAttribute(GreenAttribute, colour.green());
    target.setAttribute(BlueAttribute, colour.blue());
    target.setAttribute(AlphaAttribute, colour.alpha());
    return true;
}

bool ReadColorElement(const QDomNode& parent, const QString& name, QColor& colour)
{
    const QDomElement source = XmlSourceElement(parent.toElement(), name);
    if (source.isNull())
        return false;
    int red = 0;
    int green = 0;
    int blue = 0;
    // Stands when the attribute is absent; one that is present but malformed fails the whole read
    // instead.
    int alpha = 255;
    if (!ReadColourComponent(source, RedAttribute, red) || !ReadColourComponent(source, GreenAttribute, green)
        || !ReadColourComponent(source, BlueAttribute, blue))
        return false;
    if (source.hasAttribute(AlphaAttribute) && !ReadColourComponent(source, AlphaAttribute, alpha))
        return false;
    colour.setRgb(red, green, blue, alpha);
    return true;
}
