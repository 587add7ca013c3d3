// Which form the start screen of each page of a workbook shows.
#include "tests/CrossPlatform/workbook/view/ViewFixture.h"

#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "framework/core/settings/ZSettings.h"

#include <QVector>

namespace {

// A null page or a page without a content scene gives null, just as a scene without a start screen
// does, so the tests assert on the result before they dereference it.
WorkbookPageEmptyStartup* StartScreenOf(WorkbookPage* page)
{
    WorkbookPageContentScene* scene = page ? page->GetContentScene() : nullptr;
    return scene ? scene->GetStartScreen() : nullptr;
}

} // namespace

TEST_F(WorkbookViewTest, OnlyTheSingleNormalPageOffersTheEntryForm)
{
    Workbook& book = NewBook();
    WorkbookPage* first = book.GetPage(0);
    ASSERT_NE(StartScreenOf(first), nullptr);
    EXPECT_TRUE(StartScreenOf(first)->IsEntryForm());

    // The slot is called by its name, so a renamed slot still compiles here; invokeMethod then
    // returns false and the assertion stops the test.
    ASSERT_TRUE(QMetaObject::invokeMethod(&book, "SlotAddNewPage"));
    ASSERT_EQ(book.count(), 2);
    WorkbookPage* second = book.GetPage(1);
    // A page is made current before its start screen is checked. The first page offered the entry
    // form while it was alone, and has to have dropped it by the time it is shown again.
    book.setCurrentIndex(1);
    ASSERT_NE(StartScreenOf(second), nullptr);
    EXPECT_FALSE(StartScreenOf(second)->IsEntryForm());
    book.setCurrentIndex(0);
    EXPECT_FALSE(StartScreenOf(first)->IsEntryForm());
}

TEST_F(WorkbookViewTest, WithTheMasterPageShownItsOnlyNormalPageOffersTheEntryForm)
{
    Workbook& book = NewBook();
    book.SetMasterPageEdit(true);
    ASSERT_GE(book.GetMasterPageIndex(), 0);
    ASSERT_EQ(book.count(), 2);
    // With two pages, 1 minus the master's index is the index of the other page: 0 gives 1, and 1
    // gives 0.
    WorkbookPage* normal = book.GetPage(1 - book.GetMasterPageIndex());
    book.setCurrentIndex(book.indexOf(normal));
    ASSERT_NE(StartScreenOf(normal), nullptr);
    // The expected answer follows the tab order: true with the master at 0 and the normal page at
    // 1, false the other way round.
    EXPECT_EQ(StartScreenOf(normal)->IsEntryForm(), book.indexOf(normal) == 1);

    WorkbookPage* master = book.GetMasterPage();
    book.setCurrentIndex(book.GetMasterPageIndex());
    ASSERT_NE(StartScreenOf(master), nullptr);
    EXPECT_TRUE(StartScreenOf(master)->IsMasterPage());
    EXPECT_FALSE(StartScreenOf(master)->IsEntryForm());
}

TEST_F(WorkbookViewTest, SwitchingPagesLaysNoStartScreenOutAgainAndAChangedSettingShowsWhenAsked)
{
    Workbook& book = NewBook();
    ASSERT_TRUE(QMetaObject::invokeMethod(&book, "SlotAddNewPage"));
    ASSERT_TRUE(QMetaObject::invokeMethod(&book, "SlotAddNewPage"));
    ASSERT_EQ(book.count(), 3);
    // Each page shown once has its form.
    for (int index : { 1, 2, 0 })
        book.setCurrentIndex(index);
    // These counts are the baseline. They are taken after the first showing, because that showing
    // may itself build the form.
    QVector<int> rebuilds;
    for (int i = 0; i < book.count(); ++i) {
        ASSERT_NE(StartScreenOf(book.GetPage(i)), nullptr) << i;
        EXPECT_FALSE(StartScreenOf(book.GetPage(i))->GetTemplates().isEmpty()) << i;
        rebuilds.append(StartScreenOf(book.GetPage(i))->GetRebuildCount());
    }
    // Nine switches in all, ending on page 0. The settings check below relies on page 0 being the
    // current one.
    for (int round = 0; round < 3; ++round) {
        for (int index : { 1, 2, 0 })
            book.setCurrentIndex(index);
    }
    ASSERT_EQ(book.currentIndex(), 0);
    for (int i = 0; i < book.count(); ++i)
        EXPECT_EQ(StartScreenOf(book.GetPage(i))->GetRebuildCount(), rebuilds.at(i)) << i;

    // As the preferences do after their dialog: the page shown at once, the others when they show.
    ZSettings().setValue(QStringLiteral("AreTemplatesVisible"), false);
    book.UpdateStartScreens();
    EXPECT_TRUE(StartScreenOf(book.GetPage(0))->GetTemplates().isEmpty());
    // Page 1 still has its old templates here, which shows that the update left hidden pages
    // alone; making it current two lines on brings the setting in.
    EXPECT_FALSE(StartScreenOf(book.GetPage(1))->GetTemplates().isEmpty());
    book.setCurrentIndex(1);
    EXPECT_TRUE(StartScreenOf(book.GetPage(1))->GetTemplates().isEmpty());
    // The setting outlives the workbook, so it is taken out again for later tests. The checks
    // since it was set are EXPECTs, so a failed one does not skip this line.
    ZSettings().remove(QStringLiteral("AreTemplatesVisible"));
}
