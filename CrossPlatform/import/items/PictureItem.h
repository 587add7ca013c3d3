#pragma once
#include "CrossPlatform/import/items/WorkbookItem.h"

namespace VelmarinImportHelper {

// An imported picture; the file lies in the staging folder's images folder. Main thread.
class PictureItem : public WorkbookItem
{
public:
    PictureItem();

    void SaveContent(QDomElement& item) override;

    // The bare file name.
    QString mFileName;
};

} // namespace VelmarinImportHelper
