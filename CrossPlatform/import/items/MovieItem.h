#pragma once
#include "CrossPlatform/import/items/WorkbookItem.h"

namespace VelmarinImportHelper {

// An imported movie; the file lies in the staging folder's videos folder. Main thread.
class MovieItem : public WorkbookItem
{
public:
    MovieItem();

    void SaveContent(QDomElement& item) override;

    // The bare file name.
    QString mFileName;
};

} // namespace VelmarinImportHelper
