/*
 * Adds the calculation's number as a Value attribute to the element that DataSource's writers
 * build for it.
 */
#include "CrossPlatform/import/records/ImmediateCalculationDataSource.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>

namespace ImportHelper {

void ImmediateCalculationDataSource::WriteAttributes(QDomElement& element)
{
    XmlWriteDoubleAttribute(element, QStringLiteral("Value"), mValue);
}

} // namespace ImportHelper
