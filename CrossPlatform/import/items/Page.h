#pragma once
#include <QDomElement>
#include <QDomNode>
#include <QSizeF>
#include <QString>
#include <QUuid>

namespace VelmarinImportHelper {

// One page of an imported workbook as the workbook's loader reads it: the importer sets the size and
// flags after construction, saves the page once and then saves the page's items into the element
// returned. Main thread.
class Page
{
public:
    // Draws the page's EUID from the experiment's identifier manager.
    Page(const QString& name, int index, bool master);

    // Appends a "MasterPage" or "WorkbookPage" element to the Workbook element and returns it.
    QDomElement Save(QDomNode workbook) const;

    QString mName;
    // Position among the ordinary pages, from 0.
    int mIndex = 0;
    QUuid mEuid;
    bool mMaster = false;
    // Written only when both sides are above zero.
    QSizeF mPageSize { -1.0, -1.0 };
    bool mMarginsEnabled = false;
    bool mLocked = false;
    // The page tool palette is written out with its four tools; otherwise its element stays empty.
    bool mShowsPageToolPalette = false;
};

} // namespace VelmarinImportHelper
