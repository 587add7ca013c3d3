#pragma once
#include "CrossPlatform/import/items/DataBundle.h"
#include "CrossPlatform/import/items/WorkbookItem.h"

namespace VelmarinImportHelper {

// An imported table: one column per input of its bundle, the columns sharing the width. Main thread.
class TableItem : public WorkbookItem
{
public:
    TableItem();

    void AddInput(const BundleInput& input) { mBundle.AddInput(input); }
    void SaveContent(QDomElement& item) override;

    DataBundle mBundle;
};

} // namespace VelmarinImportHelper
