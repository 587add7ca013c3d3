/*
 * Checks what a workbook makes of the XML it reads: page format and custom size, fonts, the
 * current page, the displays on its pages, and a read that is cancelled or has too many pages. The
 * XML comes from a book saved in the same test or from text put together here, and goes into a new
 * book that is then questioned. Where a question to the user matters, a ScriptedAsker is created
 * before the load; it gives the prepared answers and keeps the requests, which the test counts
 * afterwards. Settings and the current workspace outlive a single book, so the tests that change
 * them put them back.
 */
#include "tests/CrossPlatform/workbook/view/ViewFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/settings/ZSettings.h"

#include <QTabBar>

namespace {

// The workspace of a user who cancels the progress at its first step.
class CancellingWorkspace final : public IWorkspace
{
public:
    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    void BeginProgressSteps(ProgressSteps&) override { }
    void EndProgressSteps(ProgressSteps&) override { }
    // The exception passes up through the code that reported the step, so a load is broken off in
    // the middle of its work.
    void StepProgress(ProgressSteps&) override { throw ProgressCancelException(); }
    QWidget* ShowProgress(bool, const QString&, const QString&) override { return nullptr; }
    void HideProgress() override { }
};

// The value stays in the settings after the temporary ZSettings is gone, so a test that switches
// this on has to switch it off again.
void SetOpenOnSavedPage(bool on)
{
    ZSettings().setValue(QStringLiteral("OpenOnSavedPage"), on);
}

// A workbook element of pages whose first has the size element, or none when size is empty.
QString BookXml(const QString& attributes, const QString& size, int pages = 1)
{
    // The attributes go in as they are, so the caller supplies the quotes. For example,
    // PageFormat='0' with no size and two pages gives a Workbook element with pages P1 and P2,
    // whose PageIDs are 1 and 2.
    QString xml = QStringLiteral("<Workbook %1>").arg(attributes);
    for (int i = 0; i < pages; ++i) {
        xml += QStringLiteral("<WorkbookPage Name='P%1' PageID='%2'>").arg(i + 1).arg(i + 1);
        if (i == 0 && !size.isEmpty())
            xml += QStringLiteral("<PageSize %1/>").arg(size);
        xml += QStringLiteral("</WorkbookPage>");
    }
    return xml + QStringLiteral("</Workbook>");
}

} // namespace

TEST_F(WorkbookViewTest, SavedStandardFormatComesBackWithoutAQuestion)
{
    Workbook& book = NewBook();
    SetFormat(book, 2);
    ASSERT_NE(book.GetPage(0)->GetPageContent()->GetScene(), nullptr) << "the first page was shown";
    QDomDocument doc;
    QDomElement element = doc.createElement(QStringLiteral("Workbook"));
    doc.appendChild(element);
    book.Save(element);
    // Makes sure the saved file does hold a page size. Without one, the check for no question
    // would pass for a file that gives no cause to ask.
    ASSERT_FALSE(element.firstChildElement(QStringLiteral("WorkbookPage"))
                     .firstChildElement(QStringLiteral("PageSize"))
                     .isNull());

    // No answer is prepared, so a question of any kind ends up in the requests and fails the last
    // check.
    ScriptedAsker asker;
    Workbook& loaded = LoadBook(element);
    EXPECT_EQ(loaded.GetPageFormat(), 2);
    EXPECT_FALSE(loaded.IsLegacyPageFormat());
    EXPECT_TRUE(asker.Requests().isEmpty());
}

TEST_F(WorkbookViewTest, PageFormatOfOldAndNewFiles)
{
    struct Case
    {
        const char* mName;
        QString mAttributes;
        QString mSize;
        // NoButton: no question.
        ZAskButton::Enum mAnswer;
        int mFormat;
        bool mLegacy;
        QSizeF mCustom;
    };
    const QSizeF none(0, 0);
    // Without a PageFormat attribute the file counts as legacy, and its page size decides between
    // 5, the custom format, and 0. With the attribute, the size is taken over for format 5 and
    // ignored for 3 and 4. Sizes are brought into range one side at a time: -50 becomes 0 and
    // 1e300 becomes MaxPageSide, while NaN discards the whole size. Both TRUE and 1 are read as a
    // set legacy flag.
    const Case cases[] = {
        { "old file without page size", "", "", ZAskButton::NoButton, 0, true, none },
        { "old 800 x 600: the width is not small", "", "Width='800' Height='600'", ZAskButton::NoButton, 5,
            true, { 800, 600 } },
        { "old 600 x 400, fitted (10963)", "", "Width='600' Height='400'", ZAskButton::Yes, 0, true,
            { 600, 400 } },
        { "old 600 x 400, kept (10962)", "", "Width='600' Height='400'", ZAskButton::No, 5, true,
            { 600, 400 } },
        { "format 4 whatever the page holds", "PageFormat='4'", "Width='600' Height='400'",
            ZAskButton::NoButton, 4, false, none },
        { "format 3 with a page size", "PageFormat='3' IsLegacyPageFormat='FALSE'",
            "Width='600' Height='400'", ZAskButton::NoButton, 3, false, none },
        { "legacy custom", "PageFormat='5' IsLegacyPageFormat='1'", "Width='1000' Height='700'",
            ZAskButton::NoButton, 5, true, { 1000, 700 } },
        // Bad input.
        { "format out of range", "PageFormat='9'", "", ZAskButton::NoButton, 0, false, none },
        { "format no number", "PageFormat='x'", "", ZAskButton::NoButton, 0, false, none },
        { "negative format", "PageFormat='-3'", "", ZAskButton::NoButton, 0, false, none },
        { "width 0", "", "Width='0' Height='900'", ZAskButton::NoButton, 5, true, { 0, 900 } },
        { "negative width", "", "Width='-50' Height='900'", ZAskButton::NoButton, 5, true, { 0, 900 } },
        { "NaN: no size", "", "Width='nan' Height='900'", ZAskButton::NoButton, 0, true, none },
        { "huge", "", "Width='1e300' Height='900'", ZAskButton::NoButton, 5, true,
            { WorkbookPageContentView::MaxPageSide, 900 } },
        { "DPI attributes have no effect", "PageFormat='1' WorkbookDpiX='-1' WorkbookDpiY='q'", "",
            ZAskButton::NoButton, 1, false, none },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // A new asker for each case keeps the requests of one case out of the count of the next.
        ScriptedAsker asker;
        // An answer is prepared just for the cases that expect the question; in the others an
        // unexpected question shows up in the count below.
        if (c.mAnswer != ZAskButton::NoButton)
            asker.Answer(QStringLiteral("LegacyPageSize"), c.mAnswer);
        QDomDocument doc;
        Workbook& book = LoadBook(Parse(doc, BookXml(c.mAttributes, c.mSize)));
        EXPECT_EQ(book.GetPageFormat(), c.mFormat);
        EXPECT_EQ(book.IsLegacyPageFormat(), c.mLegacy);
        EXPECT_EQ(QSizeF(book.GetCustomPageWidth(), book.GetCustomPageHeight()), c.mCustom);
        // The bool on the right counts as 1 or 0, so this demands exactly one question where an
        // answer was prepared and none elsewhere.
        EXPECT_EQ(
            asker.RequestsOf(QStringLiteral("LegacyPageSize")).size(), c.mAnswer != ZAskButton::NoButton);
        const int choices = book.property("PageFormat").value<ZListType>().GetNames().size();
        // Five standard choices, and a sixth once there is a custom size. One side is enough for
        // that: 0 x 900 differs from 0 x 0 and gives six.
        EXPECT_EQ(choices, c.mCustom == none ? 5 : 6) << "the custom choice";
        // The custom size may keep a width of 0, but the scene made from it must still be at least
        // 1 on each side.
        const QSizeF page = book.GetPage(0)->GetPageContent()->sceneRect().size();
        EXPECT_TRUE(
            page.width() >= 1 && page.height() >= 1 && page.width() <= WorkbookPageContentView::MaxPageSide)
            << page.width() << " x " << page.height();
    }
}

TEST_F(WorkbookViewTest, LegacyCustomFormatKeepsLegacyFonts)
{
    VelmarinAppearance appearance;
    // Step 1 differs from the 2 in both files below, so a font size that was applied can be told
    // from one that was left alone.
    appearance.SetFontSizeStep(1);
    QDomDocument doc;
    Workbook& book = LoadBook(Parse(doc,
        BookXml(QStringLiteral("PageFormat='5' IsLegacyPageFormat='TRUE' DefaultDisplayFontSize='2'"),
            QStringLiteral("Width='1000' Height='700'"))));
    EXPECT_TRUE(appearance.IsUsingLegacyFonts());
    EXPECT_EQ(appearance.GetFontSizeStep(), 1) << "the font size of a legacy file is not applied";
    EXPECT_EQ(book.GetPage(0)->GetPageContent()->sceneRect().size(), QSizeF(1000, 700));

    QDomDocument out;
    QDomElement saved = out.createElement(QStringLiteral("Workbook"));
    out.appendChild(saved);
    book.Save(saved);
    // The flag has to survive saving; otherwise the file would come back as a custom format
    // without legacy fonts.
    EXPECT_EQ(saved.attribute(QStringLiteral("IsLegacyPageFormat")), "TRUE");
    EXPECT_EQ(saved.attribute(QStringLiteral("PageFormat")), "5");

    QDomDocument current;
    // The same appearance object now sees a file that is not legacy. The load must switch the
    // legacy fonts off again, not just leave the flag as the previous book set it, and this time
    // apply the font size.
    LoadBook(Parse(current, BookXml(QStringLiteral("PageFormat='1' DefaultDisplayFontSize='2'"), QString())));
    EXPECT_FALSE(appearance.IsUsingLegacyFonts());
    EXPECT_EQ(appearance.GetFontSizeStep(), 2);
}

TEST_F(WorkbookViewTest, SavedCurrentPageOnlyWhenAsked)
{
    // The book has four pages, so 0 to 3 are valid. 99, -5 and x name no page and fall back to 0,
    // and with the setting off even the valid 2 gives 0.
    const struct
    {
        bool mOpenOnSaved;
        const char* mCurrent;
        int mExpected;
    } cases[]
        = { { true, "2", 2 }, { false, "2", 0 }, { true, "99", 0 }, { true, "-5", 0 }, { true, "x", 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mCurrent);
        SetOpenOnSavedPage(c.mOpenOnSaved);
        QDomDocument doc;
        Workbook& book = LoadBook(Parse(doc,
            BookXml(
                QStringLiteral("PageFormat='0' CurrentPage='%1'").arg(QLatin1String(c.mCurrent)), {}, 4)));
        EXPECT_EQ(book.count(), 4);
        EXPECT_EQ(book.currentIndex(), c.mExpected);
        // The page shown is the active one, not the page read last: its view maps the pop-ups and the
        // selection frames, its palette opens the page tools.
        EXPECT_EQ(book.GetActivePage(), book.GetPage(c.mExpected));
        // The view is compared through its ZViewSceneTransformer base. Reading four pages makes
        // several views, and the shared instance must end up as the one of the page shown.
        EXPECT_EQ(ZViewSceneTransformer::Instance(),
            static_cast<ZViewSceneTransformer*>(book.GetPage(c.mExpected)->GetPageContent()));
    }
    // The checks in the loop are EXPECTs, so this line is reached even when a case fails.
    SetOpenOnSavedPage(false);
}

TEST_F(WorkbookViewTest, TwoPagesComeBackAsSaved)
{
    Workbook& book = NewBook();
    ASSERT_TRUE(QMetaObject::invokeMethod(&book, "SlotAddNewPage"));
    ASSERT_EQ(book.count(), 2);
    // The ampersand tells the page name from the tab text: Qt takes a single & in a tab as a
    // shortcut mark, so the tab has to show && while the name keeps one.
    book.GetPage(1)->SetPageName(QStringLiteral("Results & notes"));
    SetFormat(book, 2);
    // Leaves the second page current, which the loaded book has to return to, and gives that page
    // its turn on screen before its scene is used.
    book.setCurrentIndex(1);
    ASSERT_NE(book.GetPage(1)->GetContentScene(), nullptr);
    const QRectF boxes[] = { { 100, 100, 300, 200 }, { 400, 250, 200, 150 } };
    QList<QRectF> relative;
    // Geometry is kept as fractions of the page, because the loaded page may have another size in
    // scene units. A box 300 wide on a page 1200 wide would be stored as 0.25. The fractions come
    // from the item's own geometry, so an adjustment made while placing it is not counted as a
    // loading error.
    for (int i = 0; i < 2; ++i) {
        WorkbookPageContentScene* scene = book.GetPage(i)->GetContentScene();
        WorkbookItem* item = AddBox(*scene, boxes[i], Qt::white);
        ASSERT_NE(item, nullptr);
        const QSizeF page = scene->sceneRect().size();
        const QRectF g = item->geometry();
        relative << QRectF(g.x() / page.width(), g.y() / page.height(), g.width() / page.width(),
            g.height() / page.height());
    }
    QDomDocument doc;
    QDomElement element = doc.createElement(QStringLiteral("Workbook"));
    doc.appendChild(element);
    book.Save(element);

    // The setting is on just around the load, and off before the first assertion that could leave
    // the test early.
    SetOpenOnSavedPage(true);
    ScriptedAsker asker;
    Workbook& loaded = LoadBook(element);
    SetOpenOnSavedPage(false);
    ASSERT_EQ(loaded.count(), 2);
    EXPECT_EQ(loaded.tabText(0), book.tabText(0));
    EXPECT_EQ(loaded.tabText(1), "Results && notes");
    EXPECT_EQ(loaded.GetPage(1)->GetPageName(), "Results & notes");
    EXPECT_EQ(loaded.GetPageFormat(), 2);
    EXPECT_EQ(loaded.currentIndex(), 1);
    for (int i = 0; i < 2; ++i) {
        WorkbookPageContentScene* scene = loaded.GetPage(i)->GetContentScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->GetItems().size(), 1);
        const QSizeF page = scene->sceneRect().size();
        const QRectF g = scene->GetItems().first()->geometry();
        // The tolerance is a hundredth of the page side, which leaves room for rounding when
        // geometry is converted between page sizes.
        EXPECT_NEAR(g.x() / page.width(), relative[i].x(), 0.01) << i;
        EXPECT_NEAR(g.y() / page.height(), relative[i].y(), 0.01) << i;
        EXPECT_NEAR(g.width() / page.width(), relative[i].width(), 0.01) << i;
        EXPECT_NEAR(g.height() / page.height(), relative[i].height(), 0.01) << i;
    }
}

TEST_F(WorkbookViewTest, CancelledLoadEndsTheRead)
{
    CancellingWorkspace workspace;
    // The global pointer refers to a local object, so it has to be cleared before this function
    // ends.
    SetCurrentWorkspace(&workspace);
    QDomDocument doc;
    QDomElement element = Parse(doc, BookXml(QStringLiteral("PageFormat='0'"), {}, 3));
    // The book is made outside the EXPECT_THROW, so just the load may throw. mBooks owns it, and
    // TearDown destroys it in the half-read state.
    mBooks.push_back(std::make_unique<Workbook>(nullptr, false));
    // EXPECT rather than ASSERT: if nothing is thrown, the line that clears the workspace still
    // runs.
    EXPECT_THROW(mBooks.back()->Load(element), ProgressCancelException);
    SetCurrentWorkspace(nullptr);
}

TEST_F(WorkbookViewTest, PagesBeyondTheCapAreDroppedAndTheUserIsTold)
{
    // A small hostile file: thousands of empty pages.
    const auto emptyPages = [](int count) {
        QString xml = QStringLiteral("<Workbook PageFormat='0'>");
        for (int i = 0; i < count; ++i)
            xml += QStringLiteral("<WorkbookPage/>");
        return xml + QStringLiteral("</Workbook>");
    };
    {
        // The asker and the log capture end with this block, so the second half starts with no
        // prepared answers and no earlier requests.
        ScriptedAsker asker;
        asker.Answer(QStringLiteral("WorkbookPagesCut"), ZAskButton::Ok);
        LogCapture log;
        QDomDocument doc;
        // The number must stay above MaxLoadedPages, or nothing is cut and the test loses its
        // subject.
        Workbook& book = LoadBook(Parse(doc, emptyPages(3000)));
        EXPECT_EQ(book.count(), Workbook::MaxLoadedPages);
        const QList<ScriptedAsker::Request> told = asker.RequestsOf(QStringLiteral("WorkbookPagesCut"));
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.first().mText.contains(QString::number(Workbook::MaxLoadedPages)))
            << told.first().mText.toStdString();
        EXPECT_EQ(log.Count(QtWarningMsg, QStringLiteral("the rest are dropped")), 1);
    }
    // Frees the pages of the first book before another of the same size is made.
    mBooks.clear();
    ScriptedAsker asker;
    QDomDocument doc;
    // The boundary case: exactly MaxLoadedPages pages are within the limit, so a comparison that
    // is off by one would show here as a question or a lost page.
    Workbook& full = LoadBook(Parse(doc, emptyPages(Workbook::MaxLoadedPages)));
    EXPECT_EQ(full.count(), Workbook::MaxLoadedPages);
    EXPECT_TRUE(asker.Requests().isEmpty()) << "a file at the cap is opened whole, without a word";
}
