/*
 * Adds the constant's number as a Value attribute to the element that DataSource's writers build
 * for it.
 */
#include "CrossPlatform/import/records/ExperimentalConstantDataSource.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>

namespace ImportHelper {

void ExperimentalConstantDataSource::WriteAttributes(QDomElement& element)
{
    XmlWriteDoubleAttribute(element, QStringLiteral("Value"), mValue);
}

} // namespace ImportHelper
