/*
 * Checks how windows of a desktop file become workbook pages: their number, titles, IDs, sizes,
 * locks, and the places of their displays as fractions of the page. Most tests describe windows
 * with the file builder, import them and compare the XML; one spells out a window's bytes from the
 * record tables, so the reader is also checked against bytes that the builder did not make. The
 * page number book and the selection scopes are followed alongside, since they must agree with the
 * ordinary pages written. The last tests feed rectangles and counts that must be held within
 * bounds.
 */
#include "tests/CrossPlatform/import/desktop/DesktopWorkspaceFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/CompartmentWriter.h"
#include "tests/support/import/KqdFile.h"
#include "tests/support/import/TypedRecords.h"

#include "CrossPlatform/import/desktop/KT19ToVelmarinImport.h"
#include "CrossPlatform/import/desktop/KTGraphImport.h"
#include "CrossPlatform/import/desktop/KTScopeImport.h"
#include "CrossPlatform/import/items/GraphItem.h"
#include "CrossPlatform/import/items/ScopeItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "framework/constants/ImportJournalConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <functional>

namespace {

// The page written for a file without windows carries ID 1, yet the book still offers 1 as the
// next number and no selection scope is made for it.
TEST_F(DesktopWorkspaceImportTest, WithoutWindowsOneEmptyPageIsWrittenAndNoPageNumberReserved)
{
    const std::unique_ptr<Imported> imported = ImportAll(DataFile().Bytes());
    const QList<QDomElement> pages = imported->Pages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].tagName(), QStringLiteral("WorkbookPage"));
    EXPECT_EQ(pages[0].attribute(QStringLiteral("Name")), PageTitle(1));
    EXPECT_EQ(pages[0].attribute(QStringLiteral("PageID")), QStringLiteral("1"));
    EXPECT_TRUE(Children(pages[0], QStringLiteral("WorkbookItem")).isEmpty());
    EXPECT_TRUE(pages[0].firstChildElement(QStringLiteral("PageSize")).isNull());
    EXPECT_TRUE(Children(imported->mSelections).isEmpty());
    EXPECT_EQ(ZNumberedObjectID::NextNumber(WorkbookPageNamespace), 1);
}

TEST_F(DesktopWorkspaceImportTest, SingleDisplayWindowsMakeTitledPagesWithoutSizeTheirDisplayOverThePage)
{
    KqdWindow first;
    first.mWidth = 300;
    first.mHeight = 200;
    // The markup characters have to come through as plain text: the page name is compared with
    // this very string.
    first.mTitle = QStringLiteral("Temperature <b>&</b>");
    first.mSingle = true;
    KqdPage page;
    // One rectangle for two displays, so the second has none to be matched with. Neither display's
    // place may depend on it in a single window.
    page.mRectangles = { { 100, 100, 200, 150 } };
    page.mDisplays = { KqdFile::DataDisplay(KqdFile::DigitsClass, { WorkspaceYRun1 }),
        KqdFile::DataDisplay(KqdFile::MeterClass, { WorkspaceYRun1 }) };
    first.mPages = { page };
    KqdWindow second = first;
    second.mTitle = QStringLiteral("Second");
    // The second window is a copy of the first and stays a single one. Its two pages share its
    // title, so the three pages expected are the first title once and "Second" twice.
    second.mPages = { page, page };
    const std::unique_ptr<Imported> imported = ImportAll(WithWindows(DataFile(), { first, second }));

    const QList<QDomElement> pages = imported->Pages();
    ASSERT_EQ(pages.size(), 3);
    const QStringList titles { first.mTitle, QStringLiteral("Second"), QStringLiteral("Second") };
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].attribute(QStringLiteral("Name")), titles[p]);
        EXPECT_EQ(pages[p].attribute(QStringLiteral("PageID")), QString::number(p + 1));
        EXPECT_EQ(pages[p].attribute(QStringLiteral("EnableMargins")), QStringLiteral("1"));
        EXPECT_TRUE(pages[p].firstChildElement(QStringLiteral("PageSize")).isNull());
        const QList<QDomElement> items = Children(pages[p], QStringLiteral("WorkbookItem"));
        ASSERT_EQ(items.size(), 2);
        // The second display has no place of its own: it takes the page as well.
        for (const QDomElement& item : items)
            ExpectRect(ItemRect(item), QRectF(0.01, 0.01, 0.98, 0.98), "a single window's display");
    }
    EXPECT_EQ(Children(imported->mSelections, QStringLiteral("SelectionScope")).size(), 3);
    // A scope is tied to its page by ID: the scope's ID is the page's EUID.
    EXPECT_EQ(Children(imported->mSelections).first().attribute(QStringLiteral("SelectionScopeID")),
        pages[0].attribute(QStringLiteral("EUID")));
    // Three pages took the numbers 1 to 3, running on across both windows, so 4 is next.
    EXPECT_EQ(ZNumberedObjectID::NextNumber(WorkbookPageNamespace), 4);
}

// The page size is the larger of window and rectangles on each axis: the window is 500 by 400 and
// the widest counted rectangle reaches 1000 and 500, which gives 1000 by 500. All places in the
// workbook window are fractions of that size, and the single window's page receives it too.
TEST_F(DesktopWorkspaceImportTest, OneWorkbookWindowSizesEveryPageAndPlacesDisplaysByTheirRectangles)
{
    KqdWindow workbook;
    workbook.mWidth = 500;
    workbook.mHeight = 400;
    workbook.mLocked = true;
    workbook.mHasMaster = true;
    workbook.mMaster.mRectangles = { { 0, 0, 100, 100 } };
    workbook.mMaster.mDisplays = { KqdFile::DataDisplay(KqdFile::MeterClass, { WorkspaceYRun1 }) };
    KqdPage page;
    // The second rectangle lies beyond 3000: it widens no page, yet its display is placed.
    page.mRectangles = { { 0, 0, 1000, 500 }, { 3500, 250, 3600, 300 } };
    page.mDisplays = { KqdFile::DataDisplay(KqdFile::MeterClass, { WorkspaceYRun1 }),
        KqdFile::DataDisplay(KqdFile::MeterClass, { WorkspaceYRun1 }) };
    // The second page is empty but still becomes a page of its own and takes number 2, which
    // pushes the single window to 3.
    workbook.mPages = { page, KqdPage() };
    KqdWindow single;
    single.mTitle = QStringLiteral("Alone");
    single.mSingle = true;
    single.mPages = { page };
    const std::unique_ptr<Imported> imported = ImportAll(WithWindows(DataFile(), { workbook, single }));

    const QList<QDomElement> pages = imported->Pages();
    ASSERT_EQ(pages.size(), 4);
    // Runs in step with the pages as written: the master page first with ID 0, then the ordinary
    // pages in window order.
    const struct
    {
        const char* mTag;
        QString mName;
        const char* mPageId;
    } expected[]
        = { { "MasterPage", ZResourceManager::GetString(10965), "0" }, { "WorkbookPage", PageTitle(1), "1" },
              { "WorkbookPage", PageTitle(2), "2" }, { "WorkbookPage", QStringLiteral("Alone"), "3" } };
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].tagName(), QString::fromLatin1(expected[p].mTag));
        EXPECT_EQ(pages[p].attribute(QStringLiteral("Name")), expected[p].mName);
        EXPECT_EQ(pages[p].attribute(QStringLiteral("PageID")), QString::fromLatin1(expected[p].mPageId));
        EXPECT_EQ(PageSize(pages[p]), QSizeF(1000, 500)) << p;
        // Only the first window's lock counts, for every page.
        EXPECT_EQ(pages[p].attribute(QStringLiteral("Locked")), QStringLiteral("1"));
    }
    const QList<QDomElement> placed = Children(pages[1], QStringLiteral("WorkbookItem"));
    ASSERT_EQ(placed.size(), 2);
    ExpectRect(ItemRect(placed[0]), QRectF(0.0, 0.0, 1.0, 1.0), "the page-wide display");
    // Down the page 250 / 500 gives 0.5, and the extent is 100 / 1000 by 50 / 500, so 0.1 by 0.1.
    // The left edge at 3500 would be 3.5 pages out and is expected at 0 instead, with the width
    // kept.
    ExpectRect(ItemRect(placed[1]), QRectF(0.0, 0.5, 0.1, 0.1), "the display beyond 3000");
    // The master page's rectangle is measured against the common size: 100 / 1000 is 0.1 and 100 /
    // 500 is 0.2.
    ExpectRect(ItemRect(Children(pages[0], QStringLiteral("WorkbookItem")).first()),
        QRectF(0.0, 0.0, 0.1, 0.2), "the master page's display");
    // A single window keeps its one place, whatever its rectangles.
    for (const QDomElement& item : Children(pages[3], QStringLiteral("WorkbookItem")))
        ExpectRect(ItemRect(item), QRectF(0.01, 0.01, 0.98, 0.98), "the single window's display");
    // The master page gets no selection scope and reserves no number.
    EXPECT_EQ(Children(imported->mSelections, QStringLiteral("SelectionScope")).size(), 3);
    // Three ordinary pages used 1 to 3. Had the master page taken a number, 5 would be next.
    EXPECT_EQ(ZNumberedObjectID::NextNumber(WorkbookPageNamespace), 4);
}

TEST_F(DesktopWorkspaceImportTest, AWindowTypedFromTheRecordTablesPlacesItsDigitsByValue)
{
    using TypedRecords::Box;
    using TypedRecords::ChildRecord;
    using TypedRecords::Hex;
    // Records: data length N, type code, id (little-endian), then the data. Types: 0 bool, 2 int32,
    // 6 unsigned int32, 10 UTF-16 text with its NUL, 12 int32 array.
    const QByteArray settings = Box(Hex("04000000 0000 6800 01000000")); // stacked vertically
    // The sources follow one another as groups of records with the ids 2, 3 and 4. As the ids
    // repeat, only the order of the records tells where one source ends and the next begins, so
    // records must not be moved between groups.
    const QByteArray digits = Box(Hex("4e000000 0a00 0100" // the digits' class identifier
                                      "7b004500330030003600410033003700 35002d0037003800390033002d003100"
                                      "3100440031002d003800310036003900 2d003000300036003000390037003300"
                                      "300042003900450041007d000000"
                                      "04000000 0200 0500 01000000" // tool bar shown when locked
                                      "06000000 0a00 0200 2300 3100 0000" // source "#1"
                                      "04000000 0200 0300 01000000" // of kind 1
                                      "04000000 0600 0400 01000000" // run 1
                                      "06000000 0a00 0200 2300 3100 0000"
                                      "04000000 0200 0300 01000000"
                                      "04000000 0600 0400 02000000") // run 2
        + ChildRecord(7, settings));
    // The length 0x10 is 16 bytes, four int32 values of 4 bytes each: left, top, right and bottom.
    const QByteArray page
        = Box(Hex("10000000 0c00 0b00 00000000 00000000 90010000 2c010000") // 0, 0, 400, 300
            + ChildRecord(10, digits));
    const QByteArray window = Box(Hex("04000000 0200 0100 20030000" // width 800
                                      "04000000 0200 0300 58020000" // height 600
                                      "08000000 0a00 0800 4c00 6100 6200 0000" // "Lab"
                                      "04000000 0000 0d00 00000000" // a workbook window
                                      "04000000 0000 1200 01000000") // locked
            + ChildRecord(9, page),
        3);
    // The window goes behind the finished data file, whose source "#1" with runs 1 and 2 its
    // digits refer to.
    const std::unique_ptr<Imported> imported = ImportAll(DataFile().Bytes() + window);

    const QList<QDomElement> pages = imported->Pages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].attribute(QStringLiteral("Name")), PageTitle(1));
    // The rectangle ends at 400 and 300, inside the window, so the window's own 800 by 600 is the
    // page size.
    EXPECT_EQ(PageSize(pages[0]), QSizeF(800, 600));
    EXPECT_EQ(pages[0].attribute(QStringLiteral("Locked")), QStringLiteral("1"));
    // The rectangle's quarter of the page, one digits per source stacked with their gap.
    const QList<QDomElement> items = Children(pages[0], QStringLiteral("WorkbookItem"));
    ASSERT_EQ(items.size(), 2);
    // The rectangle covers 400 / 800 by 300 / 600, half the page each way. Two digits share the
    // height of 0.5 in steps of 0.25, and each gives up 0.01 of its step as the gap: 0 to 0.24 and
    // 0.25 to 0.49.
    ExpectRect(ItemRect(items[0]), QRectF(0.0, 0.0, 0.5, 0.24), "run 1");
    ExpectRect(ItemRect(items[1]), QRectF(0.0, 0.25, 0.5, 0.24), "run 2");
    QList<QUuid> runs;
    for (const QDomElement& item : items) {
        EXPECT_EQ(item.attribute(QStringLiteral("GUID")), QStringLiteral("VNDataDigits"));
        // The sense is turned round: the file says that the tool bar is shown when locked, the
        // item says whether it is hidden.
        EXPECT_EQ(item.attribute(QStringLiteral("ToolBarHiddenWhenLocked")), QStringLiteral("FALSE"));
        const QList<QDomElement> inputs = Descendants(item, QStringLiteral("BundleInput"));
        ASSERT_EQ(inputs.size(), 1);
        EXPECT_FALSE(QUuid(inputs[0].attribute(QStringLiteral("BundleMeasID"))).isNull());
        runs << QUuid(inputs[0].attribute(QStringLiteral("BundleDataSetID")));
    }
    ASSERT_EQ(runs.size(), 2);
    EXPECT_FALSE(runs[0].isNull());
    EXPECT_FALSE(runs[1].isNull());
    // Both digits show the same measurement, so only the data set ID tells them apart. Equal IDs
    // would mean that the run number in the records was lost.
    EXPECT_NE(runs[0], runs[1]);
}

TEST_F(DesktopWorkspaceImportTest, PlacesFromTheFileAreHeldOnThePage)
{
    // On a page of 1000 by 1000 each coordinate is divided by 1000. A rectangle running off the
    // page is cut at the edge (0.9 leaves 0.1), an extent of zero or less becomes 0.01, and a
    // corner before the page moves to 0 while the width stays (from -50 to 100 is 150, so 0.15).
    const struct
    {
        std::array<int32_t, 4> mRectangle;
        QRectF mExpected;
        const char* mWhat;
    } cases[] = {
        { { 0, 0, 100, 100 }, QRectF(0.0, 0.0, 0.1, 0.1), "inside" },
        { { 900, 900, 3500, 3500 }, QRectF(0.9, 0.9, 0.1, 0.1), "running off the page" },
        { { 100, 100, 100, 100 }, QRectF(0.1, 0.1, 0.01, 0.01), "of no size" },
        { { 500, 500, 100, 100 }, QRectF(0.5, 0.5, 0.01, 0.01), "reversed" },
        { { -50, -50, 100, 100 }, QRectF(0.0, 0.0, 0.15, 0.15), "before the page's corner" },
    };
    for (const auto& each : cases) {
        KqdWindow window;
        // The case ending at 3500 relies on the page staying 1000 wide: were that rectangle to
        // widen the page, 900 would no longer come out as 0.9.
        window.mWidth = 1000;
        window.mHeight = 1000;
        KqdPage page;
        page.mRectangles = { each.mRectangle };
        page.mDisplays = { KqdFile::DataDisplay(KqdFile::MeterClass, { WorkspaceYRun1 }),
            KqdFile::KindDisplay(5), KqdFile::KindDisplay(9),
            KqdFile::DataDisplay("{00000000-0000-0000-0000-000000000000}", { WorkspaceYRun1 }) };
        window.mPages = { page };
        const std::unique_ptr<Imported> imported = ImportAll(WithWindows(DataFile(), { window }));
        const QList<QDomElement> items = Children(imported->Pages().first(), QStringLiteral("WorkbookItem"));
        // Kinds and classes that are not imported add nothing.
        ASSERT_EQ(items.size(), 1) << each.mWhat;
        ExpectRect(ItemRect(items[0]), each.mExpected, each.mWhat);
    }
    // A window of no extent with no rectangles: no page size and nothing divided by zero.
    KqdWindow empty;
    // The window's width and height are left at their defaults and its one rectangle is all zeros,
    // so no extent is left to divide by. The display is still placed, at the corner with the
    // smallest size of 0.01.
    empty.mPages = { KqdPage() };
    empty.mPages[0].mRectangles = { { 0, 0, 0, 0 } };
    empty.mPages[0].mDisplays = { KqdFile::DataDisplay(KqdFile::MeterClass, { WorkspaceYRun1 }) };
    const std::unique_ptr<Imported> imported = ImportAll(WithWindows(DataFile(), { empty }));
    const QDomElement page = imported->Pages().first();
    EXPECT_TRUE(page.firstChildElement(QStringLiteral("PageSize")).isNull());
    ExpectRect(ItemRect(page.firstChildElement(QStringLiteral("WorkbookItem"))), QRectF(0.0, 0.0, 0.01, 0.01),
        "on a page of no extent");
}

// Each count lies above its bound: 300 pages, over 300 displays on the first page, and 100 sources
// in one display. The import must cut them off, say so in the log and still finish.
TEST_F(DesktopWorkspaceImportTest, CountsFromTheFileAreBoundedWithALogLine)
{
    KqdWindow window;
    KqdPage page;
    for (int i = 0; i < 300; ++i)
        page.mDisplays.push_back(KqdFile::KindDisplay(7));
    std::vector<KqdFile::Shown> many(100, WorkspaceYRun1);
    page.mDisplays.push_back(KqdFile::DataDisplay(KqdFile::DigitsClass, many));
    window.mPages = std::vector<KqdPage>(300, KqdPage());
    window.mPages[0] = page;
    // The capture has to exist before the import runs, and it stays open for the second import
    // below.
    LogCapture log;
    const std::unique_ptr<Imported> imported = ImportAll(WithWindows(DataFile(), { window }));
    EXPECT_EQ(imported->Pages().size(), KT19ToVelmarinImport::MaximumPages);
    EXPECT_TRUE(log.Contains(QStringLiteral("more than 256 pages")));
    EXPECT_TRUE(log.Contains(QStringLiteral("displays")));

    // In the first file 300 other displays come before the digits. Here the digits stand alone on
    // their page, so the bound on sources is what decides the result. Each source shown makes one
    // workbook item, so the items count the sources kept.
    KqdWindow few;
    KqdPage digits;
    digits.mDisplays = { KqdFile::DataDisplay(KqdFile::DigitsClass, many) };
    few.mPages = { digits };
    const std::unique_ptr<Imported> second = ImportAll(WithWindows(DataFile(), { few }));
    EXPECT_EQ(Children(second->Pages().first(), QStringLiteral("WorkbookItem")).size(),
        KTDataDisplayImport::MaximumSources);
    EXPECT_TRUE(log.Contains(QStringLiteral("sources")));
}

} // namespace
