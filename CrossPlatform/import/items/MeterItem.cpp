/*
 * Fills the workbook item for a data meter: the constructor registers six tool bar buttons, and
 * SaveContent writes fixed display settings, a default linear scale and the item's bundle into one
 * element. The bundle is the part that comes from the import.
 */
#include "CrossPlatform/import/items/MeterItem.h"

#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QColor>
#include <QDomDocument>

namespace VelmarinImportHelper {

MeterItem::MeterItem()
    : WorkbookItem(QStringLiteral("VNDataMeter"))
{
    for (const char* button :
        { "ScaleToFit", "AutoScale", "IncreaseTicks", "DecreaseTicks", "Statistics", "Settings" })
        AddToolBarButton(QString::fromLatin1(button), true);
}

void MeterItem::SaveContent(QDomElement& item)
{
    QDomElement meter = item.ownerDocument().createElement(GetContentClassName());
    item.appendChild(meter);
    XmlWriteIntAttribute(meter, QStringLiteral("MeterStyle"), 2);
    XmlWriteBoolAttribute(meter, QStringLiteral("AutoScale"), true);
    XmlWriteBoolAttribute(meter, QStringLiteral("ShowScaleValues"), true);
    XmlWriteBoolAttribute(meter, QStringLiteral("ShowUnits"), true);
    // A second handle to the same node, not a copy of the element, so the scale lands inside the
    // meter.
    QDomNode scaleParent = meter;
    ZLinearScaleValues().Save(scaleParent);
    XmlWriteBoolAttribute(meter, QStringLiteral("TicksEndOnEndPoints"), true);
    XmlWriteBoolAttribute(meter, QStringLiteral("DataAngular"), false);
    XmlWriteFlaggedIntElement(meter, QStringLiteral("Statistics"), false, 2);
    WriteColorElement(meter, QStringLiteral("FontColor"), QColor(0, 0, 0, 255));
    mBundle.SaveElement(meter);
}

} // namespace VelmarinImportHelper
