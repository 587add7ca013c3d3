#include "CrossPlatform/import/records/DataMeasurement.h"

#include "CrossPlatform/import/records/DataSetRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageCacheBase.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>

namespace ImportHelper {

namespace {
// The document now names the storage's value file: the file is the experiment's, and stays when the
// record goes with its importer, before or after the document is opened.
void SaveStorage(IDataStorage& storage, QDomElement& element)
{
    storage.Save(element);
    if (auto* cache = dynamic_cast<ZStorageCacheBase*>(&storage))
        cache->SetOwnsFile(false);
}
} // namespace

DataMeasurement::DataMeasurement() = default;

DataMeasurement::~DataMeasurement() = default;

void DataMeasurement::AddDataSet(DataSetRecord* dataSet)
{
    if (dataSet)
        mDataSets.emplace_back(dataSet);
}

DataSetRecord* DataMeasurement::GetDataSet(int index) const
{
    return index >= 0 && index < int(mDataSets.size()) ? mDataSets[size_t(index)].get() : nullptr;
}

void DataMeasurement::WriteAttributes(QDomElement& element)
{
    XmlWriteIntAttribute(element, QStringLiteral("DataGroup"), 1);
}

void DataMeasurement::WriteDataSets(QDomElement& element)
{
    for (const std::unique_ptr<DataSetRecord>& dataSet : mDataSets)
        WriteDataSetElement(*dataSet, element);
}

void DataMeasurement::WriteDataSetAttributes(DataSetRecord& dataSet, QDomElement& element)
{
    element.setAttribute(QStringLiteral("Name"), dataSet.mName);
    XmlWriteIntAttribute(element, QStringLiteral("DataSetIndVarType"),
        dataSet.mKind == DataSetRecord::RangeValues ? 2 : dataSet.mIndependentKind);
    element.setAttribute(QStringLiteral("DataSetID"), dataSet.mDataSetId.toString());
    XmlWriteIntAttribute(element, QStringLiteral("DataGroupNumber"), dataSet.mDataGroupNumber);
    int group = dataSet.mDataGroup;
    if (dataSet.mKind == DataSetRecord::SensorValues || dataSet.mForceDataGroup1)
        group = 1;
    else if (dataSet.mKind == DataSetRecord::TextColumn)
        group = 2;
    else if (dataSet.mKind == DataSetRecord::RangeValues || dataSet.mKind == DataSetRecord::CalculationRange)
        group = 7;
    XmlWriteIntAttribute(element, QStringLiteral("DataGroup"), group);
    XmlWriteBoolAttribute(element, QStringLiteral("DataSetReadOnly"), dataSet.mReadOnly);
    QDomElement symbol = element.ownerDocument().createElement(QStringLiteral("DataSymbol"));
    element.appendChild(symbol);
    dataSet.mSymbol.Save(symbol);
}

void DataMeasurement::WriteDataSetElement(DataSetRecord& dataSet, QDomElement& parent)
{
    // Nothing an importer held back is left out of the file.
    dataSet.StoreHeldBack(false);
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(QStringLiteral("DataSet"));
    parent.appendChild(element);
    WriteDataSetAttributes(dataSet, element);
    QDomElement segment = document.createElement(QStringLiteral("DataSegmentElement"));
    element.appendChild(segment);
    QDomElement dependent = document.createElement(QStringLiteral("DependentStorageElement"));
    segment.appendChild(dependent);
    if (IDataStorage* storage = dataSet.GetDependentStorage()) {
        XmlWriteIntAttribute(dependent, QStringLiteral("StorageType"), storage->GetStorageType());
        SaveStorage(*storage, dependent);
    }
    QDomElement independent = document.createElement(QStringLiteral("IndependentStorageElement"));
    segment.appendChild(independent);
    if (IDataStorage* storage = dataSet.GetIndependentStorage()) {
        const int type = storage->GetStorageType();
        XmlWriteIntAttribute(independent, QStringLiteral("StorageType"),
            type == IDataStorage::IntervalCache ? type
                : dataSet.mIndependentKind == 2 ? 4
                                                : type);
        SaveStorage(*storage, independent);
    }
}

} // namespace ImportHelper
