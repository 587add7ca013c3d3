#pragma once
#include "CrossPlatform/import/records/DataSource.h"

namespace ImportHelper {

// An immediate calculation's record, shaped and written as a constant's.
class ImmediateCalculationDataSource : public DataSource
{
public:
    void WriteAttributes(QDomElement& element) override;

    double mValue = 0.0;
};

} // namespace ImportHelper
