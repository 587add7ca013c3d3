#include "CrossPlatform/import/records/CalculationMeasurement.h"

#include "CrossPlatform/import/records/DataSetRecord.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>

namespace ImportHelper {

void CalculationMeasurement::SetDataGroup(int32_t group)
{
    mDataGroup = group;
    for (const std::unique_ptr<DataSetRecord>& dataSet : mDataSets)
        dataSet->mDataGroup = group;
    if ((group == 2 || group == 10) && mDataSets.size() == 1)
        mDataSets.front()->mDataGroupNumber = 1;
}

void CalculationMeasurement::WriteAttributes(QDomElement& element)
{
    XmlWriteIntAttribute(element, QStringLiteral("DataGroup"), mTypeCode == 1005 ? 7 : mDataGroup);
}

void CalculationMeasurement::WriteDataSets(QDomElement& element)
{
    for (const std::unique_ptr<DataSetRecord>& dataSet : mDataSets) {
        QDomElement attributes = element.ownerDocument().createElement(QStringLiteral("DataSetAttributes"));
        element.appendChild(attributes);
        WriteDataSetAttributes(*dataSet, attributes);
    }
}

} // namespace ImportHelper
