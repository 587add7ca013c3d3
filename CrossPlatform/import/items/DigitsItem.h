#pragma once
#include "CrossPlatform/import/items/DataBundle.h"
#include "CrossPlatform/import/items/WorkbookItem.h"

namespace VelmarinImportHelper {

// An imported digits display over one bundle. Main thread.
class DigitsItem : public WorkbookItem
{
public:
    DigitsItem();

    void AddInput(const BundleInput& input) { mBundle.AddInput(input); }
    void SaveContent(QDomElement& item) override;

    DataBundle mBundle;
};

} // namespace VelmarinImportHelper
