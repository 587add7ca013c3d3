/*
 * Turns one page record into a page element of the workbook tree. The constructor fixes name,
 * index, kind and identifier; size and flags are read when Save runs, so they must be set before
 * it. Save returns a handle to the element it has appended, so whatever a caller adds to it
 * afterwards lands in the same tree.
 */
#include "CrossPlatform/import/items/Page.h"

#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>

namespace VelmarinImportHelper {

namespace {

struct PaletteTool
{
    const char* mName;
    bool mOpen;
};

// The experiment data tool opens; the others stay closed.
constexpr PaletteTool PaletteTools[] = { { "ObjNameSetup", false }, { "ObjNameExperimentData", true },
    { "ObjNameCalibration", false }, { "ObjNameCalculator", false } };

// Fills the palette element with its own settings and one child for each entry of PaletteTools.
// The children are alike except for Open, which comes from the table.
void WritePalette(QDomElement& palette)
{
    XmlWriteIntAttribute(palette, QStringLiteral("Index"), 1);
    XmlWriteBoolAttribute(palette, QStringLiteral("Vertical"), false);
    XmlWriteBoolAttribute(palette, QStringLiteral("Visible"), true);
    XmlWriteBoolAttribute(palette, QStringLiteral("Closable"), true);
    XmlWriteBoolAttribute(palette, QStringLiteral("Raised"), true);
    XmlWriteBoolAttribute(palette, QStringLiteral("VisibilityConfigurable"), true);
    QDomDocument document = palette.ownerDocument();
    for (const PaletteTool& tool : PaletteTools) {
        QDomElement child = document.createElement(QString::fromLatin1(tool.mName));
        XmlWriteBoolAttribute(child, QStringLiteral("VisibilityChangedByUser"), false);
        XmlWriteBoolAttribute(child, QStringLiteral("Open"), tool.mOpen);
        XmlWriteBoolAttribute(child, QStringLiteral("Visible"), true);
        palette.appendChild(child);
    }
}

} // namespace

// The identifier is drawn once here and kept, so saving the same page again writes the same EUID.
Page::Page(const QString& name, int index, bool master)
    : mName(name)
    , mIndex(index)
    , mEuid(ZExperimentUIDManager::Instance().CreateUID())
    , mMaster(master)
{
}

QDomElement Page::Save(QDomNode workbook) const
{
    QDomDocument document = workbook.ownerDocument();
    QDomElement page
        = document.createElement(mMaster ? QStringLiteral("MasterPage") : QStringLiteral("WorkbookPage"));
    workbook.appendChild(page);
    page.setAttribute(QStringLiteral("Name"), mName);
    XmlWriteIntAttribute(page, QStringLiteral("Locked"), mLocked ? 1 : 0);
    // The master page takes 0 and ordinary pages count from 1: index 0 gives 1, so no ordinary
    // page shares the master's number.
    XmlWriteIntAttribute(page, QStringLiteral("PageID"), mMaster ? 0 : mIndex + 1);
    XmlWriteBoolAttribute(page, QStringLiteral("ShowMasterPage"), true);
    page.setAttribute(QStringLiteral("EUID"), mEuid.toString());
    XmlWriteIntAttribute(page, QStringLiteral("SnapToGrid"), 0);
    XmlWriteIntAttribute(page, QStringLiteral("SnapToGuides"), 1);
    XmlWriteIntAttribute(page, QStringLiteral("EnableMargins"), mMarginsEnabled ? 1 : 0);
    // The default size of -1 by -1 fails this test, so a page whose size was never set gets no
    // PageSize element.
    if (mPageSize.width() > 0.0 && mPageSize.height() > 0.0)
        XmlWriteSizeElement(page, QStringLiteral("PageSize"), mPageSize);
    QDomElement palette = document.createElement(QStringLiteral("PageToolPalette"));
    if (mShowsPageToolPalette)
        WritePalette(palette);
    page.appendChild(palette);
    XmlWriteBoolAttribute(page, QStringLiteral("VisibilityConfigurable"), true);
    XmlWriteBoolAttribute(page, QStringLiteral("Closable"), true);
    XmlWriteBoolAttribute(page, QStringLiteral("Visible"), true);
    return page;
}

} // namespace VelmarinImportHelper
