#pragma once
#include "CrossPlatform/import/records/DataMeasurement.h"

namespace ImportHelper {

// A calculation's record: its data sets are written as attributes only, without values.
class CalculationMeasurement : public DataMeasurement
{
public:
    // The group of the measurement and of every data set; groups 2 and 10 of a single data set number it 1.
    void SetDataGroup(int32_t group);
    int32_t GetDataGroup() const { return mDataGroup; }

    void WriteAttributes(QDomElement& element) override;
    void WriteDataSets(QDomElement& element) override;

private:
    int32_t mDataGroup = 1;
};

} // namespace ImportHelper
