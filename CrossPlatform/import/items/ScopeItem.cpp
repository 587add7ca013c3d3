/*
 * Writes an oscilloscope display: first its mode flags, then a trigger element built from the
 * item's trigger fields, then the tree of each plot area in list order. The trigger belongs to the
 * scope as a whole, so the plot areas are its siblings and not its children.
 */
#include "CrossPlatform/import/items/ScopeItem.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>

#include <cmath>

namespace VelmarinImportHelper {

ScopeItem::ScopeItem()
    : WorkbookItem(QStringLiteral("VNScope"))
{
}

void ScopeItem::SaveContent(QDomElement& item)
{
    QDomDocument document = item.ownerDocument();
    QDomElement scope = document.createElement(GetContentClassName());
    item.appendChild(scope);
    XmlWriteBoolAttribute(scope, QStringLiteral("ScopeDisplayAutoModeEnabled"), true);
    XmlWriteBoolAttribute(scope, QStringLiteral("ScopeDisplayMoveModeEnabled"), false);
    QDomElement trigger = document.createElement(QStringLiteral("ScopeDisplayTriggerElement"));
    scope.appendChild(trigger);
    XmlWriteIntAttribute(trigger, QStringLiteral("ScopeDisplayTriggerPointsPerTrace"), 0);
    // A NaN or infinite level is written as 0, so the attribute always holds a usable number;
    // finite levels pass unchanged.
    XmlWriteDoubleAttribute(trigger, QStringLiteral("ScopeDisplayTriggerLevel"),
        std::isfinite(mTriggerLevel) ? mTriggerLevel : 0.0);
    XmlWriteIntAttribute(trigger, QStringLiteral("ScopeDisplayTriggerType"), 2);
    XmlWriteBoolAttribute(trigger, QStringLiteral("ScopeDisplayTriggerEnabled"), mTriggerEnabled);
    XmlWriteBoolAttribute(trigger, QStringLiteral("ScopeDisplayTriggerOneShotEnabled"), mOneShotEnabled);
    for (ScopePlotArea& plotArea : mPlotAreas)
        plotArea.Save(scope);
}

} // namespace VelmarinImportHelper
