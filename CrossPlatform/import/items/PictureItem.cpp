/*
 * Fills the workbook item for an image: the constructor registers four tool bar buttons, and
 * SaveContent writes one element with the file path and the colour mask settings.
 */
#include "CrossPlatform/import/items/PictureItem.h"

#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QColor>
#include <QDomDocument>

namespace VelmarinImportHelper {

PictureItem::PictureItem()
    : WorkbookItem(QStringLiteral("VNImageElement"))
{
    for (const char* button : { "OpenFile", "UseColor Mask", "ColorMaskColor", "Properties" })
        AddToolBarButton(QString::fromLatin1(button), true);
}

void PictureItem::SaveContent(QDomElement& item)
{
    QDomElement picture = item.ownerDocument().createElement(GetContentClassName());
    item.appendChild(picture);
    // The name must come without a folder, because BuildContentPath puts it under the images
    // content.
    picture.setAttribute(QStringLiteral("FileName"), BuildContentPath(ContentImages, mFileName));
    XmlWriteIntAttribute(picture, QStringLiteral("UseColorMask"), 0);
    XmlWriteIntElement(picture, QStringLiteral("ScaleOption"), 0);
    // The mask is switched off above; its colour is written all the same, as opaque white.
    WriteColorElement(picture, QStringLiteral("ColorMask"), QColor(255, 255, 255, 255));
}

} // namespace VelmarinImportHelper
