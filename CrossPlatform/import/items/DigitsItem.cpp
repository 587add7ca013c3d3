/*
 * Writes a digits display: the constructor sets up its toolbar buttons, and SaveContent adds the
 * display's element with its statistics setting, an opaque black font colour and the data bundle.
 * Inputs have to be added before SaveContent, which writes the bundle as it stands then.
 */
#include "CrossPlatform/import/items/DigitsItem.h"

#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QColor>
#include <QDomDocument>

namespace VelmarinImportHelper {

DigitsItem::DigitsItem()
    : WorkbookItem(QStringLiteral("VNDataDigits"))
{
    for (const char* button :
        { "IncreasePrecision", "DecreasePrecision", "DefaultPrecision", "Statistics", "Settings" })
        AddToolBarButton(QString::fromLatin1(button), true);
}

void DigitsItem::SaveContent(QDomElement& item)
{
    QDomElement digits = item.ownerDocument().createElement(GetContentClassName());
    item.appendChild(digits);
    XmlWriteFlaggedIntElement(digits, QStringLiteral("Statistics"), false, 2);
    WriteColorElement(digits, QStringLiteral("FontColor"), QColor(0, 0, 0, 255));
    mBundle.SaveElement(digits);
}

} // namespace VelmarinImportHelper
