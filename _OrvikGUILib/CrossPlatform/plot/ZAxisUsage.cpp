/*
 * Writes an axis's role and index as attributes of one XML element and reads them back; both
 * directions do nothing when the element is null. Load takes the role as a plain number without a
 * range check and leaves mPlotArea untouched.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>

namespace {
const QString UsageElement = QStringLiteral("ZAxisUsage");
const QString IndexKey = QStringLiteral("ZAUIndex");
const QString RoleKey = QStringLiteral("ZAUAxisRole");
} // namespace

void ZAxisUsage::Save(QDomElement& parent) const
{
    QDomElement element = XmlTargetElement(parent, UsageElement);
    if (element.isNull())
        return;
    element.setAttribute(IndexKey, mIndex);
    element.setAttribute(RoleKey, mAxisRole);
}

void ZAxisUsage::Load(const QDomElement& parent)
{
    const QDomElement element = XmlSourceElement(parent, UsageElement);
    if (element.isNull())
        return;
    mIndex = XmlIntAttributeOr(element, IndexKey, 0);
    mAxisRole = XmlIntAttributeOr(element, RoleKey, 0);
}
