/*
 * Checks the XML that saving a page writes into a workbook element, comparing attributes as sorted
 * text. The fixture builds a fresh document with a workspace and a workbook before each test, and
 * the tests save pages into that workbook and inspect the element that Save returns. They cover
 * the attributes and identity of an ordinary page, the numbering of master and ordinary pages, and
 * the two optional parts, page size and tool palette.
 */
#include "tests/support/PrintQString.h"

#include "CrossPlatform/import/items/Page.h"
#include "CrossPlatform/import/items/Workbook.h"

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// Gives each attribute as "name=value" and sorts the result, because the DOM promises no attribute
// order. Comparing the whole list also catches an attribute that was added or lost, not just a
// wrong value.
QStringList AttributesOf(const QDomElement& element)
{
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).nodeName() + "=" + map.item(i).nodeValue();
    attributes.sort();
    return attributes;
}

class ImportPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDomElement workspace = mDocument.createElement(QStringLiteral("Workspace"));
        mDocument.appendChild(workspace);
        mWorkbook = VelmarinImportHelper::Workbook::Save(workspace);
    }

    // The elements are handles to nodes of this document, so it is a member and lives as long as
    // the test that uses them.
    QDomDocument mDocument;
    QDomElement mWorkbook;
};

TEST_F(ImportPageTest, APageWritesWhatTheWorkbooksLoaderReadsWithIntegersAndTrueFalseFlags)
{
    ASSERT_EQ(mWorkbook.tagName(), QStringLiteral("Workbook"));
    ASSERT_EQ(mWorkbook.parentNode().toElement().tagName(), QStringLiteral("Workspace"));
    // The name holds characters that XML must escape. The DOM stores the plain text, so the
    // expected attribute below is unescaped as well. Index 2 becomes PageID 3.
    VelmarinImportHelper::Page page(QStringLiteral("Lab & <notes>"), 2, false);
    page.mLocked = true;
    page.mMarginsEnabled = true;
    page.mPageSize = QSizeF(640.5, 480);
    const QDomElement element = page.Save(mWorkbook);

    EXPECT_EQ(element.parentNode(), mWorkbook);
    EXPECT_EQ(element.tagName(), QStringLiteral("WorkbookPage"));
    EXPECT_EQ(AttributesOf(element),
        QStringList({ "Closable=TRUE", "EUID=" + page.mEuid.toString(), "EnableMargins=1", "Locked=1",
            "Name=Lab & <notes>", "PageID=3", "ShowMasterPage=TRUE", "SnapToGrid=0", "SnapToGuides=1",
            "VisibilityConfigurable=TRUE", "Visible=TRUE" }));
    EXPECT_FALSE(page.mEuid.isNull());
    // A second page with the same name, index and kind must still get its own id.
    EXPECT_NE(page.mEuid, VelmarinImportHelper::Page(page.mName, 2, false).mEuid);
    const QDomElement size = element.firstChildElement(QStringLiteral("PageSize"));
    // The fraction is kept and a whole number is written without decimals.
    EXPECT_EQ(AttributesOf(size), QStringList({ "Height=480", "Width=640.5" }));
    EXPECT_TRUE(element.firstChildElement(QStringLiteral("PageToolPalette")).attributes().isEmpty());
    EXPECT_FALSE(element.firstChildElement(QStringLiteral("PageToolPalette")).hasChildNodes());
}

TEST_F(ImportPageTest, TheMasterPageIsNumberedZeroAtAnyIndexAndOrdinaryPagesFromOne)
{
    const struct
    {
        int index;
        bool master;
        const char* tag;
        const char* pageId;
    } cases[] = {
        { 0, false, "WorkbookPage", "1" },
        { 4, false, "WorkbookPage", "5" },
        { 0, true, "MasterPage", "0" },
        { 3, true, "MasterPage", "0" },
    };
    // The index changes the number of an ordinary page, as 4 gives "5", while a master page at
    // index 3 still gives "0". The index and kind are streamed so that a failure names its case.
    for (const auto& each : cases) {
        const QDomElement element
            = VelmarinImportHelper::Page(QStringLiteral("P"), each.index, each.master).Save(mWorkbook);
        EXPECT_EQ(element.tagName(), QString::fromLatin1(each.tag)) << each.index << each.master;
        EXPECT_EQ(element.attribute(QStringLiteral("PageID")), QString::fromLatin1(each.pageId))
            << each.index << each.master;
    }
}

// Without the flag the palette stays an empty element; a size that is not above zero on both sides
// writes none.
TEST_F(ImportPageTest, ThePaletteIsWrittenInFullOnlyWhenAskedAndASizeOnlyWhenItHasOne)
{
    VelmarinImportHelper::Page page(QStringLiteral("Page 1"), 0, false);
    EXPECT_TRUE(page.Save(mWorkbook).firstChildElement(QStringLiteral("PageSize")).isNull());
    // Each size fails on one side alone, the first by a zero width and the second by a negative
    // height, so a check of a single side would not pass.
    for (const QSizeF& size : { QSizeF(0, 300), QSizeF(300, -1) }) {
        page.mPageSize = size;
        EXPECT_TRUE(page.Save(mWorkbook).firstChildElement(QStringLiteral("PageSize")).isNull())
            << size.width();
    }

    page.mShowsPageToolPalette = true;
    const QDomElement palette = page.Save(mWorkbook).firstChildElement(QStringLiteral("PageToolPalette"));
    EXPECT_EQ(AttributesOf(palette),
        QStringList({ "Closable=TRUE", "Index=1", "Raised=TRUE", "Vertical=FALSE",
            "VisibilityConfigurable=TRUE", "Visible=TRUE" }));
    // The tools are collected in document order and not sorted, so their sequence is part of what
    // is checked. ObjNameExperimentData is the one written open.
    QStringList tools;
    for (QDomElement tool = palette.firstChildElement(); !tool.isNull(); tool = tool.nextSiblingElement())
        tools << tool.tagName() + " " + AttributesOf(tool).join(' ');
    EXPECT_EQ(tools,
        QStringList({ "ObjNameSetup Open=FALSE VisibilityChangedByUser=FALSE Visible=TRUE",
            "ObjNameExperimentData Open=TRUE VisibilityChangedByUser=FALSE Visible=TRUE",
            "ObjNameCalibration Open=FALSE VisibilityChangedByUser=FALSE Visible=TRUE",
            "ObjNameCalculator Open=FALSE VisibilityChangedByUser=FALSE Visible=TRUE" }));
}

} // namespace
