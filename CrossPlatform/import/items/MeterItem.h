#pragma once
#include "CrossPlatform/import/items/DataBundle.h"
#include "CrossPlatform/import/items/WorkbookItem.h"

namespace VelmarinImportHelper {

// An imported meter over one bundle. Main thread.
class MeterItem : public WorkbookItem
{
public:
    MeterItem();

    void AddInput(const BundleInput& input) { mBundle.AddInput(input); }
    void SaveContent(QDomElement& item) override;

    DataBundle mBundle;
};

} // namespace VelmarinImportHelper
