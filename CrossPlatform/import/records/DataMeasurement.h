#pragma once
#include "CrossPlatform/import/records/DataSource.h"

#include <memory>
#include <vector>

namespace ImportHelper {

class DataSetRecord;

// A measurement record: a data source with one data set record per run of the older file, which it owns.
class DataMeasurement : public DataSource
{
public:
    DataMeasurement();
    ~DataMeasurement() override;

    void AddDataSet(DataSetRecord* dataSet);
    // Null beyond the count.
    DataSetRecord* GetDataSet(int index) const;
    int GetDataSetCount() const { return int(mDataSets.size()); }

    void WriteAttributes(QDomElement& element) override;
    virtual void WriteDataSets(QDomElement& element);

    // The attributes a DataSet and a DataSetAttributes element share, with the DataSymbol child.
    static void WriteDataSetAttributes(DataSetRecord& dataSet, QDomElement& element);
    static void WriteDataSetElement(DataSetRecord& dataSet, QDomElement& parent);

protected:
    std::vector<std::unique_ptr<DataSetRecord>> mDataSets;
};

} // namespace ImportHelper
