#pragma once
#include "CrossPlatform/import/records/DataSource.h"

namespace ImportHelper {

// An experimental constant's record: a value, written without data sets.
class ExperimentalConstantDataSource : public DataSource
{
public:
    void WriteAttributes(QDomElement& element) override;

    double mValue = 0.0;
};

} // namespace ImportHelper
